// The checker's text report of a rejected file: where the plug-in stopped,
// the message it shows there, word for word, and what the lines before stored.
#include <gtest/gtest.h>

#include <string>

#include "CheckOutput.h"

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

}  // namespace
