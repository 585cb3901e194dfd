#!/usr/bin/env bash
# Builds the module and the stand-in host and runs the main job: the host loads
# the module with a flag list and a game, runs Show and Hide (printing its
# objects after each) and shows the description; first with the example flag
# list, then with a player's (examples/player: CR LF line ends, Windows-1251
# labels). Extra arguments go to the host each time (try --help). With --json
# the output is one JSON document: an array of the two runs' documents. What
# the build needs and the machine lacks is installed first, as run-tests.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
if ! have_core; then
  install_packages "The main job cannot be built without them." "${core_packages[@]}" || exit 1
  have_core || { loud "CMake, Ninja, g++, GoogleTest or nlohmann-json is still missing." >&2; exit 1; }
fi
cmake --preset default >/dev/null
cmake --build --preset default --target BrindleCast brindlecast-host brindlecast-check >/dev/null
runs=("examples" "examples/player")
json=no
for arg in "$@"; do [ "$arg" != --json ] || json=yes; done
status=0
for i in "${!runs[@]}"; do
  if [ "$json" = yes ]; then
    [ "$i" = 0 ] && echo '[' || echo ','
  elif [ "$i" != 0 ]; then
    echo
  fi
  build/default/bin/brindlecast-host --dir "${runs[$i]}" --objects "${runs[$i]}/game.txt" "$@" ||
    status=$?
done
[ "$json" = no ] || echo ']'
exit $status
