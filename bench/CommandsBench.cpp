// Show and Hide through the loaded module on flag lists of random keys, with
// a request entry that only counts what it receives, against the best Show
// and Hide on the library's map (MapYardstick.h) and a baseline that formats
// the same parameter texts into a std::vector<std::string>.

#include <benchmark/benchmark.h>

#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuiltModules.h"
#include "FlagListFile.h"
#include "MapYardstick.h"
#include "PlugInModule.h"
#include "RequestCounter.h"
#include "TestFiles.h"

namespace {

enum FlagTexts { flagsOn, flagsOff, flagComments };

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

// The module, loaded with the table of a list of a given size, and the
// yardstick with the same list. Each size has a copy of the module of its
// own, so that the benchmarks of all sizes can take turns.
class CLoadedModule {
 public:
  CLoadedModule(const CScratchFolder& folder, size_t lines) : m_folder(folder), m_lines(lines) {}

  // Loads the module and the yardstick once; false with `error` set on failure.
  bool Prepare(std::string& error) {
    if (m_module.IsLoaded()) return true;
    m_list = std::make_unique<CFlagList>(CFlagList::Lines(m_lines, flagListRandom));
    m_folder.Write("BrindleCast.ini", m_list->m_text);
    const std::string copy =
        m_folder.File(ModuleFileName("BrindleCast-" + std::to_string(m_lines)));
    CopyFileTo(BrindleCastModulePath(), copy);
    if (!m_module.Load(copy, error)) return false;
    m_yardstick = std::make_unique<CMapYardstick>();
    if (!m_yardstick->Load(m_folder.File("BrindleCast.ini").c_str())) {
      error = "the yardstick did not load the flag list";
      return false;
    }
    CMapStringToString params;
    params.SetAt("DataManager", CRequestReceiver::EntryText().c_str());
    m_module.Events().OnInitialize(params);
    CString menu;
    if (!params.Lookup("MenuItem", menu)) {
      error = "the module did not load the flag list";
      return false;
    }
    if (!Check(error)) {
      m_module.Unload();
      return false;
    }
    return true;
  }

  void Command(const char* command) {
    CMapStringToString params;
    SetCommandEntries(params, "vindoramo", "12", command);
    m_module.Events().OnUserCommand(params);
  }

  const CFlagList& List() const { return *m_list; }
  const CMapYardstick& Yardstick() const { return *m_yardstick; }

 private:
  // The module and the yardstick send exactly the texts the baseline
  // formats, both requests of a Show naming the keys in one order.
  bool Check(std::string& error) {
    std::vector<std::vector<std::string>> received;
    std::vector<std::vector<std::string>> expected(3);
    FormatTexts(m_list->m_entries, flagsOn, expected[0]);
    FormatTexts(m_list->m_entries, flagComments, expected[1]);
    FormatTexts(m_list->m_entries, flagsOff, expected[2]);
    for (size_t i = 0; i < 3; ++i) expected.push_back(expected[i]);
    Counts() = CRequestCounts();
    Counts().parameters = &received;
    Command("Show");
    Command("Hide");
    m_yardstick->Show(CRequestCounter::Entry(), 12);
    m_yardstick->Hide(CRequestCounter::Entry(), 12);
    Counts() = CRequestCounts();
    if (received.size() != expected.size()) {
      error = "the module or the yardstick sent too few or too many requests";
      return false;
    }
    for (size_t show = 0; show < received.size(); show += 3) {
      if (KeysOf(received[show]) != KeysOf(received[show + 1])) {
        error = "the two requests of a Show name the keys in different orders";
        return false;
      }
    }
    // The same texts; in the order of the table's walk, which is the library's.
    for (std::vector<std::string>& texts : received) std::sort(texts.begin(), texts.end());
    for (std::vector<std::string>& texts : expected) std::sort(texts.begin(), texts.end());
    if (received != expected) error = "the requests differ from the baseline's texts";
    return received == expected;
  }

  // The keys that the object parameters "#<key> <value>" name, in their order.
  static std::vector<std::string> KeysOf(const std::vector<std::string>& parameters) {
    std::vector<std::string> keys;
    for (size_t i = 1; i < parameters.size(); ++i) {
      keys.push_back(parameters[i].substr(1, parameters[i].rfind(' ') - 1));
    }
    return keys;
  }

  const CScratchFolder& m_folder;
  size_t m_lines;
  CPlugInModule m_module;
  std::unique_ptr<CFlagList> m_list;
  std::unique_ptr<CMapYardstick> m_yardstick;
};

typedef std::map<size_t, std::unique_ptr<CLoadedModule>> LoadedModules;  // by lines
const CScratchFolder* g_folder = nullptr;
LoadedModules* g_modules = nullptr;

// The module loaded with the table of a list of `lines` lines, or nullptr
// with `error` set.
CLoadedModule* ModuleFor(size_t lines, std::string& error) {
  std::unique_ptr<CLoadedModule>& module = (*g_modules)[lines];
  if (!module) module = std::make_unique<CLoadedModule>(*g_folder, lines);
  return module->Prepare(error) ? module.get() : nullptr;
}

void ReportCounts(benchmark::State& state, const CLoadedModule& module) {
  const size_t entries = module.List().m_entries.size();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * entries));
  state.counters["lines"] = static_cast<double>(module.List().m_lineCount);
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
  std::string error;
  CLoadedModule* module = ModuleFor(static_cast<size_t>(state.range(0)), error);
  if (module == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  Counts() = CRequestCounts();
  for (auto _ : state) module->Command(kShow ? "Show" : "Hide");
  if (Counts().requests != (kShow ? 2u : 1u) * static_cast<size_t>(state.iterations())) {
    state.SkipWithError("the module did not send its requests");
  }
  ReportCounts(state, *module);
  Counts() = CRequestCounts();
}

template <bool kShow>
void BM_CommandYardstick(benchmark::State& state) {
  std::string error;
  CLoadedModule* module = ModuleFor(static_cast<size_t>(state.range(0)), error);
  if (module == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  const YardstickRequestEntry entry = CRequestCounter::Entry();
  const CMapYardstick& yardstick = module->Yardstick();
  Counts() = CRequestCounts();
  for (auto _ : state) {
    if (kShow) {
      yardstick.Show(entry, 12);
    } else {
      yardstick.Hide(entry, 12);
    }
  }
  if (Counts().requests != (kShow ? 2u : 1u) * static_cast<size_t>(state.iterations())) {
    state.SkipWithError("the yardstick did not send its requests");
  }
  ReportCounts(state, *module);
  Counts() = CRequestCounts();
}

template <bool kShow>
void BM_CommandBaseline(benchmark::State& state) {
  std::string error;
  CLoadedModule* module = ModuleFor(static_cast<size_t>(state.range(0)), error);
  if (module == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<FlagEntry>& list = module->List().m_entries;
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
  ReportCounts(state, *module);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const int64_t lines : {1000, 100000, 1000000}) {
    benchmark::RegisterBenchmark("BM_Show", BM_Command<true>)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowYardstick", BM_CommandYardstick<true>)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HideYardstick", BM_CommandYardstick<false>)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowBaseline", BM_CommandBaseline<true>)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Hide", BM_Command<false>)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HideBaseline", BM_CommandBaseline<false>)
        ->Arg(lines)
        ->Unit(benchmark::kMillisecond);
  }
  CScratchFolder folder;
  {
    CRequestCounter counter;
    LoadedModules modules;
    g_counter = &counter;
    g_folder = &folder;
    g_modules = &modules;
    benchmark::RunSpecifiedBenchmarks();
    g_modules = nullptr;
    g_folder = nullptr;
    g_counter = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
