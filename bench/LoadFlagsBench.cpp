// LoadFlags against other loaders on the same generated flag lists, the
// sequential ones and those of random keys (FlagListFile.h): the loader a
// user would write (fgets, sscanf with the loader's pattern, a standard hash
// map), a standalone loader written for speed, and the straightforward loader
// on the library's map (ReadString, sscanf, SetAt), once as it is usually
// written, without InitHashTable, so that the map keeps its 17 buckets, and
// once with the buckets set from the file. The floor reads the file and finds
// its line ends; three more rows show where the time goes, none of them
// storing anything: reading the lines through CStdioFile, reading and
// matching them, reading and putting them through sscanf.
//
// A first load goes into a fresh, empty table, a reload over the same list
// loaded once before; only the load itself is timed, not making or
// destroying the table.

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "BrindleCastAppSeam.h"
#include "FlagLine.h"
#include "FlagListFile.h"
#include "HashTableSize.h"
#include "LoadFlagsChunk.h"
#include "MapYardstick.h"
#include "StandaloneLoader.h"
#include "BenchFolder.h"

namespace {

// The line pattern, as the straightforward loader hands it to sscanf.
const char kLinePattern[] = "%*255[^)]) %255[^ \t]%*255[^(](%255[^\\]\\%255[^\\]\\%255[^)]";

struct CFlagListFile {
  std::string m_path;
  CFlagList m_list;
};

// The flag list of `lines` lines, written on first use and kept for the run.
const CFlagListFile& FlagListFile(size_t lines, FlagListKind kind) {
  static std::map<std::pair<size_t, FlagListKind>, std::unique_ptr<CFlagListFile>> files;
  std::unique_ptr<CFlagListFile>& file = files[std::make_pair(lines, kind)];
  if (!file) {
    file = std::make_unique<CFlagListFile>();
    file->m_list = CFlagList::Lines(lines, kind);
    const std::string name =
        std::string("flags-") + FlagListKindName(kind) + "-" + std::to_string(lines) + ".ini";
    BenchFolder().Write(name, file->m_list.m_text);
    file->m_path = BenchFolder().File(name);
  }
  return *file;
}

// True when `map` holds exactly the list's entries, in whatever order.
bool HoldsExactly(const CMapStringToString& map, const CFlagList& list) {
  if (static_cast<size_t>(map.GetCount()) != list.m_entries.size()) return false;
  CString label;
  for (const FlagEntry& entry : list.m_entries) {
    if (!map.Lookup(entry.first.c_str(), label) || entry.second != static_cast<LPCTSTR>(label)) {
      return false;
    }
  }
  return true;
}

// The straightforward loader: one sscanf per line, each key stored as it
// comes. With `sized`, the map's buckets are set from the file's lines first,
// as the library advises; without, it keeps its 17.
BOOL SscanfLoadFlags(LPCTSTR fileName, CMapStringToString& map, bool sized) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeText | CFile::shareDenyRead)) {
    return FALSE;
  }
  if (sized && map.IsEmpty()) {
    CString line;
    UINT lines = 0;
    while (file.ReadString(line)) ++lines;
    map.InitHashTable(HashTableSizeFor(3 * lines));
    file.Close();
    if (!file.Open(fileName, CFile::modeRead | CFile::typeText | CFile::shareDenyRead)) {
      return FALSE;
    }
  }
  CString line;
  char label[256], keys[3][256];
  while (file.ReadString(line)) {
    if (line.IsEmpty()) continue;
    label[0] = keys[0][0] = keys[1][0] = keys[2][0] = '\0';
    const int fields = sscanf(line, kLinePattern, label, keys[0], keys[1], keys[2]);
    if (fields < 1) return FALSE;
    for (int k = 0; k + 1 < fields; ++k) map.SetAt(keys[k], label);
  }
  return TRUE;
}

typedef std::unordered_map<std::string, std::string> UserTable;

// The loader a user would write: fgets, sscanf with the line pattern, a
// standard hash map.
bool UserLoadFlags(const char* fileName, UserTable& table) {
  FILE* stream = fopen(fileName, "r");
  if (stream == NULL) return false;
  char line[4096], label[256], keys[3][256];
  bool ok = true;
  while (fgets(line, sizeof line, stream) != NULL) {
    if (line[0] == '\n' || (line[0] == '\r' && line[1] == '\n')) continue;
    const int fields = sscanf(line, kLinePattern, label, keys[0], keys[1], keys[2]);
    if (fields < 1) {
      ok = false;
      break;
    }
    for (int k = 0; k + 1 < fields; ++k) table[keys[k]] = label;
  }
  fclose(stream);
  return ok;
}

