// The tools' JSON texts read back to the bytes they came from: a string is
// the text itself, an object {"text", "bytes"} carries its bytes in base64.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Cp1251.h"

inline std::string DecodeBase64(const std::string& text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned value = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    value = value << 6 | static_cast<unsigned>(kDigits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>(value >> bits & 0xFF);
    }
  }
  return bytes;
}

// A text of the module or of a file (Windows-1251) as its bytes.
inline std::string Cp1251Bytes(const nlohmann::json& text) {
  return text.is_string() ? Utf8ToCp1251(text.get<std::string>())
                          : DecodeBase64(text.at("bytes").get<std::string>());
}
