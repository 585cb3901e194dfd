// The flag-list checker's verdicts and warnings on small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <stdio.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "Bytes.h"
#include "Cp1251.h"
#include "FlagListCheck.h"
#include "FlagListReader.h"
#include "StdHashKeys.h"
#include "TerminalText.h"
#include "TestFiles.h"

namespace {

class FlagListCheck : public ::testing::Test {
 protected:
  FlagListReport Check(const std::string& bytes) {
    m_folder.Write("BrindleCast.ini", bytes);
    return CheckFlagList(m_folder.File("BrindleCast.ini"));
  }

  CScratchFolder m_folder;
};

std::vector<FlagListWarningKind> Kinds(const FlagListReport& report) {
  std::vector<FlagListWarningKind> kinds;
  for (const FlagListWarning& warning : report.warnings) kinds.push_back(warning.kind);
  return kinds;
}

TEST_F(FlagListCheck, AGoodFileIsCountedAsTheLoaderReadsIt) {
  // CR LF and LF line ends, an empty line, a key stored twice with the same
  // label, and a Ctrl-Z that ends the text before a line that would be rejected.
  const FlagListReport report = Check(
      "1) Alpha landing zone (101\\102\\103)\r\n"
      "\n"
      "2) Beta (201\\202\\101)\n"
      "3) Alpha again (101\\301\\302)\n"
      "\x1A[Settings]\n");
  EXPECT_EQ(report.status, flagListGood);
  EXPECT_EQ(report.linesRead, 4u);
  EXPECT_EQ(report.linesSkipped, 1u);
  EXPECT_EQ(report.keysStored, 7u);
  // 101 went Alpha -> Beta -> Alpha: two relabellings; and the text after the
  // Ctrl-Z is not read.
  ASSERT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningKeyRelabelled, flagWarningKeyRelabelled,
                                              flagWarningTextAfterCtrlZ}));
  const FlagListWarning& first = report.warnings[0];
  EXPECT_EQ(first.line, 3u);
  EXPECT_EQ(first.key, "101");
  EXPECT_EQ(first.label, "Beta");
  EXPECT_EQ(first.earlierLabel, "Alpha");
  EXPECT_EQ(first.earlierLine, 1u);
  EXPECT_EQ(report.warnings[1].earlierLine, 3u);
  EXPECT_EQ(FlagListWarningText(first),
            "the key \"101\" had the label \"Alpha\" on line 1; the later label \"Beta\" wins");
}

TEST_F(FlagListCheck, AnEmptyFileIsGoodAndStoresNothing) {
  const FlagListReport report = Check("");
  EXPECT_EQ(report.status, flagListGood);
  EXPECT_EQ(report.linesRead, 0u);
  EXPECT_EQ(report.keysStored, 0u);
  // Good, but most likely not what its author meant: a warning says so.
  ASSERT_EQ(Kinds(report), std::vector<FlagListWarningKind>{flagWarningEmptyFile});
  EXPECT_EQ(report.warnings[0].line, 0u);
  EXPECT_EQ(FlagListWarningText(report.warnings[0]),
            "the file is empty: the plug-in loads it and stores nothing");
}

struct RejectedCase {
  const char* name;
  std::string bytes;
  size_t line;
  std::string text;
  FlagLineVerdict verdict;
  size_t keysBefore;
};

class RejectedFiles : public FlagListCheck, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedFiles, NameTheLineAndWhy) {
  const RejectedCase& c = GetParam();
  const FlagListReport report = Check(c.bytes);
  EXPECT_EQ(report.status, flagListRejected);
  EXPECT_EQ(report.rejectedLine, c.line);
  // A long line is kept only in part, with its length.
  EXPECT_EQ(report.rejectedText, c.text.substr(0, kKeptLineLength));
  EXPECT_EQ(report.rejectedLength, c.text.size());
  EXPECT_EQ(report.verdict, c.verdict);
  EXPECT_EQ(report.linesRead, c.line);  // nothing after the rejected line is read
  EXPECT_EQ(report.keysStored, c.keysBefore);
}

