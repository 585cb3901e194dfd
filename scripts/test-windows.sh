#!/usr/bin/env bash
# Builds the 32-bit Windows targets with MinGW-w64 (preset mingw) and runs the
# test suite under Wine, each program on a display of its own (Xvfb), with the
# Wine prefix in build/mingw/wineprefix. What the machine lacks of the Windows
# packages (scripts/packages.sh) is installed first where it can be (as root,
# with apt-get); where it cannot, the script says so and succeeds: the
# Windows suite is skipped, not failed. JOBS sets the parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/packages.sh  # have_windows, have_windows_fonts, windows_packages, install_packages

{ have_windows && have_windows_fonts; } ||
  install_packages "The Windows build and its tests are skipped." "${windows_packages[@]}" || true
if ! have_windows; then
  echo "skipped: the Windows build and its tests need ${windows_packages[*]}"
  exit 0
fi

jobs=${JOBS:-$(nproc)}
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
ctest --preset mingw -j "$jobs"
