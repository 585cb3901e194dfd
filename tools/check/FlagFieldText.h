// A field of a matched flag-list line as a std::string, for the tools and
// the tests.
#pragma once

#include <string>

#include "FlagLine.h"

inline std::string FieldText(const FlagLineField& field) {
  return field.text != nullptr ? std::string(field.text, field.length) : std::string();
}
