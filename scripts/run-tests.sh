#!/usr/bin/env bash
# Builds and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build under Wine, and last the plain
# Linux suite, whose CTest summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() { printf '\n==== %s ====\n' "$*"; }

stage "Linux, AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

stage "Windows (32-bit) under Wine"
scripts/test-windows.sh

stage "Linux"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default -j "$(nproc)"