// True when `table` holds exactly the list's entries (in no order).
bool HoldsExactly(const UserTable& table, const CFlagList& list) {
  if (table.size() != list.m_entries.size()) return false;
  for (const FlagEntry& entry : list.m_entries) {
    const auto found = table.find(entry.first);
    if (found == table.end() || found->second != entry.second) return false;
  }
  return true;
}

// True when the standalone table holds what the module's does, in its order.
bool HoldsExactly(const CStandaloneFlagTable& table, const CFlagList& list) {
  return table.Entries() == list.m_entries;
}

// The floor: the file's bytes read in the loader's chunks, its line ends found.
size_t CountLineEnds(const char* fileName) {
  FILE* stream = fopen(fileName, "rb");
  if (stream == NULL) return 0;
  static char buffer[kLoadFlagsChunk];
  size_t lineEnds = 0;
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, stream)) != 0;) {
    const char* end = buffer + got;
    for (const char* p = buffer; (p = static_cast<const char*>(memchr(p, '\n', end - p)));) {
      ++p;
      ++lineEnds;
    }
  }
  fclose(stream);
  return lineEnds;
}

// Lines read through CStdioFile, nothing else done with them.
size_t ReadLines(LPCTSTR fileName) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeText | CFile::shareDenyRead)) return 0;
  CString line;
  size_t lines = 0;
  while (file.ReadString(line)) ++lines;
  return lines;
}

// Lines read and matched; the labels obtained are counted, nothing is stored.
size_t ReadAndMatchLines(LPCTSTR fileName) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeText | CFile::shareDenyRead)) return 0;
  CString line;
  FlagLineMatch match;
  size_t labels = 0;
  while (file.ReadString(line)) {
    if (MatchFlagLine(line, static_cast<size_t>(line.GetLength()), match) == flagLineAccepted) {
      ++labels;
    }
  }
  return labels;
}

// Lines read and put through sscanf; the labels obtained are counted, nothing is stored.
size_t ReadAndScanLines(LPCTSTR fileName) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeText | CFile::shareDenyRead)) return 0;
  CString line;
  char label[256], keys[3][256];
  size_t labels = 0;
  while (file.ReadString(line)) {
    if (sscanf(line, kLinePattern, label, keys[0], keys[1], keys[2]) >= 1) ++labels;
  }
  return labels;
}

typedef std::chrono::steady_clock Clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void ReportSize(benchmark::State& state, const CFlagListFile& file) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * file.m_list.m_lineCount));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.m_list.m_text.size()));
  state.counters["lines"] = static_cast<double>(file.m_list.m_lineCount);
}

bool HoldsExactly(const CBrindleCastAppSeam& app, const CFlagList& list) {
  return HoldsExactly(app.m_mapFlags, list);
}

bool HoldsExactly(const CMapYardstick& yardstick, const CFlagList& list) {
  return HoldsExactly(yardstick.Table(), list);
}

// Loads into a fresh table (`reload` false) or over the same list already
// loaded (true), timing only the load; checks the table once.
template <typename Table, bool (*Load)(const char*, Table&)>
void MeasureLoad(benchmark::State& state, const CFlagListFile& file, bool reload,
                 const char* what) {
  std::unique_ptr<Table> table;
  bool checked = false;
  for (auto _ : state) {
    if (!reload || !table) {
      table = std::make_unique<Table>();
      if (reload && !Load(file.m_path.c_str(), *table)) break;
    }
    const Clock::time_point start = Clock::now();
    const bool loaded = Load(file.m_path.c_str(), *table);
    state.SetIterationTime(SecondsSince(start));
    if (!loaded || (!checked && !HoldsExactly(*table, file.m_list))) {
      state.SkipWithError(what);
      break;
    }
    checked = true;
  }
  ReportSize(state, file);
}

bool ModuleLoad(const char* fileName, CBrindleCastAppSeam& app) {
  return app.LoadFlags(fileName) != FALSE;
}
bool StandaloneLoad(const char* fileName, CStandaloneFlagTable& table) {
  return table.Load(fileName);
}
bool YardstickLoad(const char* fileName, CMapYardstick& yardstick) {
  return yardstick.Load(fileName);
}
bool SscanfLoad(const char* fileName, CMapStringToString& map) {
  return SscanfLoadFlags(fileName, map, false) != FALSE;
}
bool SizedSscanfLoad(const char* fileName, CMapStringToString& map) {
  return SscanfLoadFlags(fileName, map, true) != FALSE;
}

