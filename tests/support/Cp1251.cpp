/*
 * Converts in one of two ways: through UTF-16 with the Windows API, or directly with iconv
 * elsewhere. The iconv branch throws when the converter is missing or the text cannot be
 * converted.
 */
#include "Cp1251.h"

#include <stdexcept>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

std::string Utf8ToCp1251(const std::string& utf8) {
#if defined(_WIN32)
  const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                             static_cast<int>(utf8.size()), NULL, 0);
  // The extra element keeps the buffer non-empty even for an empty text.
  std::vector<wchar_t> wide(static_cast<size_t>(wideLength) + 1);
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      wideLength);
  const int length = WideCharToMultiByte(1251, 0, wide.data(), wideLength, NULL, 0, NULL, NULL);
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(1251, 0, wide.data(), wideLength, &result[0], length, NULL, NULL);
  return result;
#else
  iconv_t converter = iconv_open("CP1251", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP1251 converter");
  std::vector<char> in(utf8.begin(), utf8.end());
  // Windows-1251 takes one byte per character and UTF-8 at least one, so the result fits: "Ж"
  // shrinks from two bytes to one.
  std::vector<char> out(utf8.size() + 1);
  char* inPointer = in.data();
  char* outPointer = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  // Closed before the result is checked, so the throw below does not leak the converter.
  iconv_close(converter);
  if (converted == static_cast<size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
  return std::string(out.data(), static_cast<size_t>(outPointer - out.data()));
#endif
}
