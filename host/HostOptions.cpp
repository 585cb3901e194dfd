/*
 * Turns the command line into HostOptions and supplies the help texts around the option list. The
 * options are first registered together with the variables they fill, then a single Parse fills
 * them, and what depends on several values is settled afterwards. Command words are collected as
 * text and turned into steps one at a time, in the order given. A false result comes with an exit
 * status, whether Parse finished the run or two options exclude each other.
 */
#include "HostOptions.h"

namespace {

// This text is tied to the code below only by hand: its special words are those ParseHostStep
// knows, and its run without a COMMAND is the list in DefaultHostSteps. Change them together.
const char kDescription[] =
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
    "  After --, what follows are commands, even when they start with \"-\".\n";

// Every backslash the reader is to see is written twice here, so the four in the paragraph on
// escapes print as two, and "\\xNN" prints as \xNN.
const char kFooter[] =
    "Paths are taken from the folder the host is started in.\n"
    "\n"
    "Game file: one object per line, its key, blanks, then its name, e.g.\n"
    "    101   Harbour of Alpha\n"
    "Lines starting with \"#\" are comments. Keys are compared byte for byte with the\n"
    "keys of the requests, so write the file in Windows-1251, like the flag list.\n"
    "Objects a request names that the file does not list are added as not in the game.\n"
    "\n"
    "Texts are shown in UTF-8, with a backslash as \\\\ and control characters as \\r,\n"
    "\\n, \\t, \\0 or \\xNN, so that texts that differ are shown apart.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  a module, the game file or the folder could not be used, an event let\n"
    "     an exception out, or the host could not apply a request\n"
    "  2  usage error, or standard output could not be written\n"
    "  3  with --strict: a module registered no menu, a message box was shown or\n"
    "     could not be shown, a command is in no module's menu, or a request was\n"
    "     not applied in full\n"
    "\n"
    "Examples:\n"
    "  brindlecast-host --dir examples --objects examples/game.txt\n"
    "  brindlecast-host --dir examples --objects examples/game.txt --requests Show\n"
    "  brindlecast-host --dir examples --game othergame Show    (the wrong-game message)\n"
    "  brindlecast-host --dir examples --turn -1 --requests Hide\n"
    "  brindlecast-host --dir examples --json --strict Show\n"
    "  brindlecast-host --module build/default/bin/BrindleCast.so --dir examples about\n"
    "  brindlecast-host --module build/default/bin/BrindleCast.so\n"
    "      --module build/default/bin/ExamplePlugIn.so --dir examples Show Home Hide\n"
    "To see why a flag list is rejected: brindlecast-check examples/BrindleCast.ini\n";

}  // namespace

// Both texts are constants that last for the whole run, so pointers to them stay valid after the
// return.
ToolDescription HostToolDescription() {
  return ToolDescription{"brindlecast-host", "[OPTION]... [COMMAND]...", kDescription, kFooter};
}

// Only the exact words "about" and "reload" set the kind; for other text it keeps the default
// HostStep gives it. The comparison minds case, so "About" is a text to pick from the menu.
HostStep ParseHostStep(const std::string& word) {
  HostStep step;
  if (word == "about") {
    step.kind = hostStepAbout;
  } else if (word == "reload") {
    // compare looks at no more characters than the word has, so a word shorter than four simply
    // does not match. "cmd=about" gives the text "about" without the about kind, and "cmd=" alone
    // gives an empty text.
    step.kind = hostStepReload;
  } else if (word.compare(0, 4, "cmd=") == 0) {
    step.text = word.substr(4);
  } else {
    step.text = word;
  }
  return step;
}

// Going through ParseHostStep gives the words the meaning they have when typed: "about" becomes
// the about step, the other two become menu texts.
std::vector<HostStep> DefaultHostSteps() {
  return {ParseHostStep("Show"), ParseHostStep("Hide"), ParseHostStep("about")};
}

