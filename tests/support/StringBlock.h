// The block a CString's text lies in, as the library lays it out: the count,
// the length and the room it reports, read straight from the text's header.
#pragma once

#include <afx.h>

inline const CStringData& BlockOf(const CString& text) {
  return *(reinterpret_cast<const CStringData*>(static_cast<LPCTSTR>(text)) - 1);
}
