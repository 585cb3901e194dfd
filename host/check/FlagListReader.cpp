#include "FlagListReader.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <system_error>

namespace {

const size_t kReadChunk = 64 * 1024;
const char kCtrlZ = '\x1A';

}  // namespace

CFlagListReader::CFlagListReader(FILE* stream, size_t keep)
    : m_stream(stream), m_keep(keep), m_buffer(kReadChunk) {}

bool CFlagListReader::Fill() {
  m_begin = 0;
  m_end = fread(m_buffer.data(), 1, m_buffer.size(), m_stream);
  if (m_end == 0 && ferror(m_stream)) {
    throw std::system_error(errno, std::generic_category(), "read");
  }
  return m_end != 0;
}

bool CFlagListReader::ReadLine(std::string& line) {
  line.clear();
  if (m_atEnd) return false;
  bool gotAny = false;
  for (;;) {
    if (m_begin == m_end && !Fill()) {
      m_atEnd = true;
      if (gotAny) ++m_line;
      return gotAny;  // a last line without a line end
    }
    const char* begin = m_buffer.data() + m_begin;
    const size_t available = m_end - m_begin;
    const char* lineFeed = static_cast<const char*>(memchr(begin, '\n', available));
    const size_t span = lineFeed != nullptr ? static_cast<size_t>(lineFeed - begin) : available;
    const char* ctrlZ = static_cast<const char*>(memchr(begin, kCtrlZ, span));
    if (ctrlZ != nullptr) {
      line.append(begin, static_cast<size_t>(ctrlZ - begin));
      m_begin += static_cast<size_t>(ctrlZ - begin) + 1;
      m_atEnd = true;
      m_ctrlZ = true;
      ++m_line;
      m_ctrlZLineStart = line.substr(0, m_keep);
      m_ctrlZLineLength = line.size();
      // A Ctrl-Z first on its line ends the text before that line.
      return !line.empty();
    }
    line.append(begin, span);
    gotAny = true;
    if (lineFeed != nullptr) {
      m_begin += span + 1;
      ++m_line;
      // CR LF ends the line too; the CR may have come with the previous chunk.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    m_begin = m_end;
  }
}

int CFlagListReader::NextByte() {
  if (m_begin == m_end && !Fill()) return -1;
  return static_cast<unsigned char>(m_buffer[m_begin++]);
}

FlagListTail CFlagListReader::ReadPastCtrlZ() {
  const size_t keep = m_keep;
  FlagListTail tail;
  if (!m_ctrlZ) return tail;
  tail.line = m_line;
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
    if (tail.textAfter && !inLine) break;
  }
  if (pendingCr) {
    if (tail.lineText.size() < keep) tail.lineText += '\r';
    ++tail.lineLength;
  }
  m_ctrlZ = false;  // read past once
  return tail;
}
