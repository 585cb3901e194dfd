#!/usr/bin/env python3
"""Checks plug-in sources as the game host's compiler would see them.

Each source is compiled with clang for that compiler's target, 32-bit
Windows with its ABI, as compiler version 12.00 (Visual C++ 6.0), against
the class-library stand-in's headers and the shims beside this script, with
the definitions of the host's makefile; then what that compiler rejects or
reads differently, and clang accepts, is looked for with clang-query and in
the preprocessed text, by the rules of rules.txt. Findings name the rule and
where its behaviour is documented.

Exit status: 0 when every source passes, 1 when one breaks a rule or does not
compile, 2 when the check itself could not run. With --expect RULE the status
is 0 exactly when the sources break RULE: a rule's own test.
"""

import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The host's compiler as clang can be it: that compiler's target and ABI,
# version 12.00 of its language (_MSC_VER 1200), C++98, no headers but the
# ones given, and its default model of pointers to members (/vmb), under which
# such a pointer needs its class complete. Templates are parsed where they
# stand, so that the rules see their bodies.
CLANG_FLAGS = [
    "--target=i686-pc-windows-msvc",
    "-fms-compatibility-version=12.00",
    "-std=c++98",
    "-fcomplete-member-pointers",
    "-fno-delayed-template-parsing",
    "-nostdlibinc",
]

TEXT_FIELDS = ("what", "source")
LIST_FIELDS = ("compile", "match", "names", "pattern")


class Rule:
    """One rule of rules.txt; each field as its head describes it."""

    def __init__(self, rule_id, lines):
        self.id = rule_id
        for field in TEXT_FIELDS:
            setattr(self, field, " ".join(lines[field]))
        for field in LIST_FIELDS:
            setattr(self, field, lines[field])


def read_rules(path):
    """The rules of `path`, in their order (the format is the file's head)."""
    blocks = []  # (rule, {field: [line, ...]})
    values = None  # where the line before went: a continued line goes on it
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                values = None
            elif line[0].isspace():
                if values is None:
                    raise SystemExit(f"{path}:{number}: a continued line follows nothing")
                values[-1] += " " + line.strip()
            else:
                key, _, value = line.partition(" ")
                if key == "rule":
                    blocks.append((value.strip(), {f: [] for f in TEXT_FIELDS + LIST_FIELDS}))
                    values = None
                elif key not in TEXT_FIELDS + LIST_FIELDS:
                    raise SystemExit(f"{path}:{number}: unknown field {key!r}")
                elif not blocks:
                    raise SystemExit(f"{path}:{number}: {key} before the first rule")
                else:
                    values = blocks[-1][1][key]
                    values.append(value.strip())
    rules = [Rule(rule_id, lines) for rule_id, lines in blocks]
    for rule in rules:
        for regex in rule.compile + rule.pattern:
            re.compile(regex)
        if not rule.what or not rule.source:
            raise SystemExit(f"{path}: rule {rule.id} lacks what or source")
        if not (rule.compile or rule.match or rule.pattern):
            raise SystemExit(f"{path}: rule {rule.id} checks nothing")
    return rules


def makefile_definitions(path):
    """The /D definitions of the makefile's DEFINES line, as -D options."""
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            if re.match(r"DEFINES\s*=", line):
                return ["-D" + name for name in re.findall(r'/D\s+"?([A-Za-z_][^"\s]*)"?', line)]
    raise SystemExit(f"{path}: no DEFINES line")


class Finding:
    def __init__(self, path, line, column, rule, text):
        self.path, self.line, self.column, self.rule, self.text = path, line, column, rule, text

    def key(self):
        return (self.path, self.line, self.column, self.rule)


def shown_path(path):
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


