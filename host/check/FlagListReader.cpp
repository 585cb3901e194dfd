/*
 * Reads the stream in 64 KiB chunks, lets the splitter cut them into pieces and joins the pieces
 * into one record per line. ReadLine drains the splitter before feeding it again, so a line may
 * span several chunks. Once a Ctrl-Z stops the text, ReadPastCtrlZ goes on byte by byte in the
 * same buffer. Call it after ReadLine has returned false, since it builds on the lines counted by
 * then.
 */
#include "FlagListReader.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <system_error>

namespace {

const size_t kReadChunk = 64 * 1024;

}  // namespace

CFlagListReader::CFlagListReader(FILE* stream, size_t keep)
    : m_stream(stream), m_keep(keep), m_buffer(kReadChunk) {}

void CFlagListReader::Feed() {
  const size_t got = fread(m_buffer.data(), 1, m_buffer.size(), m_stream);
  if (got == 0) {
    // A failed read can also give zero bytes, so an error is ruled out before the splitter is told
    // of the end.
    if (ferror(m_stream)) throw std::system_error(errno, std::generic_category(), "read");
    m_splitter.End();
    return;
  }
  const size_t taken = m_splitter.Feed(m_buffer.data(), got);
  if (m_splitter.StoppedAtCtrlZ()) {
    // With got 10 and taken 4, bytes 5 to 9 are left to NextByte.
    m_begin = taken + 1;  // what follows the Ctrl-Z, for ReadPastCtrlZ
    m_end = got;
  }
}

void CFlagListReader::Add(FlagListLine& line, const CLinePiece& piece, bool& cr) const {
  line.matched.Append(piece.text, piece.length);
  if (line.start.size() < m_keep) {
    line.start.append(piece.text, std::min(piece.length, m_keep - line.start.size()));
  }
  line.length += piece.length;
  // A CR followed on its line by anything but more CRs: the text after it
  // stays on this line.
  const char* text = piece.text;
  const char* const end = text + piece.length;
  // `cr` outlives the piece, so a CR ending one piece and text opening the next still count. In
  // "a\r\rb" the second CR is skipped and b sets the flag; "a\r" leaves it false.
  while (!line.textAfterCr && text != end) {
    if (!cr) {
      text = static_cast<const char*>(memchr(text, '\r', static_cast<size_t>(end - text)));
      if (text == nullptr) break;
      cr = true;
      ++text;
    } else if (*text == '\r') {
      ++text;
    } else {
      line.textAfterCr = true;
    }
  }
}

bool CFlagListReader::ReadLine(FlagListLine& line) {
  line.matched.Empty();
  line.start.clear();
  line.length = 0;
  line.textAfterCr = false;
  bool cr = false;
  CLinePiece piece;
  for (;;) {
    while (m_splitter.Next(piece)) {
      Add(line, piece, cr);
      if (!piece.last) continue;
      ++m_lines;
      if (m_splitter.StoppedAtCtrlZ() && m_splitter.EndedInLine()) {
        m_ctrlZLineStart = line.start;  // the Ctrl-Z ended this line
        m_ctrlZLineLength = line.length;
      }
      return true;
    }
    if (m_splitter.AtEnd()) return false;
    Feed();
  }
}

int CFlagListReader::NextByte() {
  if (m_begin == m_end) {
    m_begin = 0;
    m_end = fread(m_buffer.data(), 1, m_buffer.size(), m_stream);
    if (m_end == 0) {
      if (ferror(m_stream)) throw std::system_error(errno, std::generic_category(), "read");
      return -1;
    }
  }
  // Unsigned, so that a 0xFF byte gives 255 and not the -1 of the end.
  return static_cast<unsigned char>(m_buffer[m_begin++]);
}

FlagListTail CFlagListReader::ReadPastCtrlZ() {
  const size_t keep = m_keep;
  FlagListTail tail;
  if (!m_splitter.StoppedAtCtrlZ() || m_pastCtrlZ) return tail;
  m_pastCtrlZ = true;  // read past once
  // A Ctrl-Z first on its line stands on a line of its own, which was not read.
  tail.line = m_splitter.EndedInLine() ? m_lines : m_lines + 1;
  tail.lineText = m_ctrlZLineStart;
  if (tail.lineText.size() < keep) tail.lineText += kCtrlZ;
  tail.lineLength = m_ctrlZLineLength + 1;
  bool inLine = true;  // still on the Ctrl-Z's line
  bool pendingCr = false;
  for (int byte; (byte = NextByte()) >= 0;) {
    if (inLine) {
      if (byte == '\n') {
        inLine = false;
        pendingCr = false;  // the CR of CR LF is the line end's
      } else {
        // A CR is held back until the next byte shows whether it belongs to the line end: "x\r\n"
        // adds 1 to the length, "x\ry\n" adds 3.
        if (pendingCr) {
          if (tail.lineText.size() < keep) tail.lineText += '\r';
          ++tail.lineLength;
        }
        pendingCr = byte == '\r';
        if (!pendingCr) {
          if (tail.lineText.size() < keep) tail.lineText += static_cast<char>(byte);
          ++tail.lineLength;
        }
      }
    }
    if (byte != '\n' && byte != '\r' && byte != kCtrlZ) tail.textAfter = true;
    // Text alone is not enough to stop: the whole line's length is known only at its end.
    if (tail.textAfter && !inLine) break;
  }
  if (pendingCr) {
    if (tail.lineText.size() < keep) tail.lineText += '\r';
    ++tail.lineLength;
  }
  return tail;
}
