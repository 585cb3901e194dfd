// The tools' shared command line: the help's layout, the version, what each
// option receives, and usage errors on standard error with exit status 2, the
// same in every tool.
#include <gtest/gtest.h>

#include <errno.h>

#include <sstream>
#include <string>
#include <vector>

#include "BrindleCastVersion.h"
#include "ToolCommandLine.h"

namespace {

// A tool with the kinds of options tools have: a value, a value that may be
// given again, the two common flags, and arguments.
class ToolCommandLine : public ::testing::Test {
 protected:
  // The body runs after the members are constructed, so the variables declared below m_commandLine
  // can already be bound here. Each test gets a fresh fixture, so an option counted as given in
  // one test is not counted in the next.
  ToolCommandLine()
      : m_commandLine(ToolDescription{"tool", "[OPTION]... FILE...", "What the tool does.\n",
                                      "Exit status: 0 done.\n"},
                      m_out, m_err) {
    // The line break in the help text is kept: what follows it starts a new line at the help
    // column.
    m_commandLine.AddRepeatedValue("--module", "PATH", m_modules,
                                   "a module; give it again\nfor more", toolValueNotEmpty);
    m_commandLine.AddValue("--dir", "DIR", m_dir, "the folder", toolValueNotEmpty);
    m_commandLine.AddJsonFlag(m_json, "write JSON");
    m_commandLine.AddStrictFlag(m_strict, "fail on warnings");
    // "--a-long-option-name TEXT" takes 6 + 25 = 31 columns and would run past column 24, where
    // the help texts start, so its help goes on the next line. Without toolValueNotEmpty the
    // option accepts an empty value, which two cases of the table below rely on.
    m_commandLine.AddValue("--a-long-option-name", "TEXT", m_text, "its help on the next line");
    // Both layout limits are met exactly. "--long-help TEXT" ends at column 22, which leaves just
    // the two blanks before the help at column 24. The first help line up to "which is" has 55
    // characters, and 24 + 55 = 79, so "wrapped" moves to the next line.
    m_commandLine.AddValue("--long-help", "TEXT", m_text,
                           "a help text too long for one line of the help, which is wrapped "
                           "at the last word that fits in 79 columns");
    m_commandLine.SetArguments(m_files);
  }

  // Takes the words without the program's name, which goes in front as argv[0]. That is inserted
  // before the pointers are taken, because the insertion may move the strings and leave earlier
  // pointers dangling.
  ToolParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tool");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // Unlike main's argv, this one has no null pointer after its last word, so the count alone
    // bounds it. The words live only until this function returns; what the tests read afterwards
    // are the fixture's own strings.
    return m_commandLine.Parse(static_cast<int>(argv.size()), argv.data());
  }

  // What the options and arguments received, in one line.
  std::string Received() const {
    // The order here is fixed, whatever the order on the command line: only the modules among
    // themselves and the files among themselves keep theirs. m_text is left out, so a case that
    // sets it still shows just the other values. The brackets make an empty argument visible.
    std::string shown = "dir=" + m_dir;
    for (const std::string& module : m_modules) shown += " module=" + module;
    if (m_json) shown += " json";
    if (m_strict) shown += " strict";
    for (const std::string& file : m_files) shown += " [" + file + "]";
    return shown;
  }

  // Both streams are declared before m_commandLine, since members are constructed in the order of
  // their declaration and its constructor is given them.
  std::ostringstream m_out;
  std::ostringstream m_err;
  CToolCommandLine m_commandLine;
  std::vector<std::string> m_modules;
  // A value no option can leave by accident: seeing it in Received() proves that --dir was not
  // given and its variable not touched.
  std::string m_dir = "(default)";
  std::string m_text;
  bool m_json = false;
  bool m_strict = false;
  std::vector<std::string> m_files;
};

