// The stand-in host's command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BrindleCastVersion.h"
#include "HostOptions.h"
#include "TerminalText.h"

namespace {

// Parses as the host does; false with `error` set to the reason of a usage
// error, as standard error gives it after "brindlecast-host: ".
bool Parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
  // The program name goes in as argv[0], so the tests list only what a user would type. The vector
  // is taken by value, so the caller's list stays as it was.
  args.insert(args.begin(), "brindlecast-host");
  std::ostringstream out, err;
  CToolCommandLine commandLine(HostToolDescription(), out, err);
  // Neither outcome below expects -1, so a status that ParseHostOptions leaves unset fails the
  // check on either path.
  int status = -1;
  // Several tests pass the same string to more than one call; clearing it keeps an earlier message
  // from passing for this call's.
  error.clear();
  if (ParseHostOptions(commandLine, static_cast<int>(args.size()), args.data(), options, status)) {
    EXPECT_EQ(status, 0);
    return true;
  }
  // Help and version also end in false but with status 0, which would fail here, so their test
  // calls ParseHostOptions itself.
  EXPECT_EQ(status, 2) << err.str();
  const std::string prefix = "brindlecast-host: ";
  const std::string text = err.str();
  // Without the prefix the error stays empty, and the caller's comparison with its expected
  // message then fails.
  if (text.compare(0, prefix.size(), prefix) == 0) {
    // Only the first line is kept. find counts from the start of the text, so the prefix length is
    // taken off: for "brindlecast-host: unknown option -x" the line end is at 35 and the prefix
    // has 18 characters, which leaves 17.
    error = text.substr(prefix.size(), text.find('\n') - prefix.size());
  }
  return false;
}

// Steps as short texts: "cmd:TEXT", "about", "reload".
std::vector<std::string> Steps(const std::vector<HostStep>& steps) {
  std::vector<std::string> shown;
  for (const HostStep& step : steps) {
    // The "cmd:" in front keeps a command whose text happens to be "about" apart from the step of
    // that kind.
    shown.push_back(step.kind == hostStepAbout    ? "about"
                    : step.kind == hostStepReload ? "reload"
                                                  : "cmd:" + step.text);
  }
  return shown;
}

TEST(HostOptions, EveryOptionInBothForms) {
  HostOptions options;
  std::string error;
  // Options with a value appear here either with the value as the next word or joined by "=", and
  // the switches stand alone between them.
  const std::vector<const char*> args = {"--module",
                                         "m.so",
                                         "--dir=flags",
                                         "--objects",
                                         "game.txt",
                                         "--game=other",
                                         "--turn",
                                         "-1",
                                         "--main-frame",
                                         "7",
                                         "--event-mask=abc",
                                         "--main-frame-ptr",
                                         "  9",
                                         "--requests",
                                         "--strict",
                                         "--no-request-entry",
                                         "--table",
                                         "--json",
                                         "--auto-ok",
                                         "--send-unlisted"};
  ASSERT_TRUE(Parse(args, options, error)) << error;
  EXPECT_EQ(options.modulePaths, std::vector<std::string>{"m.so"});
  EXPECT_EQ(options.directory, "flags");
  EXPECT_EQ(options.objectsFile, "game.txt");
  EXPECT_EQ(options.gameName, "other");
  EXPECT_EQ(options.turn, "-1");  // a negative number is a value, not an option
  EXPECT_EQ(options.mainFrame, "7");
  // Values are kept as the text given: "abc" is not refused as a mask, and the two blanks before
  // the 9 below are not trimmed.
  EXPECT_EQ(options.eventMask, "abc");
  EXPECT_EQ(options.mainFramePtr, "  9");
  EXPECT_TRUE(options.showRequests);
  EXPECT_TRUE(options.strict);
  // The switch is worded negatively and the field positively, so giving --no-request-entry has to
  // end in false.
  EXPECT_FALSE(options.requestEntry);
  EXPECT_EQ(options.tables, hostTablesAlways);
  EXPECT_TRUE(options.json);
  EXPECT_TRUE(options.autoOk);
  EXPECT_TRUE(options.sendUnlisted);
  // An option that failed to take its next word would leave that word, such as "7", behind as a
  // command.
  EXPECT_TRUE(options.steps.empty());
}

TEST(HostOptions, QuietLeavesTheTablesOutAndCannotBeHadWithTable) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"Show", "--quiet"}, options, error)) << error;
  EXPECT_EQ(options.tables, hostTablesNever);

  // The second list turns the order round and puts a command between the two; the message names
  // --table first in both cases.
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"--quiet", "--table"}, {"--table", "Show", "--quiet"}}) {
    HostOptions both;
    EXPECT_FALSE(Parse(args, both, error));
    EXPECT_EQ(error, "--table and --quiet exclude each other");
  }
}

// --module takes one value each time, so the commands after it stay commands.
TEST(HostOptions, EachModuleGivenIsLoadedInTurn) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(Parse(
      {"--module", "a.so", "Show", "--dir", "one", "--module=b.so", "Hide", "--module", "a.so"},
      options, error))
      << error;
  // A path given twice is kept twice, in its place in the order, whereas a repeated --dir is a
  // usage error.
  EXPECT_EQ(options.modulePaths, (std::vector<std::string>{"a.so", "b.so", "a.so"}));
  EXPECT_EQ(options.directory, "one");
  EXPECT_EQ(Steps(options.steps), (std::vector<std::string>{"cmd:Show", "cmd:Hide"}));
}

