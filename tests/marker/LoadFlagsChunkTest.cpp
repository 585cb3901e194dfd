// LoadFlags reads the file in large chunks, matches each line where it lies
// and keeps of a line that runs over a chunk's end only what the matcher can
// read. Lines that cross a chunk's end, lines longer than a chunk and every
// line rule must give exactly what the plain reading gives, which holds each
// whole line; and the checker, which reads lines the same way, must agree
// with the loader on every file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BrindleCastAppSeam.h"
#include "Bytes.h"
#include "FlagListCheck.h"
#include "FlagListModel.h"
#include "LoadFlagsChunk.h"
#include "MapContents.h"
#include "TestFiles.h"

namespace {

const size_t kChunk = kLoadFlagsChunk;

// Records up to `size` bytes, numbered from `first`, so that what follows starts at `size`.
std::string FillTo(size_t size, int first = 0) {
  std::string text;
  for (int n = first; text.size() < size; ++n) {
    text += std::to_string(n) + ") L" + std::to_string(n % 7) + " x (k" + std::to_string(n) +
            "\\s" + std::to_string(n) + "\\f)\r\n";
  }
  text.resize(size, ' ');  // the last record runs on in blanks up to `size`
  return text;
}

std::string LongBlankLine(size_t blanks, const char* end) {
  return "7) " + std::string(blanks, ' ') + "Long (l1\\l2\\l3)" + end;
}

// Records made of random pieces: CR, NUL, tabs and high bytes anywhere in them.
std::string RandomRecords(size_t count, unsigned seed) {
  const char* const pieces[] = {"1", ")", " ", "\t", "\r", "A", "B", "(", "\\", "k", "\xE9"};
  std::mt19937 random(seed);
  std::string text;
  for (size_t n = 0; n < count; ++n) {
    text += std::to_string(n) + ") L";
    for (int k = static_cast<int>(random() % 12); k > 0; --k) text += pieces[random() % 11];
    text += " (";
    for (int k = static_cast<int>(random() % 16); k > 0; --k) text += pieces[random() % 11];
    if (random() % 50 == 0) text += '\0';
    text += random() % 3 == 0 ? "\n" : "\r\n";
  }
  return text;
}

struct CFileCase {
  const char* name;
  std::string bytes;
};

std::vector<CFileCase> FileCases() {
  const std::string nul(1, '\0');
  return {
      {"CR LF across a chunk's end", FillTo(kChunk - 1) + "\r\n" + FillTo(1000, 5)},
      {"a lone CR at a chunk's end", FillTo(kChunk - 1) + "\rx (a\\b\\c)\n" + FillTo(100)},
      {"LF first in a chunk", FillTo(kChunk) + "\n" + FillTo(kChunk, 9)},
      {"a line longer than a chunk", FillTo(1000) + LongBlankLine(3 * kChunk, "\r\n") + FillTo(50)},
      {"a long line with CR LF across a chunk's end",
       "7) " + std::string(3 * kChunk - 18, ' ') + "Long (l1\\l2\\l3\r\n" + FillTo(100)},
      {"a long line ending the file", FillTo(kChunk / 2) + LongBlankLine(kChunk, "\r")},
      {"a long line cut by Ctrl-Z", LongBlankLine(kChunk + 5, " more\x1A(z\\z\\z)\n") + FillTo(9)},
      {"Ctrl-Z in a later chunk", FillTo(kChunk + 77) + "\x1A" + FillTo(100)},
      {"Ctrl-Z at a chunk's start", FillTo(kChunk) + "\x1A" + FillTo(100)},
      {"a rejected line in a later chunk", FillTo(kChunk + 3) + "\nno parenthesis\n" + FillTo(9)},
      // The white space after ")" has no limit; what follows it is the label.
      {"white space after ) over several chunks",
       FillTo(kChunk - 50) + "8)" + WhiteSpace(3 * kChunk) + "Far (f1\\f2\\f3)\n" + FillTo(100)},
      {"nothing but white space after ) over a chunk's end",
       FillTo(kChunk - 50) + "8)" + WhiteSpace(kChunk) + "\n" + FillTo(100)},
      {"a label and keys over a chunk's end, cut at 255",
       FillTo(kChunk - 300) + "9) " + std::string(400, 'L') + " (" + std::string(300, 'k') +
           "\\x\\y)\n" + FillTo(100)},
      {"a line without ) longer than a chunk", FillTo(100) + std::string(kChunk + 9, '(') + "\n"},
      {"a NUL inside a key of a long line", FillTo(kChunk - 20) + "3) Nul (10" + nul +
                                                "1\\102\\103)" + std::string(kChunk, 'z') + "\n" +
                                                FillTo(100)},
      {"a NUL before the label of a long line",
       FillTo(kChunk - 20) + "3)    " + nul + "Nul (1\\2\\3)" + std::string(kChunk, 'z') + "\n"},
      {"records ended by lone CRs",
       [] {
         std::string text;
         for (int n = 0; text.size() < 2 * kChunk; ++n) {
           text += std::to_string(n) + ") Mac (m" + std::to_string(n) + "\\\\)\r";
         }
         return text;
       }()},
      {"random records", RandomRecords(40000, 1)},
      {"random records, LF only", RandomRecords(30000, 2)},
  };
}

TEST(LoadFlagsChunks, GivesWhatReadingWholeLinesGives) {
  CScratchFolder folder;
  for (const CFileCase& file : FileCases()) {
    folder.Write("BrindleCast.ini", file.bytes);
    const std::string path = folder.File("BrindleCast.ini");
    for (const bool filledBefore : {false, true}) {
      CBrindleCastAppSeam app;
      FlagListModel expected;
      if (filledBefore) {  // a reload: the table already holds some of the keys
        app.m_mapFlags.SetAt("k3", "old");
        expected.table["k3"] = "old";
      }
      LoadWholeLines(file.bytes, expected);
      EXPECT_EQ(app.LoadFlags(path.c_str()), expected.loaded ? TRUE : FALSE) << file.name;
      EXPECT_EQ(ContentsOf(app.m_mapFlags), expected.table) << file.name;
      EXPECT_GT(expected.table.size(), filledBefore ? 1u : 0u)
          << file.name << ": a case that stores nothing";
    }
  }
}

// The checker reads each of these files as the loader does: the same
// outcome, the same keys stored, and a rejected file stopped at the same line.
TEST(LoadFlagsChunks, TheCheckerAgreesWithTheLoader) {
  CScratchFolder folder;
  for (const CFileCase& file : FileCases()) {
    folder.Write("BrindleCast.ini", file.bytes);
    const std::string path = folder.File("BrindleCast.ini");
    CBrindleCastAppSeam app;
    const BOOL loaded = app.LoadFlags(path.c_str());
    FlagListModel model;
    LoadWholeLines(file.bytes, model);
    const FlagListReport report = CheckFlagList(path);
    EXPECT_EQ(report.status, loaded ? flagListGood : flagListRejected) << file.name;
    EXPECT_EQ(report.keysStored, static_cast<size_t>(app.m_mapFlags.GetCount())) << file.name;
    EXPECT_EQ(report.linesRead, model.linesRead) << file.name;
    EXPECT_EQ(report.rejectedLine, model.rejectedLine) << file.name;
  }
}

}  // namespace
