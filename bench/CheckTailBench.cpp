// brindlecast-check after the Ctrl-Z that ends a flag list: what follows is
// read only to learn whether text follows, and a tail of nothing but line
// ends has to be read through. It is scanned at the speed of reading the
// file, against the floor of reading it with fread alone.

#include <benchmark/benchmark.h>

#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "FlagListCheck.h"

namespace {

// A record, a Ctrl-Z, then `megabytes` of CR LF line ends, written on first use.
const std::string& TailFile(size_t megabytes) {
  static std::map<size_t, std::string> paths;
  std::string& path = paths[megabytes];
  if (path.empty()) {
    std::string text = "1) Alpha (101\\102\\103)\r\n\x1A";
    text.reserve(text.size() + (megabytes << 20));
    while (text.size() < (megabytes << 20)) text += "\r\n";
    const std::string name = "tail-" + std::to_string(megabytes) + ".ini";
    BenchFolder().Write(name, text);
    path = BenchFolder().File(name);
  }
  return path;
}

void BM_CheckTailOfLineEnds(benchmark::State& state) {
  const size_t megabytes = static_cast<size_t>(state.range(0));
  const std::string& path = TailFile(megabytes);
  for (auto _ : state) {
    const FlagListReport report = CheckFlagList(path);
    if (report.status != flagListGood || !report.warnings.empty()) {
      state.SkipWithError("the tail was taken for text");
      break;
    }
    benchmark::DoNotOptimize(report.keysStored);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(megabytes << 20));
}

// The floor: the same file read with fread into a buffer of the same size.
void BM_ReadFloor(benchmark::State& state) {
  const size_t megabytes = static_cast<size_t>(state.range(0));
  const std::string& path = TailFile(megabytes);
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    FILE* file = fopen(path.c_str(), "rb");
    size_t total = 0;
    for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), file)) > 0;) total += got;
    fclose(file);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(megabytes << 20));
}

BENCHMARK(BM_CheckTailOfLineEnds)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFloor)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
