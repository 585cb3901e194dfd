#include "HostOptions.h"

#include <string.h>

namespace {

const char kUsage[] =
    "Usage: brindlecast-host [OPTION]... [COMMAND]...\n"
    "\n"
    "Loads a BrindleCast plug-in module as the game's host does: hands it the host\n"
    "context, shows the menu it registers and runs the COMMANDs in order, showing the\n"
    "requests the module sends, the message boxes it raises and, after each menu\n"
    "command, the host's objects with their flag markers and comments.\n"
    "\n"
    "Commands:\n"
    "  TEXT           pick the menu entry TEXT: OnUserCommand with \"GameName\", \"Turn\"\n"
    "                 and \"Command\" TEXT (any text is sent, also one not in the menu)\n"
    "  about          OnAbout, and show the six description entries\n"
    "  reload         OnInitialize again (the module reads its flag list again)\n"
    "  cmd=TEXT       pick TEXT even when it is one of the words above\n"
    "  With no COMMAND the host runs: Show Hide about\n"
    "\n"
    "Options:\n"
    "  --module PATH      the plug-in module (default: BrindleCast.so, or\n"
    "                     BrindleCast.dll on Windows, beside this program)\n"
    "  --dir DIR          folder of the flag list BrindleCast.ini; the module runs\n"
    "                     there, as it reads the file from its current folder\n"
    "                     (default: the current folder)\n"
    "  --objects FILE     game file with the host's objects (format below)\n"
    "  --game NAME        the open game, sent with every command (default: vindoramo)\n"
    "  --turn TEXT        the turn, sent as given (default: 1)\n"
    "  --requests         print each request received with all its entries in order\n"
    "  --strict           exit with status 3 when a request was not applied in full\n"
    "  --no-request-entry give \"DataManager\" 0, so the module cannot send requests\n"
    "  --main-frame TEXT, --event-mask TEXT, --main-frame-ptr TEXT\n"
    "                     the other host context values, sent as given (default: 0)\n"
    "  -h, --help         show this help\n"
    "  --                 what follows are commands, even when they start with \"-\"\n"
    "Paths are taken from the folder the host is started in.\n"
    "\n"
    "Game file: one object per line, its key, blanks, then its name, e.g.\n"
    "    101   Harbour of Alpha\n"
    "Lines starting with \"#\" are comments. Keys are compared byte for byte with the\n"
    "keys of the requests, so write the file in Windows-1251, like the flag list.\n"
    "Objects a request names that the file does not list are added as not in the game.\n"
    "\n"
    "Exit status: 0 done; 1 the module, the game file or the folder could not be used;\n"
    "2 usage error; 3 with --strict, a request was not applied in full.\n"
    "\n"
    "Examples:\n"
    "  brindlecast-host --dir examples --objects examples/game.txt\n"
    "  brindlecast-host --dir examples --objects examples/game.txt --requests Show\n"
    "  brindlecast-host --dir examples --game othergame Show    (the wrong-game message)\n"
    "  brindlecast-host --dir examples --turn -1 --requests Hide\n"
    "  brindlecast-host --module build/default/bin/BrindleCast.so --dir examples about\n"
    "To see why a flag list is rejected: brindlecast-check examples/BrindleCast.ini\n";

// An option that takes a value, and where the value goes.
struct ValueOption {
  const char* name;
  std::string HostOptions::*value;
};

const ValueOption kValueOptions[] = {
    {"--module", &HostOptions::modulePath},
    {"--dir", &HostOptions::directory},
    {"--objects", &HostOptions::objectsFile},
    {"--game", &HostOptions::gameName},
    {"--turn", &HostOptions::turn},
    {"--main-frame", &HostOptions::mainFrame},
    {"--event-mask", &HostOptions::eventMask},
    {"--main-frame-ptr", &HostOptions::mainFramePtr},
};

// Takes a value option as "--name VALUE" or "--name=VALUE". False when `arg`
// is not a value option; sets `error` when it is one without a value.
bool TakeValueOption(int argc, const char* const argv[], int& i, HostOptions& options,
                     std::string& error) {
  const std::string arg = argv[i];
  for (const ValueOption& option : kValueOptions) {
    const size_t length = strlen(option.name);
    if (arg.compare(0, length, option.name) != 0) continue;
    if (arg.size() == length) {
      if (i + 1 >= argc) {
        error = std::string(option.name) + " needs a value";
      } else {
        options.*option.value = argv[++i];
      }
      return true;
    }
    if (arg[length] == '=') {
      options.*option.value = arg.substr(length + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

HostStep ParseHostStep(const std::string& word) {
  HostStep step;
  if (word == "about") {
    step.kind = hostStepAbout;
  } else if (word == "reload") {
    step.kind = hostStepReload;
  } else if (word.compare(0, 4, "cmd=") == 0) {
    step.text = word.substr(4);
  } else {
    step.text = word;
  }
  return step;
}

std::vector<HostStep> DefaultHostSteps() {
  return {ParseHostStep("Show"), ParseHostStep("Hide"), ParseHostStep("about")};
}

bool ParseHostOptions(int argc, const char* const argv[], HostOptions& options,
                      std::string& error) {
  bool commandsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (commandsOnly || arg.empty() || arg[0] != '-' || arg == "-") {
      options.steps.push_back(ParseHostStep(arg));
    } else if (arg == "--") {
      commandsOnly = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--requests") {
      options.showRequests = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--no-request-entry") {
      options.requestEntry = false;
    } else if (!TakeValueOption(argc, argv, i, options, error)) {
      error = "unknown option " + arg;
    }
    if (!error.empty()) return false;
  }
  return true;
}

const char* HostUsage() { return kUsage; }
