// What the stand-in host knows of the one plug-in it is made for. The rest of
// the host is generic: it runs any module with the frame's exports, and takes
// from here the module it loads when none is named and the game it opens
// unless told another. What concerns the plug-in's own module, and only it
// (the module whose file is named as `moduleName` gives), comes from here
// too: the file that module reads from its folder, the commands it is given
// when none are, that each of its message boxes tells of a failure, and the
// program to suggest when it rejects its file.
#pragma once

#include <string>
#include <vector>

struct HostProfile {
  std::string title;          // the first line of the text output
  std::string moduleName;     // the module beside the program, without the system's suffix
  std::string dataFileName;   // the file the module reads from its current folder
  std::string dataFileTitle;  // what that file is, as the output names it: "flag list"
  std::string gameName;       // the game open when --game is not given
  std::string checkerName;    // the program that says why the module rejects its file; "": none
  std::vector<std::string> defaultCommands;  // its menu's commands run when none are given
  // Its message boxes only tell of failures, and it registers no menu only
  // when it failed: --strict fails on both.
  bool boxesAreFailures = false;
};

// The BrindleCast plug-in's: BrindleCast.so (BrindleCast.dll) reads its flag
// list, is given the commands of its menu, shows a box only when something
// went wrong, and serves one game, all as its texts (Texts.h) name them;
// brindlecast-check explains a rejected list.
const HostProfile& BrindleCastHostProfile();

// The suffix of a module file on this system: ".so", or ".dll" on Windows.
const char* ModuleSuffix();

// Whether the module file `fileName` (without its folder) is the profile's
// module: its name and the system's suffix, on Windows in any case.
bool IsProfileModule(const HostProfile& profile, const std::string& fileName);
