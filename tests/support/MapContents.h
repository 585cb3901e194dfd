// A map's contents as a set of entries, for comparing tables and requests
// whatever order a walk visits them in: the library leaves that order to
// itself, and it is neither the keys' order nor the order they were stored in.
#pragma once

#include <afxcoll.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef std::map<std::string, std::string> MapContents;

inline MapContents ContentsOf(const CMapStringToString& map) {
  MapContents contents;
  CString key, value;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    map.GetNextAssoc(pos, key, value);
    contents[std::string(key, key.GetLength())] = std::string(value, value.GetLength());
  }
  return contents;
}

// The entries of a walk (as TestHost.h records them), as a set.
inline MapContents ContentsOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  return MapContents(entries.begin(), entries.end());
}
