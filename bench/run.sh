#!/usr/bin/env bash
# Builds the bench preset, runs every benchmark and prints one summary table:
# the figures, their ratios and whether each target is met. Each benchmark is
# repeated and its median is used (the machine is noisy); the repetitions of
# a program's benchmarks take turns in a random order, so that what is
# compared (the module and the yardstick, say) is measured side by side
# under the same load. Settings:
#   BENCH_MIN_TIME     seconds each run lasts at least (default 0.2)
#   BENCH_REPETITIONS  runs of each benchmark (default 5)
#   BENCH_OUT          folder to keep the JSON results in (default: a temporary one)
set -euo pipefail
cd "$(dirname "$0")/.."

min_time=${BENCH_MIN_TIME:-0.2}
repetitions=${BENCH_REPETITIONS:-5}
if [ -n "${BENCH_OUT:-}" ]; then
  out=$BENCH_OUT
  mkdir -p "$out"
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi

cmake --preset bench >/dev/null
cmake --build --preset bench

for program in LoadFlagsBench CommandsBench MemoryBench CheckKeysBench CheckTailBench \
  ObjectTableBench; do
  echo "running $program" >&2
  if ! "build/bench/bin/$program" \
    --benchmark_min_time="$min_time" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
    --benchmark_out="$out/$program.json" --benchmark_out_format=json \
    >"$out/$program.log" 2>&1; then
    cat "$out/$program.log" >&2
    exit 1
  fi
done

python3 bench/summary.py "$out/LoadFlagsBench.json" "$out/CommandsBench.json" \
  "$out/MemoryBench.json" "$out/CheckKeysBench.json" "$out/CheckTailBench.json" \
  "$out/ObjectTableBench.json"
