// The line splitter that the loader and the checker share: one table of
// cases, each fed in every way a file can arrive in chunks, and the same
// lines as the stand-in's CStdioFile::ReadString gives.
#include "LineSplitter.h"

#include <gtest/gtest.h>

#include <afx.h>

#include <memory>
#include <string>
#include <vector>

#include "Bytes.h"
#include "FlagListReader.h"
#include "LoadFlagsChunk.h"
#include "StdioFileBuffer.h"
#include "TestFiles.h"

namespace {

struct CSplit {
  std::vector<std::string> lines;
  bool ctrlZ = false;
  bool endedInLine = false;
  bool operator==(const CSplit& other) const {
    return lines == other.lines && ctrlZ == other.ctrlZ && endedInLine == other.endedInLine;
  }
};

void PrintTo(const CSplit& split, std::ostream* out) {
  *out << testing::PrintToString(split.lines) << (split.ctrlZ ? ", Ctrl-Z" : "")
       << (split.endedInLine ? ", ended in a line" : "");
}

// The text given to a splitter in the chunks `chunks`, each in a buffer of
// exactly its size (so that a read past it shows up under the address
// sanitizer), and the pieces put together into lines. Checks the pieces as
// it goes: the first and the last of each line marked, no empty piece but a
// line's last, and what Feed says it took.
CSplit SplitChunks(const std::vector<std::string>& chunks) {
  CSplit split;
  CLineSplitter splitter;
  std::unique_ptr<char[]> buffer;
  std::string line;
  bool inLine = false;
  size_t next = 0;
  for (;;) {
    CLinePiece piece;
    while (splitter.Next(piece)) {
      EXPECT_EQ(piece.first, !inLine) << "after " << split.lines.size() << " lines";
      EXPECT_TRUE(piece.last || piece.length > 0) << "an empty piece in a line";
      line.append(piece.text, piece.length);
      inLine = !piece.last;
      if (piece.last) {
        split.lines.push_back(line);
        line.clear();
      }
    }
    if (splitter.AtEnd()) break;
    if (next == chunks.size()) {
      splitter.End();
      continue;
    }
    const std::string& chunk = chunks[next++];
    buffer.reset(new char[chunk.size()]);
    chunk.copy(buffer.get(), chunk.size());
    EXPECT_EQ(splitter.Feed(buffer.get(), chunk.size()),
              chunk.find(kCtrlZ) == std::string::npos ? chunk.size() : chunk.find(kCtrlZ));
  }
  EXPECT_FALSE(inLine);
  split.ctrlZ = splitter.StoppedAtCtrlZ();
  split.endedInLine = splitter.EndedInLine();
  // Once the text has ended, more bytes change nothing.
  EXPECT_EQ(splitter.Feed("x\n", 2), 0u);
  CLinePiece piece;
  EXPECT_FALSE(splitter.Next(piece));
  return split;
}

// `bytes` in chunks of `size` bytes, the last one shorter.
CSplit SplitInChunksOf(const std::string& bytes, size_t size) {
  std::vector<std::string> chunks;
  for (size_t at = 0; at < bytes.size(); at += size) chunks.push_back(bytes.substr(at, size));
  return SplitChunks(chunks);
}

struct SplitCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
  bool ctrlZ;
  bool endedInLine;  // the last line has no line end
};

const SplitCase kSplitCases[] = {
    {"an empty file", "", {}, false, false},
    {"an empty line", "\n", {""}, false, false},
    {"a line without a line end", "a", {"a"}, false, true},
    {"LF", "a\nb\n", {"a", "b"}, false, false},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}, false, false},
    {"CR LF and LF mixed", "a\r\nb\nc", {"a", "b", "c"}, false, true},
    {"empty lines of CR LF", "\r\n\r\n", {"", ""}, false, false},
    {"LF then a lone CR", "\n\r", {"", "\r"}, false, true},
    {"a lone CR is a character", "a\rb\n", {"a\rb"}, false, false},
    {"a lone CR at the end", "a\r", {"a\r"}, false, true},
    {"CRs alone", "\r\r", {"\r\r"}, false, true},
    {"CR CR LF keeps the first CR", "a\r\r\n", {"a\r"}, false, false},
    {"two lone CRs inside", "a\r\rb\n", {"a\r\rb"}, false, false},
    {"NUL bytes are characters", Bytes("\0a\0\n\0"), {Bytes("\0a\0"), Bytes("\0")}, false, true},
    {"high bytes", "\xFF\x80\n\xC0", {"\xFF\x80", "\xC0"}, false, true},
    {"a Ctrl-Z alone", "\x1A", {}, true, false},
    {"a Ctrl-Z ends the line it stands on",
     "a\x1A"
     "b\nc\n",
     {"a"},
     true,
     true},
    {"a Ctrl-Z first on its line",
     "a\n\x1A"
     "b\n",
     {"a"},
     true,
     false},
    {"a Ctrl-Z after CR LF", "a\r\n\x1A", {"a"}, true, false},
    {"a Ctrl-Z after an empty line", "\n\x1A\n", {""}, true, false},
    {"a Ctrl-Z after a lone CR", "a\r\x1A\nb", {"a\r"}, true, true},
    {"Ctrl-Z bytes after the first", "a\n\nb\x1A\x1A\n", {"a", "", "b"}, true, true},
    {"a Ctrl-Z before everything",
     "\x1A"
     "a\nb\n",
     {},
     true,
     false},
};

