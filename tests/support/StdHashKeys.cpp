#include "StdHashKeys.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <random>
#include <unordered_set>

namespace {

bool FitsAKey(unsigned char byte) {
  return byte > ' ' && byte != 0x7F && byte != '\\' && byte != ')' && byte != '#';
}

bool FitsAKey(const std::string& text) {
  for (const char c : text) {
    if (!FitsAKey(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The multiplicative inverse of an odd `value` modulo 2^bits of Word.
template <typename Word>
Word Inverse(Word value) {
  Word inverse = value;  // right in its lowest 3 bits; each step doubles that
  for (int i = 0; i < 6; ++i) inverse *= static_cast<Word>(2 - value * inverse);
  return inverse;
}

// The standard library's string hash is the multiply-and-shift kind: per word
// of the text, the word is mixed on its own, then folded into the state with an
// XOR and a multiplication. Both steps can be undone, so the last word can be
// chosen to bring the state after it to any value.
//   64-bit: mix(w) = shift47(w * m) * m; state = (state ^ mix(w)) * m
//   32-bit: mix(w) = shift24(w * m) * m; state = state * m ^ mix(w)
// A shift by at least half the word (x ^ x >> s) is its own inverse.
template <typename Word>
struct CWordHash;

template <>
struct CWordHash<uint64_t> {
  static constexpr uint64_t kMultiplier = 0xC6A4A7935BD1E995ull;
  static uint64_t Shift(uint64_t x) { return x ^ x >> 47; }
  static uint64_t Mix(uint64_t word) { return Shift(word * kMultiplier) * kMultiplier; }
  static uint64_t Start(size_t length) { return 0xC70F6907ull ^ (length * kMultiplier); }
  static uint64_t Fold(uint64_t state, uint64_t word) { return (state ^ Mix(word)) * kMultiplier; }
  // The word that takes `state` to `target`.
  static uint64_t WordTo(uint64_t state, uint64_t target) {
    const uint64_t inverse = Inverse(kMultiplier);
    const uint64_t mixed = target * inverse ^ state;
    return Shift(mixed * inverse) * inverse;
  }
};

template <>
struct CWordHash<uint32_t> {
  static constexpr uint32_t kMultiplier = 0x5BD1E995u;
  static uint32_t Shift(uint32_t x) { return x ^ x >> 24; }
  static uint32_t Mix(uint32_t word) { return Shift(word * kMultiplier) * kMultiplier; }
  static uint32_t Start(size_t length) { return 0xC70F6907u ^ static_cast<uint32_t>(length); }
  static uint32_t Fold(uint32_t state, uint32_t word) { return state * kMultiplier ^ Mix(word); }
  static uint32_t WordTo(uint32_t state, uint32_t target) {
    const uint32_t inverse = Inverse(kMultiplier);
    const uint32_t mixed = target ^ state * kMultiplier;
    return Shift(mixed * inverse) * inverse;
  }
};

template <typename Word>
Word LoadWord(const char* bytes) {
  Word word;
  memcpy(&word, bytes, sizeof word);
  return word;
}

template <typename Word>
std::vector<std::string> CollidingKeys(size_t count, size_t length) {
  typedef CWordHash<Word> Hash;
  const size_t wordSize = sizeof(Word);
  // Any state will do, as long as every key reaches it before the last word.
  const Word target = static_cast<Word>(0x4142434445464748ull);
  std::string key(length, 'k');
  const size_t counterAt = length - wordSize - 8;
  Word filled = Hash::Start(length);
  for (size_t at = 0; at < counterAt; at += wordSize) {
    filled = Hash::Fold(filled, LoadWord<Word>(&key[at]));
  }
  std::vector<std::string> keys;
  keys.reserve(count);
  for (unsigned long long n = 0; keys.size() < count; ++n) {
    char counter[9];
    snprintf(counter, sizeof counter, "%08llx", n);
    memcpy(&key[counterAt], counter, 8);
    Word state = filled;
    for (size_t at = counterAt; at < counterAt + 8; at += wordSize) {
      state = Hash::Fold(state, LoadWord<Word>(&key[at]));
    }
    const Word last = Hash::WordTo(state, target);
    memcpy(&key[length - wordSize], &last, wordSize);
    if (FitsAKey(key)) keys.push_back(key);
  }
  const size_t shared = std::hash<std::string>()(keys.front());
  for (const std::string& each : keys) {
    if (std::hash<std::string>()(each) != shared) {
      fputs("StdHashCollidingKeys: std::hash is not the hash these keys are made for\n", stderr);
      abort();
    }
  }
  return keys;
}

}  // namespace

std::vector<std::string> StdHashCollidingKeys(size_t count, size_t length) {
  if (length < 16 || length % 8 != 0) {
    fputs("StdHashCollidingKeys: the length is a multiple of 8, at least 16\n", stderr);
    abort();
  }
  if (sizeof(size_t) == 8) return CollidingKeys<uint64_t>(count, length);
  return CollidingKeys<uint32_t>(count, length);
}

std::vector<std::string> StdHashRandomKeys(size_t count, size_t length) {
  std::mt19937 random(20261218u);
  std::uniform_int_distribution<int> byte('!', 0xFF);
  std::unordered_set<std::string> seen;
  std::vector<std::string> keys;
  keys.reserve(count);
  while (keys.size() < count) {
    std::string key(length, ' ');
    for (char& c : key) {
      do c = static_cast<char>(byte(random));
      while (!FitsAKey(static_cast<unsigned char>(c)));
    }
    if (seen.insert(key).second) keys.push_back(key);
  }
  return keys;
}
