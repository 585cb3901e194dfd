#include "HostOptions.h"

#include <string.h>

#include "BrindleCastVersion.h"

namespace {

const char kUsage[] =
    "Usage: brindlecast-host [OPTION]... [COMMAND]...\n"
    "\n"
    "Loads a BrindleCast plug-in module, or several, as the game's host does: hands\n"
    "each the host context, shows the menu each registers and runs the COMMANDs in\n"
    "order, showing the requests the modules send, the message boxes they raise and,\n"
    "after each menu command, the host's objects with their flag markers and comments.\n"
    "\n"
    "Commands:\n"
    "  TEXT           pick the menu entry TEXT: OnUserCommand with \"GameName\", \"Turn\"\n"
    "                 and \"Command\" TEXT (any text is sent, also one not in the menu)\n"
    "  about          OnAbout, and show the six description entries\n"
    "  reload         OnInitialize again (the module reads its flag list again)\n"
    "  cmd=TEXT       pick TEXT even when it is one of the words above\n"
    "  With no COMMAND the host runs: Show Hide about\n"
    "  With several modules, TEXT goes to each module whose menu carries it (to every\n"
    "  module when none does), about and reload to each; the modules are loaded and\n"
    "  get OnLoad in the order given, OnClose and unloading in the reverse order, and\n"
    "  each heading names the module it is about.\n"
    "\n"
    "Options:\n"
    "  --module PATH      a plug-in module; give it again to load several (default:\n"
    "                     BrindleCast.so beside this program, else in ../lib as\n"
    "                     installed; on Windows BrindleCast.dll beside it)\n"
    "  --dir DIR          folder of the flag list BrindleCast.ini; the module runs\n"
    "                     there, as it reads the file from its current folder\n"
    "                     (default: the current folder)\n"
    "  --objects FILE     game file with the host's objects (format below)\n"
    "  --game NAME        the open game, sent with every command (default: vindoramo)\n"
    "  --turn TEXT        the turn, sent as given (default: 1)\n"
    "  --requests         print each request received with all its entries in order\n"
    "  --table            after each menu command, the object table however long it is\n"
    "                     (without it, past 200 objects one line counts them instead)\n"
    "  --quiet            no object tables, nor the line that counts the objects\n"
    "  --json             one JSON document on standard output instead of the text:\n"
    "                     the same facts, texts in UTF-8 as the text shows them\n"
    "  --strict           exit with status 3 when a module registered no menu, a\n"
    "                     message box was shown, a command is in no module's menu or\n"
    "                     a request was not applied in full; each is named on\n"
    "                     standard error\n"
    "  --auto-ok          press OK on each message box at once (Windows; without it\n"
    "                     the host presses OK itself unless its output is a console;\n"
    "                     on Linux no box waits for a user)\n"
    "  --no-request-entry give \"DataManager\" 0, so the module cannot send requests\n"
    "  --main-frame TEXT, --event-mask TEXT, --main-frame-ptr TEXT\n"
    "                     the other host context values, sent as given (default: 0)\n"
    "  -h, --help         show this help\n"
    "  --version          show the version\n"
    "  --                 what follows are commands, even when they start with \"-\"\n"
    "Paths are taken from the folder the host is started in.\n"
    "\n"
    "Game file: one object per line, its key, blanks, then its name, e.g.\n"
    "    101   Harbour of Alpha\n"
    "Lines starting with \"#\" are comments. Keys are compared byte for byte with the\n"
    "keys of the requests, so write the file in Windows-1251, like the flag list.\n"
    "Objects a request names that the file does not list are added as not in the game.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  a module, the game file or the folder could not be used, or an event let\n"
    "     an exception out\n"
    "  2  usage error\n"
    "  3  with --strict: a module registered no menu, a message box was shown, a\n"
    "     command is in no module's menu, or a request was not applied in full\n"
    "\n"
    "Examples:\n"
    "  brindlecast-host --dir examples --objects examples/game.txt\n"
    "  brindlecast-host --dir examples --objects examples/game.txt --requests Show\n"
    "  brindlecast-host --dir examples --game othergame Show    (the wrong-game message)\n"
    "  brindlecast-host --dir examples --turn -1 --requests Hide\n"
    "  brindlecast-host --module build/default/bin/BrindleCast.so --dir examples about\n"
    "  brindlecast-host --module build/default/bin/BrindleCast.so\n"
    "      --module build/default/bin/ExamplePlugIn.so --dir examples Show Home Hide\n"
    "To see why a flag list is rejected: brindlecast-check examples/BrindleCast.ini\n";

// An option that takes a value, and where the value goes: one text, or a list
// that each use of the option adds to.
struct ValueOption {
  const char* name;
  std::string HostOptions::*value;
  std::vector<std::string> HostOptions::*values;
};

const ValueOption kValueOptions[] = {
    {"--module", nullptr, &HostOptions::modulePaths},
    {"--dir", &HostOptions::directory, nullptr},
    {"--objects", &HostOptions::objectsFile, nullptr},
    {"--game", &HostOptions::gameName, nullptr},
    {"--turn", &HostOptions::turn, nullptr},
    {"--main-frame", &HostOptions::mainFrame, nullptr},
    {"--event-mask", &HostOptions::eventMask, nullptr},
    {"--main-frame-ptr", &HostOptions::mainFramePtr, nullptr},
};

void Store(const ValueOption& option, HostOptions& options, const std::string& value) {
  if (option.values != nullptr) {
    (options.*option.values).push_back(value);
  } else {
    options.*option.value = value;
  }
}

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
        Store(option, options, argv[++i]);
      }
      return true;
    }
    if (arg[length] == '=') {
      Store(option, options, arg.substr(length + 1));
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
  bool tablesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (commandsOnly || arg.empty() || arg[0] != '-' || arg == "-") {
      options.steps.push_back(ParseHostStep(arg));
    } else if (arg == "--") {
      commandsOnly = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--requests") {
      options.showRequests = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--table" || arg == "--quiet") {
      const HostTableChoice choice = arg == "--table" ? hostTablesAlways : hostTablesNever;
      if (tablesGiven && options.tables != choice) {
        error = "--table and --quiet exclude each other";
      }
      options.tables = choice;
      tablesGiven = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--auto-ok") {
      options.autoOk = true;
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

std::string HostVersion() { return "brindlecast-host " BRINDLECAST_VERSION_TEXT "\n"; }
