/*
 * Turns bytes in Windows-1251, UTF-8 or the system's own encoding into UTF-8 for a terminal, and
 * counts the columns they take. Windows-1251 goes byte by byte through Cp1251CodePoint, UTF-8
 * character by character through Utf8CharLength; in both, a 0 for a byte beyond ASCII means that
 * no character is there. Both paths share the same small appenders, so an escape looks alike
 * whichever encoding the text came in. Cp1251ToUtf8 and SystemTextUtf8 only convert and leave
 * control characters in place, so what they return still has to be escaped before it is shown.
 */
#include "TerminalText.h"

#include <stdint.h>
#include <stdio.h>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
// 0x98 has no character (0 here). Kept here rather than asked of the system,
// so that every platform shows the same text.
const uint16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

void AppendHexEscape(std::string& shown, unsigned char byte) {
  // Room for the backslash, the x, two digits and the closing NUL; a byte never needs a third
  // digit.
  char escape[5];
  snprintf(escape, sizeof escape, "\\x%02X", byte);
  shown += escape;
}

// Appends an ASCII byte as it is shown: a control character escaped, a
// backslash doubled where `doubleBackslash` asks for it, any other as it is.
void AppendAscii(std::string& shown, unsigned char byte, bool doubleBackslash) {
  switch (byte) {
    case '\\':
      shown += doubleBackslash ? "\\\\" : "\\";
      return;
    case '\r':
      shown += "\\r";
      return;
    case '\n':
      shown += "\\n";
      return;
    case '\t':
      shown += "\\t";
      return;
    case '\0':
      shown += "\\0";
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    AppendHexEscape(shown, byte);
  } else {
    shown += static_cast<char>(byte);
  }
}

// A character from U+0080 to U+FFFF in UTF-8.
void AppendUtf8(std::string& shown, unsigned codePoint) {
  // Below 0x800 two bytes do: U+0416 gives 0xC0 | 0x10 and 0x80 | 0x16, that is D0 96. Above it
  // three are needed: U+20AC gives E2 82 AC. A code point under 0x80 must not come here, as it
  // would get an overlong form.
  if (codePoint < 0x800) {
    shown += static_cast<char>(0xC0 | codePoint >> 6);
  } else {
    shown += static_cast<char>(0xE0 | codePoint >> 12);
    shown += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
  }
  shown += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// The end of the text counts as no continuation, so a character cut off there is refused without
// reading past it. The bounds are narrowed only for a second byte, where some leads allow less
// than 80..BF.
bool IsContinuation(const char* text, size_t length, size_t at, unsigned char low = 0x80,
                    unsigned char high = 0xBF) {
  if (at >= length) return false;
  const unsigned char byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

#if defined(_WIN32)

// The system's text, in the ANSI code page it gives it in, as UTF-8.
std::string AnsiToUtf8(const std::string& bytes) {
  if (bytes.empty()) return std::string();
  const int length = static_cast<int>(bytes.size());
  // The first call only measures. The length is passed explicitly, so NUL bytes inside the text
  // are converted too and no terminator is added to the count.
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, NULL, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &wide[0], wideLength);
  return WideToUtf8(wide);
}

#endif

}  // namespace

// The result is 0 for NUL as well as for 0x98, so a caller has to tell ASCII apart by the byte
// before it takes 0 for "no character". A letter is found by its distance from 0xC0: 0xE6 is 0x26
// further on, so U+0436.
unsigned Cp1251CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410u + (byte - 0xC0u);
  return kCp1251High[byte - 0x80];
}

size_t Utf8CharLength(const char* text, size_t length, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return IsContinuation(text, length, at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return IsContinuation(text, length, at + 1, low, high) && IsContinuation(text, length, at + 2)
               ? 3
               : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // No overlong forms (F0 80..8F) and nothing beyond U+10FFFF (F4 90..).
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return IsContinuation(text, length, at + 1, low, high) &&
                   IsContinuation(text, length, at + 2) && IsContinuation(text, length, at + 3)
               ? 4
               : 0;
  }
  // Left over are 80..BF, which only continue a character, C0 and C1, which could only begin
  // overlong forms, and F5..FF, which lie beyond Unicode.
  return 0;
}

