// The map takes room for its elements in blocks of the size it was made with
// and gives all of it back, the buckets included, with RemoveAll and when it
// goes.
#include <afxcoll.h>

#include <gtest/gtest.h>

#include <string>

#include "FailingAllocator.h"

namespace {

TEST(MapMemory, ElementsComeInBlocksAndGoBackWithRemoveAll) {
  const int kKeys = 25;
  for (const int blockSize : {1, 4, 10, 100}) {
    SCOPED_TRACE("blocks of " + std::to_string(blockSize));
    const long before = FailingAllocator::Live();
    {
      CMapStringToString map(blockSize);
      map.InitHashTable(101);
      EXPECT_EQ(FailingAllocator::Live(), before + 1);  // the buckets
      FailingAllocator::Recount();
      // Each key's text is one allocation; the values stay empty and take none.
      for (int n = 0; n < kKeys; ++n) map[std::to_string(n).c_str()];
      EXPECT_EQ(FailingAllocator::Count(), kKeys + (kKeys + blockSize - 1) / blockSize);
      map.RemoveAll();
      EXPECT_EQ(FailingAllocator::Live(), before);
      EXPECT_EQ(map.GetHashTableSize(), 101u);
      for (int n = 0; n < kKeys; ++n) map.SetAt(std::to_string(n).c_str(), "value");
      EXPECT_GT(FailingAllocator::Live(), before);
    }
    EXPECT_EQ(FailingAllocator::Live(), before);
  }
}

}  // namespace