const RejectedCase kRejectedCases[] = {
    {"SectionHeader", "1) Alpha (101\\102\\103)\n[Settings]\n2) Beta (201\\202\\203)\n", 2,
     "[Settings]", flagLineNoClosingParenthesis, 3},
    {"ParenthesisFirst", "\n) Alpha (101\\102\\103)\n", 2, ") Alpha (101\\102\\103)",
     flagLineParenthesisFirst, 0},
    {"NothingAfterParenthesis", "1) Alpha (101\\102\\103)\r\n2)   \r\n", 2, "2)   ",
     flagLineNothingAfterParenthesis, 3},
    {"TooLongBeforeParenthesis", std::string(256, 'x') + ") Alpha (101\\102\\103)", 1,
     std::string(256, 'x') + ") Alpha (101\\102\\103)", flagLineNoClosingParenthesis, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, RejectedFiles, ::testing::ValuesIn(kRejectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagListCheck, ABlankLineIsRejectedWhereAnEmptyOneIsSkipped) {
  const FlagListReport report = Check("1) Alpha (101\\102\\103)\n\n \n");
  EXPECT_EQ(report.status, flagListRejected);
  EXPECT_EQ(report.rejectedLine, 3u);
  EXPECT_EQ(report.linesSkipped, 1u);
}

struct QuirkCase {
  const char* name;
  std::string line;
  std::vector<FlagListWarningKind> kinds;
  std::string key;  // of the first warning
  size_t keysStored;
  std::string message;  // of the first warning
};

class Quirks : public FlagListCheck, public ::testing::WithParamInterface<QuirkCase> {};

TEST_P(Quirks, AreWarnedAboutButDoNotFailTheFile) {
  const QuirkCase& c = GetParam();
  const FlagListReport report = Check(c.line + "\n");
  EXPECT_EQ(report.status, flagListGood);
  EXPECT_EQ(report.keysStored, c.keysStored);
  ASSERT_EQ(Kinds(report), c.kinds);
  EXPECT_EQ(report.warnings[0].line, 1u);
  EXPECT_EQ(report.warnings[0].lineText, c.line.substr(0, kKeptLineLength));
  EXPECT_EQ(report.warnings[0].lineLength, c.line.size());
  EXPECT_EQ(report.warnings[0].key, c.key);
  EXPECT_EQ(FlagListWarningText(report.warnings[0]), c.message);
}

const std::string kKeyListNeedsThree =
    "\" keeps a \")\": a key list needs three keys, as in (101\\102\\103)";
const std::string kNulEndsText =
    "a NUL byte (\\0) ends the line's text for the plug-in, which reads nothing after it: ";

const QuirkCase kQuirkCases[] = {
    {"LabelSwallowedParenthesis",
     "1) Alpha(101\\102\\103)",
     {flagWarningLabelSwallowedParenthesis},
     "",
     0,
     "the label \"Alpha(101\\102\\103)\" runs into its \"(\", so the line stores no key: put a "
     "blank before \"(\""},
    {"NoKey",
     "1) Alpha",
     {flagWarningNoKey},
     "",
     0,
     "the line gives the label \"Alpha\" but stores no key"},
    {"OneKeyKeepsTheParenthesis",
     "1) Alpha (101)",
     {flagWarningKeyKeptParenthesis},
     "101)",
     1,
     "the key \"101)" + kKeyListNeedsThree},
    {"SecondKeyKeepsTheParenthesis",
     "1) Alpha (101\\102)",
     {flagWarningKeyKeptParenthesis},
     "102)",
     2,
     "the key \"102)" + kKeyListNeedsThree},
    {"EmptyKeyList",
     "1) Alpha ()",
     {flagWarningKeyKeptParenthesis},
     ")",
     1,
     "the key \")" + kKeyListNeedsThree},
    {"KeyCut",
     "1) Alpha (" + std::string(300, 'k') + "\\102\\103)",
     {flagWarningKeyCut},
     std::string(255, 'k'),
     1,
     "a key longer than 255 characters is cut to \"" + std::string(255, 'k') +
         "\"; the keys after it are not read"},
    {"LabelCut",
     "1) " + std::string(300, 'L') + " (101\\102\\103)",
     {flagWarningLabelCut},
     "",
     3,
     "the label is longer than 255 characters and is cut to \"" + std::string(255, 'L') + "\""},
    {"KeyWithBlank",
     "1) Alpha ( 101\\102\\103)",
     {flagWarningKeysWithBlank},
     "",
     3,
     "the key \" 101\" holds a blank or tab, which stays part of the key"},
    {"FourKeys",
     "2) Beta zone (201\\202\\203\\204)",
     {flagWarningMoreThanThreeKeys},
     "203\\204",
     3,
     "the key \"203\\204\" holds a \"\\\": a key list has three keys, and a fourth stays part of "
     "the third"},
    // The module's text ends at a NUL: of (101\102\103) with a NUL after "10"
    // it stores the one key "10".
    {"NulInsideAKey",
     Bytes("1) Alpha (10\0001\\102\\103)"),
     {flagWarningNulEndsText},
     "10",
     1,
     kNulEndsText + "the line stores only the key \"10\", with the label \"Alpha\""},
    {"NulInsideKeyThree",
     Bytes("1) Alpha (101\\102\\10\0003)"),
     {flagWarningNulEndsText},
     "10",
     3,
     kNulEndsText + "the line stores only the keys \"101\", \"102\" and \"10\", with the label "
                    "\"Alpha\""},
    {"NulBeforeTheKeys",
     Bytes("1) Alpha \0(101\\102\\103)"),
     {flagWarningNulEndsText},
     "",
     0,
     kNulEndsText + "the line stores no key"},
    {"NulAfterASwallowedParenthesis",
     Bytes("1) Alpha(101\0\\102\\103)"),
     {flagWarningNulEndsText, flagWarningLabelSwallowedParenthesis},
     "",
     0,
     kNulEndsText + "the line stores no key"},
    {"NulInsideTheLabel",
     Bytes("1) Al\0pha (101\\102\\103)"),
     {flagWarningNulEndsText},
     "",
     0,
     kNulEndsText + "the line stores no key"},
    // A flag list saved by an editor that writes UTF-8: the host reads its
    // bytes as Windows-1251.
    {"LabelInUtf8",
     "1) Крепость (101\\102\\103)",
     {flagWarningLabelInUtf8},
     "",
     3,
     "the label \"Крепость\" is saved in UTF-8, so the host shows it as "
     "\"РљСЂРµРїРѕСЃС‚СЊ\": "
     "save the flag list in Windows-1251"},
    {"KeyInUtf8",
     "1) Alpha (дом\\102\\103)",
     {flagWarningKeyInUtf8},
     "дом",
     3,
     "the key \"дом\" is saved in UTF-8, so it names the object "
     "\"РґРѕРј\": save the flag list in Windows-1251"},
    {"TextBeforeKeysTooLong",
     "1) Alpha " + std::string(300, 'x') + " (101\\102\\103)",
     {flagWarningTextBeforeKeysTooLong},
     "",
     0,
     "the text between the label \"Alpha\" and \"(\" is longer than 255 characters, so the "
     "plug-in reads no key: shorten it"},
    {"LongTextAndNoParenthesis",
     "1) Alpha " + std::string(300, 'x'),
     {flagWarningNoKey},
     "",
     0,
     "the line gives the label \"Alpha\" but stores no key"},
    // Records ended by CR alone are one line: only the first record loads.
    {"LoneCrLineEnds",
     "1) Alpha (101\\102\\103)\r2) Beta (201\\202\\203)\r3) Gamma (301\\302\\303)",
     {flagWarningCrWithoutLf},
     "",
     3,
     "a CR without an LF after it ends no line for the plug-in, so the text after it stays on "
     "this line: the line stores only the keys \"101\", \"102\" and \"103\", with the label "
     "\"Alpha\""},
    {"LoneCrInsideAKey",
     "1) Alpha (101\\102\\10\r3)",
     {flagWarningCrWithoutLf},
     "",
     3,
     "a CR without an LF after it ends no line for the plug-in, so the text after it stays on "
     "this line: the line stores only the keys \"101\", \"102\" and \"10\r3\", with the label "
     "\"Alpha\""},
};

INSTANTIATE_TEST_SUITE_P(Lines, Quirks, ::testing::ValuesIn(kQuirkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A NUL or a CR where the module reads the line as its author meant it.
TEST_F(FlagListCheck, NulAndCrWhereTheyChangeNothingAreNotWarnedAbout) {
  const std::string lines[] = {
      Bytes("1) Alpha (101\\102\\103)\0(x\\y\\z)"),                      // after the keys
      "1) Alpha (101\\102\\" + std::string(255, 'k') + Bytes("\0more"),  // after key 3's limit
      "1) Alpha (101\\102\\103)\r",                                      // at the line's end
      "1) Alpha (101\\102\\103)\r\r",
  };
  for (const std::string& line : lines) {
    const FlagListReport report = Check(line + "\r\n");
    EXPECT_EQ(report.status, flagListGood);
    EXPECT_EQ(report.keysStored, 3u);
    EXPECT_EQ(Kinds(report), std::vector<FlagListWarningKind>{}) << testing::PrintToString(line);
  }
}

// The NUL and CR warnings come first on their line and name the line's keys;
// the line's other warnings follow.
TEST_F(FlagListCheck, NulAndCrWarningsNameTheKeysTheLineStores) {
  const FlagListReport report =
      Check(Bytes("1) Alpha ( 101\\102\\10\0003)\n2) Beta (201)\r3) Gamma (301\\302\\303)\n"));
  ASSERT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningNulEndsText, flagWarningKeysWithBlank,
                                              flagWarningCrWithoutLf, flagWarningKeyKeptParenthesis,
                                              flagWarningKeysWithBlank}));
  EXPECT_EQ(report.warnings[0].keys, (std::vector<std::string>{" 101", "102", "10"}));
  EXPECT_EQ(report.warnings[0].key, "10");
  EXPECT_EQ(report.warnings[2].line, 2u);
  EXPECT_EQ(report.warnings[2].keys,
            (std::vector<std::string>{"201)\r3) Gamma (301", "302", "303"}));
  EXPECT_EQ(report.warnings[2].key, "");
  EXPECT_EQ(report.keysStored, 6u);
}

TEST_F(FlagListCheck, KeysWithBlanksGiveOneWarningForTheLine) {
  const FlagListReport report = Check("1) Alpha ( a\\b \\c\td)\n2) Beta ( e\\f\\g)\n");
  ASSERT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningKeysWithBlank, flagWarningKeysWithBlank}));
  EXPECT_EQ(report.warnings[0].line, 1u);
  EXPECT_EQ(report.warnings[0].keys, (std::vector<std::string>{" a", "b ", "c\td"}));
  EXPECT_EQ(
      FlagListWarningText(report.warnings[0]),
      "the keys \" a\", \"b \" and \"c\td\" hold a blank or tab, which stays part of the key");
  EXPECT_EQ(report.warnings[1].keys, std::vector<std::string>{" e"});
  EXPECT_EQ(FlagListWarningText(report.warnings[1]),
            "the key \" e\" holds a blank or tab, which stays part of the key");
}

