// brindlecast-check's command line, exit statuses and --json output, run in
// the test's own process (here and under Wine), and the program itself on
// standard input.
#include <gtest/gtest.h>

#include <stdio.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BrindleCastVersion.h"
#include "CheckProgram.h"
#include "JsonTexts.h"
#include "ProgramRun.h"
#include "TerminalText.h"
#include "TestFiles.h"
#include "ToolCommandLine.h"

namespace {

// Checks the checker's command line: what it returns, what it writes to standard output and error,
// and how its JSON reads back. The fixture fills a scratch folder with four flag lists, and its
// Check method turns words into an argv, hands RunFlagListCheck an open file as standard input and
// streams for both outputs, and returns the outcome in this struct. Two table-driven suites derive
// from the fixture and reuse Check. A test that needs another file must write it before calling
// Check. The last test, left out on Windows, starts the program through a shell instead.
struct CheckRun {
  // Stays -1 when the checker was never run; the tests expect 0, 1 or 2, so a run that did not
  // happen cannot pass for one that did.
  int status = -1;
  std::string out;
  std::string err;
};

class CheckProgram : public ::testing::Test {
 protected:
  CheckProgram() {
    m_folder.Write("good.ini", "1) Alpha (101\\102\\103)\n");
    // The second line lists one key where three are needed, so the file is good but has a warning,
    // which counts under --strict.
    m_folder.Write("quirky.ini", "1) Alpha (101\\102\\103)\n2) Beta (201)\n");
    m_folder.Write("empty.ini", "");
    // The first line stores three keys before the second, which has no ")", rejects the file.
    m_folder.Write("rejected.ini", "1) Alpha (101\\102\\103)\n[Settings]\n");
  }

