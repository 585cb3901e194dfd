/*
 * Turns Windows-1251 bytes and system texts into UTF-8 in which control characters and stray bytes
 * appear as escapes such as \n or \x1B. DisplayText cuts its input at control bytes and passes the
 * runs between them to Convert, which has one implementation on the Windows API and one on iconv.
 * DisplaySystemText instead walks UTF-8, on Windows after a conversion from the ANSI code page,
 * and relies on Utf8Length to tell whole characters from loose bytes. DisplayWidth and PadRight
 * then line up such UTF-8 results in columns.
 */
#include "HostText.h"

#include <stdio.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <errno.h>
#include <iconv.h>
#endif

namespace {

std::string HexEscape(unsigned char byte) {
  // Four characters and the terminating NUL: 0x98 gives \x98.
  char escape[5];
  snprintf(escape, sizeof escape, "\\x%02X", byte);
  return escape;
}

#if defined(_WIN32)

std::string Convert(const std::string& bytes) {
  // An empty text has to leave here, because MultiByteToWideChar fails on a length of 0.
  if (bytes.empty()) return std::string();
  const int length = static_cast<int>(bytes.size());
  // Both conversions run twice: first without a buffer to learn the length, then into a string of
  // that size. The input length is passed explicitly, so no terminating NUL is counted in the
  // result.
  const int wideLength = MultiByteToWideChar(1251, 0, bytes.data(), length, NULL, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(1251, 0, bytes.data(), length, &wide[0], wideLength);
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, NULL, 0, NULL, NULL);
  std::string utf8(static_cast<size_t>(utf8Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], utf8Length, NULL, NULL);
  return utf8;
}

std::string AnsiToUtf8(const std::string& bytes) {
  if (bytes.empty()) return std::string();
  const int length = static_cast<int>(bytes.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, NULL, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &wide[0], wideLength);
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, NULL, 0, NULL, NULL);
  std::string utf8(static_cast<size_t>(utf8Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], utf8Length, NULL, NULL);
  return utf8;
}

#else

// One converter for the whole run: opening one is costly, and the host is single-threaded.
iconv_t Converter() {
  // Opened on the first call and kept until the process ends. A failed open is kept too, so later
  // calls get the same -1 and Convert takes its fallback again.
  static iconv_t converter = iconv_open("UTF-8", "CP1251");
  return converter;
}

std::string Convert(const std::string& bytes) {
  iconv_t converter = Converter();
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter, keep ASCII and show every other byte by its value.
    std::string shown;
    for (unsigned char byte : bytes)
      shown += byte < 0x80 ? std::string(1, char(byte)) : HexEscape(byte);
    return shown;
  }
  std::string utf8;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char chunk[256];
  // A pass yields at most 256 bytes. When the chunk is full, iconv reports E2BIG with `in` and
  // `inLeft` already moved past what it converted, so the next pass simply goes on from there.
  while (inLeft > 0) {
    char* out = chunk;
    size_t outLeft = sizeof chunk;
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    utf8.append(chunk, static_cast<size_t>(out - chunk));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      // A byte without a character in the code page: show its value and go on.
      utf8 += HexEscape(static_cast<unsigned char>(*in));
      ++in;
      --inLeft;
      // The converter is shared by all calls, so it is put back into its initial state after an
      // error.
      iconv(converter, NULL, NULL, NULL, NULL);
    }
  }
  return utf8;
}

#endif

// How a control character is shown, or nullptr for a character shown as it is.
const char* ControlEscape(unsigned char byte) {
  switch (byte) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\0':
      return "\\0";
    default:
      return nullptr;
  }
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Past the end of the text the answer is false, so a character cut off at the end counts as
// malformed and nothing is read beyond it. The narrower ranges are for the second byte after
// certain lead bytes.
bool IsContinuation(const std::string& text, size_t at, unsigned char low = 0x80,
                    unsigned char high = 0xBF) {
  if (at >= text.size()) return false;
  const unsigned char byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// Length of the well-formed UTF-8 character at `at`, or 0 where there is none.
size_t Utf8Length(const std::string& text, size_t at) {
  // `at` must lie inside the text; only the bytes after it are checked against the end.
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms. Like a continuation byte without a lead, they match
  // no branch and end in the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) return IsContinuation(text, at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return IsContinuation(text, at + 1, low, high) && IsContinuation(text, at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // No overlong forms (F0 80..8F) and nothing beyond U+10FFFF (F4 90..).
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return IsContinuation(text, at + 1, low, high) && IsContinuation(text, at + 2) &&
                   IsContinuation(text, at + 3)
               ? 4
               : 0;
  }
  return 0;
}

}  // namespace

// Control characters pass through unescaped here, unlike in DisplayText.
std::string Cp1251ToUtf8(const std::string& bytes) { return Convert(bytes); }

std::string DisplayText(const std::string& bytes) {
  std::string shown;
  size_t runStart = 0;
  // The extra pass at i == size writes the last run, which no control byte ends. For "ab", tab,
  // "c" the runs are "ab" and "c", with \t put between them. Cutting is harmless because each
  // Windows-1251 character is one byte.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    const bool atEnd = i == bytes.size();
    const unsigned char byte = atEnd ? 0 : static_cast<unsigned char>(bytes[i]);
    if (!atEnd && !IsControl(byte)) continue;
    shown += Convert(bytes.substr(runStart, i - runStart));
    if (!atEnd) {
      const char* escape = ControlEscape(byte);
      shown += escape != nullptr ? escape : HexEscape(byte);
    }
    runStart = i + 1;
  }
  return shown;
}

std::string DisplaySystemText(const std::string& text) {
#if defined(_WIN32)
  const std::string utf8 = AnsiToUtf8(text);
#else
  const std::string& utf8 = text;
#endif
  std::string shown;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char byte = static_cast<unsigned char>(utf8[i]);
    const size_t length = Utf8Length(utf8, i);
    if (length == 1 && IsControl(byte)) {
      const char* escape = ControlEscape(byte);
      shown += escape != nullptr ? escape : HexEscape(byte);
    } else if (length == 0) {
      shown += HexEscape(byte);
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      // U+0080 to U+009F, the C1 controls: a terminal may act on them.
      shown += HexEscape(byte) + HexEscape(static_cast<unsigned char>(utf8[i + 1]));
    } else {
      shown.append(utf8, i, length);
    }
    // After a malformed byte only that byte is skipped, so a good character right behind it is
    // still recognised: E2 41 is shown as \xE2 and then A.
    i += length == 0 ? 1 : length;
  }
  return shown;
}

size_t DisplayWidth(const std::string& utf8) {
  size_t width = 0;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) != 0x80) ++width;  // every byte but a continuation byte starts a character
  }
  return width;
}

// A text already as wide as `width` or wider comes back whole, never cut.
std::string PadRight(const std::string& utf8, size_t width) {
  const size_t used = DisplayWidth(utf8);
  return used >= width ? utf8 : utf8 + std::string(width - used, ' ');
}
