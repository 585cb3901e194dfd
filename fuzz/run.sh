#!/bin/sh
# Builds the libFuzzer targets with clang in build/fuzz (preset fuzz) and runs each one for
# the given number of seconds (default 60) on a fresh copy of its seed corpus
# in fuzz/corpus/<target>. Findings go to build/fuzz/findings. JOBS sets the
# build's parallel jobs (default: all cores).
#     [JOBS=N] fuzz/run.sh [seconds]
set -eu

seconds=${1:-60}
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

(cd "$root" && cmake --preset fuzz)
targets=$(cd "$root/fuzz/corpus" && ls)
# shellcheck disable=SC2086  # the target names are plain words
cmake --build "$build" --parallel "$jobs" --target $targets

mkdir -p "$build/findings"
for target in $targets; do
  corpus="$build/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$target/"* "$corpus/"
  echo "== $target: $seconds seconds"
  "$build/bin/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$build/findings/$target-" "$corpus"
done
