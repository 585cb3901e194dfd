#!/usr/bin/env bash
# Builds and runs every test: the plug-in sources compiled as C++98, the suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a
# bounded time (FUZZ_SECONDS each, default 60), the Windows build under Wine, and last the
# plain Linux suite, whose CTest summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() { printf '\n==== %s ====\n' "$*"; }

stage "Plug-in sources as C++98 (g++ -std=c++98 -pedantic-errors -Werror)"
cmake --preset default >/dev/null
cmake --build --preset default --target cxx98_check

stage "Linux, AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

stage "Fuzz targets, ${FUZZ_SECONDS:-60} seconds each"
if command -v clang++ >/dev/null; then
  mkdir -p build
  if ! fuzz/run.sh "${FUZZ_SECONDS:-60}" >build/fuzz.log 2>&1; then
    tail -n 60 build/fuzz.log
    echo "fuzzing failed: the full log is build/fuzz.log"
    exit 1
  fi
  grep -E '^(== |Done )' build/fuzz.log
else
  echo "skipped: clang++ is not installed (apt-get install clang libclang-rt-14-dev)"
fi

stage "Windows (32-bit) under Wine"
scripts/test-windows.sh

stage "Linux"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default -j "$(nproc)"
