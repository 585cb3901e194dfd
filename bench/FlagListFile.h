// Generated flag lists for the benchmarks, written at run time into a scratch
// folder (TestFiles.h) that is removed afterwards.
#pragma once

#include <stddef.h>

#include <string>
#include <utility>
#include <vector>

// One table entry: object key and label.
typedef std::pair<std::string, std::string> FlagEntry;

// A flag list of realistic lines, such as
//     123) Alpha outpost near the rim (P123\S123\F123)
// Line n names the keys Pn, Sn and Fn; the keys of all lines differ, so the
// list yields exactly `keyCount` table entries. Where fewer than three keys
// remain for the last line, it repeats its last key.
struct CFlagList {
  explicit CFlagList(size_t keyCount);

  std::string m_text;  // the file's bytes, lines ending in CR LF
  size_t m_lineCount = 0;
  std::vector<FlagEntry> m_entries;  // in the order the lines name them
};