// The command line object is the caller's, but some variables registered on it are locals of this
// function, so Parse must not be called on it again after the return. On false the options may be
// partly filled and should not be used for a run.
bool ParseHostOptions(CToolCommandLine& commandLine, int argc, const char* const argv[],
                      HostOptions& options, int& exitStatus) {
  commandLine.AddRepeatedValue("--module", "PATH", options.modulePaths,
                               "a plug-in module; give it again to load several (default:\n"
                               "BrindleCast.so beside this program, else in\n"
                               "../lib/BrindleCast as installed; on Windows\n"
                               "BrindleCast.dll beside it)");
  commandLine.AddValue("--dir", "DIR", options.directory,
                       "folder of the flag list BrindleCast.ini; the module runs\n"
                       "there, as it reads the file from its current folder\n"
                       "(default: the current folder)");
  commandLine.AddValue("--objects", "FILE", options.objectsFile,
                       "game file with the host's objects (format below)");
  commandLine.AddValue("--game", "NAME", options.gameName,
                       "the open game, sent with every command (default: vindoramo)");
  commandLine.AddValue("--turn", "TEXT", options.turn, "the turn, sent as given (default: 1)");
  commandLine.AddFlag("--requests", options.showRequests,
                      "print each request received with all its entries in order");
  // Two flags stand for one setting with three values. They are kept in locals until Parse is
  // done, as only then is it known whether both were given.
  bool table = false;
  bool quiet = false;
  commandLine.AddFlag("--table", table,
                      "after each menu command, the object table however long it is\n"
                      "(without it, past 200 objects one line counts them instead)");
  commandLine.AddFlag("--quiet", quiet, "no object tables, nor the line that counts the objects");
  commandLine.AddJsonFlag(options.json,
                          "one JSON document on standard output instead of the text:\n"
                          "the same facts, texts in UTF-8 as the text shows them");
  commandLine.AddStrictFlag(options.strict,
                            "exit with status 3 when a module registered no menu, a\n"
                            "message box was shown or could not be shown, a command is\n"
                            "in no module's menu or a request was not applied in full;\n"
                            "each is named on standard error");
  commandLine.AddFlag("--auto-ok", options.autoOk,
                      "press OK on each message box at once (Windows; without it\n"
                      "the host presses OK itself unless its output is a console;\n"
                      "on Linux no box waits for a user)");
  // The option says no while the stored setting says yes, so the flag is read into a local and
  // inverted after Parse.
  bool noRequestEntry = false;
  commandLine.AddFlag("--no-request-entry", noRequestEntry,
                      "give \"DataManager\" 0, so the module cannot send requests");
  commandLine.AddValue("--main-frame", "TEXT", options.mainFrame,
                       "the host context's \"MainFrame\", sent as given (default: 0)");
  commandLine.AddValue("--event-mask", "TEXT", options.eventMask,
                       "its \"EventMask\", sent as given (default: 0)");
  commandLine.AddValue("--main-frame-ptr", "TEXT", options.mainFramePtr,
                       "its \"MainFramePtr\", sent as given (default: 0)");
  // The words wait here as plain text, so a refused command line adds no steps to the options.
  std::vector<std::string> commands;
  commandLine.SetArguments(commands);

  // Set before Parse so that a true result leaves 0 and not whatever the caller had in it.
  exitStatus = 0;
  if (commandLine.Parse(argc, argv) == toolFinished) {
    exitStatus = commandLine.ExitStatus();
    return false;
  }
  // Tested after Parse, so the two are refused in whichever order they were given.
  if (table && quiet) {
    exitStatus = commandLine.UsageError("--table and --quiet exclude each other");
    return false;
  }
  options.requestEntry = !noRequestEntry;
  // With both flags ruled out above, --table gives hostTablesAlways, --quiet gives
  // hostTablesNever, and neither gives hostTablesUpToLimit.
  options.tables = table ? hostTablesAlways : quiet ? hostTablesNever : hostTablesUpToLimit;
  // Steps are appended, not replaced, so the caller should pass options without any. "Show
  // cmd=about" adds two, with the texts "Show" and "about". Without command words nothing is
  // added, and DefaultHostSteps is not applied here.
  for (const std::string& word : commands) options.steps.push_back(ParseHostStep(word));
  return true;
}