// Warnings on the file as a whole: what follows a Ctrl-Z, and a file that
// stores nothing because no line holds a record.
struct FileWarningCase {
  const char* name;
  std::string bytes;
  std::vector<FlagListWarningKind> kinds;
  size_t line;  // of the Ctrl-Z warning, where there is one
  std::string lineText;
  size_t lineLength;
};

void PrintTo(const FileWarningCase& c, std::ostream* out) { *out << c.name; }

class FileWarnings : public FlagListCheck, public ::testing::WithParamInterface<FileWarningCase> {};

TEST_P(FileWarnings, AreGivenOnceForTheFile) {
  const FileWarningCase& c = GetParam();
  const FlagListReport report = Check(c.bytes);
  EXPECT_EQ(report.status, flagListGood);
  ASSERT_EQ(Kinds(report), c.kinds);
  for (const FlagListWarning& warning : report.warnings) {
    if (warning.kind == flagWarningTextAfterCtrlZ) {
      EXPECT_EQ(warning.line, c.line);
      EXPECT_EQ(warning.lineText, c.lineText);
      EXPECT_EQ(warning.lineLength, c.lineLength);
    } else if (warning.kind == flagWarningEmptyFile) {
      EXPECT_EQ(warning.line, 0u);
    }
  }
}

const std::string kRecord = "1) Alpha (101\\102\\103)";

