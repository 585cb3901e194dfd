/*
 * Builds sets of 16-byte keys, either all sharing one FormerHash value or drawn at random. The
 * hash mixes the first eight bytes fully but only XOR-s the last eight in before Finalize, so
 * CollidingKeys can solve for them. Both kinds of key pass through FitsAKey before they count.
 */
#include "CollidingKeys.h"

#include <stdio.h>
#include <string.h>

#include <random>
#include <unordered_set>

namespace {

const uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Load64(const char* bytes) {
  uint64_t value;
  memcpy(&value, bytes, sizeof value);
  return value;
}

uint64_t Finalize(uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

// The state before the last eight bytes came in.
uint64_t StateAfterFirstWord(const char* key, uint64_t seed) {
  uint64_t hash = (16 * kMultiplier) ^ seed;
  hash = (hash ^ Load64(key)) * kMultiplier;
  return hash ^ hash >> 29;
}

bool FitsAKey(const std::string& key) {
  for (const char c : key) {
    if (c == '\0' || c == '\r' || c == '\n' || c == '\x1A' || c == '\\' || c == ')') return false;
  }
  return true;
}

}  // namespace

uint32_t FormerHash(const std::string& key, uint64_t seed) {
  return static_cast<uint32_t>(Finalize(StateAfterFirstWord(key.data(), seed) ^ Load64(&key[8])));
}

std::vector<std::string> CollidingKeys(size_t count, uint64_t seed) {
  // Any state will do: all keys are made to reach it before the finalizer.
  const uint64_t target = 0x4142434445464748ull;
  std::vector<std::string> keys;
  keys.reserve(count);
  char key[16];
  for (uint64_t n = 0; keys.size() < count; ++n) {
    // The eight characters, such as "k000001a" for n = 26, leave the terminating NUL in key[8],
    // which the copy of `last` overwrites.
    snprintf(key, sizeof key, "k%07llx", static_cast<unsigned long long>(n));
    // Since state ^ (state ^ target) is target, every key hands Finalize the same value.
    const uint64_t last = StateAfterFirstWord(key, seed) ^ target;
    memcpy(key + 8, &last, sizeof last);
    std::string text(key, sizeof key);
    if (FitsAKey(text)) keys.push_back(text);
  }
  return keys;
}

std::vector<std::string> OrdinaryKeys(size_t count) {
  // The fixed starting value makes every run draw the same keys.
  std::mt19937_64 random(20261218u);
  std::unordered_set<std::string> seen;
  std::vector<std::string> keys;
  keys.reserve(count);
  while (keys.size() < count) {
    std::string key(16, ' ');
    for (char& c : key) c = static_cast<char>(random());
    if (FitsAKey(key) && seen.insert(key).second) keys.push_back(key);
  }
  return keys;
}
