// brindlecast-host and brindlecast-check run as programs, on the examples and
// on small files of their own. Linux only: on Windows the module's message
// boxes are real ones, which would wait for a user.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BrindleCastVersion.h"
#include "BuiltModules.h"
#include "JsonTexts.h"
#include "ProgramRun.h"
#include "SpecialFiles.h"
#include "TestFiles.h"
#include "Texts.h"

namespace {

typedef CProgramRun RunResult;

class HostProgram : public ProgramTest {
 protected:
  // `prefix` goes before the program in the shell's command line.
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::string& prefix = "") {
    return RunAt(JoinPath(ExecutableDirectory(), program), args, prefix);
  }

  // A program at `path`, such as a copy laid out as an installation lays it out.
  RunResult RunAt(const std::string& path, const std::vector<std::string>& args,
                  const std::string& prefix = "") {
    std::string command = prefix + ShellQuoted(path);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    return Shell(command);
  }

  RunResult Host(std::vector<std::string> args) { return Run("brindlecast-host", args); }

  // A run that may not wait for long: one that hangs is killed and fails.
  RunResult Bounded(const std::string& program, const std::vector<std::string>& args) {
    return Run(program, args, "timeout 30 ");
  }

  // A run with its address space limited, so that unbounded input runs out of memory.
  RunResult Limited(const std::string& program, const std::vector<std::string>& args,
                    unsigned long long limitKb = kMemoryLimitKb) {
    return Run(program, args, MemoryLimit(limitKb) + "timeout 60 ");
  }

  static const unsigned long long kMemoryLimitKb = 300 * 1024;

  // The host's output by heading: "OnInitialize", "\"Show\"", "about", ... A heading
  // that comes again gets "#2", "#3" after it.
  static std::map<std::string, std::string> Sections(const std::string& out) {
    std::map<std::string, std::string> sections;
    std::string heading = "(start)";
    size_t start = 0;
    while (start < out.size()) {
      size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(start, end - start);
      start = end + 1;
      if (line.compare(0, 2, "> ") == 0) {
        heading = line.substr(2);
        for (int n = 2; sections.count(heading) != 0; ++n)
          heading = line.substr(2) + "#" + std::to_string(n);
        sections[heading];
        continue;
      }
      sections[heading] += line + "\n";
    }
    return sections;
  }

  static bool HasLine(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex("(^|\n)" + pattern + "(\n|$)"));
  }

  static const std::string kExamples;
};

const std::string HostProgram::kExamples = BRINDLECAST_EXAMPLES_DIR;

// The whole of standard error is one line matching the pattern.
#define EXPECT_ONE_LINE(text, pattern)                                          \
  EXPECT_TRUE(std::regex_match(text, std::regex(std::string(pattern) + "\n")))  \
      << "standard error is not one line matching: " << (pattern) << "\nbut:\n" \
      << (text)

#define EXPECT_LINE(text, pattern) \
  EXPECT_TRUE(HasLine(text, pattern)) << "no line matching: " << (pattern) << "\nin:\n" << (text)
#define EXPECT_NO_LINE(text, pattern) \
  EXPECT_FALSE(HasLine(text, pattern)) << "a line matches: " << (pattern) << "\nin:\n" << (text)

