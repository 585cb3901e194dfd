#include "FlagListReader.h"

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// A byte after a Ctrl-Z that is more than a line end or another Ctrl-Z.
bool IsText(char c) { return c != '\n' && c != '\r' && c != kCtrlZ; }

// The first byte of [begin, end) that is text, or `end`. Blocks without text,
// by far the most where a tail is all line ends, are passed over whole: their
// bytes are tested without a branch each, which the compiler vectorises.
const char* FindText(const char* begin, const char* end) {
  const size_t kBlock = 64;
  while (static_cast<size_t>(end - begin) >= kBlock) {
    unsigned char text = 0;
    for (size_t i = 0; i < kBlock; ++i) {
      const unsigned char c = static_cast<unsigned char>(begin[i]);
      text |= static_cast<unsigned char>((c != '\n') & (c != '\r') & (c != kCtrlZ));
    }
    if (text != 0) break;
    begin += kBlock;
  }
  return std::find_if(begin, end, IsText);
}

}  // namespace

bool FlagLineRejectedWhateverFollows(const CFlagLineBuffer& start) {
  FlagLineMatch match;
  switch (MatchFlagLine(start.Text(), start.Length(), match)) {
    case flagLineParenthesisFirst:
    case flagLineNulByte:
      return true;
    case flagLineNoClosingParenthesis:
      return start.Length() > kFlagRunLimit;
    default:
      return false;
  }
}

CFlagListReader::CFlagListReader(FILE* stream, size_t keep)
    : m_stream(stream), m_keep(keep), m_buffer(kFlagListReadChunk) {}

size_t CFlagListReader::ReadSome() {
  for (;;) {
#if defined(_WIN32)
    const int got =
        _read(_fileno(m_stream), m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
#else
    const ssize_t got = read(fileno(m_stream), m_buffer.data(), m_buffer.size());
#endif
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read");
  }
}

void CFlagListReader::Feed() {
  const size_t got = ReadSome();
  if (got == 0) {
    m_splitter.End();
    return;
  }
  const size_t taken = m_splitter.Feed(m_buffer.data(), got);
  if (m_splitter.StoppedAtCtrlZ()) {
    m_begin = taken + 1;  // what follows the Ctrl-Z, for ReadPastCtrlZ
    m_end = got;
  }
}

void CFlagListReader::Add(FlagListLine& line, const CLinePiece& piece, bool& cr,
                          bool& closing) const {
  line.matched.Append(piece.text, piece.length);
  if (line.start.size() < m_keep) {
    line.start.append(piece.text, std::min(piece.length, m_keep - line.start.size()));
  }
  line.length += piece.length;
  const char* const end = piece.text + piece.length;
  // A "(" after the line's first ")": where the label stands, a key list may follow.
  const char* text = piece.text;
  if (!closing) {
    text = static_cast<const char*>(memchr(text, ')', piece.length));
    closing = text != nullptr;
    text = closing ? text + 1 : end;
  }
  if (!line.openingAfterClosing && text != end) {
    line.openingAfterClosing = memchr(text, '(', static_cast<size_t>(end - text)) != nullptr;
  }
  // A CR followed on its line by anything but more CRs: the text after it
  // stays on this line.
  text = piece.text;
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
  line.whole = true;
  line.textAfterCr = false;
  line.openingAfterClosing = false;
  if (m_stopped) return false;
  bool cr = false;
  bool closing = false;
  bool started = false;
  CLinePiece piece;
  for (;;) {
    while (m_splitter.Next(piece)) {
      started = true;
      Add(line, piece, cr, closing);
      if (!piece.last) continue;
      ++m_lines;
      if (m_splitter.StoppedAtCtrlZ() && m_splitter.EndedInLine()) {
        m_ctrlZLineStart = line.start;  // the Ctrl-Z ended this line
        m_ctrlZLineLength = line.length;
      }
      return true;
    }
    if (m_splitter.AtEnd()) return false;
    // The line goes on past what was read: no more of it is read where the
    // plug-in rejects it whatever follows.
    if (started && FlagLineRejectedWhateverFollows(line.matched)) {
      ++m_lines;
      line.whole = false;
      m_stopped = true;
      return true;
    }
    Feed();
  }
}

void CFlagListReader::AddToTail(FlagListTail& tail, char c) const {
  if (tail.lineText.size() < m_keep) tail.lineText += c;
  ++tail.lineLength;
}

FlagListTail CFlagListReader::ReadPastCtrlZ() {
  FlagListTail tail;
  if (!m_splitter.StoppedAtCtrlZ() || m_pastCtrlZ) return tail;
  m_pastCtrlZ = true;  // read past once
  // A Ctrl-Z first on its line stands on a line of its own, which was not read.
  tail.line = m_splitter.EndedInLine() ? m_lines : m_lines + 1;
  tail.lineText = m_ctrlZLineStart;
  tail.lineLength = m_ctrlZLineLength;
  AddToTail(tail, kCtrlZ);
  bool inLine = true;  // still on the Ctrl-Z's line
  bool pendingCr = false;
  for (;;) {
    // The bytes at hand: on the Ctrl-Z's line each is looked at; after it,
    // only the first that is text matters.
    while (m_begin < m_end && inLine) {
      const char c = m_buffer[m_begin++];
      if (IsText(c)) tail.textAfter = true;
      if (c == '\n') {
        inLine = false;
        pendingCr = false;  // the CR of CR LF is the line end's
        continue;
      }
      if (pendingCr) AddToTail(tail, '\r');
      pendingCr = c == '\r';
      if (!pendingCr) AddToTail(tail, c);
    }
    if (!inLine && !tail.textAfter) {
      const char* const begin = m_buffer.data() + m_begin;
      const char* const found = FindText(begin, m_buffer.data() + m_end);
      m_begin += static_cast<size_t>(found - begin);
      tail.textAfter = m_begin < m_end;
    }
    // Read on only for what is not known yet: whether text follows, and the
    // Ctrl-Z line's characters that are kept.
    if (tail.textAfter && (!inLine || tail.lineText.size() >= m_keep)) break;
    m_begin = 0;
    m_end = ReadSome();
    if (m_end == 0) break;
  }
  if (pendingCr) AddToTail(tail, '\r');
  tail.whole = !inLine || m_end == 0;
  return tail;
}
