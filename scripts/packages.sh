# What the scripts need from the machine, and installing what it lacks on
# Debian. Sourced by run-main.sh, run-tests.sh and test-windows.sh, from the
# repository's root:
#
#   . scripts/packages.sh
#   have_core || install_packages "The main job cannot be built." "${core_packages[@]}"
#
# install_packages installs the packages the machine lacks with apt-get when it
# runs as root on Debian (log: build/logs/install.log). Where it cannot
# (another system, no root, apt-get failing) it says so loudly, with the
# command that would install them and what the caller does without them, and
# returns 1. Its messages go to standard error, which leaves standard output
# to what the caller prints (the main job's text or JSON).

package_logs=build/logs

loud() {
  printf '\n'
  printf '!!! %s\n' "$@"
  printf '\n'
}

# ---- what the machine has ----------------------------------------------------

# CMake, Ninja, g++, GoogleTest and the header-only library of the tests:
# every build of the default preset, the main job's included (its configure
# step finds both).
have_core() {
  command -v cmake >/dev/null && command -v ninja >/dev/null && command -v g++ >/dev/null &&
    { [ -f /usr/include/gtest/gtest.h ] || [ -d /usr/src/googletest ] || [ -d /usr/src/gtest ]; } &&
    have_tool_headers
}
# The header-only library the tests read the tools' JSON with (nlohmann-json),
# which every build configures.
have_tool_headers() {
  [ -f /usr/include/nlohmann/json.hpp ]
}
have_memcheck() { command -v valgrind >/dev/null; }
have_fuzz() {
  command -v clang++ >/dev/null &&
    [ -f "$(clang++ -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer-x86_64.a" ] &&
    have_tool_headers
}
have_windows() {
  command -v i686-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null &&
    command -v wineserver >/dev/null && [ -x /usr/lib/wine/wine ] && command -v Xvfb >/dev/null &&
    have_tool_headers
}
# Wine's fonts, which the message boxes' texts need; the Windows build runs
# without them. Only dpkg can tell.
have_windows_fonts() {
  ! command -v dpkg >/dev/null || dpkg -s fonts-wine >/dev/null 2>&1
}
# clang for the host's target, clang-query, llvm-nm and Python: the host
# compiler check of the plug-in's sources.
have_host_compiler() {
  command -v clang++ >/dev/null && command -v clang-query >/dev/null &&
    command -v llvm-nm >/dev/null && command -v python3 >/dev/null
}
have_bench() {
  [ -f /usr/include/benchmark/benchmark.h ] || [ -f /usr/local/include/benchmark/benchmark.h ]
}
# What the tests use beside the compilers: help2man makes the man pages, and
# the system's Python with jsonschema checks the tools' JSON documents.
have_test_tools() {
  help2man --version >/dev/null 2>&1 && [ -x /usr/bin/python3 ] &&
    /usr/bin/python3 -c 'import jsonschema' >/dev/null 2>&1
}

# ---- the Debian packages that give them --------------------------------------

clang_major=14
if command -v clang++ >/dev/null; then
  clang_major=$(clang++ -dumpversion | cut -d. -f1)
fi
tool_header_packages=(nlohmann-json3-dev)
core_packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev "${tool_header_packages[@]}")
memcheck_packages=(valgrind)
fuzz_packages=(clang "libclang-rt-$clang_major-dev")
# fonts-wine: the message boxes' texts need Wine's fonts.
windows_packages=(g++-mingw-w64-i686 wine wine32:i386 fonts-wine xvfb "${tool_header_packages[@]}")
host_compiler_packages=(clang clang-tools llvm python3)
bench_packages=(libbenchmark-dev)
test_tool_packages=(help2man python3-jsonschema)

# ---- installing ----------------------------------------------------------------

# install_packages CONSEQUENCE PACKAGE...: installs the PACKAGEs that are not
# installed yet. Returns 0 when nothing was missing or all of it is installed
# now; else says loudly why not and CONSEQUENCE, and returns 1.
install_packages() {
  local consequence=$1
  shift
  local missing=() package
  if ! command -v dpkg >/dev/null || ! command -v apt-get >/dev/null; then
    loud "This machine lacks some of: $*" \
         "They cannot be installed here: this is not a Debian system with dpkg and apt-get." \
         "$consequence" >&2
    return 1
  fi
  for package in "$@"; do
    # Lists of several stages may name a package twice.
    [[ " ${missing[*]} " != *" $package "* ]] || continue
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local foreign=
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
      ! dpkg --print-foreign-architectures | grep -qx i386; then
    foreign="dpkg --add-architecture i386 && "
  fi
  if [ "$(id -u)" != 0 ]; then
    loud "This machine lacks: ${missing[*]}" \
         "They cannot be installed here: installing needs root." \
         "$consequence" \
         "To install them: sudo sh -c '${foreign}apt-get update && apt-get install ${missing[*]}'" >&2
    return 1
  fi
  mkdir -p "$package_logs"
  echo "installing: ${missing[*]} (log: $package_logs/install.log)" >&2
  {
    if [ -n "$foreign" ]; then
      dpkg --add-architecture i386
    fi
    apt-get update -q &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  } >"$package_logs/install.log" 2>&1 || {
    tail -n 20 "$package_logs/install.log" >&2
    loud "Installing ${missing[*]} failed (see $package_logs/install.log)." "$consequence" >&2
    return 1
  }
}