  // Runs the checker with `args`; a name that is not an option is a file in
  // the scratch folder. `input` is standard input.
  CheckRun Check(const std::vector<std::string>& args, const std::string& input = "",
                 std::ostream* output = nullptr) {
    // The program's own name comes first, as in any argv. With no other word the checker has to
    // say that no FILE was given.
    std::vector<std::string> words = {"brindlecast-check"};
    for (const std::string& arg : args) {
      // The test is for ".ini" anywhere in the word, so "-", "." and the empty name pass through
      // unchanged. A file named without ".ini" would be looked up in the working directory, not in
      // the scratch folder.
      const bool file = arg.find(".ini") != std::string::npos;
      words.push_back(file ? m_folder.File(arg) : arg);
    }
    std::vector<const char*> argv;
    // These pointers lead into the strings of `words`, so `words` must be complete by now and stay
    // unchanged until the checker returns. No null pointer ends the array; the count passed with
    // it gives its length.
    for (const std::string& word : words) argv.push_back(word.c_str());
    m_folder.Write("standard input", input);
    // Opened in binary, because text mode on Windows would turn CR LF into LF and end the input at
    // a Ctrl-Z, and the tests send both.
    FILE* in = fopen(m_folder.File("standard input").c_str(), "rb");
    EXPECT_NE(in, nullptr);
    CheckRun run;
    // An ASSERT cannot be used in a function that returns a value, so the failure is noted above
    // and the run is given up here, with status -1.
    if (in == nullptr) return run;
    std::ostringstream out;
    std::ostringstream err;
    // With `output` given, the checker writes there and the local stream stays empty, so the
    // caller finds nothing in the run's `out`.
    run.status = RunFlagListCheck(static_cast<int>(argv.size()), argv.data(), in,
                                  output != nullptr ? *output : out, err);
    fclose(in);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  CScratchFolder m_folder;
};

struct StatusCase {
  // Becomes part of the test's name, so it must be unique in the table and hold no blanks or
  // dashes.
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string err;  // a pattern for the whole of standard error
};

class ExitStatuses : public CheckProgram, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ExitStatuses, SayWhatTheWorstFileGave) {
  const StatusCase& c = GetParam();
  const CheckRun run = Check(c.args);
  EXPECT_EQ(run.status, c.status);
  // regex_match has to cover the whole text, so an empty pattern passes only if nothing was
  // written to standard error.
  EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << run.err;
}

// The ".*" takes whatever folder stands before the name. It does not match a line end, so the
// pattern allows exactly one line of error.
const char kMissing[] =
    "brindlecast-check: .*missing\\.ini: cannot be read: No such file or directory\n";

const StatusCase kStatusCases[] = {
    {"Good", {"good.ini"}, 0, ""},
    {"WarningsDoNotCount", {"quirky.ini", "empty.ini"}, 0, ""},
    {"StrictCountsWarnings", {"--strict", "good.ini", "quirky.ini"}, 1, ""},
    {"StrictCountsAnEmptyFile", {"empty.ini", "--strict"}, 1, ""},
    {"StrictWithoutWarnings", {"--strict", "good.ini"}, 0, ""},
    {"Rejected", {"good.ini", "rejected.ini"}, 1, ""},
    {"UnreadableOutweighsRejected", {"missing.ini", "rejected.ini"}, 2, kMissing},
    {"JsonKeepsTheStatus", {"--json", "--strict", "quirky.ini"}, 1, ""},
    {"JsonErrorsStillOnStandardError", {"--json", "missing.ini", "good.ini"}, 2, kMissing},
    {"NoFile", {}, 2, "brindlecast-check: no FILE given\nTry 'brindlecast-check --help'\\.\n"},
    {"UnknownOption",
     {"good.ini", "--bogus"},
     2,
     "brindlecast-check: unknown option --bogus\nTry 'brindlecast-check --help'\\.\n"},
    {"JsonWithAValue",
     {"--json=", "good.ini"},
     2,
     "brindlecast-check: --json takes no value\nTry 'brindlecast-check --help'\\.\n"},
    {"StrictTwice",
     {"--strict", "good.ini", "--strict"},
     2,
     "brindlecast-check: --strict may be given only once\nTry 'brindlecast-check --help'\\.\n"},
    {"FilesAfterDoubleDash", {"--", "good.ini", "quirky.ini"}, 0, ""},
    {"AFolder",
     {"good.ini", "."},
     2,
     "brindlecast-check: \\.: cannot be read: it is a folder, not a file\n"},
    {"AnEmptyFileName",
     {"good.ini", ""},
     2,
     "brindlecast-check: a FILE is empty: give a flag list's path, or - for standard input\n"
     "Try 'brindlecast-check --help'\\.\n"},
};

INSTANTIATE_TEST_SUITE_P(Runs, ExitStatuses, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckProgram, AUsageErrorChecksNoFile) {
  // The good file stands before the bad option: if files were checked as the words are met, its
  // verdict would already be in the output.
  const CheckRun run = Check({"good.ini", "--bogus"});
  EXPECT_EQ(run.out, "");
}

TEST_F(CheckProgram, HelpAndVersionGoToStandardOutput) {
  // The missing file would give status 2 if it were looked at, so status 0 shows that --help comes
  // before any file.
  CheckRun run = Check({"--help", "missing.ini"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Searching backwards from position 0 can match at the very start only, which makes this a test
  // for how the text begins.
  EXPECT_EQ(run.out.rfind("Usage: brindlecast-check [OPTION]... FILE...\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nExit status:\n  0  every file is good"), std::string::npos) << run.out;
  for (const char* option : {"--json", "--strict", "-V, --version", "-h, --help", "\nFiles:\n",
                             "\nExamples:\n  $ brindlecast-check "}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  // It fits a terminal of 80 columns.
  size_t start = 0;
  // Goes from line end to line end: for "ab\ncd\n" it measures 0 to 2, then 3 to 5, and stops when
  // no line end is left. Text after the last line end would not be measured.
  for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(DisplayWidth(run.out.substr(start, end - start)), kHelpWidth)
        << run.out.substr(start, end - start);
  }

  for (const char* version : {"--version", "-V"}) {
    run = Check({version});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("brindlecast-check ") + BRINDLECAST_VERSION_TEXT + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(CheckProgram, DashReadsStandardInput) {
  CheckRun run = Check({"-", "good.ini"}, "1) Alpha (101\\102\\103)\r\n2) Beta ( 201\\ 202)\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out.find("(standard input): good: 2 lines read, 0 skipped (empty), 5 keys stored\n"), 0u)
      << run.out;
  EXPECT_NE(run.out.find("  warning: line 2: the keys \" 201\" and \" 202)\" hold a blank or tab"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("good.ini: good: 1 line read"), std::string::npos) << run.out;

  // Standard input is read as the file is, up to a Ctrl-Z, and a rejected
  // line is named in the same way.
  run = Check({"-"}, "1) A (1\\2\\3)\x1A\n[Settings]\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("  warning: line 1: a Ctrl-Z (\\x1A) ends the text here"),
            std::string::npos)
      << run.out;
  run = Check({"-"}, "[Settings]\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("(standard input): rejected at line 1"), std::string::npos) << run.out;
}

TEST_F(CheckProgram, ALineWithSeveralWarningsIsShownOnce) {
  // Four keys in the file, but the third takes the fourth with it and becomes " c\d", so three are
  // stored and the line earns two warnings.
  m_folder.Write("blanks.ini", "1) Alpha ( a\\ b\\ c\\d)\n");
  const CheckRun run = Check({"blanks.ini"});
  // One search for the whole passage proves that both warnings come first and the line follows
  // them once. Backslashes from the file are shown doubled, while the "\" in the message's own
  // wording stays single.
  EXPECT_NE(
      run.out.find("good: 1 line read, 0 skipped (empty), 3 keys stored\n"
                   "  warning: line 1: the key \" c\\\\d\" holds a \"\\\": a key list has three "
                   "keys, and a fourth stays part of the third\n"
                   "  warning: line 1: the keys \" a\", \" b\" and \" c\\\\d\" hold a blank or "
                   "tab, which stays part of the key\n"
                   "    1 | 1) Alpha ( a\\\\ b\\\\ c\\\\d)\n"),
      std::string::npos)
      << run.out;
}

// Standard output on a full disk: every write fails.
class CFullDisk : public std::streambuf {
 protected:
  // No buffer is set, so a character written singly ends up here, and the end-of-file result puts
  // the stream in a failed state.
  int overflow(int) override { return traits_type::eof(); }
  // Taking none of the characters offered is also a failed write, so a string fails as a single
  // character does.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CheckProgram, AFailedWriteIsAnErrorWithStatusTwo) {
  // The first list names its type, and the lists after it take theirs from it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"good.ini"},
                                               {"--json", "good.ini", "quirky.ini"},
                                               {"--version"},
                                               {"--help"}}) {
    // The stream keeps a pointer to this buffer, so the buffer is declared first. Both are new for
    // each command line, since a failed stream stays failed.
    CFullDisk disk;
    std::ostream full(&disk);
    const CheckRun run = Check(args, "", &full);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.err, "brindlecast-check: cannot write standard output\n") << args[0];
  }
}

// The JSON document holds what the text shows, file by file.
TEST_F(CheckProgram, JsonHoldsWhatTheTextShows) {
  // Each of the 60 lines holds a single key with a tab in it and a ")" kept at its end, which
  // makes two warnings a line and 120 in all.
  std::string many;
  for (int i = 1; i <= 60; ++i)
    many += std::to_string(i) + ") \xC0\xEB\xFC\xF4\xE0 (k\t" + std::to_string(i) + ")\n";
  m_folder.Write("many.ini", many);
  const CheckRun run =
      Check({"--json", "good.ini", "rejected.ini", "missing.ini", "many.ini", "empty.ini"});
  EXPECT_EQ(run.status, 2);
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document.at("program"), "brindlecast-check");
  EXPECT_EQ(document.at("version"), BRINDLECAST_VERSION_TEXT);
  EXPECT_EQ(document.at("format_version"), 2);
  EXPECT_EQ(document.at("exit_status"), 2);
  const nlohmann::json& files = document.at("files");
  // Stops the test here if entries are missing, because reading a constant array past its end is
  // undefined. The entries follow the order of the arguments.
  ASSERT_EQ(files.size(), 5u);

  const nlohmann::json& good = files[0];
  EXPECT_EQ(good.at("status"), "good");
  EXPECT_EQ(good.at("lines_read"), 1);
  EXPECT_EQ(good.at("lines_skipped"), 0);
  EXPECT_EQ(good.at("keys_stored"), 3);
  EXPECT_EQ(good.at("warnings"), nlohmann::json::array());
  EXPECT_EQ(good.at("warning_count"), 0);
  // at() throws for a name that is absent, so the field must be there and be null, not left out.
  EXPECT_TRUE(good.at("rejected").is_null());
  EXPECT_TRUE(good.at("error").is_null());
  EXPECT_NE(good.at("file").get<std::string>().find("good.ini"), std::string::npos);

  const nlohmann::json& rejected = files[1];
  EXPECT_EQ(rejected.at("status"), "rejected");
  EXPECT_EQ(rejected.at("keys_stored"), 3);
  EXPECT_EQ(rejected.at("rejected"),
            (nlohmann::json{{"line", 2},
                            {"reason", "no \")\" within the first 256 characters"},
                            {"text", "[Settings]"},
                            {"length", 10}}));

  const nlohmann::json& missing = files[2];
  EXPECT_EQ(missing.at("status"), "unreadable");
  EXPECT_EQ(missing.at("error"), "No such file or directory");
  EXPECT_EQ(missing.at("warnings"), nlohmann::json::array());
  EXPECT_EQ(missing.at("lines_read"), 0);
  EXPECT_TRUE(missing.at("rejected").is_null());

  // Warnings with the file's texts themselves, Windows-1251 in UTF-8 and the
  // tab a tab; their messages as the text shows them; the first 50 and the
  // count of the rest.
  const nlohmann::json& quirky = files[3];
  // Of 120 warnings the first 50 are listed, so 120 - 50 = 70 are left for more_warnings.
  EXPECT_EQ(quirky.at("warnings").size(), 50u);
  EXPECT_EQ(quirky.at("warning_count"), 120);
  EXPECT_EQ(quirky.at("more_warnings"), 70);
  // The length counts bytes in the file: three for "1) ", five for the label, which takes ten in
  // UTF-8, and six for " (k", the tab, "1" and ")", so 14.
  EXPECT_EQ(
      quirky.at("warnings")[0],
      (nlohmann::json{
          {"kind", "key-kept-parenthesis"},
          {"message",
           "the key \"k\\t1)\" keeps a \")\": a key list needs three keys, as in (101\\102\\103)"},
          {"line", 1},
          {"text", "1) Альфа (k\t1)"},
          {"length", 14},
          {"label", "Альфа"},
          {"key", "k\t1)"},
          {"keys", nlohmann::json::array()}}));
  EXPECT_EQ(quirky.at("warnings")[1].at("kind"), "keys-with-blank");
  EXPECT_EQ(quirky.at("warnings")[1].at("keys"), nlohmann::json::array({"k\t1)"}));

  // This warning is about the file and not a line, so the fields of a line are null, and `keys` is
  // an empty array instead of null.
  EXPECT_EQ(files[4].at("warnings"),
            nlohmann::json::array({{{"kind", "empty-file"},
                                    {"message",
                                     "the file is empty: the plug-in loads it and "
                                     "stores nothing"},
                                    {"line", nullptr},
                                    {"text", nullptr},
                                    {"length", nullptr},
                                    {"label", nullptr},
                                    {"key", nullptr},
                                    {"keys", nlohmann::json::array()}}}));
}

// What the module reads of a line with a NUL byte or a CR without LF: the
// warning names the keys it stores, as text and in the JSON document.
TEST_F(CheckProgram, NulAndCrWarningsSayWhichKeysTheLineStores) {
  // The literal is split after \0 because "\01" would be read as one octal escape. On the second
  // line two backslashes follow 201, leaving no second key between them, so that line stores 201
  // alone.
  const char bytes[] =
      "1) Alpha (10\0"
      "1\\102\\103)\r\n2) Beta (201\\\\)\r3) Gamma (301\\\\)\r\n";
  // The length is passed because a string built from the pointer alone would end at the first NUL.
  // One is taken off for the literal's own terminator.
  m_folder.Write("cut.ini", std::string(bytes, sizeof bytes - 1));
  CheckRun run = Check({"cut.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  // A lone CR ends no line, so three records make two lines. The NUL is shown as \0 right before
  // the "1" that follows it.
  EXPECT_NE(run.out.find("good: 2 lines read, 0 skipped (empty), 2 keys stored\n"
                         "  warning: line 1: a NUL byte (\\0) ends the line's text for the "
                         "plug-in, which reads nothing after it: the line stores only the key "
                         "\"10\", with the label \"Alpha\"\n"
                         "    1 | 1) Alpha (10\\01\\\\102\\\\103)\n"
                         "  warning: line 2: a CR without an LF after it ends no line for the "
                         "plug-in, so the text after it stays on this line: the line stores only "
                         "the key \"201\", with the label \"Beta\"\n"
                         "    2 | 2) Beta (201\\\\\\\\)\\r3) Gamma (301\\\\\\\\)\n"),
            std::string::npos)
      << run.out;

  run = Check({"--json", "cut.ini"});
  const nlohmann::json warnings = nlohmann::json::parse(run.out).at("files")[0].at("warnings");
  ASSERT_EQ(warnings.size(), 2u) << run.out;
  EXPECT_EQ(warnings[0].at("kind"), "nul-ends-text");
  EXPECT_EQ(warnings[0].at("key"), "10");
  EXPECT_EQ(warnings[0].at("keys"), nlohmann::json::array({"10"}));
  EXPECT_EQ(warnings[1].at("kind"), "cr-without-lf");
  // For the NUL, `key` names the key that was cut short; the CR has no such key, and `keys` alone
  // tells what the line stores.
  EXPECT_TRUE(warnings[1].at("key").is_null());
  EXPECT_EQ(warnings[1].at("keys"), nlohmann::json::array({"201"}));
  EXPECT_EQ(warnings[1].at("text"), "2) Beta (201\\\\)\r3) Gamma (301\\\\)");
}

// Each kind of warning as the document names it, for scripts to tell them
// apart: one file of one line (or two) for each.
struct KindCase {
  const char* kind;
  std::string bytes;
};

// GoogleTest finds this function through the namespace of KindCase, so the two must stay together.
// It prints the kind in place of the raw bytes of the object.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.kind; }

class WarningKinds : public CheckProgram, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WarningKinds, AreNamedInTheJsonDocument) {
  const KindCase& c = GetParam();
  m_folder.Write("kind.ini", c.bytes);
  const CheckRun run = Check({"--json", "kind.ini"});
  const nlohmann::json warnings = nlohmann::json::parse(run.out).at("files")[0].at("warnings");
  // A sample must set off its own kind and no other, so a new one has to be free of blanks in
  // keys, short lists and the like.
  ASSERT_EQ(warnings.size(), 1u) << run.out;
  EXPECT_EQ(warnings[0].at("kind"), c.kind);
}

// In the NUL sample an octal escape takes three digits at most, so \0001 is a NUL and then "1".
// The length 24 counts that NUL and the line end and must change with the text. The runs of 300
// are there to pass the limit of 255 characters.
const KindCase kKindCases[] = {
    {"label-swallowed-parenthesis", "1) Alpha(101\\102\\103)\n"},
    {"no-key", "1) Alpha\n"},
    {"key-kept-parenthesis", "1) Alpha (101)\n"},
    {"key-cut", "1) Alpha (" + std::string(300, 'k') + "\\102\\103)\n"},
    {"label-cut", "1) " + std::string(300, 'L') + " (101\\102\\103)\n"},
    {"keys-with-blank", "1) Alpha ( 101\\102\\103)\n"},
    {"key-relabelled", "1) Alpha (101\\102\\103)\n2) Beta (101\\202\\203)\n"},
    {"more-than-three-keys", "1) Beta (201\\202\\203\\204)\n"},
    {"text-after-ctrl-z", "1) Alpha (101\\102\\103)\x1A[Settings]\n"},
    {"empty-file", ""},
    {"nul-ends-text", std::string("1) Alpha (10\0001\\102\\103)\n", 24)},
    {"cr-without-lf", "1) Alpha (101\\102\\103)\r2) Beta (201\\202\\203)\n"},
    {"label-in-utf-8", "1) Крепость (101\\102\\103)\n"},
    {"key-in-utf-8", "1) Alpha (дом\\102\\103)\n"},
    {"text-before-keys-too-long", "1) Alpha " + std::string(300, 'x') + " (101\\102\\103)\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, WarningKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) {
                           std::string name = info.param.kind;
                           // A test's name may not hold "-", so "key-cut" becomes "key_cut".
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// The document's texts, read back with a JSON parser, are the file's bytes:
// Windows-1251 converted, backslashes, tabs and CRs as they are, a byte that
// stands for no character carried beside its text.
TEST_F(CheckProgram, JsonTextsReadBackToTheFilesBytes) {
  const std::string lines[] = {
      "1) \xC0\xEB\xFC\xF4\xE0 ( a\\b\t\\c\x98)",  // Альфа, keys with blanks
      "2) L\x98 (c\x98\\x\\y)",                    // bytes without a character
      "3) Beta (p\\q\\r)\r4) Gamma",               // a CR without LF
  };
  // The second line ends in CR LF and the others in LF; the texts compared below must come back
  // without either.
  m_folder.Write("bytes.ini", lines[0] + "\n" + lines[1] + "\r\n" + lines[2] + "\n");
  const CheckRun run = Check({"--json", "bytes.ini"});
  const nlohmann::json file = nlohmann::json::parse(run.out).at("files")[0];
  EXPECT_EQ(file.at("status"), "good") << run.out;
  const nlohmann::json& warnings = file.at("warnings");
  ASSERT_EQ(warnings.size(), 3u) << run.out;
  // The line with keys with blanks, the relabelled key and the CR.
  EXPECT_EQ(warnings[0].at("kind"), "keys-with-blank");
  // Turns the JSON text back into Windows-1251, so that the comparison is byte for byte with what
  // was written.
  EXPECT_EQ(Cp1251Bytes(warnings[0].at("text")), lines[0]);
  EXPECT_EQ(Cp1251Bytes(warnings[0].at("label")), "\xC0\xEB\xFC\xF4\xE0");
  // The line stores three keys, but the third holds no blank and is not listed.
  ASSERT_EQ(warnings[0].at("keys").size(), 2u);
  EXPECT_EQ(Cp1251Bytes(warnings[0].at("keys")[0]), " a");
  EXPECT_EQ(Cp1251Bytes(warnings[0].at("keys")[1]), "b\t");
  EXPECT_EQ(warnings[1].at("kind"), "key-relabelled");
  EXPECT_EQ(Cp1251Bytes(warnings[1].at("text")), lines[1]);
  EXPECT_EQ(Cp1251Bytes(warnings[1].at("label")), "L\x98");
  // Windows-1251 has no character for 0x98, so this label is an object, not a plain string: its
  // text shows U+FFFD in that place, and the byte itself is still recovered above.
  EXPECT_EQ(warnings[1].at("label").at("text"), "L\xEF\xBF\xBD");
  EXPECT_EQ(Cp1251Bytes(warnings[1].at("key")), "c\x98");
  EXPECT_EQ(warnings[2].at("kind"), "cr-without-lf");
  EXPECT_EQ(Cp1251Bytes(warnings[2].at("text")), lines[2]);
  // The message is the sentence the text output shows, its texts escaped.
  EXPECT_EQ(
      warnings[1].at("message"),
      "the key \"c\\x98\" had the label \"\xD0\x90\xD0\xBB\xD1\x8C\xD1\x84\xD0\xB0\" on line 1; "
      "the later label \"L\\x98\" wins");
}

#if !defined(_WIN32)

TEST_F(CheckProgram, TheProgramReadsAPipeOnStandardInput) {
  const std::string program = ProgramCommand("brindlecast-check");
  const std::string errFile = m_folder.File("stderr.txt");
  // The escapes are undone twice: four backslashes here are two for the shell's printf, which
  // writes one. A pipeline's status is that of its last command, so it is the checker's.
  CProgramRun run = RunShellCommand(
      "printf '1) Alpha (101\\\\102\\\\103)\\r\\n' | " + program + " --strict -", errFile);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "(standard input): good: 1 line read, 0 skipped (empty), 3 keys stored\n");

  // Nothing at all on standard input is a good but empty file, and --strict turns its warning into
  // status 1.
  run = RunShellCommand(program + " --strict - < /dev/null", errFile);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "(standard input): good: 0 lines read, 0 skipped (empty), 0 keys stored\n"
            "  warning: the file is empty: the plug-in loads it and stores nothing\n");

  run = RunShellCommand(program + " --bogus", errFile);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "brindlecast-check: unknown option --bogus\nTry 'brindlecast-check --help'.\n");
}

#endif

}  // namespace
