#!/usr/bin/env python3
"""Prints the benchmark summary: the medians of the JSON results that bench/run.sh
collects, their ratios, and whether each target is met."""

import json
import sys

SIZES = [1000, 100000, 1000000]
RANDOM_SIZES = [1000, 10000, 100000, 1000000]
STRAIGHTFORWARD_SIZES = [1000, 10000, 100000]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(paths):
    """Median runs by name (without the aggregate suffix, /manual_time and /iterations:1)."""
    runs = {}
    for path in paths:
        with open(path) as f:
            for run in json.load(f)["benchmarks"]:
                if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                    continue
                if run.get("error_occurred"):
                    sys.exit(f"{run['name']}: {run.get('error_message')}")
                name = run.get("run_name", run["name"]).replace("/manual_time", "")
                name = name.replace("/iterations:1", "").replace("/repeats:1", "")
                runs[name] = run
    return runs


def ms(runs, name, size):
    run = runs[f"{name}/{size}"]
    return run["real_time"] * TO_MS[run["time_unit"]]


def counter(runs, name, size, key):
    return runs[f"{name}/{size}"][key]


def table(title, header, rows):
    """The first column left-aligned, the others right-aligned."""
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *rows)]

    def line(cells):
        return "  ".join(f"{cell:<{width}}" if i == 0 else f"{cell:>{width}}"
                         for i, (cell, width) in enumerate(zip(cells, widths)))

    print(f"\n{title}")
    print(line(header))
    print("-" * len(line(header)))
    for row in rows:
        print(line(row))


def figures(runs, name, sizes):
    return [f"{ms(runs, name, size):.3f}" if f"{name}/{size}" in runs else "-" for size in sizes]


def lines_header(sizes):
    return [f"{size:,} lines" for size in sizes]


