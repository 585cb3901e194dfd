// brindlecast-host: a stand-in for the game's host, to run a plug-in module
// from the command line. See HostUsage() for what it does.
#include <stdio.h>

#include <new>
#include <string>

#include "HostOptions.h"
#include "HostSession.h"

#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
#if defined(_WIN32)
  SetConsoleOutputCP(CP_UTF8);
#endif
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(argc, argv, options, error)) {
    fprintf(stderr, "brindlecast-host: %s\nTry 'brindlecast-host --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    fputs(HostUsage(), stdout);
    return 0;
  }
  if (options.version) {
    fputs(HostVersion().c_str(), stdout);
    return 0;
  }
  try {
    CHostSession session(options);
    return session.Run();
  } catch (const std::bad_alloc&) {
    // The events' own failures are reported where they happen; this is the
    // host's own memory running out.
    fflush(stdout);
    fputs("brindlecast-host: out of memory\n", stderr);
    return 1;
  }
}
