#!/usr/bin/env bash
# Builds and runs every test, in stages:
#
#   1. Linux under AddressSanitizer and UndefinedBehaviorSanitizer (preset asan)
#   2. the fuzz targets, FUZZ_SECONDS each (default 60; preset fuzz)
#   3. the C++98 build of the plug-in's own sources
#   4. the host compiler check of the plug-in's own sources, and its own tests
#   5. 32-bit Windows under Wine (preset mingw)
#   6. Linux (preset default), with the main job under valgrind's memcheck
#   7. with RUN_BENCH=1 (CI): the benchmarks built (preset bench) and run once
#      on their smallest size, as a smoke test
#
# What a stage needs and the machine lacks is installed first where it can be
# (as root, with apt-get; scripts/packages.sh, shared with run-main.sh); else
# the script says so loudly and skips the stages that need it. Build output goes to build/logs/<stage>.log, and the tail of
# the log is shown when a stage fails. The run ends with one line per stage
# and then the CTest totals of all stages, as "N passed, N failed". The exit
# status is 1 when a stage failed. JOBS sets the parallel jobs (default: nproc).
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-60}
logs=build/logs
mkdir -p "$logs"

. scripts/packages.sh  # what the stages need: have_*, *_packages, install_packages

wanted=()
have_core || wanted+=("${core_packages[@]}")
have_test_tools || wanted+=("${test_tool_packages[@]}")
have_memcheck || wanted+=("${memcheck_packages[@]}")
have_fuzz || wanted+=("${fuzz_packages[@]}")
have_host_compiler || wanted+=("${host_compiler_packages[@]}")
{ have_windows && have_windows_fonts; } || wanted+=("${windows_packages[@]}")
[ "${RUN_BENCH:-0}" != 1 ] || have_bench || wanted+=("${bench_packages[@]}")

if [ ${#wanted[@]} -gt 0 ]; then
  install_packages "The stages that need them are SKIPPED." "${wanted[@]}"
fi

# ---- running the stages ----------------------------------------------------

stage_names=()
stage_results=()
tests_passed=0
tests_failed=0
skip_reason=

# build_log NAME COMMAND...: runs a build step with its output in the stage's
# log; on failure shows the log's tail.
build_log() {
  local log="$logs/$1.log"
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "failed: $*"
    tail -n 40 "$log"
    echo "(the full log is $log)"
    return 1
  fi
}

# run_ctest NAME PRESET [ARGUMENT...]: runs a test preset (with CTest's
# ARGUMENTs, such as -L LABEL), shows its summary and adds its totals to the run's.
run_ctest() {
  local log="$logs/$1-tests.log"
  local status=0
  ctest --preset "$2" -j "$jobs" "${@:3}" >"$log" 2>&1 || status=$?
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$summary" ]; then
    tail -n 40 "$log"
    echo "CTest gave no summary (the full log is $log)"
    return 1
  fi
  local failed total
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
  tests_passed=$((tests_passed + total - failed))
  tests_failed=$((tests_failed + failed))
  echo "$summary"
  if [ "$status" -ne 0 ]; then
    # The last failed test's output and the list of failures CTest closes with.
    tail -n 60 "$log"
    echo "(the full log, with every failed test's output, is $log)"
    return 1
  fi
}

# run_stage NAME FUNCTION: FUNCTION returns 0 (passed), 1 (failed) or
# 2 (skipped, with its reason in skip_reason).
run_stage() {
  local name=$1
  printf '\n==== %s ====\n' "$name"
  skip_reason=
  "$2"
  local status=$?
  stage_names+=("$name")
  case $status in
    0) stage_results+=(passed) ;;
    2) stage_results+=("skipped: $skip_reason")
       loud "SKIPPED: $skip_reason" ;;
    *) stage_results+=(failed) ;;
  esac
}

need() {  # need CHECK REASON: fails with skip status when CHECK fails
  if ! "$1"; then
    skip_reason=$2
    return 2
  fi
}

stage_asan() {
  need have_core "CMake, Ninja, g++, GoogleTest or nlohmann-json is missing" || return
  build_log asan cmake --preset asan &&
    build_log asan cmake --build --preset asan -j "$jobs" &&
    run_ctest asan asan -LE host-compiler  # the host compiler's tests: their own stage
}