class Checker:
    def __init__(self, options, rules):
        self.clang = options.clang
        self.clang_query = options.clang_query
        self.rules = rules
        self.system = [os.path.realpath(d) for d in [os.path.join(HERE, "include")] + options.system]
        self.flags = list(CLANG_FLAGS)
        for folder in [os.path.join(HERE, "include")] + options.system:
            self.flags += ["-isystem", folder]
        for folder in options.include:
            # A folder given as both is the library's: a target's include
            # folders hold the stand-in's too.
            if os.path.realpath(folder) not in self.system:
                self.flags += ["-I", folder]
        if options.makefile:
            self.flags += makefile_definitions(options.makefile)
        self.flags += ["-D" + d for d in options.define]

    def is_own(self, path):
        """Whether `path` is a plug-in file, not one of the library's or the system's."""
        if not path or path.startswith("<"):
            return False
        real = os.path.realpath(path)
        return not any(real == d or real.startswith(d + os.sep) for d in self.system)

    def run(self, command):
        try:
            return subprocess.run(command, capture_output=True, text=True, errors="replace")
        except OSError as error:
            raise CheckError(f"cannot run {command[0]}: {error}")

    def check(self, source, depfile=None, target=None, obj=None):
        """The findings of one source."""
        findings = self.compile(source, depfile, target, obj)
        if findings:
            return findings
        findings += self.patterns(source)
        findings += self.matches(source)
        unique = {}
        for finding in findings:
            unique.setdefault(finding.key(), finding)
        return sorted(unique.values(), key=lambda f: (f.path, f.line, f.column, f.rule))

    # -- the compile ------------------------------------------------------------

    def compile(self, source, depfile, target, obj):
        command = [self.clang] + self.flags + (["-c", "-o", obj] if obj else ["-fsyntax-only"])
        command.append(source)
        if depfile:
            command += ["-MD", "-MF", depfile, "-MT", target or source]
        result = self.run(command)
        sys.stderr.write(result.stderr)
        if result.returncode == 0:
            return []
        findings = []
        for line in result.stderr.splitlines():
            found = re.match(r"(.+?):(\d+):(\d+): (?:fatal )?error: (.*)$", line)
            if not found:
                continue
            path, number, column, message = found.groups()
            rule = next((r for r in self.rules if any(re.search(x, message) for x in r.compile)),
                        None)
            if rule is not None:
                findings.append(Finding(path, int(number), int(column), rule, rule.what))
            else:
                findings.append(Finding(path, int(number), int(column), None, message))
        if not findings:
            raise CheckError(f"{self.clang} failed on {source} and named no error")
        return findings

    # -- the preprocessed text ----------------------------------------------------

    def patterns(self, source):
        rules = [(r, [re.compile(p) for p in r.pattern]) for r in self.rules if r.pattern]
        if not rules:
            return []
        result = self.run([self.clang] + self.flags + ["-E", "-dD", source])
        if result.returncode != 0:
            raise CheckError(f"{self.clang} -E failed on {source}:\n{result.stderr}")
        findings = []
        path, number, own = None, 0, False
        for line in result.stdout.splitlines():
            marker = re.match(r'# (\d+) "((?:[^"\\]|\\.)*)"((?: \d+)*)$', line)
            if marker:
                number = int(marker.group(1))
                path = re.sub(r"\\(.)", r"\1", marker.group(2))
                own = "3" not in marker.group(3).split() and self.is_own(path)
                continue
            if own:
                text = re.sub(r'"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)*\'', '""', line)
                for rule, regexes in rules:
                    for regex in regexes:
                        found = regex.search(text)
                        if found:
                            findings.append(Finding(path, number, found.start() + 1, rule,
                                                    rule.what))
            number += 1
        return findings

    # -- the matchers ---------------------------------------------------------------

    def query(self, source, matchers, names=()):
        """The answers of clang-query on `source`: for each matcher its matches,
        each a dict of bound name -> (path, line, column); for each names
        matcher the names of the declarations it matches."""
        if not matchers and not names:
            return [], []
        command = [self.clang_query, "-c", "set output diag", "-c", "set bind-root true"]
        command += [arg for matcher in matchers for arg in ("-c", "match " + matcher)]
        if names:
            command += ["-c", "set output dump"]
            command += [arg for matcher in names for arg in ("-c", "match " + matcher)]
        command += [source, "--"] + self.flags
        result = self.run(command)
        answers = [[]]
        for line in result.stdout.splitlines():
            if re.match(r"Match #\d+:$", line):
                answers[-1].append([])
            elif re.match(r"\d+ match(es)?\.$", line):
                answers.append([])
            elif answers[-1]:
                answers[-1][-1].append(line)
        answers.pop()
        if result.returncode != 0 or len(answers) != len(matchers) + len(names):
            raise CheckError(f"{self.clang_query} failed on {source}:\n"
                             f"{result.stdout}{result.stderr}")
        found = []
        for answer in answers[:len(matchers)]:
            found.append([])
            for lines in answer:
                bound = {}
                for line in lines:
                    at = re.match(r'(.+?):(\d+):(\d+): note: "([^"]+)" binds here$', line)
                    if at:
                        bound[at.group(4)] = (at.group(1), int(at.group(2)), int(at.group(3)))
                found[-1].append(bound)
        declared = set()
        for answer in answers[len(matchers):]:
            for lines in answer:
                # The dump's first line: "VarDecl 0x... <range> col:N used name 'type' ..."
                head = next((l for l in lines if re.match(r"\w+Decl 0x", l)), "")
                words = head.split("'")[0].split()
                if len(words) > 3:
                    declared.add(words[-1])
        return found, declared

    def matches(self, source):
        plain = [(r, m) for r in self.rules if not r.names for m in r.match]
        named = [r for r in self.rules if r.names]
        found, _ = self.query(source, [m for _, m in plain])
        findings = []
        for (rule, _), answer in zip(plain, found):
            for bound in answer:
                findings += self.reported(rule, bound)
        for rule in named:
            _, declared = self.query(source, [], rule.names)
            each = [(name, m.replace("@NAME@", name)) for name in sorted(declared) for m in rule.match]
            found, _ = self.query(source, [m for _, m in each])
            for (name, _), answer in zip(each, found):
                for bound in answer:
                    findings += self.reported(rule, bound, name)
        return findings

    def reported(self, rule, bound, name=None):
        """The finding of one match, if it is reported (rules.txt says when)."""
        use = bound.get("use")
        path, line, column = use or bound.get("found", bound["root"])
        if not self.is_own(path):
            return []
        if use is not None and identifier_at(path, line, column) != name:
            return []
        if "before" in bound:
            before_path, before_line, before_column = bound["before"]
            if before_path != path or (before_line, before_column) >= (line, column):
                return []
        return [Finding(path, line, column, rule, rule.what)]


