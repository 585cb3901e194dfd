#!/usr/bin/env python3
"""Prints the benchmark summary: the medians of the JSON results that bench/run.sh
collects, their ratios, and whether each target is met."""

import json
import sys

SIZES = [1000, 100000, 1000000]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(paths):
    """Median runs by name (without the aggregate suffix and /manual_time)."""
    runs = {}
    for path in paths:
        with open(path) as f:
            for run in json.load(f)["benchmarks"]:
                if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                    continue
                if run.get("error_occurred"):
                    sys.exit(f"{run['name']}: {run.get('error_message')}")
                name = run.get("run_name", run["name"]).replace("/manual_time", "")
                name = name.replace("/iterations:1", "")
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


def main():
    runs = load(sys.argv[1:])
    size_names = [f"{size:,} lines" for size in SIZES]

    load_rows = []
    for label, name in [
        ("LoadFlags", "BM_LoadFlags"),
        ("LoadFlags, reload", "BM_LoadFlagsReload"),
        ("user's loader: fgets + sscanf + unordered_map", "BM_UserLoader"),
        ("user's loader, reload", "BM_UserLoaderReload"),
        ("standalone loader", "BM_StandaloneLoader"),
        ("standalone loader, reload", "BM_StandaloneLoaderReload"),
        ("sscanf loader", "BM_SscanfLoader"),
        ("floor: fread + memchr", "BM_ReadFloor"),
        ("ReadString only", "BM_ReadStringOnly"),
        ("ReadString + match", "BM_ReadAndMatch"),
        ("ReadString + sscanf", "BM_ReadAndSscanf"),
    ]:
        load_rows.append([label] + [f"{ms(runs, name, size):.3f}" for size in SIZES])
    load_rows.append(["storing: LoadFlags - (ReadString + match)"] + [
        f"{ms(runs, 'BM_LoadFlags', size) - ms(runs, 'BM_ReadAndMatch', size):.3f}"
        for size in SIZES])
    for label, numerator, denominator in [
        ("sscanf loader / LoadFlags", "BM_SscanfLoader", "BM_LoadFlags"),
        ("LoadFlags / floor", "BM_LoadFlags", "BM_ReadFloor"),
    ]:
        load_rows.append([label] + [
            f"{ms(runs, numerator, size) / ms(runs, denominator, size):.2f}x" for size in SIZES])
    table("Loading a flag list (ms, median; three keys per line)", ["", *size_names], load_rows)

    command_rows = []
    for label, name in [("Show", "BM_Show"), ("Show baseline", "BM_ShowBaseline"),
                        ("Hide", "BM_Hide"), ("Hide baseline", "BM_HideBaseline")]:
        command_rows.append([label] + [f"{ms(runs, name, size):.3f}" for size in SIZES])
    for label, name in [("Show / baseline", "BM_Show"), ("Hide / baseline", "BM_Hide")]:
        command_rows.append([label] + [
            f"{ms(runs, name, size) / ms(runs, name + 'Baseline', size):.2f}x" for size in SIZES])
    table("Show and Hide through the module (ms, median)",
          ["", *[f"{size:,} entries" for size in SIZES]], command_rows)

    memory_rows = []
    for label, key in [("peak", "peak_per_entry"), ("kept after the load", "kept_per_entry"),
                       ("raw key + label", "raw_per_entry"),
                       ("limit: 2 x raw + 64", "limit_per_entry")]:
        memory_rows.append([label] + [
            f"{counter(runs, 'BM_LoadFlagsMemory', size, key):.1f}" for size in SIZES])
    table("Heap bytes per table entry while loading", ["", *size_names], memory_rows)

    targets = []

    def target(text, value, limit, at_most=True):
        met = value <= limit if at_most else value >= limit
        targets.append([text, f"{value:.2f}", ("<= " if at_most else ">= ") + f"{limit:.1f}",
                        "met" if met else "MISSED"])

    for size in SIZES[1:]:
        for kind, suffix in [("first load", ""), ("reload", "Reload")]:
            target(f"user's loader / LoadFlags, {kind}, {size:,} lines (x)",
                   ms(runs, "BM_UserLoader" + suffix, size) / ms(runs, "BM_LoadFlags" + suffix, size),
                   5, at_most=False)
            target(f"LoadFlags / standalone loader, {kind}, {size:,} lines (x)",
                   ms(runs, "BM_LoadFlags" + suffix, size)
                   / ms(runs, "BM_StandaloneLoader" + suffix, size), 2.5)
    for kind, suffix in [("first load", ""), ("reload", "Reload")]:
        target(f"LoadFlags, {kind}, 1,000,000 / 100,000 lines (x)",
               ms(runs, "BM_LoadFlags" + suffix, 1000000) / ms(runs, "BM_LoadFlags" + suffix, 100000),
               14)
    for name in ["Show", "Hide"]:
        for size in SIZES:
            target(f"{name} / baseline, {size:,} entries (x)",
                   ms(runs, "BM_" + name, size) / ms(runs, f"BM_{name}Baseline", size), 2)
    target("peak bytes per entry, 1,000,000 lines",
           counter(runs, "BM_LoadFlagsMemory", 1000000, "peak_per_entry"), 48)
    for size in SIZES:
        target(f"peak bytes per entry <= 2 x raw + 64, {size:,} lines",
               counter(runs, "BM_LoadFlagsMemory", size, "peak_per_entry"),
               counter(runs, "BM_LoadFlagsMemory", size, "limit_per_entry"))
    table("Targets", ["", "measured", "target", ""], targets)


if __name__ == "__main__":
    main()
