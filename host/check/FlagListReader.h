// A flag list's lines as the plug-in reads them, split by the plug-in's own
// line splitter, from any stream, standard input too. Of each line the reader
// keeps what the plug-in's matcher reads and the line's beginning, however
// long the line is, and it tells what the plug-in never sees: text after the
// Ctrl-Z that ended the text.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

#include "FlagLine.h"
#include "LineSplitter.h"

struct FlagListLine {
  CFlagLineBuffer matched;   // what the plug-in's matcher reads of the line
  std::string start;         // the line's beginning, as many characters as the reader keeps
  size_t length = 0;         // the length of the whole line
  bool textAfterCr = false;  // a CR that ends no line has other characters of the line after it
};

// What stands after the Ctrl-Z that ended the text.
struct FlagListTail {
  size_t line = 0;         // the line the Ctrl-Z stands on, 1 for the first
  std::string lineText;    // that line with the Ctrl-Z, cut to `keep` characters
  size_t lineLength = 0;   // the length of the whole line, Ctrl-Z included
  bool textAfter = false;  // anything but line ends and more Ctrl-Z bytes follows it
};

class CFlagListReader {
 public:
  // The stream stays the caller's; it is read in binary from where it stands.
  // Of each line the reader keeps the first `keep` characters.
  CFlagListReader(FILE* stream, size_t keep);

  // The next line into `line`; false at the end of the text. A read error
  // throws std::system_error with the system's error code.
  bool ReadLine(FlagListLine& line);

  // True once ReadLine has met a Ctrl-Z.
  bool StoppedAtCtrlZ() const { return m_splitter.StoppedAtCtrlZ(); }

  // After a Ctrl-Z: reads on to tell whether text follows it. It reads no
  // further than the end of the Ctrl-Z's line and the first text after it.
  FlagListTail ReadPastCtrlZ();

 private:
  // Gives the splitter the stream's next chunk, or its end.
  void Feed();
  // Adds a piece to the line; `cr` tells that a CR came with the line's pieces so far.
  void Add(FlagListLine& line, const CLinePiece& piece, bool& cr) const;
  // The next byte after the Ctrl-Z, or -1 at the end of the stream.
  int NextByte();

  FILE* m_stream;
  size_t m_keep;
  std::vector<char> m_buffer;
  CLineSplitter m_splitter;
  size_t m_lines = 0;            // lines read so far
  std::string m_ctrlZLineStart;  // the Ctrl-Z's line before it, as far as it is kept
  size_t m_ctrlZLineLength = 0;  // of the Ctrl-Z's line before it
  bool m_pastCtrlZ = false;      // ReadPastCtrlZ has read on
  size_t m_begin = 0;            // after the Ctrl-Z: the bytes of the buffer still to read
  size_t m_end = 0;
};