// Each case whole, in every split into two chunks, a byte at a time, and in
// chunks of two and of three bytes.
TEST(LineSplitter, SplitsByTheLineRulesHoweverTheTextComesInChunks) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.what);
    CSplit expected;
    expected.lines = c.lines;
    expected.ctrlZ = c.ctrlZ;
    expected.endedInLine = c.endedInLine;
    EXPECT_EQ(SplitChunks(c.bytes.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{c.bytes}),
              expected)
        << "whole";
    for (size_t at = 1; at < c.bytes.size(); ++at) {
      EXPECT_EQ(SplitChunks({c.bytes.substr(0, at), c.bytes.substr(at)}), expected)
          << "split at " << at;
    }
    for (size_t size : {1, 2, 3}) EXPECT_EQ(SplitInChunksOf(c.bytes, size), expected) << size;
  }
}

TEST(LineSplitter, GivesALineInOneChunkAsOnePieceThatPointsIntoIt) {
  const std::string chunk = "1) Alpha (101\\102\\103)\r\n\n2) Beta";
  CLineSplitter splitter;
  splitter.Feed(chunk.data(), chunk.size());
  CLinePiece piece;
  ASSERT_TRUE(splitter.Next(piece));
  EXPECT_TRUE(piece.first && piece.last);
  EXPECT_EQ(piece.text, chunk.data());
  EXPECT_EQ(piece.length, chunk.find("\r\n"));
  ASSERT_TRUE(splitter.Next(piece));
  EXPECT_TRUE(piece.first && piece.last);
  EXPECT_EQ(piece.length, 0u);
  // The rest goes on in the next chunk, or ends with the text.
  ASSERT_TRUE(splitter.Next(piece));
  EXPECT_TRUE(piece.first);
  EXPECT_FALSE(piece.last);
  EXPECT_EQ(piece.text, chunk.data() + chunk.find("2) Beta"));
  EXPECT_FALSE(splitter.Next(piece));
  EXPECT_FALSE(splitter.AtEnd());
  splitter.End();
  ASSERT_TRUE(splitter.Next(piece));
  EXPECT_TRUE(piece.last);
  EXPECT_FALSE(piece.first);
  EXPECT_EQ(piece.length, 0u);
  EXPECT_TRUE(splitter.AtEnd());
}

// The lines CStdioFile::ReadString gives from the file at `path`.
std::vector<std::string> LinesOfReadString(const std::string& path) {
  std::vector<std::string> lines;
  CStdioFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText | CFile::shareDenyNone)) {
    ADD_FAILURE() << "cannot open " << path;
    return lines;
  }
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line, static_cast<size_t>(line.GetLength()));
  return lines;
}

// The stand-in's ReadString, our own code, keeps the class library's line
// rules by code of its own, which reads through a buffer: it gives the lines
// the splitter gives, for the table's cases and where a line end or a Ctrl-Z
// falls on the edge of that buffer, of the checker's chunks or of the
// loader's, and the splitter is fed in chunks of each of those sizes.
TEST(LineSplitter, GivesTheLinesReadStringGives) {
  const size_t edges[] = {kStdioFileBuffer, kFlagListReadChunk, kLoadFlagsChunk};
  std::vector<std::string> inputs;
  for (const SplitCase& c : kSplitCases) inputs.push_back(c.bytes);
  for (size_t edge : edges) {
    for (const char* tail : {"\r\nb\n", "\rb", "\nb", "\x1A\nb", "\r\x1A", "\n\x1A"}) {
      for (size_t shift = 0; shift < 3; ++shift) {
        inputs.push_back(std::string(edge - 2 + shift, 'k') + tail);
      }
    }
  }
  CScratchFolder folder;
  for (size_t i = 0; i < inputs.size(); ++i) {
    folder.Write("lines.ini", inputs[i]);
    const std::vector<std::string> expected = LinesOfReadString(folder.File("lines.ini"));
    EXPECT_EQ(SplitInChunksOf(inputs[i], 4096).lines, expected) << "input " << i << " in 4096";
    for (size_t size : edges) {
      EXPECT_EQ(SplitInChunksOf(inputs[i], size).lines, expected)
          << "input " << i << " in chunks of " << size;
    }
  }
}

}  // namespace
