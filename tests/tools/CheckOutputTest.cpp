// The checker's text report: where the plug-in stopped, the message it shows
// there, word for word, and what the lines before stored; lines shown so that
// what is in them can be seen; sentences wrapped at their exact width.
#include <gtest/gtest.h>

#include <string>

#include "CheckOutput.h"
#include "TerminalText.h"

namespace {

TEST(CheckOutput, ARejectedFileNamesThePlugInsMessageAndWhatWasStored) {
  const struct {
    size_t line;
    size_t keys;
    const char* stored;
  } cases[] = {
      {1, 0, "the 0 lines before it stored 0 keys."},
      {2, 1, "the 1 line before it stored 1 key."},
      {1000001, 3000000, "the 1000000 lines before it stored 3000000 keys."},
  };
  for (const auto& c : cases) {
    FlagListReport report;
    report.status = flagListRejected;
    report.linesRead = c.line;
    report.keysStored = c.keys;
    report.rejectedLine = c.line;
    report.rejectedText = "bad";
    report.rejectedLength = 3;
    report.verdict = flagLineNoClosingParenthesis;
    const std::string text = FlagListReportText("BrindleCast.ini", report);
    EXPECT_NE(text.find("\n  The plug-in stops reading here and shows \"File \"BrindleCast.ini\" "
                        "not found or\n  format error\"; " +
                        std::string(c.stored) + "\n"),
              std::string::npos)
        << text;
  }
}

// A rejected line as the report shows it: blanks that end it as \x20, a line
// cut with its length, one not read to its end with what was read of it.
TEST(CheckOutput, ARejectedLineIsShownSoThatWhatIsInItCanBeSeen) {
  const struct {
    std::string text;
    size_t length;
    bool whole;
    const char* shown;
  } cases[] = {
      {"   ", 3, true, "    2 | \\x20\\x20\\x20\n"},
      {"2)  ", 4, true, "    2 | 2)\\x20\\x20\n"},
      {" \t ", 3, true, "    2 |  \\t\\x20\n"},
      {"abc  ", 4000, true, "    2 | abc  ... (4000 characters)\n"},
      {std::string(2, '\0'), 65536, false, "    2 | \\0\\0... (not read past 65536 characters)\n"},
  };
  for (const auto& c : cases) {
    FlagListReport report;
    report.status = flagListRejected;
    report.linesRead = 2;
    report.rejectedLine = 2;
    report.rejectedText = c.text;
    report.rejectedLength = c.length;
    report.rejectedWhole = c.whole;
    report.verdict = flagLineNoClosingParenthesis;
    const std::string text = FlagListReportText("BrindleCast.ini", report);
    EXPECT_NE(text.find("\n" + std::string(c.shown)), std::string::npos) << text;
  }
}

// Words fill a line up to kReportLineWidth columns and no further; a word
// wider than a line stands alone on its line, after the indent and never
// after a line that holds only the indent.
TEST(CheckOutput, SentencesAreWrappedAtTheirExactWidth) {
  const size_t width = kReportLineWidth;
  const std::string indent = "  ";
  const std::string fill(width - indent.size() - 2, 'a');  // leaves room for " b"
  const struct {
    const char* name;
    std::string text;
    std::string wrapped;
  } cases[] = {
      {"ExactlyTheWidth", fill + " b", indent + fill + " b\n"},
      {"OneColumnMore", fill + " bc", indent + fill + "\n" + indent + "bc\n"},
      {"CharactersNotBytes", std::string(fill.size() - 3, 'a') + " ж ж",
       indent + std::string(fill.size() - 3, 'a') + " ж ж\n"},
      {"ALongWordFirst", std::string(width, 'w') + " end",
       indent + std::string(width, 'w') + "\n" + indent + "end\n"},
      {"ALongWordAfterOthers", "one " + std::string(width, 'w'),
       indent + "one\n" + indent + std::string(width, 'w') + "\n"},
      {"ABlankAtTheEnd", "one two ", indent + "one two\n"},
  };
  for (const auto& c : cases) {
    const std::string wrapped = WrapWords(indent, c.text);
    EXPECT_EQ(wrapped, c.wrapped) << c.name;
    size_t start = 0;
    for (size_t end; (end = wrapped.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = wrapped.substr(start, end - start);
      EXPECT_NE(line, indent) << c.name << ": a line holding only the indent";
    }
  }
}

}  // namespace
