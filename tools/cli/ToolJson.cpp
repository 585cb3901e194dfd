/*
 * Writes a JSON document to a sink as it is built, gathering only small pieces of a string at a
 * time. m_levels holds the open objects and arrays, and NextMember and NextValue work out from its
 * top entry which comma, line break and indent come before a key or value. Key sets m_afterKey so
 * that its value follows on the same line. Strings whose bytes do not all stand for characters
 * become an object with a readable text and the exact bytes in Base64.
 */
#include "ToolJson.h"

#include <stdio.h>
#include <string.h>

#include <ostream>

#include "TerminalText.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, for a byte without a character

// A code point from U+0080 to U+FFFF in UTF-8; the length written.
size_t EncodeUtf8(unsigned codePoint, char* out) {
  if (codePoint < 0x800) {
    out[0] = static_cast<char>(0xC0 | codePoint >> 6);
    out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  // U+20AC becomes E2 82 AC; a code point above U+FFFF would need a fourth byte.
  out[0] = static_cast<char>(0xE0 | codePoint >> 12);
  out[1] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 3;
}

// Pieces of a string gathered in a small buffer and written when it fills.
class CPieces {
 public:
  explicit CPieces(CJsonSink& sink) : m_sink(sink) {}
  // The last pieces go out here, so a CPieces must be gone before the writer puts anything else.
  ~CPieces() { Flush(); }

  void Add(const char* text, size_t length) {
    // A single piece must fit an empty m_buffer; callers add one character or one group of four
    // digits at a time.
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
  char m_buffer[4096];
  size_t m_used = 0;
};

// A character as a JSON string holds it: at most six bytes.
struct Escaped {
  char text[6];
  unsigned char length;
};

// An ASCII character, escaped as JSON needs it.
Escaped EscapedAscii(unsigned char byte) {
  static const char kHex[] = "0123456789abcdef";
  Escaped escaped = {{static_cast<char>(byte)}, 1};
  const char* named = nullptr;
  switch (byte) {
    case '"':
      named = "\\\"";
      break;
    case '\\':
      named = "\\\\";
      break;
    case '\n':
      named = "\\n";
      break;
    case '\r':
      named = "\\r";
      break;
    case '\t':
      named = "\\t";
      break;
    default:
      break;
  }
  if (named != nullptr) {
    escaped.text[0] = named[0];
    escaped.text[1] = named[1];
    escaped.length = 2;
  } else if (byte < 0x20) {
    const char text[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
    for (int i = 0; i < 6; ++i) escaped.text[i] = text[i];
    escaped.length = 6;
  }
  return escaped;
}

// Each byte of Windows-1251 as a JSON string holds it; length 0 for 0x98.
// The same serves the ASCII of UTF-8.
struct CharacterTable {
  CharacterTable() {
    for (int byte = 0; byte < 256; ++byte) {
      const unsigned char b = static_cast<unsigned char>(byte);
      if (b < 0x80) {
        bytes[b] = EscapedAscii(b);
        continue;
      }
      const unsigned codePoint = Cp1251CodePoint(b);
      bytes[b].length =
          codePoint == 0 ? 0 : static_cast<unsigned char>(EncodeUtf8(codePoint, bytes[b].text));
    }
  }
  Escaped bytes[256];
};

const CharacterTable& Characters() {
  static const CharacterTable table;
  return table;
}

bool HasCp1251Gap(const std::string& bytes) {
  for (const char c : bytes) {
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
  static_assert(2 * kMostLevels < sizeof kBlanks, "blanks for the deepest level");
  Put(kBlanks, 2 * depth);
}

void CJsonWriter::NextMember() {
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
  // After a key the separator is already written, and outside any level none is due.
  if (m_afterKey) {
    m_afterKey = false;
  } else if (m_depth > 0) {
    NextMember();
  }
}

void CJsonWriter::Open(char bracket, bool oneLine) {
  // Comes before the new level is stored, as the comma and indent belong to the enclosing one.
  NextValue();
  Put(&bracket, 1);
  m_levels[m_depth] = Level{bracket == '{', oneLine || OneLine(), true};
  ++m_depth;
}

void CJsonWriter::End() {
  // Needs an open level. m_depth drops first so that the bracket is indented like the line that
  // opened it; an empty level closes at once, as in "{}".
  const Level level = m_levels[--m_depth];
  if (!level.empty && !level.oneLine) {
    Put("\n", 1);
    Indent(m_depth);
  }
  Put(level.object ? "}" : "]", 1);
  if (m_depth == 0) Put("\n", 1);
}

void CJsonWriter::CloseTo(size_t depth) {
  // A key left without a value gets null, which keeps the document well-formed when writing is
  // broken off.
  if (m_afterKey) Null();
  while (m_depth > depth) End();
}

// `key` goes out unescaped, so it must hold no quote, backslash or control character, and an
// object must be open.
void CJsonWriter::Key(const char* key) {
  NextMember();
  Put("\"", 1);
  Put(key);
  Put("\": ", 3);
  m_afterKey = true;
}

void CJsonWriter::Scalar(const char* text) {
  NextValue();
  Put(text);
}

void CJsonWriter::Number(unsigned long long value) {
  // Room for the 20 digits of 18446744073709551615 and the NUL.
  char text[24];
  snprintf(text, sizeof text, "%llu", value);
  Scalar(text);
}

void CJsonWriter::Integer(long long value) {
  char text[24];
  snprintf(text, sizeof text, "%lld", value);
  Scalar(text);
}

void CJsonWriter::QuotedCp1251(const char* text, size_t length) {
  const CharacterTable& table = Characters();
  CPieces pieces(m_sink);
  pieces.Add('"');
  for (size_t i = 0; i < length; ++i) {
    const Escaped& character = table.bytes[static_cast<unsigned char>(text[i])];
    if (character.length == 0) {
      pieces.Add(kReplacement, sizeof kReplacement - 1);
    } else {
      pieces.Add(character.text, character.length);
    }
  }
  pieces.Add('"');
}

void CJsonWriter::QuotedUtf8(const char* text, size_t length) {
  const CharacterTable& table = Characters();
  CPieces pieces(m_sink);
  pieces.Add('"');
  for (size_t i = 0; i < length;) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      pieces.Add(table.bytes[byte].text, table.bytes[byte].length);
      ++i;
      continue;
    }
    const size_t character = Utf8CharLength(text, length, i);
    if (character == 0) {
      // Only one byte is skipped, so a character right after it is still read: 41 FF 42 gives A,
      // U+FFFD, B.
      pieces.Add(kReplacement, sizeof kReplacement - 1);
      ++i;
    } else {
      pieces.Add(text + i, character);
      i += character;
    }
  }
  pieces.Add('"');
}

void CJsonWriter::Text(const char* utf8, size_t length) {
  // The whole text is checked first, since the choice between string and object must be made
  // before anything is written.
  if (IsUtf8(utf8, length)) {
    NextValue();
    QuotedUtf8(utf8, length);
    return;
  }
  BeginObject(true);
  Key("text");
  // QuotedUtf8 and Base64 do not clear m_afterKey, so NextValue has to be called before each.
  NextValue();
  QuotedUtf8(utf8, length);
  Key("bytes");
  NextValue();
  Base64(utf8, length);
  End();
}

void CJsonWriter::Text(const char* utf8) { Text(utf8, strlen(utf8)); }

void CJsonWriter::Base64(const char* bytes, size_t length) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  CPieces pieces(m_sink);
  pieces.Add('"');
  for (size_t i = 0; i < length; i += 3) {
    const unsigned char* group = reinterpret_cast<const unsigned char*>(bytes + i);
    const size_t count = length - i < 3 ? length - i : 3;
    // The tests on `count` keep the last group from being read past its end. The single byte 4D
    // gives 4D0000, hence "TQ==".
    const unsigned value =
        group[0] << 16 | (count > 1 ? group[1] << 8 : 0) | (count > 2 ? group[2] : 0);
    const char digits[4] = {kDigits[value >> 18 & 63], kDigits[value >> 12 & 63],
                            count > 1 ? kDigits[value >> 6 & 63] : '=',
                            count > 2 ? kDigits[value & 63] : '='};
    pieces.Add(digits, 4);
  }
  pieces.Add('"');
}

void CJsonWriter::Cp1251Text(const std::string& bytes) {
  if (!HasCp1251Gap(bytes)) {
    NextValue();
    QuotedCp1251(bytes.data(), bytes.size());
    return;
  }
  // U+FFFD in "text" no longer tells which byte stood there; "bytes" keeps it.
  BeginObject(true);
  Key("text");
  NextValue();
  QuotedCp1251(bytes.data(), bytes.size());
  Key("bytes");
  NextValue();
  Base64(bytes.data(), bytes.size());
  End();
}
