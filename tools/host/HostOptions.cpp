/*
 * Turns the host's command line into HostOptions and supplies the help text that goes with it.
 * HostToolDescription joins the fixed text pieces below with names from the host's profile, and
 * the program builds its CToolCommandLine from the result. ParseHostOptions then ties each option
 * to a field of HostOptions, or to a local variable where the field has to be worked out, and
 * parses once. What depends on several flags is checked and derived after that, and ParseHostStep
 * turns each command word into a step.
 */
#include "HostOptions.h"

#include "HostProfile.h"
#include "ProblemsOfAKind.h"

namespace {

// Ends inside an open parenthesis: HostToolDescription continues the sentence with the module's
// name and its default commands, and kDescriptionEnd closes it. Edit the two pieces together.
const char kDescriptionStart[] =
    "Loads a plug-in module, or several, as the game's host does: hands each the\n"
    "host context, shows the menu each registers and runs the COMMANDs in order,\n"
    "showing the requests the modules send, the message boxes they raise and, after\n"
    "each menu command, the host's objects with their flag markers and comments.\n"
    "\n"
    "Commands:\n"
    "  TEXT       pick the menu entry TEXT (its bytes, or its text as shown in\n"
    "             UTF-8): OnUserCommand with \"GameName\", \"Turn\" and \"Command\",\n"
    "             sent to each module whose menu offers it; a TEXT that no menu\n"
    "             offers is refused, and the commands after it still run\n"
    "  about      OnAbout, and show the six description entries\n"
    "  reload     OnInitialize again (the module reads its flag list again)\n"
    "  cmd=TEXT   pick TEXT even when it is one of the words above\n"
    "With no COMMAND each module is given the entries of its own menu (the\n";

const char kDescriptionEnd[] =
    "), then about. The modules are loaded and get\n"
    "OnLoad in the order given, OnClose and unloading in the reverse order; with\n"
    "several, each heading names the module it is about. After --, what follows\n"
    "are commands, even when they start with \"-\".\n";

// Breaks off before a number, which HostToolDescription takes from kProblemsOfAKindNamed so that
// the help names the limit in force.
const char kFooterStart[] =
    "Paths are taken from the folder the host is started in. An empty PATH, DIR,\n"
    "FILE or NAME is a usage error.\n"
    "\n"
    "Game file: one object per line, its key, blanks, then its name, e.g.\n"
    "    101   Harbour of Alpha\n"
    "Lines starting with \"#\" are comments. Keys are compared byte for byte with the\n"
    "keys of the requests, so write the file in Windows-1251, like the flag list.\n"
    "Objects a request names that the file does not list are added as not in the\n"
    "game. A \"Set\" request's parameter \"#key value\" is split at its last blank,\n"
    "so keys with blanks reach their own objects. Of the problems of one kind,\n"
    "such as keys listed again, the first ";

// Its last sentence ends in a colon because the command line of the checking program is put on the
// next line.
const char kFooterProblems[] =
    " are named and the rest\n"
    "counted.\n"
    "\n"
    "Texts of the modules and of their files are shown in UTF-8, with a backslash\n"
    "as \\\\ and control characters as \\r, \\n, \\t, \\0 or \\xNN, so that texts that\n"
    "differ are shown apart; file names keep their backslashes. The JSON document\n"
    "holds the texts themselves; brindlecast-host.schema.json, installed with the\n"
    "documentation, describes it, and a run that cannot start still writes a whole\n"
    "document. To see why a flag list is rejected:\n";

// Opens with an empty line to set it off from the checker's command, and ends with the heading
// under which the lines from FileLine are put.
const char kFooterExitStatus[] =
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  a module, the game file or the folder could not be used, an event let an\n"
    "     exception out, the host could not apply a request, memory ran out, or\n"
    "     (Windows) the message boxes cannot be caught where no user can press OK\n"
    "  2  usage error, a COMMAND that no module's menu offers (it is not sent), or\n"
    "     standard output could not be written\n"
    "  3  with --strict: a message box could not be shown, a request was not\n"
    "     applied in full, or the BrindleCast module showed a message box or\n"
    "     registered no menu\n"
    "Status 1 comes before 2, and 2 before 3.\n"
    "\n"
    "Files:\n";

// A line of the list of files: the name, then what it is, in the column after it.
std::string FileLine(const std::string& name, const std::string& what) {
  // With the indent of two, descriptions start after 19 characters. "BrindleCast.so" has 14, so 3
  // blanks follow it. A name of 17 or more gets a single blank, which also keeps the unsigned
  // subtraction from wrapping round. An empty name gives 17 blanks, and so a continuation line
  // under the description above it.
  const size_t column = 17;
  return "  " + name + std::string(name.size() < column ? column - name.size() : 1, ' ') + what;
}

}  // namespace

