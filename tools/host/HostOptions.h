// The stand-in host's command line: options, then the commands to run in order.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "ToolCommandLine.h"

enum HostStepKind {
  hostStepCommand,  // OnUserCommand with the text as "Command"
  hostStepAbout,    // OnAbout, and the description shown
  hostStepReload,   // OnInitialize again, and the menu shown
};

struct HostStep {
  HostStepKind kind = hostStepCommand;
  std::string text;  // the command's text, for hostStepCommand
};

// When the host's objects are shown after a menu command.
enum HostTableChoice {
  hostTablesUpToLimit,  // the table up to kHostTableLimit objects, past it a summary line
  hostTablesAlways,     // --table
  hostTablesNever,      // --quiet
};

// Past this many objects a command shows a summary line instead of the table.
const size_t kHostTableLimit = 200;

struct HostOptions {
  std::vector<std::string> modulePaths;  // in load order; none: the module beside the host program
  std::string directory;                 // flag-list folder; empty: the current folder
  std::string objectsFile;               // game file; empty: none
  std::string gameName;                  // the open game; the host's profile gives the default
  std::string turn = "1";                // sent as given, so odd turn texts can be tried
  std::string mainFrame = "0";
  std::string eventMask = "0";
  std::string mainFramePtr = "0";
  bool requestEntry = true;  // false: "DataManager" is 0
  bool showRequests = false;
  bool strict = false;
  HostTableChoice tables = hostTablesUpToLimit;
  bool json = false;            // one JSON document instead of the text
  bool autoOk = false;          // press OK on every message box, also at a console
  bool sendUnlisted = false;    // send a command no menu offers to every module, not refuse it
  std::vector<HostStep> steps;  // as given; none: each module's own menu, then about
};

// The host's usage line, description and footer for its command line.
ToolDescription HostToolDescription();

// Reads argv[1..argc-1] into `options` with the host's options on
// `commandLine`. False when it showed the help or the version or wrote a
// usage error: the program then leaves with `exitStatus`.
bool ParseHostOptions(CToolCommandLine& commandLine, int argc, const char* const argv[],
                      HostOptions& options, int& exitStatus);

// One command word of the command line as the step it stands for.
HostStep ParseHostStep(const std::string& word);
