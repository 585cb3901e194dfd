#include "LineSplitter.h"

#include <string.h>

namespace {

// A CR held back at a chunk's end that turned out to be a character of its line.
const char kCr = '\r';
const char kNothing = '\0';

}  // namespace

CLineSplitter::CLineSplitter()
    : m_data(&kNothing),
      m_size(0),
      m_pos(0),
      m_ended(false),
      m_ctrlZ(false),
      m_inLine(false),
      m_pendingCr(false),
      m_endedInLine(false) {}

size_t CLineSplitter::Feed(const char* data, size_t size) {
  if (m_ended) return 0;
  const void* ctrlZ = memchr(data, kCtrlZ, size);
  m_data = data;
  m_pos = 0;
  m_size = ctrlZ != NULL ? static_cast<size_t>(static_cast<const char*>(ctrlZ) - data) : size;
  if (ctrlZ != NULL) m_ended = m_ctrlZ = true;
  return m_size;
}

void CLineSplitter::End() { m_ended = true; }

bool CLineSplitter::Give(CLinePiece& piece, const char* text, size_t length, bool last) {
  piece.text = text;
  piece.length = length;
  piece.first = !m_inLine;
  piece.last = last;
  m_inLine = !last;
  return true;
}

bool CLineSplitter::Next(CLinePiece& piece) {
  if (m_pendingCr) {
    if (m_pos == m_size) {
      if (!m_ended) return false;
      m_pendingCr = false;
      m_endedInLine = true;
      return Give(piece, &kCr, 1, true);
    }
    m_pendingCr = false;
    // Before LF it was the first half of the line end, which the LF below ends.
    if (m_data[m_pos] != '\n') return Give(piece, &kCr, 1, false);
  }
  if (m_pos == m_size) {
    if (!m_ended || !m_inLine) return false;
    m_endedInLine = true;  // the last line has no line end
    return Give(piece, &kNothing, 0, true);
  }
  const char* const start = m_data + m_pos;
  const size_t rest = m_size - m_pos;
  const char* lineFeed = static_cast<const char*>(memchr(start, '\n', rest));
  if (lineFeed != NULL) {
    size_t length = static_cast<size_t>(lineFeed - start);
    m_pos += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;
    return Give(piece, start, length, true);
  }
  m_pos = m_size;
  if (m_ended) {
    m_endedInLine = true;
    return Give(piece, start, rest, true);
  }
  // The line goes on in the next chunk. A CR at the chunk's end waits for
  // what follows it.
  size_t length = rest;
  if (start[length - 1] == '\r') {
    --length;
    m_pendingCr = true;
  }
  if (length == 0) return false;
  return Give(piece, start, length, false);
}
