#include <HashTableSize.h>

#include <gtest/gtest.h>

namespace {

// The size a table for a number of entries gets: the first prime at least a
// fifth above the count, and never below the library's default of 17. The
// sizes were worked out apart from the code.
TEST(HashTableSize, IsTheFirstPrimeAFifthAboveTheEntries) {
  const struct {
    UINT entries;
    UINT size;
  } cases[] = {
      {0, 17},
      {1, 17},
      {14, 17},  // 16: the default still
      {15, 19},  // 18 is not prime
      {100, 127},
      {1000, 1201},
      {99999, 120011},
      {100000, 120011},
      {300004, 360007},
      {1000000, 1200007},
      {3000000, 3600001},
      {9000000, 10800007},
  };
  for (const auto& c : cases) EXPECT_EQ(HashTableSizeFor(c.entries), c.size) << c.entries;
}

// However many entries are expected, the table stays at 12,000,017 buckets.
TEST(HashTableSize, StopsAtTheLargestTable) {
  EXPECT_EQ(HashTableSizeFor(10000000), 12000017u);
  EXPECT_EQ(HashTableSizeFor(4000000000u), 12000017u);
  EXPECT_LT(HashTableSizeFor(9000000), 12000017u);
}

}  // namespace
