// A replacement of the global allocation functions for this test program that
// counts allocations and can make the k-th one fail with std::bad_alloc. It is
// process-wide, so it reaches the loaded module and the platform library too,
// whose operator new turns the failure into the class library's
// CMemoryException*.
#pragma once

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
// Allocations succeed again.
void Disarm();
// Allocations since the last FailAt or Recount.
long Count();
// Counts allocations afresh, failing none.
void Recount();
// Blocks allocated and not freed yet, by anyone in the process.
long Live();

}  // namespace FailingAllocator