TEST_F(ToolCommandLine, HelpShowsTheUsageTheToolsTextsAndTheOptions) {
  // The unknown --bogus would be a usage error if it were reached. Status 0 and an empty m_err
  // show that parsing ends at --help, while the valid --strict before it does no harm.
  ASSERT_EQ(Parse({"--strict", "--help", "--bogus"}), toolFinished);
  EXPECT_EQ(m_commandLine.ExitStatus(), 0);
  EXPECT_EQ(m_err.str(), "");
  EXPECT_EQ(m_out.str(),
            "Usage: tool [OPTION]... FILE...\n"
            "\n"
            "What the tool does.\n"
            "\n"
            "Options:\n"
            "  -h, --help            show this help and exit\n"
            "  -V, --version         show the version and exit\n"
            "      --module PATH     a module; give it again\n"
            "                        for more\n"
            "      --dir DIR         the folder\n"
            "      --json            write JSON\n"
            "      --strict          fail on warnings\n"
            "      --a-long-option-name TEXT\n"
            "                        its help on the next line\n"
            "      --long-help TEXT  a help text too long for one line of the help, which is\n"
            "                        wrapped at the last word that fits in 79 columns\n"
            "\n"
            "Each option is given at most once, unless its help says otherwise, and is\n"
            "written in full. A value is the word after its option or follows \"=\", as in\n"
            "--module=PATH; a value that starts with \"-\" (other than a number such as -1)\n"
            "must follow \"=\". A flag takes no value, not even after \"=\".\n"
            "\n"
            "Exit status: 0 done.\n");
}

// A command line and what it gives: what the options and arguments received,
// or the reason of a usage error.
struct CommandLineCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<std::string> args;
  std::string received;  // as Received() shows it; empty for a usage error
  std::string reason;    // of the usage error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandLineCase. Without it a failure would print the bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLines : public ToolCommandLine,
                     public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLines, GiveEachOptionExactlyItsValue) {
  const CommandLineCase& c = GetParam();
  const ToolParseResult result = Parse(c.args);
  // Holds for both outcomes: neither a good command line nor a usage error writes to standard
  // output.
  EXPECT_EQ(m_out.str(), "");
  // The empty reason alone selects the outcome, so a new error case must have one, or it is
  // checked as a success.
  if (c.reason.empty()) {
    ASSERT_EQ(result, toolParsed) << m_err.str();
    EXPECT_EQ(Received(), c.received);
    EXPECT_EQ(m_err.str(), "");
    return;
  }
  // Help, version and usage errors all give toolFinished; only the exit status tells them apart, 0
  // for the first two. The comparison of the whole m_err below also shows that just one error is
  // reported.
  ASSERT_EQ(result, toolFinished) << Received();
  EXPECT_EQ(m_commandLine.ExitStatus(), kUsageErrorStatus);
  EXPECT_EQ(m_err.str(), "tool: " + c.reason + "\nTry 'tool --help'.\n");
}

