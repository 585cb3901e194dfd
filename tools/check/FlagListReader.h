// A flag list's lines as the plug-in reads them, split by the plug-in's own
// line splitter, from any stream, standard input too. Of each line the reader
// keeps what the plug-in's matcher reads and the line's beginning, however
// long the line is, and it tells what the plug-in never sees: text after the
// Ctrl-Z that ended the text.
//
// It reads no further than it needs: the stream is read through its
// descriptor, taking what the system has at hand (a pipe is not waited on
// for a whole chunk), and a line the plug-in rejects whatever follows in it
// is not read to its end.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

#include "FlagLine.h"
#include "LineSplitter.h"

// The most the reader reads at once.
const size_t kFlagListReadChunk = 64 * 1024;

struct FlagListLine {
  CFlagLineBuffer matched;   // what the plug-in's matcher reads of the line
  std::string start;         // the line's beginning, as many characters as the reader keeps
  size_t length = 0;         // of the whole line; where `whole` is false, the characters read
  bool whole = true;         // read to its end: the reader stops inside a line that is
                             // rejected whatever follows in it
  bool textAfterCr = false;  // a CR that ends no line has other characters after it
  bool openingAfterClosing = false;  // a "(" follows the line's first ")"
};

// What stands after the Ctrl-Z that ended the text.
struct FlagListTail {
  size_t line = 0;         // the line the Ctrl-Z stands on, 1 for the first
  std::string lineText;    // that line with the Ctrl-Z, cut to `keep` characters
  size_t lineLength = 0;   // the length of the whole line, Ctrl-Z included; where
                           // `whole` is false, the characters read of it
  bool whole = true;       // the line was read to its end
  bool textAfter = false;  // anything but line ends and more Ctrl-Z bytes follows it
};

// Whether the plug-in rejects a line that begins with `start`, whatever
// follows in it: a ")" first, a NUL byte before the label, or no ")" in the
// first 256 characters.
bool FlagLineRejectedWhateverFollows(const CFlagLineBuffer& start);

class CFlagListReader {
 public:
  // The stream stays the caller's; it is read in binary from where its
  // descriptor stands, so nothing may wait in its own buffer. Of each line
  // the reader keeps the first `keep` characters.
  CFlagListReader(FILE* stream, size_t keep);

  // The next line into `line`; false at the end of the text, and after a
  // line it did not read to its end. A read error throws std::system_error
  // with the system's error code.
  bool ReadLine(FlagListLine& line);

  // True once ReadLine has met a Ctrl-Z.
  bool StoppedAtCtrlZ() const { return m_splitter.StoppedAtCtrlZ(); }

  // After a Ctrl-Z: reads on to tell whether text follows it, no further
  // than the first text after it and, on the Ctrl-Z's own line, than the
  // characters the tail keeps; what was read already is looked at whole.
  FlagListTail ReadPastCtrlZ();

 private:
  // Gives the splitter the stream's next chunk, or its end.
  void Feed();
  // The next bytes of the stream into the buffer; 0 at its end.
  size_t ReadSome();
  // Adds a piece to the line; `cr` tells that a CR came with the line's
  // pieces so far, `closing` that its first ")" did.
  void Add(FlagListLine& line, const CLinePiece& piece, bool& cr, bool& closing) const;
  void AddToTail(FlagListTail& tail, char c) const;

  FILE* m_stream;
  size_t m_keep;
  std::vector<char> m_buffer;
  CLineSplitter m_splitter;
  size_t m_lines = 0;            // lines read so far
  bool m_stopped = false;        // a line was not read to its end: nothing more is read
  std::string m_ctrlZLineStart;  // the Ctrl-Z's line before it, as far as it is kept
  size_t m_ctrlZLineLength = 0;  // of the Ctrl-Z's line before it
  bool m_pastCtrlZ = false;      // ReadPastCtrlZ has read on
  size_t m_begin = 0;            // after the Ctrl-Z: the bytes of the buffer still to read
  size_t m_end = 0;
};
