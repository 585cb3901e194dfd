// The lines of a flag list, from the chunks the file is read in, split by
// the class library's line rules: a line ends at LF or CR LF (the line end is
// not part of it), a CR not followed by LF is an ordinary character, the last
// line needs no line end, and a Ctrl-Z byte ends the text. Shared by the
// loader and the flag-list checker.
//
// The splitter keeps no text of its own: it hands each line out in pieces
// that point into the chunks, one piece for a line that lies in one chunk,
// more for a line that runs over a chunk's end.
#pragma once

#include <stddef.h>
#include <string.h>

// Ends the text of a flag list: it and everything after it are not read.
const char kCtrlZ = '\x1A';

struct CLinePiece {
  CLinePiece() : text(NULL), length(0), first(false), last(false) {}

  const char* text;
  size_t length;
  bool first;  // the line starts with this piece
  bool last;   // the line ends with this piece
};

class CLineSplitter {
 public:
  CLineSplitter();

  // Takes the file's next chunk, which must stay as it is until Next()
  // returns false. Returns how many of its bytes belong to the text: all of
  // them, or those before a Ctrl-Z, which ends the text. Ignored once the
  // text has ended.
  size_t Feed(const char* data, size_t size);
  // The file has no more bytes: the text ends.
  void End();

  // The next piece of a line: false when the chunk is used up (feed the
  // next), or when the text has ended and every line was given.
  bool Next(CLinePiece& piece) {
    if (m_pendingCr || m_pos == m_size) return NextAtChunkEnd(piece);
    // Most lines end in the chunk they start in.
    const char* const start = m_data + m_pos;
    const char* lineFeed = static_cast<const char*>(memchr(start, '\n', m_size - m_pos));
    if (lineFeed == NULL) return GiveRest(piece);
    size_t length = static_cast<size_t>(lineFeed - start);
    m_pos += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    return Give(piece, start, length, true);
  }

  // The text has ended and every line of it was given.
  bool AtEnd() const { return m_ended && m_pos == m_size && !m_pendingCr && !m_inLine; }
  // The text ended at a Ctrl-Z.
  bool StoppedAtCtrlZ() const { return m_ctrlZ; }
  // The text ended inside its last line, which has no line end (or, for a
  // Ctrl-Z, whose characters before the Ctrl-Z were its last line).
  bool EndedInLine() const { return m_endedInLine; }

 private:
  bool Give(CLinePiece& piece, const char* text, size_t length, bool last) {
    piece.text = text;
    piece.length = length;
    piece.first = !m_inLine;
    piece.last = last;
    m_inLine = !last;
    return true;
  }
  // The rest of the chunk, which holds no LF.
  bool GiveRest(CLinePiece& piece);
  // A CR held back from the last chunk, or the end of this one.
  bool NextAtChunkEnd(CLinePiece& piece);

  const char* m_data;
  size_t m_size;
  size_t m_pos;      // the chunk's first byte not handed out yet
  bool m_ended;      // no chunk comes after this one
  bool m_ctrlZ;      // ... because of a Ctrl-Z
  bool m_inLine;     // pieces of a line that goes on have been given
  bool m_pendingCr;  // a CR ended the last chunk: the first half of CR LF, or a character
  bool m_endedInLine;
};
