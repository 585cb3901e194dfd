// LoadFlags reads the file in large chunks and matches each line where it
// lies. Lines that cross a chunk's end, lines longer than a chunk and every
// line rule must give exactly what reading line by line with ReadString and
// matching each line gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BrindleCastApp.h"
#include "FlagLine.h"
#include "MapContents.h"
#include "TestFiles.h"

namespace {

const size_t kChunk = 256 * 1024;  // as LoadFlags reads

// The loader line by line, as LoadFlags was first written.
BOOL LoadLineByLine(const char* fileName, CMapStringToString& flags) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeText)) return FALSE;
  CString line;
  FlagLineMatch match;
  while (file.ReadString(line)) {
    const FlagLineVerdict verdict =
        MatchFlagLine(line, static_cast<size_t>(line.GetLength()), match);
    if (verdict == flagLineEmpty) continue;
    if (verdict != flagLineAccepted) return FALSE;
    const CString label(match.label.text, static_cast<int>(match.label.length));
    for (const FlagLineField& key : match.keys) {
      if (key.length != 0) flags.SetAt(CString(key.text, static_cast<int>(key.length)), label);
    }
  }
  return TRUE;
}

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
      {"random records", RandomRecords(40000, 1)},
      {"random records, LF only", RandomRecords(30000, 2)},
  };
}

TEST(LoadFlagsChunks, GivesWhatReadingLineByLineGives) {
  CScratchFolder folder;
  for (const CFileCase& file : FileCases()) {
    folder.Write("BrindleCast.ini", file.bytes);
    const std::string path = folder.File("BrindleCast.ini");
    for (const bool filledBefore : {false, true}) {
      CBrindleCastApp app;
      CMapStringToString expected;
      expected.InitHashTable(200003);  // room for the largest case's keys
      if (filledBefore) {              // a reload: the table already holds some of the keys
        app.m_mapFlags.SetAt("k3", "old");
        expected.SetAt("k3", "old");
      }
      const BOOL expectedResult = LoadLineByLine(path.c_str(), expected);
      EXPECT_EQ(app.LoadFlags(path.c_str()), expectedResult) << file.name;
      EXPECT_EQ(ContentsOf(app.m_mapFlags), ContentsOf(expected)) << file.name;
      EXPECT_GT(expected.GetCount(), filledBefore ? 1 : 0)
          << file.name << ": a case that stores nothing";
    }
  }
}

}  // namespace
