// Generated flag lists for the benchmarks, written at run time into a scratch
// folder (TestFiles.h) that is removed afterwards.
#pragma once

#include <stddef.h>

#include <string>
#include <utility>
#include <vector>

// One table entry: object key and label.
typedef std::pair<std::string, std::string> FlagEntry;

enum FlagListKind {
  // Line n names the keys Pn, Sn and Fn, with one of 12 labels:
  //     123) Alpha outpost near the rim (P123\S123\F123)
  flagListSequential,
  // Three keys of seven random digits a line, 13 in a hundred of them named
  // by an earlier line already, with one of 500 labels:
  //     123) Ravoki outpost near the rim (4821937\1038475\7720193)
  flagListRandom
};

const char* FlagListKindName(FlagListKind kind);

// A flag list of realistic lines, its lines ending in CR LF. The same
// arguments give the same list in every run.
struct CFlagList {
  // A list of `lines` lines.
  static CFlagList Lines(size_t lines, FlagListKind kind);

  std::string m_text;
  size_t m_lineCount = 0;
  // The table the list gives: each key once, in the order the lines first
  // name them, with the label of the last line that names it.
  std::vector<FlagEntry> m_entries;
};
