#include <afx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

typedef std::vector<std::string> Lines;

Lines ReadLines(const std::string& path) {
  CStdioFile file;
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText | CFile::shareDenyRead));
  Lines lines;
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line, line.GetLength());
  EXPECT_TRUE(line.IsEmpty());  // the call that ends the text gives no text
  EXPECT_FALSE(file.ReadString(line));
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, SplitsTheTextIntoLines) {
  CScratchFolder folder;
  folder.Write("lines.txt", GetParam().bytes);
  EXPECT_EQ(ReadLines(folder.File("lines.txt")), GetParam().lines);
}

const LineCase kLineCases[] = {
    {"Empty", "", {}},
    {"LastLineWithoutLineEnd", "a", {"a"}},
    {"LineFeed", "a\nb\n", {"a", "b"}},
    {"CarriageReturnLineFeed", "a\r\nb\r\n", {"a", "b"}},
    {"MixedLineEnds", "a\r\nb\nc", {"a", "b", "c"}},
    {"EmptyLines", "\n\r\n\n", {"", "", ""}},
    {"LoneCarriageReturnIsACharacter", "a\rb\n\r", {"a\rb", "\r"}},
    {"CarriageReturnBeforeCarriageReturnLineFeed", "a\r\r\n", {"a\r"}},
    {"CtrlZEndsTheTextMidLine",
     "a\nbc\x1A"
     "d\ne\n",
     {"a", "bc"}},
    {"CtrlZAtLineStart",
     "a\n\x1A"
     "b\n",
     {"a"}},
    {"CtrlZFirst",
     "\x1A"
     "a\n",
     {}},
    {"CtrlZAfterCarriageReturn", "a\r\x1A", {"a\r"}},
    {"OtherControlAndHighBytesAreKept",
     std::string("\t\v\f\x01\xFF\xE0 ", 7) + "\n",
     {std::string("\t\v\f\x01\xFF\xE0 ", 7)}},
    {"NulBytesAreKept",
     std::string("a\0b\n\0\n", 6),
     {std::string("a\0b", 3), std::string(1, '\0')}},
};

INSTANTIATE_TEST_SUITE_P(CStdioFile, LineRules, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return info.param.name;
                         });

TEST(CStdioFile, ReadsLinesLongerThanAnyBuffer) {
  CScratchFolder folder;
  const std::string longLine(1000000, 'x');
  // The CR LF of the second line straddles the first 64 KiB of the file.
  const std::string second(65536 - 4, 'y');
  const std::string bytes = "ab\n" + second + "\r\n" + longLine + "\r" + longLine;
  ASSERT_EQ(bytes.find("\r\n"), 65535u);
  folder.Write("long.txt", bytes);
  const Lines lines = ReadLines(folder.File("long.txt"));
  EXPECT_EQ(lines, (Lines{"ab", second, longLine + "\r" + longLine}));
}

TEST(CStdioFile, OpenFailsForAMissingFileOrAFolder) {
  CScratchFolder folder;
  CStdioFile file;
  CFileException error;
  EXPECT_FALSE(
      file.Open(folder.File("missing.ini").c_str(), CFile::modeRead | CFile::typeText, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(file.Open(folder.Path().c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  EXPECT_FALSE(file.ReadString(line));
}

#if !defined(_WIN32)
TEST(CStdioFile, CloseAndTheDestructorReleaseTheFile) {
  CScratchFolder folder;
  folder.Write("a.txt", "line\n");
  const int before = OpenDescriptorCount();
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead | CFile::typeText));
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    file.Close();
    EXPECT_EQ(OpenDescriptorCount(), before);
    ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead | CFile::typeText));
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}
#endif

}  // namespace