def main():
    runs = load(sys.argv[1:])

    loaders = [
        ("LoadFlags", "BM_LoadFlags"),
        ("LoadFlags, reload", "BM_LoadFlagsReload"),
        ("user's loader: fgets + sscanf + unordered_map", "BM_UserLoader"),
        ("user's loader, reload", "BM_UserLoaderReload"),
        ("standalone loader", "BM_StandaloneLoader"),
        ("standalone loader, reload", "BM_StandaloneLoaderReload"),
        ("yardstick on the map", "BM_YardstickLoader"),
        ("yardstick on the map, reload", "BM_YardstickLoaderReload"),
    ]
    rows = [[label] + figures(runs, f"{name}/random", RANDOM_SIZES) for label, name in loaders]
    for label, name in [("floor: fread + memchr", "BM_ReadFloor"),
                        ("ReadString only", "BM_ReadStringOnly"),
                        ("ReadString + match", "BM_ReadAndMatch"),
                        ("ReadString + sscanf", "BM_ReadAndSscanf")]:
        rows.append([label] + figures(runs, f"{name}/random", RANDOM_SIZES))
    for label, numerator, denominator in [
        ("LoadFlags / yardstick", "BM_LoadFlags", "BM_YardstickLoader"),
        ("the same, reload", "BM_LoadFlagsReload", "BM_YardstickLoaderReload"),
        ("user's loader / LoadFlags", "BM_UserLoader", "BM_LoadFlags"),
        ("the same, reload", "BM_UserLoaderReload", "BM_LoadFlagsReload"),
    ]:
        rows.append([label] + [
            f"{ms(runs, numerator + '/random', size) / ms(runs, denominator + '/random', size):.2f}x"
            for size in RANDOM_SIZES])
    table("Loading a flag list of random keys (ms, median; three keys a line, some repeated)",
          ["", *lines_header(RANDOM_SIZES)], rows)

    rows = [[label] + figures(runs, f"{name}/sequential", SIZES) for label, name in loaders]
    rows.append(["LoadFlags / yardstick"] + [
        f"{ms(runs, 'BM_LoadFlags/sequential', size) / ms(runs, 'BM_YardstickLoader/sequential', size):.2f}x"
        for size in SIZES])
    rows.append(["user's loader / LoadFlags"] + [
        f"{ms(runs, 'BM_UserLoader/sequential', size) / ms(runs, 'BM_LoadFlags/sequential', size):.2f}x"
        for size in SIZES])
    table("Loading a flag list of sequential keys (ms, median; P1, S1, F1, P2, ...)",
          ["", *lines_header(SIZES)], rows)

    rows = [["ReadString + sscanf + SetAt, no InitHashTable"]
            + figures(runs, "BM_SscanfLoader/random", STRAIGHTFORWARD_SIZES),
            ["the same with InitHashTable"]
            + figures(runs, "BM_SizedSscanfLoader/random", STRAIGHTFORWARD_SIZES),
            ["LoadFlags"] + figures(runs, "BM_LoadFlags/random", STRAIGHTFORWARD_SIZES),
            ["no InitHashTable / LoadFlags"] + [
                f"{ms(runs, 'BM_SscanfLoader/random', size) / ms(runs, 'BM_LoadFlags/random', size):.1f}x"
                for size in STRAIGHTFORWARD_SIZES]]
    table("The straightforward loader on the library's map, random keys (ms; one run without "
          "InitHashTable)", ["", *lines_header(STRAIGHTFORWARD_SIZES)], rows)

    check = [ms(runs, f"BM_CheckKeys/{kind}", 32768) for kind in ["Crafted", "Random"]]
    table("brindlecast-check on 32,768 keys of 240 bytes (ms, median)",
          ["", "ms"], [["keys crafted to share one std::hash value", f"{check[0]:.3f}"],
                       ["keys drawn at random", f"{check[1]:.3f}"],
                       ["crafted / random", f"{check[0] / check[1]:.2f}x"]])

    tail = [ms(runs, name, 256) for name in ["BM_CheckTailOfLineEnds", "BM_ReadFloor"]]
    table("brindlecast-check past a Ctrl-Z: 256 MB of line ends (ms, median)",
          ["", "ms", "MB/s"], [["the checker", f"{tail[0]:.1f}", f"{256e3 / tail[0]:.0f}"],
                               ["fread alone", f"{tail[1]:.1f}", f"{256e3 / tail[1]:.0f}"],
                               ["checker / fread", f"{tail[0] / tail[1]:.2f}x", ""]])

    objects = [ms(runs, f"BM_ObjectTable/{kind}", 32768) for kind in ["Crafted", "Random"]]
    former = [ms(runs, f"BM_FormerObjectIndex/{kind}", 4096) for kind in ["Crafted", "Random"]]
    table("The host's object table, keys of 240 bytes each named twice (ms, median)",
          ["", "crafted for std::hash", "random", "crafted / random"],
          [["object table, 32,768 keys", f"{objects[0]:.3f}", f"{objects[1]:.3f}",
            f"{objects[0] / objects[1]:.2f}x"],
           ["former std::hash index, 4,096 keys", f"{former[0]:.3f}", f"{former[1]:.3f}",
            f"{former[0] / former[1]:.2f}x"]])

    command_rows = []
    for label, name in [("Show", "BM_Show"), ("Show, yardstick", "BM_ShowYardstick"),
                        ("Show baseline", "BM_ShowBaseline"), ("Hide", "BM_Hide"),
                        ("Hide, yardstick", "BM_HideYardstick"),
                        ("Hide baseline", "BM_HideBaseline")]:
        command_rows.append([label] + figures(runs, name, SIZES))
    for label, name, reference in [("Show / yardstick", "BM_Show", "BM_ShowYardstick"),
                                   ("Hide / yardstick", "BM_Hide", "BM_HideYardstick"),
                                   ("Show / baseline", "BM_Show", "BM_ShowBaseline"),
                                   ("Hide / baseline", "BM_Hide", "BM_HideBaseline")]:
        command_rows.append([label] + [
            f"{ms(runs, name, size) / ms(runs, reference, size):.2f}x" for size in SIZES])
    command_rows.append(["table entries"] + [
        f"{counter(runs, 'BM_Show', size, 'entries'):,.0f}" for size in SIZES])
    table("Show and Hide through the module, the table of a list of random keys (ms, median)",
          ["", *lines_header(SIZES)], command_rows)

    memory_rows = []
    for kind in ["random", "sequential"]:
        for label, key in [("peak", "peak_per_entry"), ("kept after the load", "kept_per_entry"),
                           ("raw key + label", "raw_per_entry")]:
            memory_rows.append([f"{label}, {kind} keys"] + [
                f"{counter(runs, f'BM_LoadFlagsMemory/{kind}', size, key):.1f}" for size in SIZES])
    table("Heap bytes per table entry while loading", ["", *lines_header(SIZES)], memory_rows)

    targets = []

    def target(text, value, limit, at_most=True):
        met = value <= limit if at_most else value >= limit
        targets.append([text, f"{value:.2f}", ("<= " if at_most else ">= ") + f"{limit:g}",
                        "met" if met else "MISSED"])

    for size in SIZES[1:]:
        for kind, suffix in [("first load", ""), ("reload", "Reload")]:
            target(f"LoadFlags / yardstick, {kind}, {size:,} lines (x)",
                   ms(runs, f"BM_LoadFlags{suffix}/random", size)
                   / ms(runs, f"BM_YardstickLoader{suffix}/random", size), 1.2)
    target("no InitHashTable / LoadFlags, 100,000 lines (x)",
           ms(runs, "BM_SscanfLoader/random", 100000) / ms(runs, "BM_LoadFlags/random", 100000),
           50, at_most=False)
    for name in ["Show", "Hide"]:
        for size in SIZES[1:]:
            target(f"{name} / yardstick, {size:,} lines (x)",
                   ms(runs, "BM_" + name, size) / ms(runs, f"BM_{name}Yardstick", size), 1.5)
    target("peak bytes per entry, 1,000,000 lines of random keys",
           counter(runs, "BM_LoadFlagsMemory/random", 1000000, "peak_per_entry"), 64)
    target("checker, crafted / random 240-byte keys, 32,768 keys (x)", check[0] / check[1], 2)
    target("host's object table, crafted / random 240-byte keys, 32,768 keys (x)",
           objects[0] / objects[1], 2)
    table("Targets (random keys)", ["", "measured", "target", ""], targets)


if __name__ == "__main__":
    main()
