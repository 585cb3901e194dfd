// The flag-list checker's verdicts and warnings on small files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlagListCheck.h"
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
  // 101 went Alpha -> Beta -> Alpha: two relabellings.
  ASSERT_EQ(Kinds(report),
            (std::vector<FlagListWarningKind>{flagWarningKeyRelabelled, flagWarningKeyRelabelled}));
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
  EXPECT_TRUE(report.warnings.empty());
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
  EXPECT_FALSE(FlagListWarningText(report.warnings[0]).empty());
}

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
    {"KeyWithBlank", "1) Alpha ( 101\\102\\103)", {flagWarningKeyWithBlank}, " 101", 3},
};

INSTANTIATE_TEST_SUITE_P(Lines, Quirks, ::testing::ValuesIn(kQuirkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagListCheck, AFileThatCannotBeOpenedIsUnreadable) {
  FlagListReport report = CheckFlagList(m_folder.File("missing.ini"));
  EXPECT_EQ(report.status, flagListUnreadable);
  EXPECT_FALSE(report.error.empty());
  report = CheckFlagList(m_folder.Path());
  EXPECT_EQ(report.status, flagListUnreadable);
}

}  // namespace
