#!/usr/bin/env bash
# Builds the module and the stand-in host and runs the main job: the host loads
# the module with a flag list and a game, runs Show and Hide (printing its
# objects after each) and shows the description; first with the example flag
# list, then with a player's (examples/player: CR LF line ends, Windows-1251
# labels). Extra arguments go to the host each time (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target BrindleCast brindlecast-host brindlecast-check >/dev/null
build/default/bin/brindlecast-host --dir examples --objects examples/game.txt "$@"
echo
build/default/bin/brindlecast-host --dir examples/player --objects examples/player/game.txt "$@"
