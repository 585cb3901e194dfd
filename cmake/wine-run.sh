#!/bin/sh
# Runs one Windows program of the build under Wine; CMake's cross-compiling
# emulator for the mingw preset:
#
#   wine-run.sh [--no-display] PREFIX PROGRAM [ARGUMENT...]
#
# PREFIX is the Wine prefix, kept in the build tree and made on first use. The
# program gets a display of its own (Xvfb), so no desktop is needed or touched;
# with --no-display it gets none, as under plain wine on a machine without one
# (in a prefix of its own beside PREFIX).
# The script returns the program's exit status only after the Wine session has
# ended and the display is gone: nothing it started outlives it.
#
# Installed in a Windows package, beside its toolchain file in
# lib/cmake/BrindleCast, it also lets the programs it runs find the package's
# DLLs in bin/ (through WINEPATH): a plug-in's tests, built in the plug-in's
# own folder, need the platform's and the C++ run-time's DLLs.
set -u

display=yes
if [ "${1:-}" = --no-display ]; then
  display=no
  shift
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 [--no-display] PREFIX PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
prefix=$1
shift
case $prefix in
  /*) ;;
  *) prefix=$PWD/$prefix ;;  # Wine takes only absolute prefixes
esac
# Programs of one prefix share one Wine session, whose desktop takes the
# display of the first: a run without one has a prefix of its own.
[ "$display" = yes ] || prefix=$prefix-no-display

package_bin=$(dirname "$0")/../../../bin
if [ -f "$package_bin/BrindlePlatform.dll" ]; then
  # Wine's drive Z: is the machine's root folder.
  package_bin=$(cd "$package_bin" && pwd)
  WINEPATH="Z:$(printf '%s' "$package_bin" | tr / '\\')${WINEPATH:+;$WINEPATH}"
  export WINEPATH
fi

export WINEPREFIX="$prefix"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is made, and no menu
# entries written into the user's home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# English user interface texts (the message box's default caption is "Error")
# whatever the machine's locale.
export LC_ALL=C.UTF-8
unset LANGUAGE

mkdir -p "$(dirname "$prefix")"
display_file=$(mktemp "$prefix-display.XXXXXX")
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -f "$display_file"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if [ "$display" = no ]; then
  unset DISPLAY WAYLAND_DISPLAY
else
  # Xvfb picks a free display itself and writes its number when it is ready.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  waited=0
  while [ ! -s "$display_file" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$waited" -ge 200 ]; then
      echo "$0: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.05
    waited=$((waited + 1))
  done
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
fi

# The first run makes the prefix; parallel runs wait for it under the lock.
(
  flock 9
  if [ ! -f "$prefix/brindlecast-prefix-ready" ]; then
    wine wineboot --init >/dev/null 2>&1
    # A crashing program gets a backtrace on standard error, not a dialog
    # that would wait for a user.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >/dev/null 2>&1
    # Windows without a window manager's frame: no waiting for one to answer
    # when a window (a message box) is shown or hidden.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$prefix/brindlecast-prefix-ready"
  fi
) 9>"$prefix.lock"

wine "$@"
status=$?
# Wine's helper processes end with the session; wait for it before the display goes.
wineserver -w
exit $status