TEST(HostOptions, CommandsRunInTheOrderGiven) {
  HostOptions options;
  std::string error;
  // Options may stand between commands, so "3" belongs to --turn and is no step. After "--"
  // nothing is read as an option any more, which makes "--requests" a command.
  ASSERT_TRUE(Parse({"Show", "--turn", "3", "about", "show", "cmd=about", "reload", "",
                     "cmd=", "Hide", "--", "--requests", "-"},
                    options, error))
      << error;
  EXPECT_EQ(options.turn, "3");
  EXPECT_FALSE(options.showRequests);
  // The bare word "about" is a step of its own kind, while "cmd=about" sends that text as a
  // command. The two bare "cmd:" entries come from the empty argument and from "cmd=" with nothing
  // after it.
  EXPECT_EQ(Steps(options.steps),
            (std::vector<std::string>{"cmd:Show", "about", "cmd:show", "cmd:about", "reload",
                                      "cmd:", "cmd:", "cmd:Hide", "cmd:--requests", "cmd:-"}));
}

TEST(HostOptions, UsageErrorsAreNamed) {
  // Each row is a whole command line and the one message expected for it. A next word such as
  // "--quiet" is not taken as the value of --game, though "-1" is accepted after --turn in the
  // test of every option.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--turn"}, "--turn needs a value"},
      {{"Show", "--module"}, "--module needs a value"},
      {{"--game", "--quiet", "Show"},
       "--game needs a value; to give \"--quiet\" as its value, write --game=--quiet"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--modules=x"}, "unknown option --modules=x"},
      {{"-x"}, "unknown option -x"},
      {{"-v"}, "unknown option -v"},
      {{"--json=0"}, "--json takes no value"},
      {{"--quiet=yes"}, "--quiet takes no value"},
      {{"--dir", "one", "--dir=two"}, "--dir may be given only once"},
      {{"--quiet", "Show", "--quiet"}, "--quiet may be given only once"},
      // A path or a name that is empty would mean something else: the current
      // folder, no game file, the host program itself, no game.
      {{"--dir", "", "Show"}, "--dir needs a DIR, not an empty text"},
      {{"--objects="}, "--objects needs a FILE, not an empty text"},
      {{"--module", "a.so", "--module", ""}, "--module needs a PATH, not an empty text"},
      {{"--game="}, "--game needs a NAME, not an empty text"},
  };
  for (const auto& c : cases) {
    HostOptions options;
    std::string error;
    // Parse also checks for exit status 2, so each row covers the status as well as the message.
    EXPECT_FALSE(Parse(c.args, options, error));
    EXPECT_EQ(error, c.error);
  }
}

// A value given with "=" is taken as it is, also one that starts with "-".
TEST(HostOptions, ValuesAfterEqualsAreTakenAsTheyAre) {
  HostOptions options;
  std::string error;
  // Only --quiet as a word of its own counts as the switch. Were the one inside --game=--quiet
  // counted too, this line would fail as giving --quiet twice.
  ASSERT_TRUE(Parse({"--game=--quiet", "--turn=", "--quiet", "Show"}, options, error)) << error;
  EXPECT_EQ(options.gameName, "--quiet");
  // An empty turn is accepted, unlike an empty --dir, --objects, --module or --game.
  EXPECT_EQ(options.turn, "");
  EXPECT_EQ(options.tables, hostTablesNever);
  EXPECT_EQ(Steps(options.steps), std::vector<std::string>{"cmd:Show"});
}

// The help and the version come from the tools' shared command line.
TEST(HostOptions, HelpAndVersionFinishTheRun) {
  for (const char* option : {"-h", "--help", "--version", "-V"}) {
    HostOptions options;
    std::ostringstream out, err;
    CToolCommandLine commandLine(HostToolDescription(), out, err);
    // The command stands before the option, to show that help and version end the run even when
    // there is something to send.
    const char* argv[] = {"brindlecast-host", "Show", option};
    int status = -1;
    EXPECT_FALSE(ParseHostOptions(commandLine, 3, argv, options, status)) << option;
    EXPECT_EQ(status, 0) << option;
    EXPECT_EQ(err.str(), "") << option;
    // "Show" was read before the option, yet no step may be left in the options.
    EXPECT_TRUE(options.steps.empty()) << option;
    if (std::string(option) == "--version" || std::string(option) == "-V") {
      // The version macro is joined to its neighbours by the compiler, so it has to be a string
      // literal.
      EXPECT_EQ(out.str(), "brindlecast-host " BRINDLECAST_VERSION_TEXT "\n");
      continue;
    }
    const std::string help = out.str();
    // 50 is the length of the expected opening, both line ends included; it has to change together
    // with that text.
    EXPECT_EQ(help.compare(0, 50, "Usage: brindlecast-host [OPTION]... [COMMAND]...\n\n"), 0)
        << help;
    for (const char* shown :
         {"      --module PATH", "      --json", "      --strict", "      --quiet", "      --table",
          "      --auto-ok", "      --send-unlisted", "      --main-frame-ptr TEXT",
          "  -V, --version", "  cmd=TEXT", "\nExit status:\n", "  3  with --strict", "\nFiles:\n",
          "\nExamples:\n  $ brindlecast-host "}) {
      EXPECT_NE(help.find(shown), std::string::npos) << shown << " not in:\n" << help;
    }
    // It fits a terminal of 80 columns.
    size_t start = 0;
    // Each pass takes the text up to the next line end and starts again just after it. Text after
    // the last line end would not be measured.
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
      // The width is counted in terminal columns, and the line end itself is not part of the piece
      // measured.
      EXPECT_LE(DisplayWidth(help.substr(start, end - start)), kHelpWidth)
          << help.substr(start, end - start);
    }
  }
}

}  // namespace