const FileWarningCase kFileWarningCases[] = {
    {"TextAfterCtrlZOnItsLine",
     kRecord + "\x1A[Settings]\r\n2) Beta (201)\n",
     {flagWarningTextAfterCtrlZ},
     1,
     kRecord + "\x1A[Settings]",
     kRecord.size() + 11},
    {"TextOnALineAfterCtrlZ",
     kRecord + "\r\n\x1A\r\n[Settings]\r\n",
     {flagWarningTextAfterCtrlZ},
     2,
     "\x1A",
     1},
    {"LongLineBeforeCtrlZ",
     "1) Alpha (" + std::string(300, 'k') + ")\x1Amore",
     {flagWarningKeyCut, flagWarningTextAfterCtrlZ},
     1,
     ("1) Alpha (" + std::string(300, 'k')).substr(0, kKeptLineLength),
     316},
    // A CR on the Ctrl-Z's line is its text, unless an LF follows it.
    {"CrsInTheTextAfterCtrlZ",
     kRecord + "\x1A" + "a\rb\r\r\n",
     {flagWarningTextAfterCtrlZ},
     1,
     kRecord + "\x1A" + "a\rb\r",
     kRecord.size() + 5},
    {"CrEndsTheTextAfterCtrlZ",
     kRecord + "\x1A" + "a\r",
     {flagWarningTextAfterCtrlZ},
     1,
     kRecord + "\x1A" + "a\r",
     kRecord.size() + 3},
    {"CtrlZEndsTheFile", kRecord + "\r\n\x1A", {}, 0, "", 0},
    {"CtrlZsAndLineEndsAfterIt", kRecord + "\n\x1A\r\n\x1A\x1A\n\r", {}, 0, "", 0},
    {"OnlyEmptyLines", "\n\r\n\n", {flagWarningEmptyFile}, 0, "", 0},
    {"OnlyACtrlZ", "\x1A", {flagWarningEmptyFile}, 0, "", 0},
    {"NothingButTextAfterACtrlZ",
     "\x1A" + kRecord,
     {flagWarningTextAfterCtrlZ, flagWarningEmptyFile},
     1,
     "\x1A" + kRecord,
     kRecord.size() + 1},
};

