// A flag list's lines as the class library's CStdioFile gives them to the
// plug-in: a line ends at LF or CR LF (the line end is not part of it), a CR
// not followed by LF is an ordinary character, the last line needs no line
// end, and a Ctrl-Z byte ends the text. Read from any stream, standard input
// too, and telling what the plug-in never sees: text after that Ctrl-Z.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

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
  // Of the Ctrl-Z's line the reader keeps the first `keep` characters.
  CFlagListReader(FILE* stream, size_t keep);

  // The next line into `line`; false at the end of the text. A read error
  // throws std::system_error with the system's error code.
  bool ReadLine(std::string& line);

  // True once ReadLine has met a Ctrl-Z.
  bool StoppedAtCtrlZ() const { return m_ctrlZ; }

  // After a Ctrl-Z: reads on to tell whether text follows it. It reads no
  // further than the end of the Ctrl-Z's line and the first text after it.
  FlagListTail ReadPastCtrlZ();

 private:
  bool Fill();
  // The next byte, or -1 at the end of the stream.
  int NextByte();

  FILE* m_stream;
  size_t m_keep;
  std::vector<char> m_buffer;
  size_t m_begin = 0;
  size_t m_end = 0;
  bool m_atEnd = false;
  bool m_ctrlZ = false;
  size_t m_line = 0;             // lines begun so far
  std::string m_ctrlZLineStart;  // the line before its Ctrl-Z, as far as it is kept
  size_t m_ctrlZLineLength = 0;  // of the line before its Ctrl-Z
};
