// The plain reading of a flag list, the reference for the loader and the
// checker: the text cut at its first Ctrl-Z, split at each LF with a CR
// before it dropped, and each whole line matched, however long, with the
// label stored under each key it yields.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FlagFieldText.h"
#include "FlagLine.h"

inline std::vector<std::string> WholeLines(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) {
      lines.push_back(text.substr(begin));  // the last line needs no line end
      break;
    }
    lines.push_back(text.substr(begin, end - begin));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    begin = end + 1;
  }
  return lines;
}

struct FlagListModel {
  bool loaded = true;       // false where a line is rejected
  size_t linesRead = 0;     // the rejected one included
  size_t rejectedLine = 0;  // 1 for the first line
  std::map<std::string, std::string> table;
};

// The model's load into `model.table`, which may hold entries already.
inline void LoadWholeLines(const std::string& bytes, FlagListModel& model) {
  for (const std::string& line : WholeLines(bytes)) {
    ++model.linesRead;
    FlagLineMatch match;
    const FlagLineVerdict verdict = MatchFlagLine(line.data(), line.size(), match);
    if (verdict == flagLineEmpty) continue;
    if (verdict != flagLineAccepted) {
      model.loaded = false;
      model.rejectedLine = model.linesRead;
      return;
    }
    for (const FlagLineField& key : match.keys) {
      if (key.length != 0) model.table[FieldText(key)] = FieldText(match.label);
    }
  }
}
