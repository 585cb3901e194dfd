// Heap use of the flag table: the peak of the bytes the heap handed out while
// LoadFlags loads N lines, per table entry, against the raw bytes of the
// entries' keys and labels. The program counts through its own global
// operator new and delete, which the platform library and the standard
// library call too; each block counts with the size the allocator really
// reserved for it (malloc_usable_size), not only the size asked for.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <new>

#include "BrindleCastAppSeam.h"
#include "FlagListFile.h"
#include "BenchFolder.h"

namespace {

// Both counters are constant-initialized, so allocations made by static constructors are counted
// too. They are plain integers and need allocation from one thread at a time.
size_t g_liveBytes = 0;
size_t g_peakBytes = 0;

// Serves all the replaced forms of operator new. An alignment of 0 means the default one, which
// malloc already gives.
void* Allocate(size_t size, size_t alignment = 0) {
  // malloc(0) may return null, while operator new must return a real pointer even for no bytes.
  if (size == 0) size = 1;
  // aligned_alloc gets a size rounded up to a multiple of the alignment: 100 bytes at alignment 64
  // become 128.
  void* block = alignment > alignof(std::max_align_t)
                    ? aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                    : malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  g_liveBytes += malloc_usable_size(block);
  if (g_liveBytes > g_peakBytes) g_peakBytes = g_liveBytes;
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  // The size must be read before free. It is the same figure Allocate added, so a freed block
  // leaves the live count as it was.
  g_liveBytes -= malloc_usable_size(block);
  free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // The function is noexcept, so a bad_alloc that got out would end the program; a null pointer
  // reports the failure instead.
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// The size and alignment passed to the other forms are not needed: free takes blocks from malloc
// and aligned_alloc alike, and the allocator knows their size.
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Release(block); }
// These forms run when a constructor throws after a nothrow new.
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace {

// Writes a list of the asked size, loads it into a new app object and reports the heap figures
// divided by the entries the table got.
void BM_LoadFlagsMemory(benchmark::State& state, FlagListKind kind) {
  const size_t lines = static_cast<size_t>(state.range(0));
  std::string path;
  size_t rawBytes = 0;
  {
    // The inner scope frees the list, with all its texts, before the baseline is taken.
    const CFlagList list = CFlagList::Lines(lines, kind);
    BenchFolder().Write("flags.ini", list.m_text);
    path = BenchFolder().File("flags.ini");
    for (const FlagEntry& entry : list.m_entries) {
      rawBytes += entry.first.size() + entry.second.size();
    }
  }
  size_t peak = 0, retained = 0, entries = 0;
  for (auto _ : state) {
    const size_t before = g_liveBytes;
    // Starting the peak at the present level leaves out higher peaks from making the list or from
    // an earlier run.
    g_peakBytes = before;
    // Made after the baseline, so the app object itself counts in both figures.
    auto app = std::make_unique<CBrindleCastAppSeam>();
    if (!app->LoadFlags(path.c_str())) {
      state.SkipWithError("LoadFlags failed");
      return;
    }
    // The peak includes buffers that LoadFlags has already freed; the retained bytes are those
    // still held once it returns, and so never exceed the peak.
    peak = g_peakBytes - before;
    retained = g_liveBytes - before;
    entries = static_cast<size_t>(app->m_mapFlags.GetCount());
  }
  // Without entries the division below would have no meaning.
  if (entries == 0) {
    state.SkipWithError("LoadFlags stored nothing");
    return;
  }
  const double perEntry = 1.0 / static_cast<double>(entries);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["peak_per_entry"] = static_cast<double>(peak) * perEntry;
  state.counters["kept_per_entry"] = static_cast<double>(retained) * perEntry;
  state.counters["raw_per_entry"] = static_cast<double>(rawBytes) * perEntry;
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  // One iteration is enough, as the counters describe a single load and not an average over
  // several.
  benchmark->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LoadFlagsMemory, random, flagListRandom)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_LoadFlagsMemory, sequential, flagListSequential)->Apply(Sizes);

}  // namespace
