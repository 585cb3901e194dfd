#include "ToolJson.h"

#include <ostream>

void WriteJson(std::ostream& out, const nlohmann::ordered_json& document) {
  out << JsonPart(document, 0) << "\n";
}

std::string JsonPart(const nlohmann::ordered_json& part, size_t indent) {
  const std::string text =
      part.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (indent == 0) return text;
  // A line end inside a string is written as \n, so every line end here is
  // one between two lines of the document.
  std::string indented;
  indented.reserve(text.size());
  for (char c : text) {
    indented += c;
    if (c == '\n') indented.append(indent, ' ');
  }
  return indented;
}