class CheckError(Exception):
    pass


def identifier_at(path, line, column):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, content in enumerate(text, 1):
                if number == line:
                    found = re.match(r"[A-Za-z_]\w*", content[column - 1:])
                    return found.group(0) if found else None
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser(
        description="Checks plug-in sources as the game host's compiler (Visual C++ 6.0, "
        "compiler version 12.00) would see them: compiled with clang for its target and "
        "held to the rules of rules.txt.")
    parser.add_argument("sources", nargs="+", metavar="SOURCE", help="a plug-in source file")
    parser.add_argument("--rules", default=os.path.join(HERE, "rules.txt"),
                        help="the rule list (default: rules.txt beside this script)")
    parser.add_argument("--clang", default="clang++", help="clang's C++ driver")
    parser.add_argument("--clang-query", default="clang-query",
                        help="clang-query, which runs the rules' matchers")
    parser.add_argument("--makefile", help="the host's makefile, whose DEFINES are defined")
    parser.add_argument("--system", action="append", default=[], metavar="DIR",
                        help="a folder of the class library's (the stand-in's) headers")
    parser.add_argument("-I", "--include", dest="include", action="append", default=[],
                        metavar="DIR", help="a folder of the plug-in's own headers")
    parser.add_argument("-D", dest="define", action="append", default=[], metavar="NAME",
                        help="a definition besides the makefile's")
    parser.add_argument("--depfile", help="the headers the source includes, for make (one source)")
    parser.add_argument("--stamp", help="a file written when every source passes")
    parser.add_argument("--object", metavar="FILE",
                        help="also compile the source to FILE, an object of the host's ABI "
                        "(one source)")
    parser.add_argument("--expect", metavar="RULE",
                        help="pass exactly when the sources break RULE")
    options = parser.parse_args()
    options.system = [d for d in options.system if d]
    options.include = [d for d in options.include if d]
    if (options.depfile or options.object) and len(options.sources) != 1:
        parser.error("--depfile and --object take one source")

    rules = read_rules(options.rules)
    if options.expect and options.expect not in [r.id for r in rules]:
        parser.error(f"no rule {options.expect} in {options.rules}")
    if options.stamp and os.path.exists(options.stamp):
        os.remove(options.stamp)  # a source that fails now is not passed by an older stamp
    checker = Checker(options, rules)
    findings = []
    try:
        for source in options.sources:
            findings += checker.check(source, options.depfile, options.stamp, options.object)
    except CheckError as error:
        print(f"host compiler check: {error}", file=sys.stderr)
        return 2

    for finding in findings:
        if finding.rule is None:
            print(f"{shown_path(finding.path)}:{finding.line}:{finding.column}: the host's "
                  f"compiler refuses this: {finding.text}")
        else:
            print(f"{shown_path(finding.path)}:{finding.line}:{finding.column}: the host's "
                  f"compiler ({finding.rule.id}): {finding.text}\n    documented: "
                  f"{finding.rule.source}")
    if options.expect:
        if any(f.rule is not None and f.rule.id == options.expect for f in findings):
            print(f"host compiler check: the rule {options.expect} fails these sources, "
                  "as it should")
            return 0
        print(f"host compiler check: the rule {options.expect} did not fail "
              f"{' '.join(options.sources)}", file=sys.stderr)
        return 1
    if findings:
        return 1
    if options.stamp:
        with open(options.stamp, "w", encoding="utf-8") as stamp:
            stamp.write("passed\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