// In the second case the first "--" ends the options and is dropped, so "--strict", "-h" and even
// the second "--" arrive as arguments, and m_strict stays false. A lone "-" is an argument or a
// value, never an option. A word of "-" and a digit is too, which is why "--dir -1" works while
// "--dir --json" lacks its value.
const CommandLineCase kCommandLineCases[] = {
    {"Nothing", {}, "dir=(default)", ""},
    {"OptionsAndArgumentsInAnyOrder",
     {"a", "--json", "-", "/b", "--dir=x y", "--", "--strict", "-h", "--"},
     "dir=x y json [a] [-] [/b] [--strict] [-h] [--]",
     ""},
    {"ValueAsTheNextWord", {"--dir", "d", "f"}, "dir=d [f]", ""},
    {"ValueAfterEquals", {"--dir=d", "f"}, "dir=d [f]", ""},
    {"EmptyValueAfterEquals", {"--a-long-option-name=", "--json"}, "dir=(default) json", ""},
    {"EmptyValueAsTheNextWord", {"--a-long-option-name", "", "f"}, "dir=(default) [f]", ""},
    {"EmptyPathAfterEquals", {"--dir=", "--json"}, "", "--dir needs a DIR, not an empty text"},
    {"EmptyPathAsTheNextWord", {"--dir", "", "f"}, "", "--dir needs a DIR, not an empty text"},
    {"EmptyRepeatedPath",
     {"--module", "a", "--module="},
     "",
     "--module needs a PATH, not an empty text"},
    {"OptionLikeValueAfterEquals", {"--dir=--json", "--module=-x"}, "dir=--json module=-x", ""},
    {"EqualsInTheValue", {"--dir=a=b", "--module", "c=d"}, "dir=a=b module=c=d", ""},
    {"NegativeNumberAsValue", {"--dir", "-1", "--module", "-2.5"}, "dir=-1 module=-2.5", ""},
    {"EveryFirstDigitAsValueAndArgument",
     {"--dir", "-0", "--module", "-9", "-0", "-9"},
     "dir=-0 module=-9 [-0] [-9]",
     ""},
    {"DashAsValue", {"--dir", "-"}, "dir=-", ""},
    {"NegativeNumberAsArgument", {"-1", "--", "-x"}, "dir=(default) [-1] [-x]", ""},
    {"RepeatedOptionTakesOneValueEachTime",
     {"--module", "a", "Show", "--module=b", "Hide", "--module", "a"},
     "dir=(default) module=a module=b module=a [Show] [Hide]",
     ""},
    {"UnknownLongOption", {"a", "--bogus"}, "", "unknown option --bogus"},
    {"UnknownOptionWithValue", {"--bogus=1", "a"}, "", "unknown option --bogus=1"},
    {"UnknownShortOption", {"-x"}, "", "unknown option -x"},
    // The characters next to the digits start options.
    {"DashAndTheCharacterBeforeTheDigits", {"-/"}, "", "unknown option -/"},
    {"DashAndTheCharacterAfterTheDigits", {"-:"}, "", "unknown option -:"},
    {"ShortOptionsDoNotCombine", {"-hx"}, "", "unknown option -hx"},
    {"NoAbbreviations", {"--versio"}, "", "unknown option --versio"},
    {"OptionWithControlCharacters", {"--a\x1B[2J\\"}, "", "unknown option --a\\x1B[2J\\"},
    {"ValueMissing", {"a", "--dir"}, "", "--dir needs a value"},
    {"RepeatedValueMissing", {"--module"}, "", "--module needs a value"},
    {"OptionWhereTheValueShouldBe",
     {"--dir", "--json", "f"},
     "",
     "--dir needs a value; to give \"--json\" as its value, write --dir=--json"},
    {"EndOfOptionsWhereTheValueShouldBe",
     {"--module", "--", "f"},
     "",
     "--module needs a value; to give \"--\" as its value, write --module=--"},
    {"FlagWithAValue", {"--json=0"}, "", "--json takes no value"},
    {"FlagWithAnEmptyValue", {"--strict="}, "", "--strict takes no value"},
    {"HelpWithAValue", {"--help=yes"}, "", "--help takes no value"},
    {"ShortVersionDoesNotCombine", {"-Vh"}, "", "unknown option -Vh"},
    {"VersionWithAValue", {"--version="}, "", "--version takes no value"},
    {"ValueOptionTwice", {"--dir", "a", "--dir=a"}, "", "--dir may be given only once"},
    {"FlagTwice", {"--json", "f", "--json"}, "", "--json may be given only once"},
    {"FirstErrorCounts", {"--json=1", "--bogus"}, "", "--json takes no value"},
    {"ErrorBeforeTheHelpCounts", {"--bogus", "--help"}, "", "unknown option --bogus"},
};

// Names the tests after their cases instead of their indexes, so that one can be picked with a
// filter and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Table, CommandLines, ::testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolCommandLineVersion, EndsTheCommandLineWhereItStandsInEitherForm) {
  for (const char* version : {"--version", "-V"}) {
    std::ostringstream out;
    std::ostringstream err;
    CToolCommandLine commandLine(ToolDescription{"tool", "[OPTION]...", "", ""}, out, err);
    std::string dir;
    commandLine.AddValue("--dir", "DIR", dir, "the folder");
    // The valid "--dir a" comes before the version and the unknown --bogus after it: the words
    // before are parsed, those after are not looked at.
    const char* const argv[] = {"tool", "--dir", "a", version, "--bogus"};
    ASSERT_EQ(commandLine.Parse(5, argv), toolFinished) << version;
    EXPECT_EQ(commandLine.ExitStatus(), 0);
    EXPECT_EQ(out.str(), std::string("tool ") + BRINDLECAST_VERSION_TEXT + "\n");
    EXPECT_EQ(err.str(), "");
  }
}

// SetArguments is not called here, and that is what makes "stray" an error; the fixture above
// calls it and accepts such words.
TEST(ToolCommandLineErrors, AnArgumentWhereTheToolTakesNoneIsUnexpected) {
  std::ostringstream out;
  std::ostringstream err;
  CToolCommandLine commandLine(ToolDescription{"tool", "[OPTION]...", "", ""}, out, err);
  const char* const argv[] = {"tool", "stray"};
  ASSERT_EQ(commandLine.Parse(2, argv), toolFinished);
  EXPECT_EQ(commandLine.ExitStatus(), kUsageErrorStatus);
  EXPECT_EQ(err.str(), "tool: unexpected argument stray\nTry 'tool --help'.\n");
}

