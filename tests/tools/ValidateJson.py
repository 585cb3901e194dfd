#!/usr/bin/python3
"""Runs a tool and checks that its standard output is one JSON document that
its schema accepts, and that it exits with the status given:

    ValidateJson.py SCHEMA STATUS COMMAND [ARGUMENT...]

Prints "SKIPPED: ..." and exits 0 where python3-jsonschema is missing (the
test is then reported as skipped), 1 when the output or the status is wrong."""

import json
import subprocess
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    schema_path, status, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    try:
        import jsonschema
    except ImportError:
        print("SKIPPED: python3-jsonschema is missing (Debian: apt-get install python3-jsonschema)")
        return 0
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    sys.stderr.write(run.stderr.decode("utf-8", "replace"))
    failed = False
    if run.returncode != status:
        print(f"exit status {run.returncode}, not {status}")
        failed = True
    try:
        document = json.loads(run.stdout.decode("utf-8"))  # one document, nothing after it
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        print(f"standard output is not one JSON document: {error}")
        print(run.stdout.decode("utf-8", "replace")[-2000:])
        return 1
    errors = sorted(jsonschema.Draft7Validator(schema).iter_errors(document), key=str)
    for error in errors[:20]:
        where = "/".join(str(part) for part in error.absolute_path)
        print(f"{schema_path}: at /{where}: {error.message}")
    if errors:
        print(f"{len(errors)} schema error(s)")
        failed = True
    if not failed:
        print(f"valid: {len(run.stdout)} bytes against {schema_path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
