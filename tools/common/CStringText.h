// A CString's text as a std::string, for the tools and the tests: every byte
// of it, NUL bytes too, where its LPCTSTR view ends at the first NUL.
#pragma once

#include <afx.h>

#include <stddef.h>

#include <string>

inline std::string Text(const CString& text) {
  return std::string(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()));
}
