// The tools' --json output: one document on standard output.
#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

// The document, indented by two blanks a level, with a line end after it.
// Text that is not UTF-8 is written with U+FFFD in its place, never thrown at:
// the tools put only text they made displayable into their documents.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& document);

// The document as WriteJson writes it, indented by `indent` more blanks on
// every line but the first: a part of a larger document written piece by piece.
std::string JsonPart(const nlohmann::ordered_json& part, size_t indent);
