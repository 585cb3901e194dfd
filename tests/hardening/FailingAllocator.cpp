/*
 * Replaces the global operator new and delete with versions over malloc and free that count, and
 * fail on demand. The throwing and nothrow forms of new meet in Allocate, and every delete ends in
 * Release, so one set of process-wide atomics sees them all. The functions of the namespace only
 * set or read those atomics, while the spared depth belongs to each thread.
 */
#include "FailingAllocator.h"

#include <stdlib.h>

#include <atomic>
#include <new>

namespace {

std::atomic<long> g_count{0};
std::atomic<long> g_failAt{0};
std::atomic<bool> g_failOn{false};  // every allocation from g_failAt on fails
std::atomic<long> g_live{0};
// A depth rather than a flag, so that nested CSpared objects work: counting resumes when the
// outermost one is gone.
thread_local int t_spared = 0;
std::atomic<size_t> g_mostSize{0};
std::atomic<size_t> g_lastSize{0};
const int kArraysSeen = 512;
size_t g_arraySizes[kArraysSeen];
std::atomic<int> g_arrays{0};

void SeeArray(size_t size) {
  // The index keeps growing past the end of the table; only the store is bounded, so later sizes
  // are dropped.
  const int index = g_arrays++;
  if (index < kArraysSeen) g_arraySizes[index] = size;
}

void* Allocate(size_t size) {
  if (t_spared == 0) {
    const long count = ++g_count;
    const long failAt = g_failAt.load();
    g_lastSize = size;
    // Counts start at 1, so a g_failAt of 0 matches none. With 3, the third allocation fails, and
    // the fourth too only when g_failOn is set.
    if (count == failAt || (g_failOn && failAt != 0 && count > failAt)) throw std::bad_alloc();
    const size_t most = g_mostSize.load();
    if (most != 0 && size > most) throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
  // one byte.
  void* block = malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  // Reached only with a block in hand, and by spared threads too, because Release cannot tell
  // whose block it frees.
  ++g_live;
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  --g_live;
  free(block);
}

}  // namespace

namespace FailingAllocator {

CSpared::CSpared() { ++t_spared; }

CSpared::~CSpared() { --t_spared; }

void FailAt(long k) {
  g_failOn = false;
  g_count = 0;
  g_arrays = 0;
  g_failAt = k;
}

void FailFrom(long k) {
  g_failOn = true;
  g_count = 0;
  g_failAt = k;
}

void Disarm() {
  g_failAt = 0;
  g_failOn = false;
}

long Count() { return g_count; }

void Recount() { FailAt(0); }

long Live() { return g_live; }

void RefuseLargerThan(size_t bytes) { g_mostSize = bytes; }

size_t LastSize() { return g_lastSize; }

std::vector<size_t> ArraySizes() {
  // g_arrays can exceed the table, so the copy is cut to the entries really stored.
  const int seen = g_arrays < kArraysSeen ? g_arrays.load() : kArraysSeen;
  return std::vector<size_t>(g_arraySizes, g_arraySizes + seen);
}

}  // namespace FailingAllocator

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) {
  // Noted before the attempt, so a refused array's size is listed as well.
  SeeArray(size);
  return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
