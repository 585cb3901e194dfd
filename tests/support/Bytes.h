// Texts of bytes for tests: a literal with its NUL bytes, and runs of the
// white space a flag-list line may hold.
#pragma once

#include <stddef.h>

#include <string>

// A literal's bytes, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

// `length` characters of each kind of white space the matcher skips after
// ")", in turn: blank, tab, vertical tab, form feed, carriage return.
inline std::string WhiteSpace(size_t length) {
  std::string text;
  text.reserve(length);
  for (size_t i = 0; i < length; ++i) text += " \t\v\f\r"[i % 5];
  return text;
}
