#!/usr/bin/env bash
# Builds the module and the stand-in host and runs the main job: the host loads
# the module with the example flag list and game, runs Show and Hide (printing
# its objects after each) and shows the description. Extra arguments go to the
# host (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target BrindleCast brindlecast-host brindlecast-check >/dev/null
exec build/default/bin/brindlecast-host --dir examples --objects examples/game.txt "$@"