bool IsUtf8BeyondAscii(const std::string& text) {
  bool beyondAscii = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8CharLength(text.data(), text.size(), i);
    // One ill-formed byte settles it for the whole text: the Windows-1251 bytes C6 E0 fail at
    // once, as E0 cannot continue the lead C6.
    if (length == 0) return false;
    beyondAscii = beyondAscii || length > 1;
    i += length;
  }
  return beyondAscii;
}

#if defined(_WIN32)
std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int wideLength = static_cast<int>(wide.size());
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, NULL, 0, NULL, NULL);
  std::string utf8(static_cast<size_t>(utf8Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], utf8Length, NULL, NULL);
  return utf8;
}
#endif

void AppendDisplayText(std::string& shown, const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    const unsigned codePoint = Cp1251CodePoint(byte);
    if (byte < 0x80) {
      AppendAscii(shown, byte, true);
    } else if (codePoint != 0) {
      AppendUtf8(shown, codePoint);
    } else {
      AppendHexEscape(shown, byte);
    }
  }
}

std::string DisplayText(const std::string& bytes) {
  std::string shown;
  // A first guess, since a Cyrillic letter grows from one byte to two; the string still grows
  // where escapes need more.
  shown.reserve(bytes.size() + bytes.size() / 2);
  AppendDisplayText(shown, bytes.data(), bytes.size());
  return shown;
}

std::string Cp1251ToUtf8(const std::string& bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    const unsigned codePoint = Cp1251CodePoint(byte);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      AppendUtf8(utf8, codePoint != 0 ? codePoint : 0xFFFDu);
    }
  }
  return utf8;
}

// Has to follow the cases of AppendDisplayText and AppendAscii one for one, or columns laid out by
// it no longer line up. The three bytes "a", tab and 0x98 make 1 + 2 + 4 = 7.
size_t DisplayTextWidth(const std::string& bytes) {
  size_t width = 0;
  for (const char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '\\' || byte == '\r' || byte == '\n' || byte == '\t' || byte == '\0') {
      width += 2;
    } else if (byte < 0x20 || byte == 0x7F || Cp1251CodePoint(byte) == 0) {
      width += 4;  // \xNN
    } else {
      ++width;
    }
  }
  return width;
}

std::string SystemTextUtf8(const std::string& text) {
#if defined(_WIN32)
  return AnsiToUtf8(text);
#else
  return text;
#endif
}

namespace {

std::string ShowUtf8(const std::string& utf8, bool doubleBackslash) {
  std::string shown;
  shown.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char byte = static_cast<unsigned char>(utf8[i]);
    const size_t length = Utf8CharLength(utf8.data(), utf8.size(), i);
    if (length == 1) {
      AppendAscii(shown, byte, doubleBackslash);
    } else if (length == 0) {
      AppendHexEscape(shown, byte);
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      // U+0080 to U+009F, the C1 controls: a terminal may act on them.
      AppendHexEscape(shown, byte);
      AppendHexEscape(shown, static_cast<unsigned char>(utf8[i + 1]));
    } else {
      shown.append(utf8, i, length);
    }
    // After a bad byte only that byte is skipped, so a good character right behind it is not lost:
    // E2 82 41 is shown as \xE2\x82A. The step is never 0, which would keep the loop from ending.
    i += length == 0 ? 1 : length;
  }
  return shown;
}

}  // namespace

std::string DisplaySystemText(const std::string& text) {
  // Converted first, because ShowUtf8 judges the bytes as UTF-8 and would escape letters still in
  // an ANSI code page.
  return ShowUtf8(SystemTextUtf8(text), false);
}

std::string DisplayUtf8Text(const std::string& utf8) { return ShowUtf8(utf8, true); }

// Meant for a text already made displayable: an escape then counts by its visible characters, so
// D0 96 followed by a backslash and an n is 3 columns.
size_t DisplayWidth(const std::string& utf8) {
  size_t width = 0;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) != 0x80) ++width;  // every byte but a continuation byte starts a character
  }
  return width;
}

std::string PadRight(const std::string& utf8, size_t width) {
  const size_t used = DisplayWidth(utf8);
  // A text that is too wide is returned whole, not cut. The comparison also keeps the unsigned
  // subtraction from wrapping round to a huge count of blanks.
  return used >= width ? utf8 : utf8 + std::string(width - used, ' ');
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string QuotedDisplayText(const std::string& bytes) { return Quoted(DisplayText(bytes)); }

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
