/*
 * Writes a JSON document piece by piece to a sink, keeping a stack of open objects and arrays to
 * place commas, line ends and indents. Values pass through NextValue, which puts the separator
 * unless a key has just been written. Strings are converted one character at a time, escaped and
 * gathered in a small buffer. Text that cannot be converted whole becomes an object holding a
 * readable form and the exact bytes in Base64.
 */
#include "ToolJson.h"

#include <stdio.h>
#include <string.h>

#include <ostream>

#include "HostText.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, for a byte without a character

// A code point of the Basic Multilingual Plane in UTF-8; the length written.
size_t EncodeUtf8(unsigned codePoint, char* out) {
  if (codePoint < 0x80) {
    out[0] = static_cast<char>(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    // U+0416 gives D0 96: the upper five bits go into the lead byte, the lower six into the
    // second.
    out[0] = static_cast<char>(0xC0 | codePoint >> 6);
    out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | codePoint >> 12);
  out[1] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 3;
}

// Pieces of a string gathered in a small buffer and written when it fills.
class CPieces {
 public:
  explicit CPieces(CJsonSink& sink) : m_sink(sink) {}
  // The last pieces reach the sink only here, so a CPieces must go out of scope before anything
  // else is put to the same sink.
  ~CPieces() { Flush(); }

  void Add(const char* text, size_t length) {
    // Flushing makes room for one buffer at most, so a single piece must not exceed 1024 bytes;
    // the callers here add six or fewer.
    if (m_used + length > sizeof m_buffer) Flush();
    memcpy(m_buffer + m_used, text, length);
    m_used += length;
  }
  void Add(char c) { Add(&c, 1); }
  void Flush() {
    if (m_used > 0) m_sink.Put(m_buffer, m_used);
    m_used = 0;
  }

 private:
  CJsonSink& m_sink;
  char m_buffer[1024];
  size_t m_used = 0;
};

// One character of a text, escaped as JSON needs it.
void AddEscaped(CPieces& pieces, const char* utf8, size_t length) {
  if (length != 1) {
    pieces.Add(utf8, length);
    return;
  }
  const unsigned char byte = static_cast<unsigned char>(*utf8);
  switch (byte) {
    case '"':
      pieces.Add("\\\"", 2);
      return;
    case '\\':
      pieces.Add("\\\\", 2);
      return;
    case '\n':
      pieces.Add("\\n", 2);
      return;
    case '\r':
      pieces.Add("\\r", 2);
      return;
    case '\t':
      pieces.Add("\\t", 2);
      return;
    default:
      break;
  }
  if (byte < 0x20) {
    char escape[7];
    snprintf(escape, sizeof escape, "\\u%04x", byte);
    pieces.Add(escape, 6);
  } else {
    pieces.Add(utf8, 1);
  }
}

bool HasCp1251Gap(const std::string& bytes) {
  for (const char c : bytes) {
    // Cp1251CodePoint gives 0 for a gap and for NUL alike, so a real NUL is told apart by the byte
    // itself.
    if (Cp1251CodePoint(static_cast<unsigned char>(c)) == 0 && c != '\0') return true;
  }
  return false;
}

bool IsUtf8(const char* text, size_t length) {
  for (size_t i = 0; i < length;) {
    const size_t character = Utf8CharLength(text, length, i);
    if (character == 0) return false;
    i += character;
  }
  return true;
}

}  // namespace

void CJsonStreamSink::Put(const char* text, size_t length) {
  m_out.write(text, static_cast<std::streamsize>(length));
}

void CJsonWriter::Put(const char* text) { Put(text, strlen(text)); }

void CJsonWriter::Indent(size_t depth) {
  static const char kBlanks[] = "                                ";
  // Levels deeper than the blanks reach stay at the full width instead of reading past the string.
  Put(kBlanks, 2 * depth < sizeof kBlanks - 1 ? 2 * depth : sizeof kBlanks - 1);
}

void CJsonWriter::NextMember() {
  // Needs an open level; at depth 0 there is no entry to look at.
  Level& level = m_levels[m_depth - 1];
  if (level.oneLine) {
    if (!level.empty) Put(", ", 2);
  } else {
    Put(level.empty ? "\n" : ",\n");
    Indent(m_depth);
  }
  level.empty = false;
}

void CJsonWriter::NextValue() {
  // The key has already placed the separator, so its value follows directly; a value at depth 0
  // gets none.
  if (m_afterKey) {
    m_afterKey = false;
  } else if (m_depth > 0) {
    NextMember();
  }
}

void CJsonWriter::Open(char bracket, bool oneLine) {
  NextValue();
  Put(&bracket, 1);
  // Filled in before m_depth grows, so NextValue and OneLine() still work on the enclosing level.
  // A one-line parent makes its children one-line too.
  m_levels[m_depth] = Level{bracket == '{', oneLine || OneLine(), true};
  ++m_depth;
}

