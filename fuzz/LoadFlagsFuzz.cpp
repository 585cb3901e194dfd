// Arbitrary bytes as a whole flag list file, loaded by LoadFlags. The result
// and the table must be those of the plain reading (FlagListModel.h): the
// text ends at Ctrl-Z, lines end at LF with a CR before it dropped, and each
// whole line is matched. An entry stored before the load must survive it.
// Tables are compared as sets: the order of a walk is the map's own. The
// checker must agree with the loader, and the line splitter, fed the bytes in
// chunks of several sizes, must give the plain reading's lines, with what the
// line buffer keeps of each matching as the whole line does.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BrindleCastAppSeam.h"
#include "FlagLine.h"
#include "FlagListCheck.h"
#include "FlagListModel.h"
#include "LineSplitter.h"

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

bool SameMatch(const FlagLineMatch& a, const FlagLineMatch& b) {
  if (a.verdict != b.verdict || FieldText(a.label) != FieldText(b.label) ||
      a.label.cut != b.label.cut) {
    return false;
  }
  for (size_t k = 0; k < kKeysPerLine; ++k) {
    if (FieldText(a.keys[k]) != FieldText(b.keys[k]) || a.keys[k].cut != b.keys[k].cut) {
      return false;
    }
  }
  return true;
}

// The bytes through the splitter in chunks of `chunk`: each line put
// together from its pieces must be the plain reading's, and the line buffer
// fed the same pieces must match as the whole line does.
void CheckSplitter(const std::string& bytes, size_t chunk, const std::vector<std::string>& lines) {
  CLineSplitter splitter;
  CFlagLineBuffer buffer;
  std::string line;
  size_t count = 0;
  size_t at = 0;
  std::vector<char> copy;
  while (!splitter.AtEnd()) {
    if (at == bytes.size()) {
      splitter.End();
    } else {
      copy.assign(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + chunk));
      at += copy.size();
      splitter.Feed(copy.data(), copy.size());
    }
    CLinePiece piece;
    while (splitter.Next(piece)) {
      line.append(piece.text, piece.length);
      buffer.Append(piece.text, piece.length);
      if (!piece.last) continue;
      Check(count < lines.size() && line == lines[count], "the splitter gives another line");
      FlagLineMatch whole, kept;
      MatchFlagLine(line.data(), line.size(), whole);
      MatchFlagLine(buffer.Text(), buffer.Length(), kept);
      Check(SameMatch(whole, kept), "the line buffer matches otherwise than the whole line");
      ++count;
      line.clear();
      buffer.Empty();
    }
  }
  Check(count == lines.size(), "the splitter gives another number of lines");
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
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // No line of a file holds LF, so no load can store under this key.
  const char kEarlierKey[] = "earlier\nentry";
  CBrindleCastAppSeam app;
  app.m_mapFlags.SetAt(kEarlierKey, "kept");
  const BOOL loaded = app.LoadFlags(ScratchFile().c_str());

  FlagListModel model;
  model.table[kEarlierKey] = "kept";
  LoadWholeLines(bytes, model);
  Check((loaded != FALSE) == model.loaded, "LoadFlags and the model disagree on the result");
  Table table;
  Check(ContentsOf(app.m_mapFlags, table), "a walk of the table does not visit each entry once");
  Check(table == model.table, "LoadFlags and the model disagree on the table");

  const FlagListReport report = CheckFlagList(ScratchFile());
  Check(report.status == (loaded ? flagListGood : flagListRejected),
        "the checker and LoadFlags disagree on the result");
  Check(report.keysStored + 1 == table.size(), "the checker and LoadFlags store other keys");
  Check(report.rejectedLine == model.rejectedLine, "the checker rejects another line");

  const std::vector<std::string> lines = WholeLines(bytes);
  for (size_t chunk : {size_t(1), size_t(3), size_t(64), size + 1})
    CheckSplitter(bytes, chunk, lines);
  return 0;
}
