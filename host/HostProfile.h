// What the stand-in host knows of the one plug-in it is made for. The rest of
// the host is generic: it runs any module with the frame's exports, and takes
// from here only the module it loads when none is named, the file that module
// reads from its folder, the game it opens unless told another, and the
// program to suggest when the module rejects that file.
#pragma once

#include <string>

struct HostProfile {
  std::string title;          // the first line of the text output
  std::string moduleName;     // the module beside the program, without the system's suffix
  std::string dataFileName;   // the file the module reads from its current folder
  std::string dataFileTitle;  // what that file is, as the output names it: "flag list"
  std::string gameName;       // the game open when --game is not given
  std::string checkerName;    // the program that says why the module rejects its file; "": none
};

// The BrindleCast plug-in's: BrindleCast.so (BrindleCast.dll) reads its flag
// list "BrindleCast.ini" and serves the game "vindoramo"; brindlecast-check
// explains a rejected list.
const HostProfile& BrindleCastHostProfile();