void CJsonWriter::End() {
  const Level level = m_levels[--m_depth];
  // An empty level closes right behind its opening bracket, as {} or []. Otherwise the depth,
  // already lowered, aligns the closing bracket with the line that opened the level.
  if (!level.empty && !level.oneLine) {
    Put("\n", 1);
    Indent(m_depth);
  }
  Put(level.object ? "}" : "]", 1);
  if (m_depth == 0) Put("\n", 1);
}

void CJsonWriter::CloseTo(size_t depth) {
  // A key still waiting for its value gets a null first, or the closing bracket would follow the
  // colon.
  if (m_afterKey) Null();
  while (m_depth > depth) End();
}

void CJsonWriter::Key(const char* key) {
  NextMember();
  Put("\"", 1);
  // Written without escaping, so a key must hold no quotes, backslashes or control characters.
  Put(key);
  Put("\": ", 3);
  m_afterKey = true;
}

void CJsonWriter::Scalar(const char* text) {
  NextValue();
  Put(text);
}

void CJsonWriter::Number(unsigned long long value) {
  // The longest 64-bit value has 20 digits, which fits with the NUL.
  char text[24];
  snprintf(text, sizeof text, "%llu", value);
  Scalar(text);
}

void CJsonWriter::Integer(long long value) {
  char text[24];
  snprintf(text, sizeof text, "%lld", value);
  Scalar(text);
}

// The caller must have called NextValue. `convert` returns how many bytes it took, at least 1 or
// the loop would not end, and leaves utf8Length 0 where U+FFFD is to stand.
template <typename Convert>
void CJsonWriter::QuotedText(const char* text, size_t length, Convert convert) {
  CPieces pieces(m_sink);
  pieces.Add('"');
  for (size_t i = 0; i < length;) {
    char utf8[4];
    size_t utf8Length = 0;
    const size_t taken = convert(text, length, i, utf8, utf8Length);
    if (utf8Length == 0) {
      pieces.Add(kReplacement, sizeof kReplacement - 1);
    } else {
      AddEscaped(pieces, utf8, utf8Length);
    }
    i += taken;
  }
  pieces.Add('"');
}

namespace {

// A byte of Windows-1251 as UTF-8; none for 0x98.
size_t ConvertCp1251(const char* text, size_t, size_t at, char* utf8, size_t& utf8Length) {
  const unsigned char byte = static_cast<unsigned char>(text[at]);
  const unsigned codePoint = Cp1251CodePoint(byte);
  utf8Length = codePoint != 0 || byte == 0 ? EncodeUtf8(codePoint, utf8) : 0;
  return 1;
}

// A character of UTF-8 as it is; none for a byte that is not part of one.
size_t ConvertUtf8(const char* text, size_t length, size_t at, char* utf8, size_t& utf8Length) {
  utf8Length = Utf8CharLength(text, length, at);
  memcpy(utf8, text + at, utf8Length);
  // A bad byte is passed over alone, so conversion picks up again at the very next byte.
  return utf8Length == 0 ? 1 : utf8Length;
}

}  // namespace

void CJsonWriter::Text(const char* utf8, size_t length) {
  if (IsUtf8(utf8, length)) {
    NextValue();
    QuotedText(utf8, length, ConvertUtf8);
    return;
  }
  // The replacement characters lose the original bytes, so "bytes" carries them beside the text.
  BeginObject(true);
  Key("text");
  NextValue();
  QuotedText(utf8, length, ConvertUtf8);
  Key("bytes");
  NextValue();
  Base64(utf8, length);
  End();
}

void CJsonWriter::Text(const char* utf8) { Text(utf8, strlen(utf8)); }

void CJsonWriter::Base64(const char* bytes, size_t length) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  CPieces pieces(m_sink);
  pieces.Add('"');
  for (size_t i = 0; i < length; i += 3) {
    const unsigned char* group = reinterpret_cast<const unsigned char*>(bytes + i);
    const size_t count = length - i < 3 ? length - i : 3;
    // Up to three bytes make 24 bits, read as four digits of six. "Ma" gives 0x4D6100, digits 19,
    // 22 and 4, so "TWE=", with = for the absent third byte.
    const unsigned value = group[0] << 16 | (count > 1 ? group[1] << 8 : 0) |
                           (count > 2 ? group[2] : 0);
    const char digits[4] = {kDigits[value >> 18 & 63], kDigits[value >> 12 & 63],
                            count > 1 ? kDigits[value >> 6 & 63] : '=',
                            count > 2 ? kDigits[value & 63] : '='};
    pieces.Add(digits, 4);
  }
  pieces.Add('"');
}

void CJsonWriter::Cp1251Text(const std::string& bytes) {
  // Only a byte without a character calls for the object form; any other text converts without
  // loss.
  if (!HasCp1251Gap(bytes)) {
    NextValue();
    QuotedText(bytes.data(), bytes.size(), ConvertCp1251);
    return;
  }
  BeginObject(true);
  Key("text");
  NextValue();
  QuotedText(bytes.data(), bytes.size(), ConvertCp1251);
  Key("bytes");
  NextValue();
  Base64(bytes.data(), bytes.size());
  End();
}
