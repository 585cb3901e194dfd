// A replacement of the global allocation functions for this test program that
// counts allocations and can make the k-th one fail with std::bad_alloc. It is
// process-wide, so it reaches the loaded module and the platform library too.
#pragma once

namespace FailingAllocator {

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

}  // namespace FailingAllocator
