// A replacement of the global allocation functions for this test program that
// counts allocations and can make the k-th one fail with std::bad_alloc, or
// every one larger than a size. It is process-wide, so it reaches the loaded
// module and the platform library too, whose operator new turns the failure
// into the class library's CMemoryException*.
#pragma once

#include <stddef.h>

#include <vector>

namespace FailingAllocator {

// While one lives, this thread's allocations are neither counted nor failed:
// for the test's own records made inside an event.
class CSpared {
 public:
  CSpared();
  ~CSpared();
  CSpared(const CSpared&) = delete;
  CSpared& operator=(const CSpared&) = delete;
};

// From now on, let the k-th allocation fail (k >= 1); allocations are counted afresh.
void FailAt(long k);
// From now on, let the k-th allocation and every one after it fail, as when
// memory has run out; allocations are counted afresh.
void FailFrom(long k);
// Allocations succeed again.
void Disarm();
// Allocations since the last FailAt or Recount.
long Count();
// Counts allocations afresh, failing none.
void Recount();
// Blocks allocated and not freed yet, by anyone in the process.
long Live();

// From now on, let every allocation of more than `bytes` fail, without
// taking the memory; 0 lets every size through again. The sizes asked for
// are seen all the same: a test learns what a call would have taken.
void RefuseLargerThan(size_t bytes);
// The size of the last allocation asked for, whether it failed or not.
size_t LastSize();
// The sizes of the arrays allocated with new[] since the last FailAt or
// Recount, in order (the first few hundred): the buckets of the library's
// maps among them.
std::vector<size_t> ArraySizes();

}  // namespace FailingAllocator
