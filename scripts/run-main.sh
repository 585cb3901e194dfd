#!/usr/bin/env bash
# Builds the module and the stand-in host and runs the main job: the host loads
# the module with a flag list and a game, runs Show and Hide (printing its
# objects after each) and shows the description; first with the example flag
# list, then with a player's (examples/player: CR LF line ends, Windows-1251
# labels). The arguments go to the host (scripts/run-main.sh --help lists
# them); with the user's own --dir the job runs once, on that folder. With
# --json the output is one JSON document: an array of the runs' documents.
# What the build needs and the machine lacks is installed first, as
# run-tests.sh does. BRINDLECAST_BIN=DIR runs the programs in DIR instead,
# without building.
set -euo pipefail
# The user's paths are taken from where the script is started; the build's
# and the examples' from the repository.
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'EOF'
Usage: scripts/run-main.sh [OPTION]... [COMMAND]...

Builds the BrindleCast module and the stand-in host (preset default) and runs
the main job: the host loads the module with a flag list and a game file, runs
the COMMANDs (by default Show, Hide and about) and prints its objects after
each menu command. It runs twice, on examples/ and on examples/player/ (a
player's flag list: CR LF line ends, Windows-1251 labels); given --dir DIR, it
runs once, on DIR, with DIR/game.txt as the game file where there is one.

Every OPTION and COMMAND goes to the host as it is; --objects FILE replaces the
job's own game file. With --json the output is one JSON document, an array of
the runs' documents. The exit status is the last failing run's; after a usage
error (status 2) no further run is made.

Environment: BRINDLECAST_BIN=DIR runs the programs in DIR, without building.

The host's options:
EOF
}

# The words before "--": the script's own, and the options it would otherwise
# give itself.
help=no
json=no
user_dir=
user_objects=no
words=("$@")
for ((i = 0; i < ${#words[@]}; i++)); do
  case ${words[$i]} in
    --) break ;;
    -h | --help) help=yes ;;
    --json) json=yes ;;
    --dir=*) user_dir=${words[$i]#--dir=} ;;
    --dir) user_dir=${words[$((i + 1))]:-} ;;
    --objects | --objects=*) user_objects=yes ;;
  esac
done

if [ -n "${BRINDLECAST_BIN:-}" ]; then
  bin=$BRINDLECAST_BIN
else
  . "$root/scripts/packages.sh"
  package_logs=$root/build/logs
  if ! have_core; then
    install_packages "The main job cannot be built without them." "${core_packages[@]}" || exit 1
    have_core || { loud "CMake, Ninja, g++, GoogleTest or nlohmann-json is still missing." >&2; exit 1; }
  fi
  (
    cd "$root"
    cmake --preset default >/dev/null
    cmake --build --preset default --target BrindleCast brindlecast-host brindlecast-check >/dev/null
  )
  bin=$root/build/default/bin
fi
host=$bin/brindlecast-host

if [ "$help" = yes ]; then
  usage
  "$host" --help
  exit
fi

# The folders the job runs on; the user's own folder once, as the user gave it.
if [ -n "$user_dir" ]; then
  runs=("")
else
  runs=("$root/examples" "$root/examples/player")
fi
status=0
[ "$json" = no ] || echo '['
for i in "${!runs[@]}"; do
  dir=${runs[$i]}
  own=()
  [ -z "$dir" ] || own+=(--dir "$dir")
  game=${dir:-$user_dir}/game.txt
  if [ "$user_objects" = no ] && [ -f "$game" ]; then
    own+=(--objects "$game")
  fi
  if [ "$i" != 0 ]; then
    [ "$json" = yes ] && echo ',' || echo
  fi
  run_status=0
  "$host" "${own[@]}" "$@" || run_status=$?
  [ "$run_status" = 0 ] || status=$run_status
  # A usage error is the same in every run: it is said once.
  [ "$run_status" != 2 ] || break
done
[ "$json" = no ] || echo ']'
exit $status
