// brindlecast-host: a stand-in for the game's host, to run a plug-in module
// from the command line. See HostToolDescription() for what it does.
#include <stdio.h>

#include <new>

#include "HostOptions.h"
#include "HostProfile.h"
#include "HostSession.h"

#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
#if defined(_WIN32)
  SetConsoleOutputCP(CP_UTF8);
#endif
  const HostProfile& profile = BrindleCastHostProfile();
  HostOptions options;
  options.gameName = profile.gameName;
  CToolCommandLine commandLine(HostToolDescription());
  int exitStatus = 0;
  if (!ParseHostOptions(commandLine, argc, argv, options, exitStatus)) {
    return commandLine.Finish(exitStatus);
  }
  try {
    CHostSession session(options, profile);
    exitStatus = session.Run();
  } catch (const std::bad_alloc&) {
    // Memory ran out before the session could begin; the session itself
    // says what became of a run that began.
    fflush(stdout);
    fputs(options.json ? "brindlecast-host: out of memory: nothing was run, and no JSON document "
                         "was written\n"
                       : "brindlecast-host: out of memory: nothing was run\n",
          stderr);
    exitStatus = 1;
  }
  // After the session, which unloads the modules: all output is written.
  return commandLine.Finish(exitStatus);
}
