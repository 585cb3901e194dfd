// The map's keyed hash: patterned and hostile key sets keep its probe runs
// short, and nothing but the slots depends on the seed.
#include <MapDiagnostics.h>
#include <afxcoll.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CollidingKeys.h"
#include "TestHost.h"

namespace {

const uint64_t kFixedSeed[2] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull};

// Maps made in its scope hash with the fixed seed.
class CFixedSeed {
 public:
  CFixedSeed(uint64_t first, uint64_t second) {
    CMapStringToStringDiagnostics::FixSeed(first, second);
  }
  ~CFixedSeed() { CMapStringToStringDiagnostics::UseRandomSeed(); }
};

std::vector<std::string> Numbers(size_t count, const std::string& prefix = "") {
  std::vector<std::string> keys;
  for (size_t n = 0; n < count; ++n) keys.push_back(prefix + std::to_string(n));
  return keys;
}

// Keys of `length` bytes, all "a" but one byte, which takes every other value at every position.
std::vector<std::string> OneByteVarying(size_t length) {
  std::vector<std::string> keys;
  for (size_t position = 0; position < length; ++position) {
    for (int value = 1; value < 256; ++value) {
      std::string key(length, 'a');
      key[position] = static_cast<char>(value);
      if (value != 'a' || position == 0) keys.push_back(key);
    }
  }
  return keys;
}

struct CKeySet {
  const char* name;
  std::vector<std::string> keys;
};

std::vector<CKeySet> PatternedKeySets() {
  std::vector<CKeySet> sets = {
      {"sequential numbers", Numbers(200000)},
      {"flag-list keys", Numbers(100000, "P")},
      {"long common prefix", Numbers(50000, std::string(300, 'x'))},
      {"16-byte keys colliding in the former hash", CollidingKeys(100000)},
      {"16-byte keys colliding in the former hash seeded with the fixed seed",
       CollidingKeys(100000, kFixedSeed[0])},
  };
  for (size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64}) {
    sets.push_back({"one byte varying", OneByteVarying(length)});
  }
  return sets;
}

// The sets fill the index about half at most. Keys spread at random over it
// make runs of 40 slots at the very most (the worst of 60 seeds), and the
// chance of a longer one falls about fivefold with every ten slots; a key set
// that collides makes a run as long as itself.
const size_t kLongestProbeRunAllowed = 100;

void ExpectShortProbeRuns(const char* seedName) {
  for (const CKeySet& set : PatternedKeySets()) {
    CMapStringToString map;
    for (const std::string& key : set.keys) map.SetAt(key.c_str(), "L");
    ASSERT_EQ(static_cast<size_t>(map.GetCount()), set.keys.size()) << set.name;
    EXPECT_LE(CMapStringToStringDiagnostics::LongestProbeRun(map), kLongestProbeRunAllowed)
        << set.name << ", " << set.keys.back().size() << "-byte keys, " << seedName;
  }
}

TEST(MapHash, TheCraftedKeysCollideInTheFormerHash) {
  for (uint64_t seed : {uint64_t{0}, kFixedSeed[0]}) {
    const std::vector<std::string> keys = CollidingKeys(1000, seed);
    for (const std::string& key : keys) {
      ASSERT_EQ(FormerHash(key, seed), FormerHash(keys.front(), seed)) << key;
    }
  }
}

TEST(MapHash, PatternedKeysKeepProbeRunsShortUnderTheProcessSeed) {
  ExpectShortProbeRuns("the process's seed");
}

TEST(MapHash, PatternedKeysKeepProbeRunsShortUnderAFixedSeed) {
  CFixedSeed fixed(kFixedSeed[0], kFixedSeed[1]);
  ExpectShortProbeRuns("the fixed seed");
}

Entries FillAndWalk(CMapStringToString& map) {
  for (const std::string& key : Numbers(5000, "K")) map.SetAt(key.c_str(), key.c_str());
  map.SetAt("K17", "replaced");
  return EntriesOf(map);
}

TEST(MapHash, WalkOrderAndLookupsDoNotDependOnTheSeed) {
  CMapStringToString randomSeeded;
  const Entries expected = FillAndWalk(randomSeeded);
  ASSERT_EQ(expected.size(), 5000u);
  EXPECT_EQ(expected[17], Entries::value_type("K17", "replaced"));
  for (uint64_t first : {uint64_t{0}, kFixedSeed[0], ~uint64_t{0}}) {
    CFixedSeed fixed(first, kFixedSeed[1]);
    CMapStringToString map;
    EXPECT_EQ(FillAndWalk(map), expected);
  }
  // A map keeps the seed it was made with when the process's seed is fixed later.
  CFixedSeed fixed(1, 2);
  CString value;
  EXPECT_TRUE(randomSeeded.Lookup("K4999", value));
  EXPECT_EQ(value, "K4999");
  randomSeeded.SetAt("new", "1");
  EXPECT_EQ(randomSeeded.GetCount(), 5001);
}

}  // namespace
