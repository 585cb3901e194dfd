// A map's contents as a set of entries, for comparing tables and requests
// whatever order a walk visits them in: the library leaves that order to
// itself, and it is neither the keys' order nor the order they were stored in.
#pragma once

#include <afxcoll.h>

#include <map>
#include <string>

#include "TestHost.h"

typedef std::map<std::string, std::string> MapContents;

// The entries of a walk (as TestHost.h records them), as a set.
inline MapContents ContentsOf(const Entries& entries) {
  return MapContents(entries.begin(), entries.end());
}

inline MapContents ContentsOf(const CMapStringToString& map) { return ContentsOf(EntriesOf(map)); }
