#include <HashTableSize.h>

#include <gtest/gtest.h>

#include <limits.h>

#include <algorithm>
#include <vector>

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

bool IsPrime(UINT n) {
  if (n < 2) return false;
  for (UINT d = 2; d <= n / d; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// Across the sizes where the cap takes over, from 9.9 to 12.1 million
// entries expected, every size is a prime a fifth above the entries, or the
// largest table where that would be larger; never more than the largest,
// never fewer buckets than entries up to it, and never fewer for more
// entries.
TEST(HashTableSize, KeepsItsPromiseWhereTheCapTakesOver) {
  const UINT largest = HashTableSizeFor(UINT_MAX);
  ASSERT_TRUE(IsPrime(largest));
  std::vector<UINT> counts;
  for (UINT entries = 9900000; entries <= 12100000; entries += 997) counts.push_back(entries);
  // Where a fifth above the entries reaches the largest table, and where the
  // entries do, one by one.
  for (UINT entries = largest / 6 * 5 - 300; entries <= largest / 6 * 5 + 300; ++entries)
    counts.push_back(entries);
  for (UINT entries = largest - 300; entries <= largest + 300; ++entries) counts.push_back(entries);
  std::sort(counts.begin(), counts.end());
  UINT previous = 0;
  for (const UINT entries : counts) {
    const UINT size = HashTableSizeFor(entries);
    const UINT aFifthAbove = entries + entries / 5;
    ASSERT_TRUE(IsPrime(size)) << entries;
    ASSERT_LE(size, largest) << entries;
    ASSERT_GE(size, std::min(aFifthAbove, largest)) << entries;
    if (aFifthAbove < largest) {
      ASSERT_LT(size - aFifthAbove, 200u) << entries << ": the first prime above, not the cap";
    } else {
      ASSERT_EQ(size, largest) << entries;
    }
    ASSERT_GE(size, previous) << entries;
    previous = size;
  }
}

}  // namespace