// UsageError adds the hint about --help and returns the status for the tool to exit with; Error
// writes only its one line, as the command line itself was fine.
TEST_F(ToolCommandLine, ErrorsTheToolFindsItselfFollowTheSameConventions) {
  EXPECT_EQ(m_commandLine.UsageError("no FILE given"), kUsageErrorStatus);
  m_commandLine.Error("a.ini: cannot be read: No such file or directory");
  EXPECT_EQ(m_err.str(),
            "tool: no FILE given\n"
            "Try 'tool --help'.\n"
            "tool: a.ini: cannot be read: No such file or directory\n");
  EXPECT_EQ(m_out.str(), "");
}

// Standard output and standard error in one file, as in `tool >log 2>&1`:
// output is held until it is flushed, errors are written at once.
class CSharedFile {
 public:
  std::ostream& Out() { return m_out; }
  std::ostream& Err() { return m_err; }
  const std::string& Text() const { return m_text; }

 private:
  // Stands for a buffered standard output: the text stays in the string buffer, and m_file gets it
  // only through sync(), which a flush of the stream calls.
  class CHeld : public std::stringbuf {
   public:
    explicit CHeld(std::string& file) : m_file(file) {}

   protected:
    int sync() override {
      // Append, then empty the buffer: otherwise the next flush would write the earlier text a
      // second time.
      m_file += str();
      str("");
      return 0;
    }

   private:
    std::string& m_file;
  };
  // Has no buffer of its own, so a single character goes straight to overflow() and a run of them
  // to xsputn(), and both append to the file at once.
  class CAtOnce : public std::streambuf {
   public:
    explicit CAtOnce(std::string& file) : m_file(file) {}

   protected:
    int overflow(int c) override {
      if (c != traits_type::eof()) m_file += static_cast<char>(c);
      return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
      m_file.append(text, static_cast<size_t>(count));
      return count;
    }

   private:
    std::string& m_file;
  };

  // The order matters: the buffers refer to m_text and the streams point to the buffers, so each
  // is declared after what it uses and destroyed before it.
  std::string m_text;
  CHeld m_held{m_text};
  CAtOnce m_atOnce{m_text};
  std::ostream m_out{&m_held};
  std::ostream m_err{&m_atOnce};
};

// An error follows what the tool wrote before it, where both streams share a file.
TEST(ToolCommandLineErrors, FollowTheOutputWrittenBeforeThem) {
  CSharedFile file;
  CToolCommandLine commandLine(ToolDescription{"tool", "[OPTION]...", "", ""}, file.Out(),
                               file.Err());
  // After this line Text() is still empty, the output being held. Error() has to flush it before
  // writing its own line, and UsageError() does the same for "c.ini: good". Without those flushes
  // both "good" lines would be missing below, as the test itself never flushes.
  file.Out() << "a.ini: good\n";
  commandLine.Error("b.ini: cannot be read");
  file.Out() << "c.ini: good\n";
  commandLine.UsageError("no FILE given");
  EXPECT_EQ(file.Text(),
            "a.ini: good\n"
            "tool: b.ini: cannot be read\n"
            "c.ini: good\n"
            "tool: no FILE given\n"
            "Try 'tool --help'.\n");
}

// At the end a tool's output is flushed: a write that failed, then or
// earlier, gives status 2 and says so, with no reason left over from another call.
TEST_F(ToolCommandLine, FinishReportsAFailedWriteWithItsOwnReasonOnly) {
  // While the stream is good, the tool's own status passes through unchanged; 3 is neither 0 nor
  // the status of a failed write, so it cannot be mistaken for either.
  EXPECT_EQ(m_commandLine.Finish(3), 3);
  EXPECT_EQ(m_err.str(), "");
  // A string stream does not fail by itself here, so the failure is set by hand.
  m_out.setstate(std::ios::badbit);  // an earlier write failed
  // If Finish took errno as it finds it, the message would end with the text for ENOENT, which has
  // nothing to do with the write.
  errno = ENOENT;                    // as a call before may leave it
  EXPECT_EQ(m_commandLine.Finish(0), kWriteErrorStatus);
  EXPECT_EQ(m_err.str(), "tool: cannot write standard output\n");
}

}  // namespace
