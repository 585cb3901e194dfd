// The tools' keyed hash: SipHash-2-4 as its authors define it, and keys made
// to share one std::hash value spread out under the process's key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

#include "KeyedHash.h"
#include "StdHashKeys.h"

namespace {

// The reference vectors: the key 00 01 .. 0F, the messages 00 01 .. (n - 1).
TEST(KeyedHash, IsSipHash24) {
  const SipHashKey key = {0x0706050403020100ull, 0x0F0E0D0C0B0A0908ull};
  const struct {
    size_t length;
    uint64_t hash;
  } cases[] = {
      {0, 0x726FDB47DD0E0E31ull},  {1, 0x74F839C593DC67FDull}, {7, 0xAB0200F58B01D137ull},
      {8, 0x93F5F5799A932462ull},  {9, 0x9E0082DF0BA9E4B0ull}, {15, 0xA129CA6149BE45E5ull},
      {16, 0x3F2ACC7F57C29BDBull},
  };
  unsigned char message[16];
  for (unsigned i = 0; i < sizeof message; ++i) message[i] = static_cast<unsigned char>(i);
  for (const auto& c : cases) EXPECT_EQ(SipHash24(key, message, c.length), c.hash) << c.length;
}

TEST(KeyedHash, KeysCraftedForStdHashDoNotCollide) {
  const std::vector<std::string> keys = StdHashCollidingKeys(2000, 240);
  std::unordered_set<size_t> standard, keyed;
  for (const std::string& key : keys) {
    standard.insert(std::hash<std::string>()(key));
    keyed.insert(CKeyedStringHash()(key));
  }
  EXPECT_EQ(standard.size(), 1u);
  // Of 2000 values of 32 bits or more, two may meet by chance; not more.
  EXPECT_GE(keyed.size(), keys.size() - 2);
}

}  // namespace