// The flag list of the benchmark's size and kind.
const CFlagListFile& ListOf(const benchmark::State& state, FlagListKind kind) {
  return FlagListFile(static_cast<size_t>(state.range(0)), kind);
}

const char kModuleFailed[] = "LoadFlags did not store the list's entries";
const char kUserFailed[] = "the user's loader did not store the list's entries";
const char kStandaloneFailed[] = "the standalone loader's table differs from the list's";
const char kYardstickFailed[] = "the yardstick on the map did not store the list's entries";
const char kSscanfFailed[] = "the sscanf loader did not store the list's entries";

void BM_LoadFlags(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CBrindleCastAppSeam, ModuleLoad>(state, ListOf(state, kind), false, kModuleFailed);
}
void BM_LoadFlagsReload(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CBrindleCastAppSeam, ModuleLoad>(state, ListOf(state, kind), true, kModuleFailed);
}
void BM_UserLoader(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<UserTable, UserLoadFlags>(state, ListOf(state, kind), false, kUserFailed);
}
void BM_UserLoaderReload(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<UserTable, UserLoadFlags>(state, ListOf(state, kind), true, kUserFailed);
}
void BM_StandaloneLoader(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CStandaloneFlagTable, StandaloneLoad>(state, ListOf(state, kind), false,
                                                    kStandaloneFailed);
}
void BM_StandaloneLoaderReload(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CStandaloneFlagTable, StandaloneLoad>(state, ListOf(state, kind), true,
                                                    kStandaloneFailed);
}
void BM_YardstickLoader(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CMapYardstick, YardstickLoad>(state, ListOf(state, kind), false, kYardstickFailed);
}
void BM_YardstickLoaderReload(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CMapYardstick, YardstickLoad>(state, ListOf(state, kind), true, kYardstickFailed);
}
void BM_SscanfLoader(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CMapStringToString, SscanfLoad>(state, ListOf(state, kind), false, kSscanfFailed);
}
void BM_SizedSscanfLoader(benchmark::State& state, FlagListKind kind) {
  MeasureLoad<CMapStringToString, SizedSscanfLoad>(state, ListOf(state, kind), false,
                                                   kSscanfFailed);
}

// The references below store nothing, so they check only the number of lines
// (or of labels, which the generated lists give on every line).
template <size_t (*Read)(LPCTSTR)>
void BM_ReadOnly(benchmark::State& state) {
  const CFlagListFile& file = ListOf(state, flagListRandom);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const size_t lines = Read(file.m_path.c_str());
    state.SetIterationTime(SecondsSince(start));
    if (lines != file.m_list.m_lineCount) {
      state.SkipWithError("the reference did not see every line");
      break;
    }
  }
  ReportSize(state, file);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The loader without InitHashTable takes time that grows with the square of
// the lines: it runs once at each size.
void StraightforwardSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

#define BRINDLE_LOADER(loader)                                                 \
  BENCHMARK_CAPTURE(loader, random, flagListRandom)->Apply(Sizes)->Arg(10000); \
  BENCHMARK_CAPTURE(loader, sequential, flagListSequential)->Apply(Sizes)

BRINDLE_LOADER(BM_LoadFlags);
BRINDLE_LOADER(BM_LoadFlagsReload);
BRINDLE_LOADER(BM_UserLoader);
BRINDLE_LOADER(BM_UserLoaderReload);
BRINDLE_LOADER(BM_StandaloneLoader);
BRINDLE_LOADER(BM_StandaloneLoaderReload);
BRINDLE_LOADER(BM_YardstickLoader);
BRINDLE_LOADER(BM_YardstickLoaderReload);
BENCHMARK_CAPTURE(BM_SscanfLoader, random, flagListRandom)
    ->Apply(StraightforwardSizes)
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK_CAPTURE(BM_SizedSscanfLoader, random, flagListRandom)->Apply(StraightforwardSizes);
BENCHMARK_TEMPLATE(BM_ReadOnly, CountLineEnds)->Name("BM_ReadFloor/random")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_ReadOnly, ReadLines)->Name("BM_ReadStringOnly/random")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_ReadOnly, ReadAndMatchLines)->Name("BM_ReadAndMatch/random")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_ReadOnly, ReadAndScanLines)->Name("BM_ReadAndSscanf/random")->Apply(Sizes);

}  // namespace
