#include "HashTableSize.h"

namespace {

// Tables are not sized beyond this: a bucket array of 48 MB.
const UINT kLargestTable = 12000017;

BOOL IsPrime(UINT n) {
  if (n < 2) return FALSE;
  for (UINT d = 2; d <= n / d; ++d) {
    if (n % d == 0) return FALSE;
  }
  return TRUE;
}

}  // namespace

UINT HashTableSizeFor(UINT nEntries) {
  UINT size = nEntries < kLargestTable / 6 * 5 ? nEntries + nEntries / 5 : kLargestTable;
  if (size < 17) size = 17;  // the library's own default
  while (!IsPrime(size)) ++size;
  return size;
}
