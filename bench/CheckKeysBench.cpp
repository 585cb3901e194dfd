// brindlecast-check's key table under a flag list made to flood it: 32,768
// keys of 240 bytes that share one std::hash value, against as many keys drawn
// at random. With a keyed hash both take about the same time; with the
// standard, unseeded std::hash the crafted keys all land in one bucket and
// the check grows with the square of their number.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FlagListCheck.h"
#include "StdHashKeys.h"
#include "BenchFolder.h"

namespace {

const size_t kKeyLength = 240;

// The flag list of `keys` keys, three to a line, written on first use.
const std::string& KeysFile(size_t keys, bool crafted) {
  static std::map<std::pair<size_t, bool>, std::string> paths;
  std::string& path = paths[std::make_pair(keys, crafted)];
  if (path.empty()) {
    const std::vector<std::string> list =
        crafted ? StdHashCollidingKeys(keys, kKeyLength) : StdHashRandomKeys(keys, kKeyLength);
    std::string text;
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      text += "1) Alpha (" + list[i] + "\\" + list[i + 1] + "\\" + list[i + 2] + ")\r\n";
    }
    const std::string name =
        std::string(crafted ? "crafted-" : "random-") + std::to_string(keys) + ".ini";
    BenchFolder().Write(name, text);
    path = BenchFolder().File(name);
  }
  return path;
}

void BM_CheckKeys(benchmark::State& state, bool crafted) {
  const size_t keys = static_cast<size_t>(state.range(0));
  const std::string& path = KeysFile(keys, crafted);
  for (auto _ : state) {
    const FlagListReport report = CheckFlagList(path);
    if (report.status != flagListGood || report.keysStored != keys - keys % 3) {
      state.SkipWithError("the checker did not store every key");
      break;
    }
    benchmark::DoNotOptimize(report.keysStored);
  }
}

BENCHMARK_CAPTURE(BM_CheckKeys, Crafted, true)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckKeys, Random, false)->Arg(32768)->Unit(benchmark::kMillisecond);

}  // namespace
