#!/usr/bin/env bash
# Counts what a first load, a reload, a Show and a Hide cost the module and
# the yardstick on the library's map (MapYardstick.h), on the benchmarks'
# lists of random keys: instructions, data reads and the read misses of a
# simulated 32 KB first-level data cache and 8 MB last level, per line for
# the loads and per table entry for the commands. Counts, unlike times, come
# out the same in every run and on every machine.
#
#     bench/profile.sh [LINES...]        default: 100000 1000000
#
# Each figure is the difference of two runs under valgrind's cachegrind:
# BenchProfile with the step and without it (ProfileRun.cpp). JOBS runs
# that many at once (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
jobs=${JOBS:-4}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cmake --preset bench >/dev/null
cmake --build --preset bench --target BenchProfile >/dev/null
profile=$PWD/build/bench/bin/BenchProfile

# count OUT ARGS...: cachegrind's totals of one run of BenchProfile ARGS, in OUT:
# the program's line, then the events' names and their totals.
count() {
  local file=$1
  shift
  local line
  line=$(valgrind -q --tool=cachegrind --I1=32768,8,64 --D1=32768,8,64 --LL=8388608,16,64 \
    --cachegrind-out-file="$file.cg" "$profile" "$@" 2>/dev/null)
  { echo "$line"; grep -E '^(events|summary):' "$file.cg"; } >"$file"
  rm -f "$file.cg"
}
export -f count
export profile

cells=()
for lines in "${sizes[@]}"; do
  mkdir -p "$out/$lines"
  "$profile" list "$lines" "$out/$lines/BrindleCast.ini"
  for step in load reload show hide; do
    for subject in module yardstick; do
      cells+=("$lines $step $subject")
    done
  done
done
for cell in "${cells[@]}"; do
  read -r lines step subject <<<"$cell"
  list=$out/$lines/BrindleCast.ini
  echo "$out/$lines/$step.$subject.full $step $subject $list"
  echo "$out/$lines/$step.$subject.setup $step $subject $list --setup-only"
done | xargs -P "$jobs" -L 1 bash -c 'count "$@"' _

printf '%-9s %-7s %-10s %9s %9s %8s %8s\n' lines step subject Ir Dr D1mr DLmr
for cell in "${cells[@]}"; do
  read -r lines step subject <<<"$cell"
  awk -v lines="$lines" -v step="$step" -v subject="$subject" '
    FNR == 1 {
      run = FILENAME ~ /setup$/ ? "setup" : "full"
      per = (step == "load" || step == "reload") ? $2 : $4  # "lines N entries M"
    }
    /^events:/ { for (i = 2; i <= NF; ++i) column[$i] = i - 1 }
    /^summary:/ { for (i = 2; i <= NF; ++i) total[run, i - 1] = $i }
    END {
      split("Ir Dr D1mr DLmr", names, " ")
      printf "%-9s %-7s %-10s", lines, step, subject
      for (n = 1; n <= 4; ++n) {
        c = column[names[n]]
        printf(n <= 2 ? " %9.1f" : " %8.2f", (total["full", c] - total["setup", c]) / per)
      }
      printf "\n"
    }' "$out/$lines/$step.$subject.full" "$out/$lines/$step.$subject.setup"
done