TEST_F(HostProgram, TheDefaultRunShowsHidesAndDescribes) {
  const RunResult run = Host({"--dir", kExamples, "--objects", JoinPath(kExamples, "game.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto sections = Sections(run.out);

  EXPECT_LINE(sections["OnInitialize"], "  Menu \"Brindlecast\":  1 \"Show\"  2 \"Hide\"");

  const std::string& show = sections["\"Show\""];
  EXPECT_LINE(
      show, "  Request 1: Set \"Flag\", 18 of 18 objects set \\(1 object not in the game added\\)");
  EXPECT_LINE(show, "  Request 2: Set \"Commentary\", 18 of 18 objects set");
  EXPECT_LINE(show, "  Key +Name +Flag +Comment");
  EXPECT_LINE(show, "  101 +Alpha Prime +on +Alpha");
  EXPECT_LINE(show, "  602 +Zeta Relay +on +Zeta");
  EXPECT_LINE(show, "  603 +\\(not in the game\\) +on +Zeta");
  EXPECT_LINE(show, "  900 +Home World +off");

  const std::string& hide = sections["\"Hide\""];
  EXPECT_LINE(hide, "  Request 3: Set \"Flag\", 18 of 18 objects set");
  EXPECT_NO_LINE(hide, "  Request 4.*");
  EXPECT_LINE(hide, "  101 +Alpha Prime +off +Alpha");  // Hide leaves the comments
  EXPECT_LINE(hide, "  603 +\\(not in the game\\) +off +Zeta");

  const std::string& about = sections["about"];
  EXPECT_LINE(about, "  Name +BrindleCast");
  EXPECT_LINE(about, "  Author +Veno");
  EXPECT_LINE(about, "  Company +Talvera");
  EXPECT_LINE(about, "  Version +v\\.0\\.00a \\(полный писец\\)");
  EXPECT_LINE(about, "  Date +01/01/1900 ;\\)\\)");
  EXPECT_LINE(about, "  Description +Демонстрация невозможности PlugIn'ов");
  EXPECT_LINE(about, " +Типа - дятлы навеяли");
  EXPECT_EQ(sections.count("OnClose"), 1u);
}

TEST_F(HostProgram, RequestsAreShownInFullOnRequest) {
  RunResult run = Host({"--dir", kExamples, "--turn", "-1", "--requests", "Hide"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  const std::string& hide = sections["\"Hide\""];
  EXPECT_LINE(hide, "  Request 1 received:");
  EXPECT_LINE(hide, "    GameName = " + std::string(kServedGame));
  EXPECT_LINE(hide, "    Turn = 4294967295");
  EXPECT_LINE(hide, "    Function = Set");
  EXPECT_LINE(hide, "    Parameters.Count = 19");
  EXPECT_LINE(hide, "    Parameter.1 = Flag");
  // The objects come in the walk of the flag table, whose order is the library's.
  EXPECT_LINE(hide, "    Parameter\\.([2-9]|1[0-9]) = #101 Off");
  EXPECT_LINE(hide, "    Parameter\\.([2-9]|1[0-9]) = #603 Off");
  EXPECT_LINE(hide, "    Parameter\\.19 = #[0-9]+ Off");
  // Without a game file every key is one the game does not list.
  EXPECT_LINE(hide, "  101 +\\(not in the game\\) +off");

  run = Host({"--dir", kExamples, "--no-request-entry", "Show"});
  ASSERT_EQ(run.status, 0) << run.err;
  sections = Sections(run.out);
  EXPECT_LINE(sections["\"Show\""], "  The module sent no request and raised no message box\\.");
}

TEST_F(HostProgram, MessageBoxesAreShownInUtf8) {
  const RunResult run = Host({"--dir", kExamples, "--game", "othergame", "Show", "Hide"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  for (const char* command : {"\"Show\"", "\"Hide\""}) {
    EXPECT_LINE(sections[command], "  Message box \"Error\" \\[OK\\]:");
    EXPECT_LINE(sections[command], "    Это команда работает только для \"vindoramo\"");
    EXPECT_NO_LINE(sections[command], "  Request.*");
  }
}

TEST_F(HostProgram, AFlagListThatFailsLeavesNoMenuAndPointsToTheChecker) {
  m_folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n[Settings]\n");
  const RunResult run =
      Host({"--dir", m_folder.Path(), "--objects", JoinPath(kExamples, "game.txt"), "Show"});
  // A user cannot pick Show from a menu that is not there: it is not sent.
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: \"Show\" is in no module's menu, so it is not sent "
                  "\\(--send-unlisted sends it\\)");
  auto sections = Sections(run.out);
  const std::string& init = sections["OnInitialize"];
  EXPECT_LINE(init, "    " + std::string(kLoadFailedMessage));
  EXPECT_LINE(init, "  No menu registered\\.");
  EXPECT_LINE(init,
              "  To see what is wrong with the flag list: brindlecast-check .*BrindleCast\\.ini");
  EXPECT_LINE(sections["\"Show\""], "  Not sent: no module's menu offers it\\.");
  // Sent anyway, what the lines before the rejected one stored serves it.
  const RunResult sent = Host({"--dir", m_folder.Path(), "--objects",
                               JoinPath(kExamples, "game.txt"), "--send-unlisted", "Show"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  sections = Sections(sent.out);
  EXPECT_LINE(sections["\"Show\""], "  In no module's menu: sent by --send-unlisted\\.");
  EXPECT_LINE(sections["\"Show\""], "  102 +Alpha Secundus +on +Alpha");
  EXPECT_LINE(sections["\"Show\""], "  201 +Beta Deep Mine +off");
}

TEST_F(HostProgram, KeysAndLabelsAreShownLiterally) {
  m_folder.Write("BrindleCast.ini", "1) %s%n (%n%s\\\xCF\xF0\\tab\there)\n");
  const RunResult run = Host({"--dir", m_folder.Path(), "--send-unlisted", "Show", "show"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  EXPECT_LINE(sections["\"Show\""], "  %n%s +\\(not in the game\\) +on +%s%n");
  EXPECT_LINE(sections["\"Show\""], "  Пр +\\(not in the game\\) +on +%s%n");
  EXPECT_LINE(sections["\"Show\""], "  tab\\\\there +\\(not in the game\\) +on +%s%n");
  EXPECT_LINE(sections["\"show\""], "  The module sent no request and raised no message box\\.");
}

// Two keys, "s\" with the byte 1 and the text "s\x01", are shown apart, and
// the label byte without a character by its value.
TEST_F(HostProgram, KeysThatDifferAreShownApart) {
  m_folder.Write("BrindleCast.ini",
                 "1) L\x98 (a\\b\\s\\\x01)\n"
                 "2) Text (c\\d\\s\\x01)\n");
  const RunResult run = Host({"--dir", m_folder.Path(), "Show"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  EXPECT_LINE(sections["\"Show\""], "  s\\\\\\\\\\\\x01 +\\(not in the game\\) +on +L\\\\x98");
  EXPECT_LINE(sections["\"Show\""], "  s\\\\\\\\x01 +\\(not in the game\\) +on +Text");
}

// How often `part` occurs in `text`.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// scripts/run-main.sh as a user runs it, here on the programs of this build:
// it answers --help and reports an error once, and takes the user's own
// folder, from where the user stands, instead of the examples.
TEST_F(HostProgram, TheMainJobScriptAnswersOnceAndTakesTheUsersFolder) {
  ASSERT_TRUE(std::filesystem::create_directory(m_folder.File("mine")));
  m_folder.Write("mine/BrindleCast.ini", "1) Mine (m1\\m2\\m3)\n");
  m_folder.Write("mine/game.txt", "m1 My first\n");
  const std::string script = JoinPath(BRINDLECAST_SOURCE_DIR, "scripts/run-main.sh");
  const std::string prefix = "cd " + ShellQuoted(m_folder.Path()) +
                             " && BRINDLECAST_BIN=" + ShellQuoted(ExecutableDirectory()) + " ";
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::vector<std::pair<std::string, size_t>> out;  // a text and how often standard output has it
    std::vector<std::pair<std::string, size_t>> err;
  } cases[] = {
      {"the help",
       {"--help"},
       0,
       {{"Usage: scripts/run-main.sh ", 1}, {"Usage: brindlecast-host ", 1}},
       {}},
      {"an unknown option", {"--bogus"}, 2, {}, {{"unknown option --bogus", 1}}},
      {"a mistyped command",
       {"Shwo"},
       2,
       {{"BrindleCast stand-in host", 1}},
       {{"\"Shwo\" is in no module's menu", 1}}},
      {"the main job",
       {"--quiet"},
       0,
       {{"BrindleCast stand-in host", 2}, {"examples/player/game.txt", 1}},
       {}},
      {"the user's folder",
       {"--dir", "mine"},
       0,
       {{"BrindleCast stand-in host", 1},
        {"flag list  " + m_folder.File("mine/BrindleCast.ini"), 1},
        {"objects    1 from mine/game.txt", 1},
        {"  m1   My first", 2}},  // the table after Show and after Hide
       {}},
      {"the user's folder and game file",
       {"--dir=mine", "--objects", "mine/game.txt", "Show"},
       0,
       {{"BrindleCast stand-in host", 1}, {"objects    1 from mine/game.txt", 1}},
       {}},
  };
  for (const auto& c : cases) {
    std::string command = prefix + ShellQuoted(script);
    for (const std::string& arg : c.args) command += " " + ShellQuoted(arg);
    const RunResult run = Shell(command);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    for (const auto& part : c.out) {
      EXPECT_EQ(Occurrences(run.out, part.first), part.second)
          << c.what << ": " << part.first << " in:\n"
          << run.out;
    }
    for (const auto& part : c.err) {
      EXPECT_EQ(Occurrences(run.err, part.first), part.second)
          << c.what << ": " << part.first << " in:\n"
          << run.err;
    }
    EXPECT_EQ(run.err.find("may be given only once"), std::string::npos) << c.what << run.err;
  }

  // With --json one document, an array of the runs' documents.
  const RunResult run =
      RunShellCommand(prefix + ShellQuoted(script) + " --json --dir mine", m_folder.File("e.txt"));
  EXPECT_EQ(run.status, 0) << run.err;
  const nlohmann::json documents = nlohmann::json::parse(run.out);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0]["flag_list"]["path"], m_folder.File("mine/BrindleCast.ini"));
}

// Command lines of both programs with what they do: each option takes exactly
// one value, a flag none, and a word that is an option is never taken for a
// value unless it follows "=".
struct ProgramCommandLine {
  const char* name;
  const char* program;
  // "EX" stands for the examples folder, "MODULE" for the module, and
  // "--module=NAME" names a module of the build.
  std::vector<std::string> args;
  int status;
  std::vector<std::string> outLines;  // a pattern each that a line of standard output matches
  std::string err;                    // a pattern for the whole of standard error
};

void PrintTo(const ProgramCommandLine& c, std::ostream* out) { *out << c.name; }

class ProgramCommandLines : public HostProgram,
                            public ::testing::WithParamInterface<ProgramCommandLine> {};

TEST_P(ProgramCommandLines, RunAsGiven) {
  const ProgramCommandLine& c = GetParam();
  std::vector<std::string> args;
  for (std::string arg : c.args) {
    if (arg.compare(0, 2, "EX") == 0) arg = kExamples + arg.substr(2);
    if (arg == "MODULE") arg = JoinPath(ExecutableDirectory(), "BrindleCast.so");
    if (arg.compare(0, 9, "--module=") == 0) {
      arg = "--module=" + JoinPath(ExecutableDirectory(), arg.substr(9));
    }
    args.push_back(arg);
  }
  const RunResult run = Run(c.program, args);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << "standard error:\n" << run.err;
  if (c.outLines.empty()) {
    EXPECT_EQ(run.out, "");
  }
  for (const std::string& line : c.outLines) EXPECT_LINE(run.out, line);
}

const char kHostUsage[] = "\nTry 'brindlecast-host --help'\\.\n";
const char kCheckUsage[] = "\nTry 'brindlecast-check --help'\\.\n";
const std::string kWrongGame = "    Это команда работает только для \"vindoramo\"";

const ProgramCommandLine kProgramCommandLines[] = {
    {"ModuleThenCommands",
     "brindlecast-host",
     {"--dir", "EX", "--module", "MODULE", "Show", "Hide"},
     0,
     {"  module     .*/BrindleCast\\.so", "> \"Show\"", "> \"Hide\"", "  Request 3: .*"},
     ""},
    {"ModuleWithEqualsThenACommand",
     "brindlecast-host",
     {"--module=BrindleCast.so", "Show", "--dir", "EX"},
     0,
     {"  module     .*/BrindleCast\\.so", "> \"Show\"", "  Request 2: .*"},
     ""},
    {"AnOptionWhereTheGameShouldBe",
     "brindlecast-host",
     {"--dir", "EX", "--game", "--quiet", "Show"},
     2,
     {},
     "brindlecast-host: --game needs a value; to give \"--quiet\" as its value, write "
     "--game=--quiet" +
         std::string(kHostUsage)},
    {"AGameThatStartsWithADash",
     "brindlecast-host",
     {"--dir", "EX", "--game=--quiet", "Show"},
     0,
     {"  game       \"--quiet\", turn \"1\"", kWrongGame},
     ""},
    {"AnEmptyTurnThenAFlag",
     "brindlecast-host",
     {"--dir", "EX", "--turn=", "--quiet", "Show"},
     0,
     {"  game       \"vindoramo\", turn \"\"", "  Request 1: .*"},
     ""},
    {"ANegativeTurn",
     "brindlecast-host",
     {"--dir", "EX", "--turn", "-1", "--requests", "Hide"},
     0,
     {"    Turn = 4294967295"},
     ""},
    {"JsonWithAValue",
     "brindlecast-host",
     {"--dir", "EX", "--json=0"},
     2,
     {},
     "brindlecast-host: --json takes no value" + std::string(kHostUsage)},
    {"QuietWithAValue",
     "brindlecast-host",
     {"--quiet=yes", "Show"},
     2,
     {},
     "brindlecast-host: --quiet takes no value" + std::string(kHostUsage)},
    {"TheFolderTwice",
     "brindlecast-host",
     {"--dir", "EX", "--dir", "EX"},
     2,
     {},
     "brindlecast-host: --dir may be given only once" + std::string(kHostUsage)},
    // An empty path or name would mean something else: no game file, the
    // current folder, the host program itself.
    {"AnEmptyGameFile",
     "brindlecast-host",
     {"--dir", "EX", "--objects", "", "Show"},
     2,
     {},
     "brindlecast-host: --objects needs a FILE, not an empty text" + std::string(kHostUsage)},
    {"AnEmptyFolder",
     "brindlecast-host",
     {"--dir=", "Show"},
     2,
     {},
     "brindlecast-host: --dir needs a DIR, not an empty text" + std::string(kHostUsage)},
    {"AnEmptyModule",
     "brindlecast-host",
     {"--module", "", "--dir", "EX"},
     2,
     {},
     "brindlecast-host: --module needs a PATH, not an empty text" + std::string(kHostUsage)},
    {"AnEmptyGame",
     "brindlecast-host",
     {"--game=", "--dir", "EX"},
     2,
     {},
     "brindlecast-host: --game needs a NAME, not an empty text" + std::string(kHostUsage)},
    {"AnEmptyFlagList",
     "brindlecast-check",
     {""},
     2,
     {},
     "brindlecast-check: a FILE is empty: give a flag list's path, or - for standard input" +
         std::string(kCheckUsage)},
    {"TheShortVersion", "brindlecast-host", {"-V"}, 0, {"brindlecast-host [0-9.]+"}, ""},
    {"StrictWithAValue",
     "brindlecast-check",
     {"--strict=0", "EX/BrindleCast.ini"},
     2,
     {},
     "brindlecast-check: --strict takes no value" + std::string(kCheckUsage)},
    {"AFileThatStartsWithADash",
     "brindlecast-check",
     {"--", "-missing.ini"},
     2,
     {},
     "brindlecast-check: -missing\\.ini: cannot be read: No such file or directory\n"},
    {"ANegativeNumberIsAFile",
     "brindlecast-check",
     {"-1"},
     2,
     {},
     "brindlecast-check: -1: cannot be read: No such file or directory\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, ProgramCommandLines, ::testing::ValuesIn(kProgramCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard output on a device that is always full: the programs say so on
// standard error and exit with status 2, whatever the run gave otherwise.
TEST_F(HostProgram, AFailedWriteIsAnErrorWithStatusTwo) {
  const std::string flagList = JoinPath(kExamples, "BrindleCast.ini");
  const struct {
    const char* program;
    std::vector<std::string> args;
    const char* reason;  // a pattern
  } cases[] = {
      {"brindlecast-check", {flagList}, ": No space left on device"},
      {"brindlecast-check",
       {"--json", "--strict", flagList, flagList},
       ": No space left on device"},
      {"brindlecast-check", {"--help"}, ": No space left on device"},
      {"brindlecast-host", {"--version"}, ": No space left on device"},
      // The host flushes after each event: where an earlier flush failed, the
      // reason is gone by the end.
      {"brindlecast-host", {"--dir", kExamples}, "(: No space left on device)?"},
      {"brindlecast-host",
       {"--dir", kExamples, "--json", "--strict", "Show"},
       "(: No space left on device)?"},
  };
  for (const auto& c : cases) {
    std::string command = ProgramCommand(c.program);
    for (const std::string& arg : c.args) command += " " + ShellQuoted(arg);
    const RunResult run = Shell(command + " >/dev/full");
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_ONE_LINE(run.err, std::string(c.program) + ": cannot write standard output" + c.reason);
  }
}

TEST_F(HostProgram, UnusableModulesAndOptionsFail) {
  RunResult run = Host({"--module", m_folder.File("missing.so")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot load"), std::string::npos) << run.err;

  run = Host({"--module", JoinPath(ExecutableDirectory(), "libBrindlePlatform.so")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is not a plug-in module: it lacks OnLoad, OnInitialize"),
            std::string::npos)
      << run.err;

  run = Host({"--dir", m_folder.File("no-such-folder")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot change into the folder"), std::string::npos) << run.err;

  run = Host({"--objects", m_folder.File("missing.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot open the game file"), std::string::npos) << run.err;

  run = Host({"--bogus"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("unknown option --bogus"), std::string::npos) << run.err;

  run = Host({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.compare(0, 24, "Usage: brindlecast-host "), 0) << run.out;

  run = Host({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "brindlecast-host " BRINDLECAST_VERSION_TEXT "\n");
  EXPECT_EQ(run.err, "");

  // Usage errors: nothing run, nothing on standard output, the reason on standard error.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--quiet", "--table", "Show"}, {"Show", "--turn"}, {"--bogus"}}) {
    run = Host(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_TRUE(std::regex_match(run.err, std::regex("brindlecast-host: .*\n"
                                                     "Try 'brindlecast-host --help'\\.\n")))
        << run.err;
  }
}

TEST_F(HostProgram, SeveralModulesEachServeTheirOwnMenu) {
  const RunResult run =
      Host({"--module", JoinPath(ExecutableDirectory(), "BrindleCast.so"), "--module",
            JoinPath(ExecutableDirectory(), "ExamplePlugIn.so"), "--dir", kExamples, "--objects",
            JoinPath(kExamples, "game.txt"), "Show", "Home", "Hide", "about"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto sections = Sections(run.out);
  EXPECT_LINE(sections["(start)"], "  module +.*/BrindleCast\\.so");
  EXPECT_LINE(sections["(start)"], "  module +.*/ExamplePlugIn\\.so");
  EXPECT_LINE(sections["OnInitialize (BrindleCast.so)"],
              "  Menu \"Brindlecast\":  1 \"Show\"  2 \"Hide\"");
  EXPECT_LINE(sections["OnInitialize (ExamplePlugIn.so)"], "  Menu \"Example\":  1 \"Home\"");

  // Each menu entry goes to the module that registered it, and only there.
  EXPECT_LINE(sections["\"Show\" (BrindleCast.so)"], "  Request 2: Set \"Commentary\", .*");
  EXPECT_LINE(sections["\"Home\" (ExamplePlugIn.so)"],
              "  Request 3: Set \"Flag\", 1 of 1 object set");
  EXPECT_LINE(sections["\"Home\" (ExamplePlugIn.so)"], "  900 +Home World +on");
  EXPECT_LINE(sections["\"Hide\" (BrindleCast.so)"], "  Request 4: Set \"Flag\", 18 of 18 .*");
  EXPECT_LINE(sections["\"Hide\" (BrindleCast.so)"], "  900 +Home World +on");
  for (const char* absent : {"\"Show\" (ExamplePlugIn.so)", "\"Home\" (BrindleCast.so)",
                             "\"Hide\" (ExamplePlugIn.so)"}) {
    EXPECT_EQ(sections.count(absent), 0u) << absent;
  }
  EXPECT_LINE(sections["about (BrindleCast.so)"], "  Name +BrindleCast");
  EXPECT_LINE(sections["about (ExamplePlugIn.so)"], "  Name +Example plug-in");

  // Loaded and started in the order given, closed in the reverse order.
  const std::vector<std::string> order = {
      "> OnLoad (BrindleCast.so)", "> OnLoad (ExamplePlugIn.so)", "> OnClose (ExamplePlugIn.so)",
      "> OnClose (BrindleCast.so)"};
  size_t at = 0;
  for (const std::string& heading : order) {
    const size_t found = run.out.find(heading + "\n", at);
    ASSERT_NE(found, std::string::npos) << heading << " missing or out of order";
    at = found;
  }
}

TEST_F(HostProgram, TwoCopiesOfOneModuleBothRun) {
  const std::string original = JoinPath(ExecutableDirectory(), "BrindleCast.so");
  const std::string copy = m_folder.File("BrindleCastCopy.so");
  CopyFileTo(original, copy);
  RunResult run = Host({"--module", original, "--module", copy, "--dir", kExamples, "Show", "Foo",
                        "--send-unlisted"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  EXPECT_LINE(sections["\"Show\" (BrindleCast.so)"], "  Request 2: Set \"Commentary\", .*");
  EXPECT_LINE(sections["\"Show\" (BrindleCastCopy.so)"], "  Request 4: Set \"Commentary\", .*");
  // A text that no menu carries goes to every module, when it is sent anyway.
  for (const char* heading : {"\"Foo\" (BrindleCast.so)", "\"Foo\" (BrindleCastCopy.so)"}) {
    EXPECT_LINE(sections[heading], "  In no module's menu: sent by --send-unlisted\\.");
    EXPECT_LINE(sections[heading], "  The module sent no request and raised no message box\\.");
  }

  // The same file twice is one module: the host says so and stops.
  run = Host({"--module", original, "--module", original, "--dir", kExamples});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("give a copy under another file name"), std::string::npos) << run.err;
}

TEST_F(HostProgram, TheCheckerTellsGoodRejectedAndUnreadableFilesApart) {
  RunResult run = Run("brindlecast-check", {JoinPath(kExamples, "BrindleCast.ini")});
  EXPECT_EQ(run.status, 0);
  EXPECT_LINE(run.out,
              ".*BrindleCast\\.ini: good: 6 lines read, 0 skipped \\(empty\\), 18 keys stored");

  m_folder.Write("quirks.ini", "1) \xC0\xEB\xFC\xF4\xE0(101\\102\\103)\n2) Beta (201)\n");
  run = Run("brindlecast-check", {m_folder.File("quirks.ini")});
  EXPECT_EQ(run.status, 0);
  EXPECT_LINE(run.out,
              "  warning: line 1: the label \"Альфа\\(101\\\\\\\\102\\\\\\\\103\\)\" runs into .*");
  EXPECT_LINE(run.out, "    1 \\| 1\\) Альфа\\(101\\\\\\\\102\\\\\\\\103\\)");
  EXPECT_LINE(run.out, "  warning: line 2: the key \"201\\)\" keeps a \"\\)\".*");

  m_folder.Write("bad.ini", "1) Alpha (101\\102\\103)\n\t[Settings]\r\n");
  run = Run("brindlecast-check", {m_folder.File("bad.ini"), m_folder.File("quirks.ini")});
  EXPECT_EQ(run.status, 1);
  EXPECT_LINE(run.out,
              ".*bad\\.ini: rejected at line 2: no \"\\)\" within the first 256 characters");
  EXPECT_LINE(run.out, "    2 \\| \\\\t\\[Settings\\]");
  EXPECT_LINE(run.out, ".*the 1 line before it stored 3 keys\\.");

  run = Run("brindlecast-check", {m_folder.File("bad.ini"), m_folder.File("missing.ini")});
  EXPECT_EQ(run.status, 2);
  EXPECT_LINE(run.err,
              "brindlecast-check: .*missing\\.ini: cannot be read: No such file or directory");
}

TEST_F(HostProgram, KeysWithBlanksTabsAndHighBytesReachTheirOwnObjects) {
  m_folder.Write("BrindleCast.ini", "1) Alpha (a b\\c\td\\\xCF\xF0 x)\n");
  m_folder.Write("game.txt", "a   Object A\nb   Object B\n");
  const RunResult run =
      Host({"--dir", m_folder.Path(), "--objects", m_folder.File("game.txt"), "--strict", "Show"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto sections = Sections(run.out);
  const std::string& show = sections["\"Show\""];
  EXPECT_LINE(
      show, "  Request 1: Set \"Flag\", 3 of 3 objects set \\(3 objects not in the game added\\)");
  EXPECT_LINE(show, "  a +Object A +off");
  EXPECT_LINE(show, "  b +Object B +off");
  EXPECT_LINE(show, "  a b +\\(not in the game\\) +on +Alpha");
  EXPECT_LINE(show, "  c\\\\td +\\(not in the game\\) +on +Alpha");
  EXPECT_LINE(show, "  Пр x +\\(not in the game\\) +on +Alpha");
}

// Names come out as the system gives them: UTF-8 stays UTF-8 (it is not taken
// for Windows-1251), and a control character cannot reach the terminal.
TEST_F(HostProgram, FileNamesAreShownAsTheSystemGivesThemWithControlsEscaped) {
  const std::string folder = m_folder.File("папка \x1B[31m\x7F\xC2\x9B\xFF");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string shown = "папка \\\\x1B\\[31m\\\\x7F\\\\xC2\\\\x9B\\\\xFF";
  WriteFile(JoinPath(folder, "BrindleCast.ini"), "1) Alpha (101)\n[bad]\n");

  RunResult run = Run("brindlecast-check", {JoinPath(folder, "BrindleCast.ini")});
  EXPECT_EQ(run.status, 1);
  EXPECT_LINE(run.out, ".*/" + shown + "/BrindleCast\\.ini: rejected at line 2: .*");
  EXPECT_EQ(run.out.find('\x1B'), std::string::npos);

  run = Run("brindlecast-check", {JoinPath(folder, "missing.ini")});
  EXPECT_EQ(run.status, 2);
  EXPECT_ONE_LINE(run.err, "brindlecast-check: .*/" + shown +
                               "/missing\\.ini: cannot be read: No such file or directory");

  run = Host({"--dir", folder, "--objects", JoinPath(folder, "game\n.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err, "brindlecast-host: cannot open the game file .*/" + shown +
                               "/game\\\\n\\.txt: No such file or directory");

  run = Host({"--dir", folder});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LINE(run.out, "  flag list  .*/" + shown + "/BrindleCast\\.ini");
  EXPECT_LINE(run.out, "  To see what is wrong with the flag list: brindlecast-check .*/" + shown +
                           "/BrindleCast\\.ini");
  EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(run.out.find('\x7F'), std::string::npos);

  run = Host({"--dir", folder + "\r"});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err, "brindlecast-host: cannot change into the folder .*/" + shown +
                               "\\\\r: No such file or directory");
}

TEST_F(HostProgram, TheCheckerShowsFiftyWarningsAndLongLinesCut) {
  std::string bytes;
  for (int i = 1; i <= 120; ++i)
    bytes += std::to_string(i) + ") Alpha (" + std::to_string(i) + ")\n";
  bytes += "121) Beta (" + std::string(1 << 20, 'k') + ")\n";  // a key cut at 255 and a ")"
  bytes += std::string(1 << 20, 'x') + "\n";
  m_folder.Write("many.ini", bytes);
  const RunResult run = Run("brindlecast-check", {m_folder.File("many.ini")});
  EXPECT_EQ(run.status, 1);
  EXPECT_LINE(run.out,
              ".*many\\.ini: rejected at line 122: no \"\\)\" within the first 256 characters");
  // The plug-in rejects that line whatever follows: it is not read to its end.
  EXPECT_LINE(run.out, "    122 \\| x{200}\\.\\.\\. \\(not read past [0-9]+ characters\\)");
  EXPECT_LINE(run.out, "  warning: line 50: the key \"50\\)\" keeps a \"\\)\".*");
  EXPECT_NO_LINE(run.out, "  warning: line 51: .*");
  EXPECT_LINE(run.out, "  \\.\\.\\. and 71 more warnings");
  EXPECT_LT(run.out.size(), 20000u);  // what is shown, not the megabytes read
}

TEST_F(HostProgram, TheCheckerSaysWhatANameIsWhenItIsNotARegularFile) {
  MakeFifo(m_folder.File("fifo.ini"));
  MakeSymlink("/dev/zero", m_folder.File("zero.ini"));
  MakeSymlink(m_folder.File("missing.ini"), m_folder.File("dangling.ini"));
  MakeSymlink(m_folder.File("loop.ini"), m_folder.File("loop.ini"));
  CBoundSocket socket(m_folder.File("socket.ini"));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"fifo.ini", "it is a FIFO, not a regular file"},
      {"zero.ini", "it is a character device, not a regular file"},
      {"socket.ini", "it is a socket, not a regular file"},
      {"dangling.ini", "it is a link to something that is not there"},
      {"loop.ini", "it is a link that leads back to itself"},
      {".", "it is a folder, not a file"},
  };
  for (const auto& c : cases) {
    const RunResult run = Bounded("brindlecast-check", {m_folder.File(c.name)});
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_ONE_LINE(run.err, "brindlecast-check: .*: cannot be read: " + std::string(c.reason));
  }
}

TEST_F(HostProgram, TheHostSaysWhatANameIsWhenItIsNotARegularFile) {
  MakeFifo(m_folder.File("fifo"));
  RunResult run = Bounded("brindlecast-host", {"--objects", m_folder.File("fifo")});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: cannot open the game file .*/fifo: it is a FIFO, not a "
                  "regular file");

  run = Bounded("brindlecast-host", {"--objects", "/dev/zero"});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: cannot open the game file /dev/zero: it is a "
                  "character device, not a regular file");

  run = Bounded("brindlecast-host", {"--module", m_folder.File("fifo")});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: cannot load .*/fifo: it is a FIFO, not a regular file");

  // The flag list: the module refuses it with its message, and the host says why.
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"FIFO", [](const std::string& path) { MakeFifo(path); }, "it is a FIFO, not a regular file"},
      {"dangling link",
       [this](const std::string& path) { MakeSymlink(m_folder.File("gone.ini"), path); },
       "it is a link to something that is not there"},
      {"looping link", [](const std::string& path) { MakeSymlink(path, path); },
       "it is a link that leads back to itself"},
  };
  const std::string flagList = m_folder.File("BrindleCast.ini");
  for (const auto& c : cases) {
    std::filesystem::remove(flagList);
    c.make(flagList);
    run = Bounded("brindlecast-host", {"--dir", m_folder.Path()});
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    auto sections = Sections(run.out);
    EXPECT_LINE(sections["(start)"],
                "  flag list  .*/BrindleCast\\.ini  \\(" + std::string(c.reason) + "\\)");
    EXPECT_LINE(sections["OnInitialize"], "    " + std::string(kLoadFailedMessage));
    EXPECT_LINE(sections["OnInitialize"],
                "  The module cannot read .*/BrindleCast\\.ini: " + std::string(c.reason));
  }
  std::filesystem::remove(flagList);
  run = Bounded("brindlecast-host", {"--dir", m_folder.Path()});
  EXPECT_LINE(run.out, "  flag list  .*/BrindleCast\\.ini  \\(not there\\)");
  EXPECT_LINE(run.out,
              "  There is no BrindleCast\\.ini in .*: give the flag list's folder with --dir");
}

// /proc/self/mem is a regular file to stat, but reading its start, where
// nothing is mapped, fails: a read error after a good open.
TEST_F(HostProgram, ReadErrorsEndWithTheDocumentedStatusAndOneLine) {
  const std::string unreadable = "/proc/self/mem";
  if (!std::filesystem::is_regular_file(unreadable)) GTEST_SKIP() << "no " << unreadable;
  RunResult run = Bounded("brindlecast-check", {unreadable});
  EXPECT_EQ(run.status, 2);
  EXPECT_ONE_LINE(run.err, "brindlecast-check: /proc/self/mem: cannot be read: Input/output error");

  run = Bounded("brindlecast-host", {"--objects", unreadable});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: cannot read the game file /proc/self/mem: Input/output error");

  MakeSymlink(unreadable, m_folder.File("BrindleCast.ini"));
  run = Bounded("brindlecast-host", {"--dir", m_folder.Path(), "--send-unlisted", "Hide"});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: OnInitialize let a file exception of the class library "
                  "\\(Input/output error\\) out");
  EXPECT_LINE(Sections(run.out)["\"Hide\""], "  Request 1: Set \"Flag\", 0 of 0 objects set");
}

// Memory running out inside an event is the class library's exception: the
// host names it, the run fails, and the module is closed still.
TEST_F(HostProgram, AnEventRunningOutOfMemoryIsNamed) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  std::string text;
  for (int i = 0; i < 1000000; ++i) {
    const std::string n = std::to_string(i);
    text += n + ") Alpha (P" + n + "\\S" + n + "\\F" + n + ")\n";
  }
  m_folder.Write("BrindleCast.ini", text);
  RunResult run =
      Limited("brindlecast-host", {"--json", "--dir", m_folder.Path(), "about"}, 100 * 1024);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_LINE(run.err,
              "brindlecast-host: OnInitialize let a memory exception of the class library "
              "\\(out of memory\\) out");
  EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
  ASSERT_TRUE(nlohmann::json::accept(run.out)) << run.out;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["events"].back()["event"], "OnClose");
}

// A file far larger than memory: a sparse one of zeros, a single line that
// never ends. As a game file the host cannot hold it: it stops with its exit
// status and one line on why.
TEST_F(HostProgram, NeitherToolAbortsWhenMemoryRunsOut) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  const unsigned long long size = 8ull << 30;
  MakeSparseFile(m_folder.File("huge.ini"), size);

  // Long lines with several warnings each: the checker keeps the warnings it
  // shows with the beginnings of their lines, never a line's whole text.
  std::string lines;
  const std::string longKey(4u << 20, 'k');
  for (int i = 1; i <= 16; ++i) {
    lines += std::to_string(i) + ") L" + std::to_string(i % 2) + " (" + longKey + ")\n";
  }
  m_folder.Write("long.ini", lines);
  RunResult run = Limited("brindlecast-check", {m_folder.File("long.ini")}, 100 * 1024);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LINE(run.out, "    16 \\| 16\\) L0 \\(k{192}\\.\\.\\. \\(4194313 characters\\)");

  run = Limited("brindlecast-host", {"--objects", m_folder.File("huge.ini")});
  EXPECT_EQ(run.status, 1);
  EXPECT_ONE_LINE(run.err,
                  "brindlecast-host: cannot read the game file .*/huge\\.ini: out of memory");
}

// A flag list of one line of gigabytes, sparse: a record, then zeros, then a
// line end and another record. Of a line the module and the checker keep
// only what the pattern reads, so under a memory limit far below the line's
// length both read the file through, store both records' keys and agree.
TEST_F(HostProgram, AFlagListLineOfGigabytesIsReadInBoundedMemory) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  const unsigned long long size = 3ull << 30;
  const std::string flagList = m_folder.File("BrindleCast.ini");
  m_folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)");
  std::filesystem::resize_file(flagList, size);
  {
    std::ofstream tail(flagList, std::ios::binary | std::ios::app);
    tail << "\r\n2) Beta (201\\202\\203)\r\n";
  }

  RunResult run = Limited("brindlecast-check", {flagList});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LINE(run.out,
              ".*/BrindleCast\\.ini: good: 2 lines read, 0 skipped \\(empty\\), 6 keys stored");

  run = Limited("brindlecast-host", {"--strict", "--dir", m_folder.Path(), "Show"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  EXPECT_LINE(sections["OnInitialize"], "  Menu \"Brindlecast\":  1 \"Show\"  2 \"Hide\"");
  EXPECT_LINE(sections["\"Show\""], "  Request 2: Set \"Commentary\", 6 of 6 objects set");
  for (const char* object : {"101 .* Alpha", "103 .* Alpha", "201 .* Beta", "203 .* Beta"}) {
    EXPECT_LINE(sections["\"Show\""], std::string("  ") + object);
  }

  // A line of nothing but zeros: the module and the checker reject it alike.
  std::filesystem::resize_file(flagList, 0);
  std::filesystem::resize_file(flagList, size);
  run = Limited("brindlecast-check", {flagList});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_LINE(run.out, ".*: rejected at line 1: a NUL byte ends the line before its label");
  EXPECT_LINE(run.out, "    1 \\| (\\\\0){200}\\.\\.\\. \\(not read past [0-9]+ characters\\)");
  run = Limited("brindlecast-host", {"--json", "--dir", m_folder.Path()});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(nlohmann::json::accept(run.out)) << run.out;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["events"][1]["menu"], nullptr);
  EXPECT_EQ(doc["events"][1]["message_boxes"][0]["text"], kLoadFailedMessage);
}

// A request the host cannot copy under the memory limit: the host says so and
// fails, with --strict or without; the module's event goes on.
TEST_F(HostProgram, ARequestTheHostCouldNotApplyIsAFailure) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  const std::string module = JoinPath(ExecutableDirectory(), ModuleFileName("MenuPlugIn"));
  for (const char* strict : {"--table", "--strict"}) {
    RunResult run = Limited("brindlecast-host", {strict, "--json", "--module", module, "--dir",
                                                 kExamples, "--send-unlisted", "Big"});
    EXPECT_EQ(run.status, 1) << strict << ": " << run.err;
    EXPECT_LINE(run.err, "brindlecast-host: request 1 could not be applied: out of memory");
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    ASSERT_TRUE(nlohmann::json::accept(run.out)) << run.out;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["exit_status"], 1);
    const nlohmann::json& big = doc["events"][2];
    EXPECT_EQ(big["command"], "Big");
    EXPECT_EQ(big["requests"], nlohmann::json::array());
    EXPECT_EQ(big["problems"],
              nlohmann::json::array({"request 1 could not be applied: out of memory"}));
    EXPECT_EQ(doc["events"][3]["event"], "OnClose");
  }
}

// The output is written as the run goes: its memory is bounded by one event,
// not by the run. A list of 100,000 lines and its requests shown in full
// under 300 MB, a list of 1,000,000 lines (3,000,000 objects) and its table
// in the memory its text needs.
TEST_F(HostProgram, TheJsonDocumentIsWrittenAsTheRunGoes) {
  SKIP_UNDER_A_MEMORY_LIMIT_WHEN_SANITIZED();
  auto flagList = [](size_t lines) {
    std::string text;
    text.reserve(lines * 48);
    for (size_t i = 0; i < lines; ++i) {
      const std::string n = std::to_string(i);
      text += n + ") Alpha outpost near the rim (P" + n + "\\S" + n + "\\F" + n + ")\n";
    }
    return text;
  };
  const std::string host = ProgramCommand("brindlecast-host");
  m_folder.Write("BrindleCast.ini", flagList(100000));
  const std::string out = m_folder.File("out.json");
  RunResult run = Shell(MemoryLimit(300000) + "timeout 120 " + host +
                        " --json --requests --dir . Show > " + ShellQuoted(out));
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream document(out, std::ios::binary);
  EXPECT_TRUE(nlohmann::json::accept(document)) << "not one JSON document";
  document.clear();
  document.seekg(-64, std::ios::end);
  const std::string end((std::istreambuf_iterator<char>(document)),
                        std::istreambuf_iterator<char>());
  EXPECT_NE(end.find("\"exit_status\": 0\n}\n"), std::string::npos) << end;
  document.close();
  std::filesystem::remove(out);

  m_folder.Write("BrindleCast.ini", flagList(1000000));
  const std::string status = m_folder.File("status.txt");
  run =
      Shell("{ " + MemoryLimit(1300000) + "timeout 300 " + host +
            " --json --table --dir . Show; echo $? > " + ShellQuoted(status) + "; } | tail -c 64");
  std::ifstream statusFile(status);
  int exitStatus = -1;
  statusFile >> exitStatus;
  EXPECT_EQ(exitStatus, 0);
  EXPECT_NE(run.out.find("\"exit_status\": 0\n}\n"), std::string::npos) << run.out;
}

// A module other than BrindleCast's: without commands it is given its own
// menu's entries, the host shows no flag list for it, and its information
// box is no failure.
TEST_F(HostProgram, AnotherModuleIsGivenItsOwnMenu) {
  const std::string module = JoinPath(ExecutableDirectory(), ModuleFileName("MenuPlugIn"));
  RunResult run = Host({"--strict", "--module", module, "--dir", kExamples});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto sections = Sections(run.out);
  EXPECT_NO_LINE(sections["(start)"], "  flag list .*");
  std::vector<std::string> headings;
  for (size_t at = run.out.find("\n> "); at != std::string::npos;
       at = run.out.find("\n> ", at + 1)) {
    headings.push_back(run.out.substr(at + 3, run.out.find('\n', at + 1) - at - 3));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"OnLoad", "OnInitialize", "\"One\"", "\"Two\"",
                                                "\"Three\"", "\"Four\"", "about", "OnClose"}));
  EXPECT_LINE(sections["\"Two\""], "  Message box \"Tools\" \\[OK\\]:");
  EXPECT_LINE(sections["\"Two\""], "    Two is done\\.");

  run = Host({"--json", "--module", module, "--dir", kExamples});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(nlohmann::json::parse(run.out)["flag_list"].is_null());

  // With BrindleCast's module beside it, each is given its own menu.
  run = Host(
      {"--module", BrindleCastModulePath(), "--module", module, "--dir", kExamples, "--quiet"});
  EXPECT_EQ(run.status, 0) << run.err;
  sections = Sections(run.out);
  EXPECT_LINE(sections["(start)"], "  flag list  .*/BrindleCast\\.ini");
  for (const char* heading : {"\"Show\" (BrindleCast.so)", "\"Hide\" (BrindleCast.so)",
                              "\"One\" (MenuPlugIn.so)", "\"Four\" (MenuPlugIn.so)"}) {
    EXPECT_EQ(sections.count(heading), 1u) << heading << " in:\n" << run.out;
  }
  for (const char* heading : {"\"Show\" (MenuPlugIn.so)", "\"One\" (BrindleCast.so)"}) {
    EXPECT_EQ(sections.count(heading), 0u) << heading;
  }
}

// A menu is shown with all its entries, and each goes to the module.
TEST_F(HostProgram, EveryMenuEntryIsShownAndServed) {
  const std::string module = JoinPath(ExecutableDirectory(), ModuleFileName("MenuPlugIn"));
  RunResult run = Host({"--strict", "--module", module, "--dir", kExamples, "Four", "about"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto sections = Sections(run.out);
  EXPECT_LINE(sections["OnInitialize"],
              "  Menu \"Tools\":  1 \"One\"  2 \"Two\"  3 \"Three\"  4 \"Four\"");
  EXPECT_LINE(sections["\"Four\""], "  The module sent no request and raised no message box\\.");
  EXPECT_LINE(sections["about"], "  also Licence = MIT");

  // "Six" comes after a gap: no menu offers it.
  run = Host({"--json", "--module", module, "--dir", kExamples, "Six"});
  EXPECT_EQ(run.status, 2);
  nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["events"][1]["menu"]["entries"],
            nlohmann::json::parse(R"(["One", "Two", "Three", "Four"])"));
  EXPECT_EQ(doc["events"][2]["event"], "OnClose");
  EXPECT_EQ(doc["refused_commands"], nlohmann::json::array({"Six"}));
  run = Host({"--json", "--module", module, "--dir", kExamples, "--send-unlisted", "Six"});
  EXPECT_EQ(run.status, 0);
  doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["events"][2]["command"], "Six");
  EXPECT_EQ(doc["events"][2]["in_menu"], false);
  EXPECT_EQ(doc["refused_commands"], nlohmann::json::array());
}

// --strict fails, with status 3 and a line on standard error for each thing,
// on what a player would see go wrong; without it each run succeeds.
// What a run says and its status, plain and with --strict. A command that no
// menu offers is not sent, and says so, either way; --strict fails on what a
// player would see go wrong: a message box that could not be shown, and for
// the BrindleCast module, which raises one only when something went wrong,
// every box and a menu not registered. Another module's boxes, such as the
// test plug-in's information box, are its own business.
TEST_F(HostProgram, StrictFailsOnWhatAPlayerWouldSeeGoWrong) {
  ASSERT_TRUE(std::filesystem::create_directory(m_folder.File("bad")));
  m_folder.Write("bad/BrindleCast.ini", "1) Alpha (101\\102\\103)\n[Settings]\n");
  const std::string game = JoinPath(kExamples, "game.txt");
  const std::string menuPlugIn = JoinPath(ExecutableDirectory(), ModuleFileName("MenuPlugIn"));
  const std::string refusedShow =
      "\"Show\" is in no module's menu, so it is not sent \\(--send-unlisted sends it\\)";
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;                         // plain
    int strictStatus;                   // with --strict
    std::vector<std::string> problems;  // each a line of standard error, in both runs
    std::vector<std::string> failures;  // each a line of standard error after "--strict: "
  } cases[] = {
      {"a good run",
       {"--dir", kExamples, "--objects", game, "Show", "Hide", "about"},
       0,
       0,
       {},
       {}},
      {"a rejected flag list",
       {"--dir", m_folder.File("bad")},
       0,
       3,
       {},
       {"a message box was shown at OnInitialize \\(BrindleCast\\.so\\)",
        "BrindleCast\\.so registered no menu"}},
      {"a rejected flag list and Show",
       {"--dir", m_folder.File("bad"), "Show"},
       2,
       2,
       {refusedShow},
       {"a message box was shown at OnInitialize \\(BrindleCast\\.so\\)",
        "BrindleCast\\.so registered no menu"}},
      {"another game",
       {"--dir", kExamples, "--game", "othergame", "Hide"},
       0,
       3,
       {},
       {"a message box was shown at \"Hide\" \\(BrindleCast\\.so\\)"}},
      {"a mistyped command",
       {"--dir", kExamples, "Shwo", "Show"},
       2,
       2,
       {"\"Shwo\" is in no module's menu, so it is not sent \\(--send-unlisted sends it\\)"},
       {}},
      {"a mistyped command sent anyway",
       {"--dir", kExamples, "--send-unlisted", "Shwo"},
       0,
       0,
       {},
       {}},
      {"a menu command with no request entry",
       {"--dir", kExamples, "--no-request-entry", "Show"},
       0,
       0,
       {},
       {}},
      {"another module's information box", {"--module", menuPlugIn, "Two"}, 0, 0, {}, {}},
      {"another module's own menu", {"--module", menuPlugIn}, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    for (const bool strict : {false, true}) {
      std::vector<std::string> args = c.args;
      if (strict) args.insert(args.begin(), "--strict");
      const RunResult run = Host(args);
      const std::string what = std::string(c.what) + (strict ? " with --strict" : "");
      EXPECT_EQ(run.status, strict ? c.strictStatus : c.status) << what << ": " << run.err;
      std::string expected;
      for (const std::string& problem : c.problems)
        expected += "brindlecast-host: " + problem + "\n";
      // The failures come last, after any problem the run reported as it went.
      if (strict) {
        for (const std::string& failure : c.failures) {
          expected += "brindlecast-host: --strict: " + failure + "\n";
        }
      }
      EXPECT_TRUE(std::regex_match(run.err, std::regex(expected))) << what << ": " << run.err;
    }
  }

  // An event that lets an exception out is status 1, with --strict too.
  MakeSymlink("/proc/self/mem", m_folder.File("BrindleCast.ini"));
  if (std::filesystem::is_regular_file("/proc/self/mem")) {
    const RunResult run = Bounded("brindlecast-host", {"--strict", "--dir", m_folder.Path()});
    EXPECT_EQ(run.status, 1) << run.err;
  }
}

// Flag lists of 200 and 201 objects: up to 200 the table, past it one line
// that counts them, unless --table asks for it; --quiet leaves out both.
TEST_F(HostProgram, PastTwoHundredObjectsALineCountsThemUnlessTheTableIsAskedFor) {
  std::string lines;
  for (int i = 0; i < 66; ++i) {
    lines += std::to_string(i) + ") L" + std::to_string(i) + " (a" + std::to_string(i) + "\\b" +
             std::to_string(i) + "\\c" + std::to_string(i) + ")\n";
  }
  for (const char* folder : {"200", "201"}) {
    ASSERT_TRUE(std::filesystem::create_directory(m_folder.File(folder)));
  }
  m_folder.Write("200/BrindleCast.ini", lines + "66) Last (x\\y\\y)\n");
  m_folder.Write("201/BrindleCast.ini", lines + "66) Last (x\\y\\z)\n");
  const std::string summary =
      "  201 objects, 201 with the flag marker on, 201 with a comment, 201 not in the game "
      "\\(the table is shown up to 200 objects: --table shows it\\)";
  const std::string header = "  Key +Name +Flag +Comment";
  const struct {
    const char* folder;
    const char* option;
    bool table;
    bool counted;
  } cases[] = {
      {"200", nullptr, true, false},    {"201", nullptr, false, true},
      {"201", "--table", true, false},  {"200", "--quiet", false, false},
      {"201", "--quiet", false, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--dir", m_folder.File(c.folder), "Show"};
    if (c.option != nullptr) args.push_back(c.option);
    const RunResult run = Host(args);
    const std::string what = std::string(c.folder) + " " + (c.option ? c.option : "");
    ASSERT_EQ(run.status, 0) << what << ": " << run.err;
    const std::string show = Sections(run.out)["\"Show\""];
    EXPECT_LINE(show, "  Request 2: Set \"Commentary\", " + std::string(c.folder) + " of " +
                          c.folder + " objects set.*");
    EXPECT_EQ(HasLine(show, header), c.table) << what << ":\n" << show;
    EXPECT_EQ(HasLine(show, "  x +\\(not in the game\\) +on +Last"), c.table) << what;
    EXPECT_EQ(HasLine(show, summary), c.counted) << what << ":\n" << show;
  }
}

// The installed layout: the program in bin/, the modules in lib/BrindleCast/.
// The host loads the module beside it first, then the one in ../lib/BrindleCast.
TEST_F(HostProgram, TheInstalledHostFindsTheModuleInLib) {
  const std::string bin = m_folder.File("bin");
  const std::string lib = m_folder.File("lib");
  const std::string modules = JoinPath(lib, "BrindleCast");
  ASSERT_TRUE(std::filesystem::create_directory(bin));
  ASSERT_TRUE(std::filesystem::create_directories(modules));
  const std::string host = JoinPath(bin, "brindlecast-host");
  CopyFileTo(JoinPath(ExecutableDirectory(), "brindlecast-host"), host);
  for (const std::string& folder : {bin, lib}) {  // under the name the programs record
    CopyFileTo(JoinPath(ExecutableDirectory(), "libBrindlePlatform.so"),
               JoinPath(folder, "libBrindlePlatform.so.1"));
  }

  RunResult run = RunAt(host, {"--dir", kExamples, "about"});
  EXPECT_EQ(run.status, 1);
  EXPECT_LINE(run.err, "brindlecast-host: cannot load .*/bin/BrindleCast\\.so: .*");
  EXPECT_LINE(run.err,
              "brindlecast-host: it is not beside this program nor in .*/lib/BrindleCast either: "
              "give the module's path with --module PATH");

  CopyFileTo(BrindleCastModulePath(), JoinPath(modules, "BrindleCast.so"));
  run = RunAt(host, {"--dir", kExamples, "about"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LINE(run.out, "  module +" + m_folder.Path() + "/lib/BrindleCast/BrindleCast\\.so");
  EXPECT_LINE(Sections(run.out)["about"], "  Name +BrindleCast");

  CopyFileTo(BrindleCastModulePath(), JoinPath(bin, "BrindleCast.so"));
  run = RunAt(host, {"--dir", kExamples, "about"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LINE(run.out, "  module +" + m_folder.Path() + "/bin/BrindleCast\\.so");

  // One beside that cannot be loaded is the one the host names.
  WriteFile(JoinPath(bin, "BrindleCast.so"), "not a module");
  run = RunAt(host, {"--dir", kExamples, "about"});
  EXPECT_EQ(run.status, 1);
  EXPECT_LINE(run.err, "brindlecast-host: cannot load .*/bin/BrindleCast\\.so: .*");
  EXPECT_LINE(run.err, "brindlecast-host: give the module's path with --module PATH");
}

// --json: one document on standard output with what the text shows.
TEST_F(HostProgram, JsonHoldsWhatTheTextShows) {
  RunResult run = Host({"--json", "--requests", "--dir", kExamples, "--objects",
                        JoinPath(kExamples, "game.txt"), "Show", "Foo", "about"});
  ASSERT_EQ(run.status, 2) << run.err;  // "Foo" is in no menu
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["program"], "brindlecast-host");
  EXPECT_EQ(doc["version"], BRINDLECAST_VERSION_TEXT);
  EXPECT_EQ(doc["format_version"], 2);
  ASSERT_EQ(doc["modules"].size(), 1u);
  EXPECT_EQ(doc["modules"][0]["label"], "BrindleCast.so");
  EXPECT_EQ(doc["flag_list"]["path"], JoinPath(kExamples, "BrindleCast.ini"));
  EXPECT_TRUE(doc["flag_list"]["condition"].is_null());
  EXPECT_EQ(doc["game"], kServedGame);
  EXPECT_EQ(doc["turn"], "1");
  EXPECT_EQ(doc["objects"]["count"], 19);

  std::vector<std::string> events;
  for (const auto& event : doc["events"]) events.push_back(event["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"OnLoad", "OnInitialize", "OnUserCommand", "OnAbout",
                                              "OnClose"}));
  const nlohmann::json& init = doc["events"][1];
  EXPECT_EQ(init["menu"],
            nlohmann::json::parse(R"({"caption": "Brindlecast", "entries": ["Show", "Hide"]})"));

  const nlohmann::json& show = doc["events"][2];
  EXPECT_EQ(show["command"], "Show");
  EXPECT_EQ(show["in_menu"], true);
  ASSERT_EQ(show["requests"].size(), 2u);
  const nlohmann::json& flags = show["requests"][0];
  EXPECT_EQ(flags["number"], 1);
  EXPECT_EQ(flags["function"], "Set");
  EXPECT_EQ(flags["attribute"], "Flag");
  EXPECT_EQ(flags["parameters"], 18);
  EXPECT_EQ(flags["applied"], 18);
  EXPECT_EQ(flags["added"], 1);
  EXPECT_EQ(flags["problems"], nlohmann::json::array());
  // The entries come in the request's walk, and the objects in the flag
  // table's: both orders are the library's.
  std::map<std::string, std::string> entries;
  for (const auto& entry : flags["entries"]) entries[entry[0]] = entry[1];
  EXPECT_EQ(entries.size(), 23u);
  EXPECT_EQ(entries["Parameters.Count"], "19");
  EXPECT_EQ(entries["Parameter.1"], "Flag");
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const auto& entry) { return entry.second == "#101 On"; }),
            1);
  EXPECT_EQ(show["message_boxes"], nlohmann::json::array());
  EXPECT_EQ(show["objects"]["count"], 20);  // the 19 of the game file, and 603
  EXPECT_EQ(show["objects"]["flags_on"], 18);
  EXPECT_EQ(show["objects"]["not_in_game"], 1);
  const nlohmann::json& rows = show["objects"]["table"];
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0], nlohmann::json::parse(R"({"key": "101", "name": "Alpha Prime",
      "in_game": true, "flag": true, "comment": "Alpha"})"));
  bool notInGame = false;
  for (const auto& row : rows) {
    if (row["key"] == "603") {
      notInGame = true;
      EXPECT_TRUE(row["name"].is_null());
      EXPECT_EQ(row["in_game"], false);
      EXPECT_EQ(row["comment"], "Zeta");
    }
  }
  EXPECT_TRUE(notInGame);

  // The texts themselves: the description's CR LF as the module wrote it.
  const nlohmann::json& description = doc["events"][3]["description"]["entries"];
  EXPECT_EQ(description["Name"], "BrindleCast");
  EXPECT_EQ(description["Version"], "v.0.00a (полный писец)");
  EXPECT_EQ(description["Description"],
            "Демонстрация невозможности PlugIn'ов\r\nТипа - дятлы навеяли");

  EXPECT_EQ(doc["problems"], nlohmann::json::array({"\"Foo\" is in no module's menu, so it is "
                                                    "not sent (--send-unlisted sends it)"}));
  EXPECT_EQ(doc["refused_commands"], nlohmann::json::array({"Foo"}));
  EXPECT_EQ(doc["strict"], false);
  EXPECT_EQ(doc["strict_failures"], nlohmann::json::array());
  EXPECT_EQ(doc["exit_status"], 2);
}

// The document's texts, read back with a JSON parser, are the bytes of the
// flag list and of the game file: a key with a backslash (a fourth key, part
// of the third), one with a control character, a label with the byte that
// stands for no character, Cyrillic names, a path as the system gives it.
TEST_F(HostProgram, JsonTextsReadBackToTheFilesBytes) {
  const std::string folder = m_folder.File("C:\\flags");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  WriteFile(JoinPath(folder, "BrindleCast.ini"),
            "1) \xC4\xEE\xEC (601\\s\x01\\603\\604)\r\n2) L\x98 (a\tb\\x\\y)\n");
  m_folder.Write("game.txt", "603\\604 \xC7\xE0\xEC\xEE\xEA \\ \"One\"\n");
  const RunResult run = Host(
      {"--json", "--dir", folder, "--objects", m_folder.File("game.txt"), "--requests", "Show"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["flag_list"]["path"], JoinPath(folder, "BrindleCast.ini"));
  const nlohmann::json& show = doc["events"][2];
  std::map<std::string, std::pair<std::string, std::string>> rows;  // key: name, comment
  for (const auto& row : show["objects"]["table"]) {
    rows[Cp1251Bytes(row["key"])] = {row["name"].is_null() ? "(none)" : Cp1251Bytes(row["name"]),
                                     Cp1251Bytes(row["comment"])};
  }
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"603\\604", {"\xC7\xE0\xEC\xEE\xEA \\ \"One\"", "\xC4\xEE\xEC"}},
      {"601", {"(none)", "\xC4\xEE\xEC"}},
      {"s\x01", {"(none)", "\xC4\xEE\xEC"}},
      {"a\tb", {"(none)", "L\x98"}},
      {"x", {"(none)", "L\x98"}},
      {"y", {"(none)", "L\x98"}},
  };
  EXPECT_EQ(rows, expected);
  // The entries of a request likewise: "#603\604 Дом" as the module sent it.
  bool found = false;
  for (const auto& entry : show["requests"][1]["entries"]) {
    found = found || Cp1251Bytes(entry[1]) == "#603\\604 \xC4\xEE\xEC";
  }
  EXPECT_TRUE(found) << show["requests"][1]["entries"].dump();
}

TEST_F(HostProgram, JsonShowsFailuresMessageBoxesAndCountedTablesToo) {
  // A rejected flag list: its message box, no menu, the hint, and --strict's verdict.
  m_folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n[Settings]\n");
  RunResult run = Host({"--json", "--strict", "--dir", m_folder.Path()});
  EXPECT_EQ(run.status, 3);
  nlohmann::json doc = nlohmann::json::parse(run.out);
  const nlohmann::json& init = doc["events"][1];
  EXPECT_TRUE(init["menu"].is_null());
  nlohmann::json box = nlohmann::json::parse(
      R"({"caption": "Error", "type": 0, "has_owner": false, "shown": true, "failure": null})");
  box["text"] = std::string(kLoadFailedMessage);
  EXPECT_EQ(init["message_boxes"], nlohmann::json::array({box}));
  EXPECT_EQ(init["hint"].get<std::string>().find("To see what is wrong with the flag list: "
                                                 "brindlecast-check "),
            0u);
  EXPECT_EQ(doc["strict"], true);
  EXPECT_EQ(doc["strict_failures"].size(), 2u);
  EXPECT_EQ(doc["exit_status"], 3);
  // Each problem is on standard error as well, once.
  ASSERT_EQ(doc["problems"].size(), 2u);
  for (const auto& problem : doc["problems"]) {
    EXPECT_LINE(run.err,
                "brindlecast-host: " + std::regex_replace(problem.get<std::string>(),
                                                          std::regex("[().\\\\]"), "\\$&"));
  }

  // Cyrillic texts of the module in UTF-8, as the text shows them.
  run = Host({"--json", "--dir", kExamples, "--game", "othergame", "Show"});
  EXPECT_EQ(run.status, 0) << run.err;
  doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["events"][2]["message_boxes"][0]["text"],
            "Это команда работает только для \"vindoramo\"");

  // Past 200 objects the counts without the table; --quiet leaves out both.
  std::string lines;
  for (int i = 0; i < 67; ++i) {
    lines += std::to_string(i) + ") L (a" + std::to_string(i) + "\\b" + std::to_string(i) + "\\c" +
             std::to_string(i) + ")\n";
  }
  m_folder.Write("BrindleCast.ini", lines);
  run = Host({"--json", "--dir", m_folder.Path(), "Show"});
  doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["events"][2]["objects"], nlohmann::json::parse(R"({"count": 201,
      "flags_on": 201, "with_comment": 201, "not_in_game": 201, "table": null})"));
  run = Host({"--json", "--quiet", "--dir", m_folder.Path(), "Show"});
  doc = nlohmann::json::parse(run.out);
  EXPECT_TRUE(doc["events"][2]["objects"].is_null());
  EXPECT_EQ(doc["events"][2]["requests"].size(), 2u);

  // A module that cannot be used: the document still comes, with the problem and status 1.
  run = Host({"--json", "--module", m_folder.File("missing.so")});
  EXPECT_EQ(run.status, 1);
  doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["exit_status"], 1);
  EXPECT_EQ(doc["events"], nlohmann::json::array());
  ASSERT_EQ(doc["problems"].size(), 1u);
  EXPECT_EQ(doc["problems"][0].get<std::string>().find("cannot load "), 0u);
  EXPECT_LINE(run.err, "brindlecast-host: cannot load .*missing\\.so.*");
}

}  // namespace

#endif
