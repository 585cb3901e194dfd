// The tools' shared command line: the help's layout, the version, and usage
// errors on standard error with exit status 2, the same in every tool.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BrindleCastVersion.h"
#include "ToolCommandLine.h"

namespace {

// A tool with the options tools have: a value, the two common flags, arguments.
class ToolCommandLine : public ::testing::Test {
 protected:
  // The option targets are bound here in the body, when m_dir, m_json, m_strict and m_files have
  // all been constructed. Parsing then writes into them, so a test reads its results straight from
  // the fixture.
  ToolCommandLine()
      : m_commandLine(ToolDescription{"tool", "[OPTION]... FILE...", "What the tool does.\n",
                                      "Exit status: 0 done.\n"},
                      m_out, m_err) {
    m_commandLine.App().add_option("--dir", m_dir, "the folder")->option_text("DIR");
    m_commandLine.AddJsonFlag(m_json, "write JSON");
    m_commandLine.AddStrictFlag(m_strict, "fail on warnings");
    m_commandLine.App().add_option("FILE", m_files, "the files");
  }

  // Puts the program name in front, as main() would get it, so `args` holds only what a user
  // types. The pointers in argv point into `args`, which must not change once they are taken.
  ToolParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tool");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return m_commandLine.Parse(static_cast<int>(argv.size()), argv.data());
  }

  // Both streams must stay declared above m_commandLine: members are constructed in declaration
  // order, and its constructor is given these two.
  std::ostringstream m_out;
  std::ostringstream m_err;
  CToolCommandLine m_commandLine;
  std::string m_dir;
  bool m_json = false;
  bool m_strict = false;
  std::vector<std::string> m_files;
};

TEST_F(ToolCommandLine, HelpShowsTheUsageTheToolsTextsAndTheOptions) {
  // Help wins over the options around it: --bogus would otherwise be a usage error with status 2,
  // and here nothing reaches m_err.
  ASSERT_EQ(Parse({"--strict", "--help", "--bogus"}), toolFinished);
  EXPECT_EQ(m_commandLine.ExitStatus(), 0);
  EXPECT_EQ(m_err.str(), "");
  // Descriptions start in column 24, counted from 0: "  -h, --help" takes 12 characters and is
  // padded with 12 more. An option without a short form is indented by 6, so that the long names
  // line up. FILE appears only in the usage line.
  EXPECT_EQ(m_out.str(),
            "Usage: tool [OPTION]... FILE...\n"
            "\n"
            "What the tool does.\n"
            "\n"
            "Options:\n"
            "  -h, --help            show this help and exit\n"
            "      --version         show the version and exit\n"
            "      --dir DIR         the folder\n"
            "      --json            write JSON\n"
            "      --strict          fail on warnings\n"
            "\n"
            "Exit status: 0 done.\n");
}

TEST_F(ToolCommandLine, VersionIsTheProjectsOne) {
  ASSERT_EQ(Parse({"--version"}), toolFinished);
  EXPECT_EQ(m_commandLine.ExitStatus(), 0);
  EXPECT_EQ(m_out.str(), std::string("tool ") + BRINDLECAST_VERSION_TEXT + "\n");
  EXPECT_EQ(m_err.str(), "");
}

TEST_F(ToolCommandLine, TakesOptionsAnywhereAndArgumentsAsGiven) {
  // A lone "-" and "/b" count as files, and the value of --dir keeps its blank. After "--" nothing
  // is an option any more, so "-h" asks for no help and m_strict stays false.
  ASSERT_EQ(Parse({"a", "--json", "-", "/b", "--dir=x y", "--", "--strict", "-h"}), toolParsed);
  EXPECT_EQ(m_files, (std::vector<std::string>{"a", "-", "/b", "--strict", "-h"}));
  EXPECT_TRUE(m_json);
  EXPECT_FALSE(m_strict);
  EXPECT_EQ(m_dir, "x y");
  EXPECT_EQ(m_out.str() + m_err.str(), "");
}

// `name` becomes the end of the test's name, so it must be unique and free of blanks; `reason` is
// the text expected after "tool: ".
struct UsageErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string reason;
};

class UsageErrors : public ToolCommandLine, public ::testing::WithParamInterface<UsageErrorCase> {};

TEST_P(UsageErrors, AreOneLineAndAHintOnStandardErrorWithStatusTwo) {
  const UsageErrorCase& c = GetParam();
  ASSERT_EQ(Parse(c.args), toolFinished);
  EXPECT_EQ(m_commandLine.ExitStatus(), kUsageErrorStatus);
  EXPECT_EQ(m_out.str(), "");
  EXPECT_EQ(m_err.str(), "tool: " + c.reason + "\nTry 'tool --help'.\n");
}

// "--versio" shows that a long name must be given in full, and "--bogus=1" that the option is
// quoted together with its value.
const UsageErrorCase kUsageErrorCases[] = {
    {"UnknownLongOption", {"a", "--bogus"}, "unknown option --bogus"},
    {"UnknownOptionWithValue", {"--bogus=1", "a"}, "unknown option --bogus=1"},
    {"UnknownShortOption", {"-x"}, "unknown option -x"},
    {"VersionTakenAsFileName", {"--versio"}, "unknown option --versio"},
    {"ValueMissing", {"a", "--dir"}, "--dir needs a value"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageErrors, ::testing::ValuesIn(kUsageErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No positional option is registered here, so "stray" has nowhere to go.
TEST(ToolCommandLineErrors, AnArgumentWhereTheToolTakesNoneIsUnexpected) {
  std::ostringstream out;
  std::ostringstream err;
  CToolCommandLine commandLine(ToolDescription{"tool", "[OPTION]...", "", ""}, out, err);
  const char* const argv[] = {"tool", "stray"};
  ASSERT_EQ(commandLine.Parse(2, argv), toolFinished);
  EXPECT_EQ(commandLine.ExitStatus(), kUsageErrorStatus);
  EXPECT_EQ(err.str(), "tool: unexpected argument stray\nTry 'tool --help'.\n");
}

TEST_F(ToolCommandLine, ErrorsTheToolFindsItselfFollowTheSameConventions) {
  // UsageError() returns the status for the tool to exit with and adds the hint; Error() writes
  // just its one line.
  EXPECT_EQ(m_commandLine.UsageError("no FILE given"), kUsageErrorStatus);
  m_commandLine.Error("a.ini: cannot be read: No such file or directory");
  EXPECT_EQ(m_err.str(),
            "tool: no FILE given\n"
            "Try 'tool --help'.\n"
            "tool: a.ini: cannot be read: No such file or directory\n");
  EXPECT_EQ(m_out.str(), "");
}

}  // namespace