stage_fuzz() {
  need have_fuzz "clang++ with libFuzzer or nlohmann-json is missing" || return
  build_log fuzz env JOBS="$jobs" fuzz/run.sh "$fuzz_seconds" || return 1
  grep -E '^(== |Done )' "$logs/fuzz.log"
}

# The C++98 build of the plug-in's own sources (frame/, marker/, the example
# plug-in) with the stand-in's public headers: its commands go here.
stage_cxx98() {
  need have_core "CMake, Ninja or g++ is missing" || return
  build_log cxx98 cmake --preset default &&
    build_log cxx98 cmake --build --preset default --target cxx98_check -j "$jobs" &&
    echo "each plug-in source compiled alone with g++ -std=c++98 -pedantic-errors -Werror"
}

# The plug-in's own sources as the host's compiler (Visual C++ 6.0) sees
# them, each compiled by clang for its target and held to the rules it keeps
# and clang does not (cmake/host-compiler/rules.txt); then the check's own
# tests: each rule fails on a source that breaks it, and the exported
# functions carry the export table's decorated names.
stage_host_compiler() {
  need have_core "CMake, Ninja or g++ is missing" || return
  need have_host_compiler "clang, clang-query (clang-tools), llvm-nm or python3 is missing" ||
    return
  build_log host-compiler cmake --preset default &&
    build_log host-compiler cmake --build --preset default --target host_compiler_check \
      -j "$jobs" &&
    echo "each plug-in source compiled for i686-pc-windows-msvc as compiler version 12.00" \
         "and held to its rules" &&
    run_ctest host-compiler default -L host-compiler
}

stage_windows() {
  need have_windows "the MinGW cross compiler, Wine (with wine32), Xvfb or nlohmann-json is missing" || return
  build_log mingw cmake --preset mingw &&
    build_log mingw cmake --build --preset mingw -j "$jobs" &&
    run_ctest mingw mingw
}

stage_linux() {
  need have_core "CMake, Ninja, g++, GoogleTest or nlohmann-json is missing" || return
  have_memcheck || loud "valgrind is missing: the main job's memcheck test is left out"
  build_log default cmake --preset default &&
    build_log default cmake --build --preset default -j "$jobs" &&
    run_ctest default default -LE host-compiler
}

# One run of each benchmark on its smallest size: that they build and run,
# not what they measure (bench/run.sh measures).
stage_bench() {
  need have_bench "Google Benchmark is missing" || return
  build_log bench cmake --preset bench &&
    build_log bench cmake --build --preset bench -j "$jobs" || return 1
  local program step subject
  for program in LoadFlagsBench CommandsBench MemoryBench ObjectTableBench; do
    build_log bench "build/bench/bin/$program" '--benchmark_filter=/1000(/|$)' \
      --benchmark_min_time=0.01 || return 1
  done
  # The program bench/profile.sh runs under valgrind: each of its steps once.
  local list=build/bench/profile-smoke/BrindleCast.ini
  mkdir -p "${list%/*}"
  build_log bench build/bench/bin/BenchProfile list 1000 "$list" || return 1
  for step in load reload show hide; do
    for subject in module yardstick; do
      build_log bench build/bench/bin/BenchProfile "$step" "$subject" "$list" || return 1
    done
  done
  echo "each benchmark and profile step ran once on 1,000 lines (output: $logs/bench.log)"
}

rm -f "$logs"/{asan,fuzz,cxx98,host-compiler,mingw,default,bench}{,-tests}.log
run_stage "Linux, AddressSanitizer and UndefinedBehaviorSanitizer" stage_asan
run_stage "Fuzz targets, $fuzz_seconds seconds each" stage_fuzz
run_stage "C++98 build" stage_cxx98
run_stage "Host compiler rules" stage_host_compiler
run_stage "Windows (32-bit) under Wine" stage_windows
run_stage "Linux" stage_linux
if [ "${RUN_BENCH:-0}" = 1 ]; then
  run_stage "Benchmarks, built and run once" stage_bench
fi

printf '\n==== Summary ====\n'
status=0
for i in "${!stage_names[@]}"; do
  printf '%-56s %s\n' "${stage_names[$i]}" "${stage_results[$i]}"
  [ "${stage_results[$i]}" != failed ] || status=1
done
echo "$tests_passed passed, $tests_failed failed"
exit $status