INSTANTIATE_TEST_SUITE_P(Files, FileWarnings, ::testing::ValuesIn(kFileWarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagListCheck, TextAfterCtrlZIsNotReadPastARejectedLine) {
  const FlagListReport report = Check("[Settings]\n\x1A" + kRecord);
  EXPECT_EQ(report.status, flagListRejected);
  EXPECT_TRUE(report.warnings.empty());
}

// Line ends after a Ctrl-Z are passed over many at a time: a text among
// them is found wherever it stands, also in the last read of a file whose
// tail runs over a chunk, however that read ends against the blocks passed
// over; and nothing past what was read is taken for the file's.
TEST_F(FlagListCheck, TextAfterCtrlZIsFoundAfterAnyNumberOfLineEnds) {
  const std::vector<FlagListWarningKind> textAfter = {flagWarningTextAfterCtrlZ};
  const std::string start = kRecord + "\r\n\x1A\r\n";
  for (size_t ends = 0; ends < 200; ++ends) {
    ASSERT_EQ(Kinds(Check(start + std::string(ends, '\n') + "x\n")), textAfter)
        << ends << " line ends";
  }
  for (size_t last : {1, 63, 64, 65, 127}) {
    const std::string ends(kFlagListReadChunk + last - start.size(), '\n');
    EXPECT_TRUE(Kinds(Check(start + ends)).empty()) << last << " bytes in the last read";
    EXPECT_EQ(Kinds(Check(start + ends.substr(1) + "x")), textAfter)
        << last << " bytes in the last read";
  }
}

TEST_F(FlagListCheck, AStreamIsCheckedFromWhereItStands) {
  m_folder.Write("stream.ini", "skipped\n" + kRecord + "\r\n");
  FILE* stream = fopen(m_folder.File("stream.ini").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  fseek(stream, 8, SEEK_SET);
  const FlagListReport report = CheckFlagListStream(stream);
  EXPECT_EQ(report.status, flagListGood);
  EXPECT_EQ(report.linesRead, 1u);
  EXPECT_EQ(report.keysStored, 3u);
  fclose(stream);
}

// Of a line of any length the reader keeps the beginning and the length,
// also where the line runs over the end of the reader's 64 KB chunks, and it
// finds a CR with text after it in any chunk of the line.
TEST_F(FlagListCheck, TheReaderKeepsTheStartAndLengthOfLongLines) {
  // Lines the plug-in accepts, which it reads to their ends.
  const size_t kChunk = kFlagListReadChunk;
  const std::string label = "1) A ";
  const struct {
    std::string line;
    bool textAfterCr;
  } cases[] = {
      {"1) Alpha (101\\102\\103)", false},
      {label + std::string(3 * kChunk + 5, 'x'), false},
      {"1)" + std::string(kChunk, ' ') + "Alpha (1\\2\\3)", false},
      {label + std::string(kChunk - 1 - label.size(), 'x') + "\r" + std::string(kChunk, 'y'),
       true},  // CR, LF far off
      {label + std::string(kChunk - 1 - label.size(), 'x') + "\r\r", false},
      {label + "a\r" + std::string(2 * kChunk, '\r') + "b", true},
  };
  for (const auto& c : cases) {
    for (const char* end : {"\n", "\r\n", ""}) {
      m_folder.Write("lines.ini", c.line + end + "2) Next (201\\202\\203)\n");
      FILE* stream = fopen(m_folder.File("lines.ini").c_str(), "rb");
      ASSERT_NE(stream, nullptr);
      CFlagListReader reader(stream, kKeptLineLength);
      FlagListLine line;
      std::vector<std::string> starts;
      std::vector<size_t> lengths;
      bool textAfterCr = false;
      while (reader.ReadLine(line)) {
        starts.push_back(line.start);
        lengths.push_back(line.length);
        textAfterCr = textAfterCr || line.textAfterCr;
      }
      fclose(stream);
      // Before LF a CR is part of the line end; without a line end the record
      // after it is part of the line.
      std::string whole = *end != '\0' ? c.line : c.line + "2) Next (201\\202\\203)";
      if (std::string(end) == "\n" && whole.back() == '\r') whole.pop_back();
      const std::string trace =
          std::to_string(c.line.size()) + " bytes, end " + testing::PrintToString(std::string(end));
      ASSERT_EQ(starts.size(), *end != '\0' ? 2u : 1u) << trace;
      EXPECT_EQ(starts[0], whole.substr(0, kKeptLineLength)) << trace;
      EXPECT_EQ(lengths[0], whole.size()) << trace;
      EXPECT_EQ(textAfterCr, c.textAfterCr || (*end == '\0' && c.line.back() == '\r')) << trace;
    }
  }
}

// Keys made to share one std::hash value, next to keys drawn at random: every
// key is stored once, and one given again with another label is named.
// Keys but those that read as UTF-8 beyond ASCII, which the checker warns
// about and which some crafted keys happen to be, as many as fill lines of three.
std::vector<std::string> KeysNotUtf8(std::vector<std::string> keys) {
  keys.erase(std::remove_if(keys.begin(), keys.end(), IsUtf8BeyondAscii), keys.end());
  keys.resize(keys.size() - keys.size() % 3);
  return keys;
}

TEST_F(FlagListCheck, KeysMadeToCollideAreCountedAsAnyOthers) {
  std::vector<std::string> keys = KeysNotUtf8(StdHashCollidingKeys(3000, 240));
  const size_t crafted = keys.size();
  const std::vector<std::string> random = KeysNotUtf8(StdHashRandomKeys(3000, 240));
  keys.insert(keys.end(), random.begin(), random.end());
  std::string bytes;
  for (size_t i = 0; i < keys.size(); i += 3) {
    bytes += "1) Alpha (" + keys[i] + "\\" + keys[i + 1] + "\\" + keys[i + 2] + ")\n";
  }
  // Again, the first line with the same label, then a crafted and a random key
  // with another one.
  const size_t lines = keys.size() / 3;
  bytes += "2) Alpha (" + keys[0] + "\\" + keys[1] + "\\" + keys[2] + ")\n";
  bytes += "3) Beta (" + keys[4] + "\\" + keys[4] + "\\" + keys[crafted + 4] + ")\n";
  const FlagListReport report = Check(bytes);
  EXPECT_EQ(report.status, flagListGood);
  EXPECT_EQ(report.keysStored, keys.size());
  ASSERT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningKeyRelabelled, flagWarningKeyRelabelled}));
  EXPECT_EQ(report.warnings[0].key, keys[4]);
  EXPECT_EQ(report.warnings[0].earlierLine, 2u);
  EXPECT_EQ(report.warnings[1].key, keys[crafted + 4]);
  EXPECT_EQ(report.warnings[1].earlierLine, (crafted + 4) / 3 + 1);
  EXPECT_EQ(report.warnings[1].line, lines + 2);
}

