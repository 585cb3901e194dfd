// Arbitrary bytes as a whole flag list file, loaded by LoadFlags. The result
// and the table must be those of a plain model: the text ends at Ctrl-Z, lines
// end at LF with a CR before it dropped, and each line is matched on its own.
// An entry stored before the load must survive it. Tables are compared as
// sets: the order of a walk is the map's own.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <string>

#include "BrindleCastApp.h"
#include "FlagLine.h"

namespace {

typedef std::map<std::string, std::string> Table;

void Check(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "load_flags_fuzz: %s\n", what);
  abort();
}

std::string g_folder;
std::string g_file;

void RemoveScratch() {
  unlink(g_file.c_str());
  rmdir(g_folder.c_str());
}

const std::string& ScratchFile() {
  if (g_file.empty()) {
    char folder[] = "/tmp/brindlecast-fuzz-XXXXXX";
    Check(mkdtemp(folder) != nullptr, "cannot make a scratch folder");
    g_folder = folder;
    g_file = g_folder + "/BrindleCast.ini";
    atexit(RemoveScratch);
  }
  return g_file;
}

void WriteScratch(const uint8_t* data, size_t size) {
  FILE* file = fopen(ScratchFile().c_str(), "wb");
  Check(file != nullptr, "cannot write the scratch file");
  Check(fwrite(data, 1, size, file) == size, "cannot write the scratch file");
  Check(fclose(file) == 0, "cannot write the scratch file");
}

std::string FieldText(const FlagLineField& field) { return std::string(field.text, field.length); }

// The model load; false where a line is rejected.
bool ModelLoad(const std::string& bytes, Table& table) {
  const std::string text = bytes.substr(0, bytes.find('\x1A'));
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    std::string line;
    if (end == std::string::npos) {
      line = text.substr(begin);
      end = text.size();
    } else {
      line = text.substr(begin, end - begin);
      if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    begin = end + 1;
    FlagLineMatch match;
    const FlagLineVerdict verdict = MatchFlagLine(line.data(), line.size(), match);
    if (verdict == flagLineEmpty) continue;
    if (verdict != flagLineAccepted) return false;
    for (const FlagLineField& key : match.keys) {
      if (key.length != 0) table[FieldText(key)] = FieldText(match.label);
    }
  }
  return true;
}

// The map's entries; false when a walk visits a key twice or misses one.
bool ContentsOf(const CMapStringToString& map, Table& table) {
  CString key, value;
  int visited = 0;
  for (POSITION pos = map.GetStartPosition(); pos != NULL; ++visited) {
    map.GetNextAssoc(pos, key, value);
    table[std::string(key, key.GetLength())] = std::string(value, value.GetLength());
  }
  return visited == map.GetCount() && table.size() == static_cast<size_t>(visited);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratch(data, size);
  // No line of a file holds LF, so no load can store under this key.
  const char kEarlierKey[] = "earlier\nentry";
  CBrindleCastApp app;
  app.m_mapFlags.SetAt(kEarlierKey, "kept");
  const BOOL loaded = app.LoadFlags(ScratchFile().c_str());

  Table model;
  model[kEarlierKey] = "kept";
  const bool expected = ModelLoad(std::string(reinterpret_cast<const char*>(data), size), model);
  Check((loaded != FALSE) == expected, "LoadFlags and the model disagree on the result");
  Table table;
  Check(ContentsOf(app.m_mapFlags, table), "a walk of the table does not visit each entry once");
  Check(table == model, "LoadFlags and the model disagree on the table");
  return 0;
}