// Texts that depend on the plug-in or the system come from the profile and ModuleSuffix, so the
// help follows them without edits here.
ToolDescription HostToolDescription() {
  const HostProfile& profile = BrindleCastHostProfile();
  const std::string module = profile.moduleName + ModuleSuffix();
  const std::string example = std::string("ExamplePlugIn") + ModuleSuffix();
  std::string commands;
  for (const std::string& command : profile.defaultCommands) {
    // Two commands A and B become "A and B"; the first is added without a joining word because the
    // string is still empty.
    commands += (commands.empty() ? "" : " and ") + command;
  }
  const std::string description =
      kDescriptionStart + profile.moduleName + " module " + commands + kDescriptionEnd;
  std::string files =
      FileLine(profile.dataFileName, "the " + profile.dataFileTitle + ", which the " +
                                         profile.moduleName + " module reads from its\n") +
      FileLine("", "folder (--dir)\n");
  // Left without a line end on purpose: each system's branch below finishes the line, and outside
  // Windows it goes on with a second place where the module is looked for.
  files += FileLine(module, "the module loaded without --module: beside this program");
#if defined(_WIN32)
  files += "\n";
#else
  files += ",\n" + FileLine("", "else in ../lib/BrindleCast\n");
#endif
  // The order matters, as the pieces end in mid-sentence: the number completes kFooterStart, and
  // the checker with its example file completes kFooterProblems.
  const std::string footer = kFooterStart + std::to_string(kProblemsOfAKindNamed) +
                             kFooterProblems + profile.checkerName + " examples/" +
                             profile.dataFileName + "\n" + kFooterExitStatus + files +
                             "\n"
                             "Examples:\n"
                             "  $ brindlecast-host --dir examples --objects examples/game.txt\n"
                             "  $ brindlecast-host --dir examples --requests Show\n"
                             "  $ brindlecast-host --dir examples --game othergame Show\n"
                             "  $ brindlecast-host --dir examples --json --strict Show\n"
                             "  $ brindlecast-host --module ./" +
                             example + " --dir examples\n";
  return ToolDescription{"brindlecast-host", "[OPTION]... [COMMAND]...", description, footer};
}

// The words are matched whole and in their exact case, so "About" is a menu command. Nothing is
// compared with a menu here, and no word is rejected.
HostStep ParseHostStep(const std::string& word) {
  HostStep step;
  if (word == "about") {
    step.kind = hostStepAbout;
  } else if (word == "reload") {
    // As with about, the text stays empty, since the kind says it all.
    step.kind = hostStepReload;
  } else if (word.compare(0, 4, "cmd=") == 0) {
    // Drops the four characters of the prefix, once: "cmd=about" picks the entry "about", and
    // "cmd=cmd=x" picks "cmd=x". A bare "cmd=" gives a command with an empty text.
    step.text = word.substr(4);
  } else {
    step.text = word;
  }
  return step;
}

