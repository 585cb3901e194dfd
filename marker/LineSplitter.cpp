#include "LineSplitter.h"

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

bool CLineSplitter::NextAtChunkEnd(CLinePiece& piece) {
  if (m_pendingCr) {
    if (m_pos == m_size) {
      if (!m_ended) return false;
      m_pendingCr = false;
      m_endedInLine = true;
      return Give(piece, &kCr, 1, true);
    }
    m_pendingCr = false;
    if (m_data[m_pos] != '\n') return Give(piece, &kCr, 1, false);
    return Next(piece);  // it was the first half of CR LF, which ends the line
  }
  if (!m_ended || !m_inLine) return false;
  m_endedInLine = true;  // the last line has no line end
  return Give(piece, &kNothing, 0, true);
}

bool CLineSplitter::GiveRest(CLinePiece& piece) {
  const char* const start = m_data + m_pos;
  size_t length = m_size - m_pos;
  m_pos = m_size;
  if (m_ended) {
    m_endedInLine = true;
    return Give(piece, start, length, true);
  }
  // The line goes on in the next chunk. A CR at the chunk's end waits for
  // what follows it.
  if (start[length - 1] == '\r') {
    --length;
    m_pendingCr = true;
  }
  if (length == 0) return false;
  return Give(piece, start, length, false);
}