// The matcher takes at most 255 characters between the label and "(": with
// 255 the keys are read, with 256 none, and the checker says why.
TEST_F(FlagListCheck, TheTextBeforeTheKeysTakesAtMost255Characters) {
  for (const size_t length : {kFlagRunLimit - 1, kFlagRunLimit, kFlagRunLimit + 1}) {
    // The blank after the label is the text's first character.
    const FlagListReport report =
        Check("1) Alpha " + std::string(length - 1, 'x') + "(101\\102\\103)\n");
    const bool read = length <= kFlagRunLimit;
    EXPECT_EQ(report.keysStored, read ? 3u : 0u) << length;
    EXPECT_EQ(Kinds(report),
              read ? std::vector<FlagListWarningKind>{}
                   : std::vector<FlagListWarningKind>{flagWarningTextBeforeKeysTooLong})
        << length;
  }
}

// A label that is cut at 255 characters right before its "(" leaves no text
// before it: that line stores no key, but its text is not too long.
TEST_F(FlagListCheck, ALabelCutRightBeforeItsParenthesisIsNotTooMuchText) {
  const FlagListReport report = Check("1) " + std::string(kFlagRunLimit, 'L') + "(1\\2\\3)\n");
  EXPECT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningLabelCut, flagWarningNoKey}));
}

