#!/usr/bin/env bash
# Builds the 32-bit Windows targets with MinGW-w64 (preset mingw) and runs the
# test suite under Wine, each program on a display of its own (Xvfb), with the
# Wine prefix in build/mingw/wineprefix. Where the cross compiler, Wine or Xvfb
# is missing, says so and succeeds: the Windows suite is skipped, not failed.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v i686-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-i686)
{ command -v wine >/dev/null && command -v wineserver >/dev/null; } || missing+=(wine)
[ -x /usr/lib/wine/wine ] || missing+=(wine32:i386)  # the 32-bit loader
command -v Xvfb >/dev/null || missing+=(xvfb)
[ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)  # the tools' header-only library
if [ ${#missing[@]} -gt 0 ]; then
  echo "skipped: the Windows build and its tests need ${missing[*]}; install them with"
  echo "  dpkg --add-architecture i386 && apt-get update &&" \
       "apt-get install g++-mingw-w64-i686 wine wine32:i386 xvfb nlohmann-json3-dev"
  exit 0
fi

cmake --preset mingw >/dev/null
cmake --build --preset mingw
ctest --preset mingw -j "$(nproc)"
