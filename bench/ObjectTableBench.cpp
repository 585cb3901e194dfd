// The stand-in host's object table under keys made to flood it: keys of 240
// bytes that share one std::hash value, against as many keys drawn at random,
// each named twice as Show's two requests name it (added, then found). The
// table hashes with the process's secret key, so both kinds take about the
// same time; the former index, std::unordered_map with the standard, unseeded
// std::hash, is measured beside it on fewer keys, where the crafted ones all
// share one bucket and the time grows with the square of their number.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ObjectTable.h"
#include "StdHashKeys.h"

namespace {

const size_t kKeyLength = 240;

const std::vector<std::string>& Keys(size_t count, bool crafted) {
  static std::map<std::pair<size_t, bool>, std::vector<std::string>> sets;
  std::vector<std::string>& keys = sets[std::make_pair(count, crafted)];
  if (keys.empty()) {
    keys = crafted ? StdHashCollidingKeys(count, kKeyLength) : StdHashRandomKeys(count, kKeyLength);
  }
  return keys;
}

void BM_ObjectTable(benchmark::State& state, bool crafted) {
  const std::vector<std::string>& keys = Keys(static_cast<size_t>(state.range(0)), crafted);
  for (auto _ : state) {
    CObjectTable table;
    bool added = false;
    for (const std::string& key : keys) table.Touch(key, added).flag = true;
    for (const std::string& key : keys) table.Touch(key, added).comment = "Alpha";
    if (table.GetCount() != keys.size()) {
      state.SkipWithError("the table did not keep every key");
      break;
    }
    benchmark::DoNotOptimize(table.GetCount());
  }
}

// The index the table had before: the same two passes over std::hash.
void BM_FormerObjectIndex(benchmark::State& state, bool crafted) {
  const std::vector<std::string>& keys = Keys(static_cast<size_t>(state.range(0)), crafted);
  for (auto _ : state) {
    std::unordered_map<std::string, size_t> index;
    for (const std::string& key : keys) index.emplace(key, index.size());
    size_t found = 0;
    for (const std::string& key : keys) found += index.count(key);
    if (found != keys.size()) {
      state.SkipWithError("the index did not keep every key");
      break;
    }
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK_CAPTURE(BM_ObjectTable, Crafted, true)
    ->Arg(1000)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ObjectTable, Random, false)
    ->Arg(1000)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormerObjectIndex, Crafted, true)
    ->Arg(1000)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormerObjectIndex, Random, false)
    ->Arg(1000)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
