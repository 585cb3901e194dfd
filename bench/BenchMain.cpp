// The main function of the benchmark programs that write files: Google
// Benchmark's, run inside a scratch folder of its own.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"

namespace {

const CScratchFolder* g_folder = nullptr;

}  // namespace

const CScratchFolder& BenchFolder() { return *g_folder; }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CScratchFolder folder;
  g_folder = &folder;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_folder = nullptr;
  return 0;
}