// Fields whose option is not given keep the value they came with, so the caller must put the
// profile's game into options.gameName first; the help names it as the default, but it is not set
// here. After a false return the options may be partly filled and are not to be used.
bool ParseHostOptions(CToolCommandLine& commandLine, int argc, const char* const argv[],
                      HostOptions& options, int& exitStatus) {
  const HostProfile& profile = BrindleCastHostProfile();
  const std::string module = profile.moduleName + ModuleSuffix();
#if defined(_WIN32)
  // Ends the help text of --module, including the parenthesis opened by "(default: ".
  const char* const installed = ")";
#else
  const char* const installed = ", else in ../lib/BrindleCast as installed)";
#endif
  commandLine.AddRepeatedValue("--module", "PATH", options.modulePaths,
                               "a plug-in module; give it again to load several (default: " +
                                   module + " beside this program" + installed,
                               toolValueNotEmpty);
  // An empty directory in HostOptions stands for the current folder, so an empty DIR is refused
  // rather than taken for an option that was not given. The same holds for --objects, where empty
  // means no game file.
  commandLine.AddValue("--dir", "DIR", options.directory,
                       "the folder the modules run in, where the BrindleCast module reads "
                       "its flag list " +
                           profile.dataFileName + " (default: the current folder)",
                       toolValueNotEmpty);
  commandLine.AddValue("--objects", "FILE", options.objectsFile,
                       "game file with the host's objects (format below)", toolValueNotEmpty);
  commandLine.AddValue("--game", "NAME", options.gameName,
                       "the open game, sent with every command (default: " + profile.gameName + ")",
                       toolValueNotEmpty);
  // Has no toolValueNotEmpty, unlike the options above, because odd turns are meant to reach the
  // modules as they are.
  commandLine.AddValue("--turn", "TEXT", options.turn, "the turn, sent as given (default: 1)");
  commandLine.AddFlag("--requests", options.showRequests,
                      "print each request received with all its entries: the fixed keys, "
                      "then \"Parameter.N\" by number, then the others by their bytes");
  // These two flags share one field, options.tables, so they are collected here and combined after
  // parsing.
  bool table = false;
  bool quiet = false;
  // The 200 in this help text is typed in; change it together with kHostTableLimit.
  commandLine.AddFlag("--table", table,
                      "after each menu command, the object table however long it is "
                      "(without it, past 200 objects one line counts them instead)");
  commandLine.AddFlag("--quiet", quiet,
                      "no object tables, nor the line that counts the objects (not with --table)");
  commandLine.AddJsonFlag(options.json,
                          "one JSON document on standard output instead of the text: the same "
                          "facts, with the texts themselves in UTF-8");
  commandLine.AddStrictFlag(options.strict,
                            "exit with status 3 when a message box could not be shown or a "
                            "request was not applied in full, and when the BrindleCast module "
                            "showed a message box or registered no menu; each is named on "
                            "standard error");
  commandLine.AddFlag("--send-unlisted", options.sendUnlisted,
                      "send a COMMAND that no module's menu offers to every module, marked "
                      "as sent so, instead of refusing it");
  commandLine.AddFlag("--auto-ok", options.autoOk,
                      "press OK on each message box at once (Windows; without it the host "
                      "presses OK itself unless its output is a console; on Linux no box "
                      "waits for a user)");
  // The flag switches off something that is on by default, so it is read into a local and inverted
  // below. Like the other locals tied to `commandLine`, it is gone once this function returns, so
  // the command line must not be parsed again later.
  bool noRequestEntry = false;
  commandLine.AddFlag("--no-request-entry", noRequestEntry,
                      "give \"DataManager\" 0, so the modules cannot send requests");
  // This and the next two are kept as texts, not numbers, so that a module can be tried with
  // values that are no number.
  commandLine.AddValue("--main-frame", "TEXT", options.mainFrame,
                       "the host context's \"MainFrame\", sent as given (default: 0)");
  commandLine.AddValue("--event-mask", "TEXT", options.eventMask,
                       "its \"EventMask\", sent as given (default: 0)");
  commandLine.AddValue("--main-frame-ptr", "TEXT", options.mainFramePtr,
                       "its \"MainFramePtr\", sent as given (default: 0)");
  std::vector<std::string> commands;
  commandLine.SetArguments(commands);

  exitStatus = 0;
  if (commandLine.Parse(argc, argv) == toolFinished) {
    exitStatus = commandLine.ExitStatus();
    return false;
  }
  // Checked after parsing, so the order in which the two were given makes no difference.
  if (table && quiet) {
    exitStatus = commandLine.UsageError("--table and --quiet exclude each other");
    return false;
  }
  options.requestEntry = !noRequestEntry;
  // Both cannot be true here, and with neither given the table is shown up to the limit.
  options.tables = table ? hostTablesAlways : quiet ? hostTablesNever : hostTablesUpToLimit;
  // Done last, so a command line that was turned down adds no steps. Without commands the list
  // stays as it came, and an empty one means each module's own menu, then about.
  for (const std::string& word : commands) options.steps.push_back(ParseHostStep(word));
  return true;
}