// A file that stores nothing says whether it has lines at all.
TEST_F(FlagListCheck, AFileThatStoresNothingSaysWhatItHolds) {
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"", "the file is empty: the plug-in loads it and stores nothing"},
      {"\x1A\n1) Alpha (1\\2\\3)", "the file is empty: the plug-in loads it and stores nothing"},
      {"\n", "the file holds only empty lines: the plug-in loads it and stores nothing"},
      {"\n\r\n\n", "the file holds only empty lines: the plug-in loads it and stores nothing"},
  };
  for (const auto& c : cases) {
    const FlagListReport report = Check(c.bytes);
    ASSERT_FALSE(report.warnings.empty()) << testing::PrintToString(c.bytes);
    const FlagListWarning& warning = report.warnings.back();
    EXPECT_EQ(warning.kind, flagWarningEmptyFile);
    EXPECT_EQ(FlagListWarningText(warning), c.message) << testing::PrintToString(c.bytes);
  }
}

// How far the descriptor of `stream` has been read.
long long ReadOffset(FILE* stream) {
#if defined(_WIN32)
  return _lseeki64(_fileno(stream), 0, SEEK_CUR);
#else
  return lseek(fileno(stream), 0, SEEK_CUR);
#endif
}

// After the line the plug-in stops at, the checker reads no further than it
// needs: a line rejected whatever follows in it is not read to its end, and
// after a Ctrl-Z only until text follows. What it reads at once, a chunk, is
// the most it reads beyond that point.
struct ReadCase {
  const char* name;
  std::string bytes;
  size_t needed;  // the bytes the verdict needs; the checker reads at most a chunk more
  FlagListStatus status;
  bool whole;                              // the rejected line, or the Ctrl-Z's, read to its end
  std::vector<FlagListWarningKind> kinds;  // of the good file
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadNoFurther : public FlagListCheck, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadNoFurther, ThanTheVerdictNeeds) {
  const ReadCase& c = GetParam();
  m_folder.Write("BrindleCast.ini", c.bytes);
  FILE* stream = fopen(m_folder.File("BrindleCast.ini").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  const FlagListReport report = CheckFlagListStream(stream);
  const long long read = ReadOffset(stream);
  fclose(stream);
  EXPECT_EQ(report.status, c.status);
  EXPECT_LE(read, static_cast<long long>(c.needed + kFlagListReadChunk));
  if (c.needed == c.bytes.size()) {
    EXPECT_EQ(read, static_cast<long long>(c.bytes.size()));
  }
  if (report.status == flagListRejected) {
    EXPECT_EQ(report.rejectedWhole, c.whole);
    EXPECT_EQ(report.rejectedText.size(), std::min(report.rejectedLength, kKeptLineLength));
    return;
  }
  EXPECT_EQ(Kinds(report), c.kinds);
  for (const FlagListWarning& warning : report.warnings) {
    if (warning.kind == flagWarningTextAfterCtrlZ) {
      EXPECT_EQ(warning.lineWhole, c.whole);
    }
  }
}

const size_t kMegabyte = 1 << 20;
const std::string kRecordLine = "1) Alpha (101\\102\\103)\n";

const ReadCase kReadCases[] = {
    {"ParenthesisFirst",
     ")" + std::string(kMegabyte, 'x') + "\n" + kRecordLine,
     1,
     flagListRejected,
     false,
     {}},
    {"NulFirst", std::string(kMegabyte, '\0'), 1, flagListRejected, false, {}},
    {"NoParenthesisIn256",
     std::string(kMegabyte, 'x'),
     kFlagRunLimit + 1,
     flagListRejected,
     false,
     {}},
    {"ARejectedLineThatEndsSoon",
     ")\n" + std::string(kMegabyte, 'x'),
     2,
     flagListRejected,
     true,
     {}},
    // Blanks may still be followed by a label: the whole line is needed.
    {"BlanksAfterTheParenthesis",
     "1)" + std::string(kMegabyte, ' ') + "\n" + kRecordLine,
     kMegabyte + 3,
     flagListRejected,
     true,
     {}},
    {"AnAcceptedLongLine",
     "1) A (1\\2\\3)" + std::string(kMegabyte, 'x') + "\n" + kRecordLine,
     kMegabyte + 15 + kRecordLine.size(),
     flagListGood,
     true,
     {}},
    {"TextOnALineAfterCtrlZ",
     kRecordLine + "\x1A\n" + std::string(kMegabyte, 'x'),
     kRecordLine.size() + 3,
     flagListGood,
     true,
     {flagWarningTextAfterCtrlZ}},
    {"TextOnTheCtrlZLine",
     kRecordLine + "\x1A" + std::string(kMegabyte, 'x'),
     kRecordLine.size() + 1 + kKeptLineLength,
     flagListGood,
     false,
     {flagWarningTextAfterCtrlZ}},
    {"LineEndsAfterCtrlZ",
     kRecordLine + "\x1A" + std::string(kMegabyte, '\n') + "\r\x1A",
     kRecordLine.size() + kMegabyte + 3,
     flagListGood,
     true,
     {}},
    {"LineEndsThenText",
     kRecordLine + "\x1A" + std::string(kMegabyte, '\n') + "x" + std::string(kMegabyte, 'y'),
     kRecordLine.size() + kMegabyte + 2,
     flagListGood,
     true,
     {flagWarningTextAfterCtrlZ}},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadNoFurther, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line it stops in is the reader's last: it reads no more lines after it,
// and no more of the stream.
TEST_F(FlagListCheck, TheReaderGivesNoLineAfterOneItStoppedIn) {
  m_folder.Write("stopped.ini", ")" + std::string(kMegabyte, 'x') + "\n" + kRecordLine);
  FILE* stream = fopen(m_folder.File("stopped.ini").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  CFlagListReader reader(stream, kKeptLineLength);
  FlagListLine line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_FALSE(line.whole);
  const long long read = ReadOffset(stream);
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line.length, 0u);
  EXPECT_EQ(ReadOffset(stream), read);
  fclose(stream);
}

// A line whose ")" comes only in the reader's second chunk, after 255
// characters at the end of the first: those 255 do not reject it yet.
TEST_F(FlagListCheck, TheClosingParenthesisMayComeInTheNextChunk) {
  const std::string record = "1) Alpha (101\\102\\103)";
  const size_t before = kFlagListReadChunk - kFlagRunLimit;  // where the line starts
  std::string bytes;
  while (bytes.size() + 2 * (record.size() + 1) <= before) bytes += record + "\n";
  // The last record padded with blanks after its keys, which the plug-in ignores.
  bytes += record + std::string(before - bytes.size() - record.size() - 1, ' ') + "\n";
  ASSERT_EQ(bytes.size(), before);
  bytes += std::string(kFlagRunLimit, 'x') + ") Last (201\\202\\203)\n";
  const FlagListReport report = Check(bytes);
  EXPECT_EQ(report.status, flagListGood) << FlagLineVerdictText(report.verdict);
  EXPECT_EQ(report.keysStored, 6u);
}

#if !defined(_WIN32)
// Every file the checker opens it closes, whatever it makes of the file.
TEST_F(FlagListCheck, EveryFileIsClosedAgain) {
  m_folder.Write("good.ini", "1) Alpha (101\\102\\103)\n\x1A" + std::string(100000, 'x'));
  m_folder.Write("rejected.ini", ")" + std::string(1 << 20, 'x'));
  const int before = OpenDescriptorCount();
  for (const char* name : {"good.ini", "rejected.ini", "missing.ini"}) {
    CheckFlagList(m_folder.File(name));
    EXPECT_EQ(OpenDescriptorCount(), before) << name;
  }
  CheckFlagList(m_folder.Path());
  EXPECT_EQ(OpenDescriptorCount(), before);
}
#endif

TEST_F(FlagListCheck, AFileThatCannotBeOpenedIsUnreadable) {
  FlagListReport report = CheckFlagList(m_folder.File("missing.ini"));
  EXPECT_EQ(report.status, flagListUnreadable);
  EXPECT_FALSE(report.error.empty());
  report = CheckFlagList(m_folder.Path());
  EXPECT_EQ(report.status, flagListUnreadable);
}

}  // namespace
