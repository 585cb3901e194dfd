// The flag-list checker's verdicts and warnings on small files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afx.h>
#include <stdio.h>

#include "FlagListCheck.h"
#include "FlagListReader.h"
#include "StdHashKeys.h"
#include "TestFiles.h"

namespace {

// Googletest builds a new fixture for each test, so no test sees a file that another one wrote.
// The parameterised suites below derive from it to share Check and the folder.
class FlagListCheck : public ::testing::Test {
 protected:
  // The bytes go through a real file, so line ends and a Ctrl-Z reach the checker as bytes on
  // disk. The report comes back by value and can be examined after the file has changed.
  FlagListReport Check(const std::string& bytes) {
    m_folder.Write("BrindleCast.ini", bytes);
    return CheckFlagList(m_folder.File("BrindleCast.ini"));
  }

  CScratchFolder m_folder;
};

// Keeps the order of the report, so one comparison settles how many warnings there are, of which
// kinds and in what order. Tests assert on it before they index `warnings`, as a missing warning
// would otherwise be read out of range.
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
  // The three records and the empty line. The line that begins with the Ctrl-Z is not counted.
  EXPECT_EQ(report.linesRead, 4u);
  EXPECT_EQ(report.linesSkipped, 1u);
  // Nine keys are given, but 101 comes three times and counts once: 101, 102, 103, 201, 202, 301
  // and 302.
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
  // Lines are numbered from 1, so 0 marks a warning that belongs to no line.
  EXPECT_EQ(report.warnings[0].line, 0u);
  EXPECT_EQ(FlagListWarningText(report.warnings[0]),
            "the file is empty: the plug-in loads it and stores nothing");
}

// One file that must be rejected. `text` is the whole offending line without its line end, which
// the test itself cuts to the kept length; `keysBefore` counts what the earlier lines stored,
// which a rejection does not take back.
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
  // The length is that of the full line even where its text was cut: the case with 256 x's has 256
  // + 21 = 277 characters.
  EXPECT_EQ(report.rejectedLength, c.text.size());
  EXPECT_EQ(report.verdict, c.verdict);
  EXPECT_EQ(report.linesRead, c.line);  // nothing after the rejected line is read
  EXPECT_EQ(report.keysStored, c.keysBefore);
}

// The empty line in ParenthesisFirst still counts, so the bad line is number 2. In
// NothingAfterParenthesis the CR LF is dropped but the trailing blanks stay in the text. With 256
// characters before it, a parenthesis comes too late to be found, and the verdict is the same as
// for a line that has none.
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

// The case's name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, RejectedFiles, ::testing::ValuesIn(kRejectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagListCheck, ABlankLineIsRejectedWhereAnEmptyOneIsSkipped) {
  const FlagListReport report = Check("1) Alpha (101\\102\\103)\n\n \n");
  EXPECT_EQ(report.status, flagListRejected);
  EXPECT_EQ(report.rejectedLine, 3u);
  EXPECT_EQ(report.linesSkipped, 1u);
}

// One line, given without its line end, that loads but deserves a warning. `kinds` must name at
// least one, as the test reads the first warning without asking again.
struct QuirkCase {
  const char* name;
  std::string line;
  std::vector<FlagListWarningKind> kinds;
  std::string key;  // of the first warning
  size_t keysStored;
};

class Quirks : public FlagListCheck, public ::testing::WithParamInterface<QuirkCase> {};

TEST_P(Quirks, AreWarnedAboutButDoNotFailTheFile) {
  const QuirkCase& c = GetParam();
  const FlagListReport report = Check(c.line + "\n");
  EXPECT_EQ(report.status, flagListGood);
  EXPECT_EQ(report.keysStored, c.keysStored);
  ASSERT_EQ(Kinds(report), c.kinds);
  EXPECT_EQ(report.warnings[0].line, 1u);
  // The warning keeps the start of the line and, apart from it, the full length. For KeyCut that
  // length is 10 + 300 + 9 = 319.
  EXPECT_EQ(report.warnings[0].lineText, c.line.substr(0, kKeptLineLength));
  EXPECT_EQ(report.warnings[0].lineLength, c.line.size());
  EXPECT_EQ(report.warnings[0].key, c.key);
  EXPECT_FALSE(FlagListWarningText(report.warnings[0]).empty());
}

