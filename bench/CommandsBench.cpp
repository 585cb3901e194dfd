// Show and Hide through the loaded module on flag lists of random keys, with
// a request entry that only counts what it receives, against a baseline that
// formats the same parameter texts into a std::vector<std::string>.

#include <benchmark/benchmark.h>

#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FlagListFile.h"
#include "PlugInModule.h"
#include "RequestReceiver.h"
#include "TestFiles.h"

namespace {

enum FlagTexts { flagsOn, flagsOff, flagComments };

// What the request entry received since the counters were last cleared:
// the tests' request entry, with a receiver that only counts, as recording
// every entry would weigh more than the commands measured.
struct CRequestCounts {
  size_t requests = 0;
  size_t entries = 0;
  size_t bytes = 0;  // of all keys and values
  // When set, the parameters of each request, in order: for checking, not timed.
  std::vector<std::vector<std::string>>* parameters = nullptr;
};

class CRequestCounter : public CRequestReceiver {
 public:
  CRequestCounts m_counts;

 private:
  int OnRequest(CMapStringToString& request) override {
    ++m_counts.requests;
    m_counts.entries += static_cast<size_t>(request.GetCount());
    CString key, value;
    for (POSITION pos = request.GetStartPosition(); pos != NULL;) {
      request.GetNextAssoc(pos, key, value);
      m_counts.bytes += static_cast<size_t>(key.GetLength() + value.GetLength());
    }
    if (m_counts.parameters != nullptr) {
      std::vector<std::string> parameters;
      CString count, parameter, name;
      request.Lookup("Parameters.Count", count);
      const long parameterCount = atol(count);
      for (long number = 1; number <= parameterCount; ++number) {
        name.Format("Parameter.%ld", number);
        request.Lookup(name, parameter);
        parameters.emplace_back(parameter);
      }
      m_counts.parameters->push_back(parameters);
    }
    return 1;
  }
};

CRequestCounter* g_counter = nullptr;

CRequestCounts& Counts() { return g_counter->m_counts; }

// The baseline: the parameter texts of one request formatted into `texts`.
void FormatTexts(const std::vector<FlagEntry>& entries, FlagTexts kind,
                 std::vector<std::string>& texts) {
  texts.clear();
  texts.reserve(entries.size() + 1);
  texts.emplace_back(kind == flagComments ? "Commentary" : "Flag");
  char text[600];
  for (const FlagEntry& entry : entries) {
    int length = 0;
    switch (kind) {
      case flagsOn:
        length = snprintf(text, sizeof text, "#%s On", entry.first.c_str());
        break;
      case flagsOff:
        length = snprintf(text, sizeof text, "#%s Off", entry.first.c_str());
        break;
      case flagComments:
        length = snprintf(text, sizeof text, "#%s %s", entry.first.c_str(), entry.second.c_str());
        break;
    }
    texts.emplace_back(text, static_cast<size_t>(length));
  }
}

// The module, loaded with a flag table of a given size. Loading a table of
// another size loads the module afresh, so that its table holds only that list.
class CLoadedModule {
 public:
  explicit CLoadedModule(CScratchFolder& folder) : m_folder(folder) {}

  // Loads the module with a table of `entries` entries; false with `error` set on failure.
  bool Prepare(size_t entries, std::string& error) {
    if (m_module.IsLoaded() && m_list && m_list->m_entries.size() == entries) return true;
    m_module.Unload();
    m_list = std::make_unique<CFlagList>(CFlagList::Entries(entries, flagListRandom));
    m_folder.Write("BrindleCast.ini", m_list->m_text);
    if (!m_module.Load(ModulePath(), error)) return false;
    CMapStringToString params;
    params.SetAt("DataManager", CRequestReceiver::EntryText().c_str());
    m_module.Events().OnInitialize(params);
    CString menu;
    if (!params.Lookup("MenuItem", menu)) {
      error = "the module did not load the flag list";
      return false;
    }
    return Check(error);
  }

  void Command(const char* command) {
    CMapStringToString params;
    SetCommandEntries(params, "vindoramo", "12", command);
    m_module.Events().OnUserCommand(params);
  }

  const CFlagList& List() const { return *m_list; }

 private:
  // The module sends exactly the texts the baseline formats, in the same order.
  bool Check(std::string& error) {
    std::vector<std::vector<std::string>> received;
    std::vector<std::vector<std::string>> expected(3);
    FormatTexts(m_list->m_entries, flagsOn, expected[0]);
    FormatTexts(m_list->m_entries, flagComments, expected[1]);
    FormatTexts(m_list->m_entries, flagsOff, expected[2]);
    Counts() = CRequestCounts();
    Counts().parameters = &received;
    Command("Show");
    Command("Hide");
    Counts() = CRequestCounts();
    // The same texts; in the order of the table's walk, which is the library's.
    for (std::vector<std::string>& texts : received) std::sort(texts.begin(), texts.end());
    for (std::vector<std::string>& texts : expected) std::sort(texts.begin(), texts.end());
    if (received != expected) error = "the module's requests differ from the baseline's texts";
    return received == expected;
  }

  CScratchFolder& m_folder;
  CPlugInModule m_module;
  std::unique_ptr<CFlagList> m_list;
};

CLoadedModule* g_module = nullptr;

void ReportCounts(benchmark::State& state, size_t entries) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * entries));
  state.counters["entries"] = static_cast<double>(entries);
  if (Counts().requests != 0) {
    state.counters["requests"] =
        static_cast<double>(Counts().requests) / static_cast<double>(state.iterations());
    state.counters["request_bytes"] =
        static_cast<double>(Counts().bytes) / static_cast<double>(state.iterations());
  }
}

template <bool kShow>
void BM_Command(benchmark::State& state) {
  const size_t entries = static_cast<size_t>(state.range(0));
  std::string error;
  if (!g_module->Prepare(entries, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Counts() = CRequestCounts();
  for (auto _ : state) g_module->Command(kShow ? "Show" : "Hide");
  if (Counts().requests != (kShow ? 2u : 1u) * static_cast<size_t>(state.iterations())) {
    state.SkipWithError("the module did not send its requests");
  }
  ReportCounts(state, entries);
  Counts() = CRequestCounts();
}

template <bool kShow>
void BM_CommandBaseline(benchmark::State& state) {
  const size_t entries = static_cast<size_t>(state.range(0));
  std::string error;
  if (!g_module->Prepare(entries, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<FlagEntry>& list = g_module->List().m_entries;
  for (auto _ : state) {
    std::vector<std::string> texts;
    FormatTexts(list, kShow ? flagsOn : flagsOff, texts);
    benchmark::DoNotOptimize(texts.data());
    if (kShow) {
      FormatTexts(list, flagComments, texts);
      benchmark::DoNotOptimize(texts.data());
    }
    benchmark::ClobberMemory();
  }
  ReportCounts(state, entries);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Registered size by size, so that the module loads each table only once.
  for (const int64_t entries : {1000, 100000, 1000000}) {
    benchmark::RegisterBenchmark("BM_Show", BM_Command<true>)
        ->Arg(entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowBaseline", BM_CommandBaseline<true>)
        ->Arg(entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Hide", BM_Command<false>)
        ->Arg(entries)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HideBaseline", BM_CommandBaseline<false>)
        ->Arg(entries)
        ->Unit(benchmark::kMillisecond);
  }
  CScratchFolder folder;
  {
    CRequestCounter counter;
    CLoadedModule module(folder);
    g_counter = &counter;
    g_module = &module;
    benchmark::RunSpecifiedBenchmarks();
    g_module = nullptr;
    g_counter = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
