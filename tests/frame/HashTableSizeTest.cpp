#include <HashTableSize.h>

#include <gtest/gtest.h>

namespace {

bool IsPrime(UINT n) {
  if (n < 2) return false;
  for (UINT d = 2; d <= n / d; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// The size a table for `entries` entries gets: the first prime at least a
// fifth above the count, and never below the library's default of 17.
TEST(HashTableSize, IsTheFirstPrimeAFifthAboveTheEntries) {
  const UINT counts[] = {0, 1, 14, 15, 100, 1000, 99999, 100000, 300004, 1000000, 3000000};
  for (UINT entries : counts) {
    const UINT size = HashTableSizeFor(entries);
    const UINT least = entries + entries / 5 < 17 ? 17 : entries + entries / 5;
    EXPECT_TRUE(IsPrime(size)) << entries << " -> " << size;
    EXPECT_GE(size, least) << entries;
    for (UINT smaller = least; smaller < size; ++smaller) {
      EXPECT_FALSE(IsPrime(smaller)) << entries << ": " << smaller << " is a nearer prime";
    }
  }
  EXPECT_EQ(HashTableSizeFor(0), 17u);
  EXPECT_EQ(HashTableSizeFor(100), 127u);
}

// However many entries are expected, the table stays at 12,000,017 buckets.
TEST(HashTableSize, StopsAtTheLargestTable) {
  EXPECT_EQ(HashTableSizeFor(10000000), 12000017u);
  EXPECT_EQ(HashTableSizeFor(4000000000u), 12000017u);
  EXPECT_LT(HashTableSizeFor(9000000), 12000017u);
}

}  // namespace