// The first two keys end at a backslash and only the third at the closing parenthesis. So "(101)"
// stores "101)", "()" stores ")", and a fourth key joins the third as "203\204". A key over 255
// characters is cut and ends the line's keys, which leaves 1 stored, whereas a cut label still
// lets all 3 in. Without a blank before it, the parenthesis becomes part of the label and no key
// is left.
const QuirkCase kQuirkCases[] = {
    {"LabelSwallowedParenthesis",
     "1) Alpha(101\\102\\103)",
     {flagWarningLabelSwallowedParenthesis},
     "",
     0},
    {"NoKey", "1) Alpha", {flagWarningNoKey}, "", 0},
    {"OneKeyKeepsTheParenthesis", "1) Alpha (101)", {flagWarningKeyKeptParenthesis}, "101)", 1},
    {"SecondKeyKeepsTheParenthesis",
     "1) Alpha (101\\102)",
     {flagWarningKeyKeptParenthesis},
     "102)",
     2},
    {"EmptyKeyList", "1) Alpha ()", {flagWarningKeyKeptParenthesis}, ")", 1},
    {"KeyCut",
     "1) Alpha (" + std::string(300, 'k') + "\\102\\103)",
     {flagWarningKeyCut},
     std::string(255, 'k'),
     1},
    {"LabelCut", "1) " + std::string(300, 'L') + " (101\\102\\103)", {flagWarningLabelCut}, "", 3},
    {"KeyWithBlank", "1) Alpha ( 101\\102\\103)", {flagWarningKeysWithBlank}, "", 3},
    {"FourKeys",
     "2) Beta zone (201\\202\\203\\204)",
     {flagWarningMoreThanThreeKeys},
     "203\\204",
     3},
};

INSTANTIATE_TEST_SUITE_P(Lines, Quirks, ::testing::ValuesIn(kQuirkCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
  // A file that loads, with the warnings it gives as a whole. `lineText` and `lineLength` describe
  // the line of the Ctrl-Z and are compared only when that warning is present.
  const char* name;
  std::string bytes;
  std::vector<FlagListWarningKind> kinds;
  size_t line;  // of the Ctrl-Z warning, where there is one
  std::string lineText;
  size_t lineLength;
};

class FileWarnings : public FlagListCheck, public ::testing::WithParamInterface<FileWarningCase> {};

TEST_P(FileWarnings, AreGivenOnceForTheFile) {
  const FileWarningCase& c = GetParam();
  const FlagListReport report = Check(c.bytes);
  EXPECT_EQ(report.status, flagListGood);
  ASSERT_EQ(Kinds(report), c.kinds);
  // The Ctrl-Z warning has no fixed place: it comes second after a cut key and first before the
  // empty-file warning. So each warning is examined by its kind.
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

// The record has 22 characters and stores three keys. It must stand above the table that uses it,
// because objects at namespace scope are initialised in the order they are defined in a file.
const std::string kRecord = "1) Alpha (101\\102\\103)";

// The line of a Ctrl-Z runs on to its line end: 22 + 1 + 10 = 33 characters in the first case, and
// 10 + 300 + 1 + 1 + 4 = 316 for the long line. The warning names the line of the Ctrl-Z even when
// the text follows on a later one. Line ends and further Ctrl-Zs do not count as text after it.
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

// The checker's reader gives the lines the class library's file class gives
// the plug-in, also where a line end or a Ctrl-Z falls on the edge of either's
// read chunk (16 KB and 64 KB).
std::vector<std::string> LinesOfFileClass(const std::string& path) {
  std::vector<std::string> lines;
  CStdioFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText | CFile::shareDenyNone)) {
    // ASSERT macros return without a value and so cannot be used in a function that returns lines;
    // the failure is recorded and an empty list handed back.
    ADD_FAILURE() << "cannot open " << path;
    return lines;
  }
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line, static_cast<size_t>(line.GetLength()));
  return lines;
}

