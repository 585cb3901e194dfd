#include "FlagLine.h"

#include <string.h>

namespace {

// Blank, tab, vertical tab, form feed and carriage return: the white space
// between ")" and the label. A line read from a file holds no LF, so LF
// counts as an ordinary character.
bool IsWhiteSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The characters of a line still to be matched.
class CLineCursor {
 public:
  CLineCursor(const char* text, size_t end) : m_text(text), m_end(end), m_pos(0) {}

  bool AtEnd() const { return m_pos == m_end; }
  size_t Position() const { return m_pos; }
  char Next() const { return m_text[m_pos]; }

  // Takes the character `literal` when it comes next.
  bool Take(char literal) {
    if (AtEnd() || Next() != literal) return false;
    ++m_pos;
    return true;
  }

  // Skips text up to `stop`; false when there is none.
  bool Skip(char stop) { return TakeRun(stop, stop); }

  // Takes a field of characters other than `stop`.
  bool TakeField(char stop, FlagLineField& field) { return TakeRun(stop, stop, &field); }

  // A label is one word: it ends at a blank or a tab.
  bool TakeLabel(FlagLineField& field) { return TakeRun(' ', '\t', &field); }

  // White space, as much as there is.
  void SkipWhiteSpace() {
    while (!AtEnd() && IsWhiteSpace(Next())) ++m_pos;
  }

 private:
  // Takes up to kFlagRunLimit characters other than `stop` and `alsoStop`; false when none.
  bool TakeRun(char stop, char alsoStop, FlagLineField* field = NULL) {
    const size_t start = m_pos;
    const size_t limit = m_end - m_pos < kFlagRunLimit ? m_end : m_pos + kFlagRunLimit;
    if (stop == alsoStop) {  // one stop: memchr finds it fastest
      const void* found = memchr(m_text + m_pos, stop, limit - m_pos);
      m_pos = found != NULL ? static_cast<size_t>(static_cast<const char*>(found) - m_text) : limit;
    } else {
      while (m_pos < limit && m_text[m_pos] != stop && m_text[m_pos] != alsoStop) ++m_pos;
    }
    if (m_pos == start) return false;
    if (field != NULL) {
      field->text = m_text + start;
      field->length = m_pos - start;
      field->cut = m_pos == limit && !AtEnd() && Next() != stop && Next() != alsoStop;
    }
    return true;
  }

  const char* m_text;
  size_t m_end;
  size_t m_pos;
};

// Text up to "(", then the keys in parentheses. The keys after the point
// where matching stops are emptied.
void TakeKeys(CLineCursor& cursor, FlagLineMatch& match) {
  size_t taken = 0;
  if (cursor.Skip('(') && cursor.Take('(')) {
    // A backslash ends each key but the last, which ends at ")".
    while (taken < kKeysPerLine &&
           cursor.TakeField(taken + 1 < kKeysPerLine ? '\\' : ')', match.keys[taken])) {
      ++taken;
      if (taken < kKeysPerLine && !cursor.Take('\\')) break;
    }
  }
  for (; taken < kKeysPerLine; ++taken) match.keys[taken] = FlagLineField();
}

// A line matched no further than the label: no field of it is taken.
FlagLineVerdict Stop(FlagLineMatch& match, const CLineCursor& cursor, FlagLineVerdict verdict) {
  match.label = FlagLineField();
  for (size_t k = 0; k < kKeysPerLine; ++k) match.keys[k] = FlagLineField();
  match.readLength = cursor.Position();
  return match.verdict = verdict;
}

}  // namespace

// Only what the line gives is written into `match`, and the fields after the
// point where matching stops are emptied: a line's match is not reset first.
FlagLineVerdict MatchFlagLine(const char* line, size_t length, FlagLineMatch& match) {
  const char* nul = length != 0 ? static_cast<const char*>(memchr(line, '\0', length)) : NULL;
  match.textLength = nul != NULL ? static_cast<size_t>(nul - line) : length;
  CLineCursor cursor(line, match.textLength);
  if (length == 0) return Stop(match, cursor, flagLineEmpty);

  // Where the text runs out before the label, a NUL byte that cut it short is the reason.
  const FlagLineVerdict endedEarly = nul != NULL ? flagLineNulByte : flagLineNoClosingParenthesis;

  if (!cursor.Skip(')')) {
    return Stop(match, cursor, cursor.AtEnd() ? endedEarly : flagLineParenthesisFirst);
  }
  if (!cursor.Take(')')) {
    return Stop(match, cursor, cursor.AtEnd() ? endedEarly : flagLineNoClosingParenthesis);
  }
  // After the white space only the end of the text can keep the label from
  // starting: a blank or a tab would have been taken for white space.
  cursor.SkipWhiteSpace();
  if (!cursor.TakeLabel(match.label)) {
    return Stop(match, cursor, nul != NULL ? flagLineNulByte : flagLineNothingAfterParenthesis);
  }
  TakeKeys(cursor, match);
  match.readLength = cursor.Position();
  return match.verdict = flagLineAccepted;
}

const char* FlagLineVerdictText(FlagLineVerdict verdict) {
  switch (verdict) {
    case flagLineEmpty:
      return "empty line, skipped";
    case flagLineAccepted:
      return "accepted";
    case flagLineNoClosingParenthesis:
      return "no \")\" within the first 256 characters";
    case flagLineParenthesisFirst:
      return "the line starts with \")\"";
    case flagLineNothingAfterParenthesis:
      return "nothing but white space after \")\"";
    case flagLineNulByte:
      return "a NUL byte ends the line before its label";
  }
  return "unknown verdict";
}

CFlagLineBuffer::CFlagLineBuffer() : m_length(0), m_part(partBeforeParenthesis) {}

void CFlagLineBuffer::Empty() {
  m_length = 0;
  m_part = partBeforeParenthesis;
}

size_t CFlagLineBuffer::Keep(const char* text, size_t length) {
  const void* nul = memchr(text, '\0', length);
  if (nul != NULL) {
    length = static_cast<size_t>(static_cast<const char*>(nul) - text) + 1;
    m_part = partDone;  // the matcher reads nothing after it
  }
  memcpy(m_text + m_length, text, length);
  m_length += length;
  return length;
}

void CFlagLineBuffer::Append(const char* text, size_t length) {
  const char* const end = text + length;
  while (text != end && m_part != partDone) {
    if (m_part == partWhiteSpace) {
      while (text != end && IsWhiteSpace(*text)) ++text;
      if (text != end) m_part = partFields;
      continue;
    }
    const size_t limit = m_part == partBeforeParenthesis ? kBeforeParenthesis : kMostRead;
    const size_t available = static_cast<size_t>(end - text);
    size_t count = available < limit - m_length ? available : limit - m_length;
    if (m_part == partBeforeParenthesis) {
      const void* parenthesis = memchr(text, ')', count);
      if (parenthesis != NULL) {
        count = static_cast<size_t>(static_cast<const char*>(parenthesis) - text) + 1;
      }
    }
    text += Keep(text, count);
    if (m_part == partDone) break;
    if (m_part == partBeforeParenthesis && m_text[m_length - 1] == ')') {
      m_part = partWhiteSpace;
    } else if (m_length == limit) {
      m_part = partDone;  // the matcher reads no further
    }
  }
}
