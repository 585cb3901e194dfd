#include "FailingAllocator.h"

#include <stdlib.h>

#include <atomic>
#include <new>

namespace {

std::atomic<long> g_count{0};
std::atomic<long> g_failAt{0};
std::atomic<bool> g_failOn{false};  // every allocation from g_failAt on fails
std::atomic<long> g_live{0};

void* Allocate(size_t size) {
  const long count = ++g_count;
  const long failAt = g_failAt.load();
  if (count == failAt || (g_failOn && failAt != 0 && count > failAt)) throw std::bad_alloc();
  void* block = malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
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

void FailAt(long k) {
  g_failOn = false;
  g_count = 0;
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

}  // namespace FailingAllocator

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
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