std::vector<std::string> LinesOfReader(const std::string& path) {
  std::vector<std::string> lines;
  // Opened as binary, so that the reader itself has to deal with CR LF and Ctrl-Z on every
  // platform.
  FILE* stream = fopen(path.c_str(), "rb");
  if (stream == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return lines;
  }
  CFlagListReader reader(stream, kKeptLineLength);
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  fclose(stream);
  return lines;
}

// No expected lines are written down: the file class is the measure, and both sides read the same
// file. The first 15 inputs are the short ones; after them come 15 for each edge, three per tail,
// so "input 20" is the 16 KB edge with the tail "\rb" and shift 2.
TEST_F(FlagListCheck, TheReaderSplitsLinesAsTheFileClassDoes) {
  std::vector<std::string> inputs = {
      "",       "\n",   "a",     "a\n",     "a\r\n",      "a\r",          "a\r\r\n", "\r\n\r\n",
      "a\rb\n", "\x1A", "a\x1A", "a\n\x1A", "a\r\x1A\nb", "a\n\nb\x1A\n", "\0a\0\n",
  };
  for (size_t edge : {size_t(16 * 1024), size_t(64 * 1024)}) {
    for (const char* tail : {"\r\nb\n", "\rb", "\nb", "\x1A\nb", "\r\x1A"}) {
      // Moves the tail across the edge. For 16384 its first byte falls at offset 16382, 16383 or
      // 16384: with shift 1 a CR is the last byte of one chunk and its LF the first of the next.
      for (size_t shift = 0; shift < 3; ++shift) {
        inputs.push_back(std::string(edge - 2 + shift, 'k') + tail);
      }
    }
  }
  for (size_t i = 0; i < inputs.size(); ++i) {
    m_folder.Write("lines.ini", inputs[i]);
    const std::string path = m_folder.File("lines.ini");
    EXPECT_EQ(LinesOfReader(path), LinesOfFileClass(path)) << "input " << i;
  }
}

// Keys made to share one std::hash value, next to keys drawn at random: every
// key is stored once, and one given again with another label is named.
TEST_F(FlagListCheck, KeysMadeToCollideAreCountedAsAnyOthers) {
  std::vector<std::string> keys = StdHashCollidingKeys(3000, 240);
  const std::vector<std::string> random = StdHashRandomKeys(3000, 240);
  // The random keys follow the crafted ones, so index 3004 below is a random key and index 4 a
  // crafted one.
  keys.insert(keys.end(), random.begin(), random.end());
  std::string bytes;
  for (size_t i = 0; i < keys.size(); i += 3) {
    bytes += "1) Alpha (" + keys[i] + "\\" + keys[i + 1] + "\\" + keys[i + 2] + ")\n";
  }
  // Again, the first line with the same label, then a crafted and a random key
  // with another one.
  bytes += "2) Alpha (" + keys[0] + "\\" + keys[1] + "\\" + keys[2] + ")\n";
  bytes += "3) Beta (" + keys[4] + "\\" + keys[4] + "\\" + keys[3004] + ")\n";
  const FlagListReport report = Check(bytes);
  EXPECT_EQ(report.status, flagListGood);
  // Distinct keys that share a hash must not be taken for one another, or the count would fall
  // short; the repeated keys add nothing to it.
  EXPECT_EQ(report.keysStored, keys.size());
  ASSERT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningKeyRelabelled, flagWarningKeyRelabelled}));
  EXPECT_EQ(report.warnings[0].key, keys[4]);
  EXPECT_EQ(report.warnings[0].earlierLine, 2u);
  EXPECT_EQ(report.warnings[1].key, keys[3004]);
  EXPECT_EQ(report.warnings[1].earlierLine, 1002u);
  EXPECT_EQ(report.warnings[1].line, 2002u);
}

TEST_F(FlagListCheck, AFileThatCannotBeOpenedIsUnreadable) {
  FlagListReport report = CheckFlagList(m_folder.File("missing.ini"));
  EXPECT_EQ(report.status, flagListUnreadable);
  EXPECT_FALSE(report.error.empty());
  // A folder is tried as well, because some systems let one be opened and fail only when it is
  // read.
  report = CheckFlagList(m_folder.Path());
  EXPECT_EQ(report.status, flagListUnreadable);
}

}  // namespace
