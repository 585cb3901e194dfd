#include "KeyedHash.h"

#include <string.h>
#include <time.h>

#include <random>

namespace {

uint64_t RotateLeft(uint64_t value, int bits) { return value << bits | value >> (64 - bits); }

// The eight bytes at `bytes` as a little-endian number, whatever the machine.
uint64_t LoadLittleEndian(const unsigned char* bytes, size_t count) {
  uint64_t value = 0;
  for (size_t i = count; i > 0; --i) value = value << 8 | bytes[i - 1];
  return value;
}

class CSipState {
 public:
  explicit CSipState(const SipHashKey& key)
      : m_v0(key.k0 ^ 0x736F6D6570736575ull),
        m_v1(key.k1 ^ 0x646F72616E646F6Dull),
        m_v2(key.k0 ^ 0x6C7967656E657261ull),
        m_v3(key.k1 ^ 0x7465646279746573ull) {}

  void Absorb(uint64_t word) {
    m_v3 ^= word;
    Round();
    Round();
    m_v0 ^= word;
  }

  uint64_t Finish() {
    m_v2 ^= 0xFF;
    for (int i = 0; i < 4; ++i) Round();
    return m_v0 ^ m_v1 ^ m_v2 ^ m_v3;
  }

 private:
  void Round() {
    m_v0 += m_v1;
    m_v1 = RotateLeft(m_v1, 13) ^ m_v0;
    m_v0 = RotateLeft(m_v0, 32);
    m_v2 += m_v3;
    m_v3 = RotateLeft(m_v3, 16) ^ m_v2;
    m_v0 += m_v3;
    m_v3 = RotateLeft(m_v3, 21) ^ m_v0;
    m_v2 += m_v1;
    m_v1 = RotateLeft(m_v1, 17) ^ m_v2;
    m_v2 = RotateLeft(m_v2, 32);
  }

  uint64_t m_v0, m_v1, m_v2, m_v3;
};

SipHashKey DrawKey() {
  SipHashKey key = {0, 0};
  try {
    std::random_device source;
    key.k0 = static_cast<uint64_t>(source()) << 32 | source();
    key.k1 = static_cast<uint64_t>(source()) << 32 | source();
  } catch (const std::exception&) {
    // No random source: the clock and where the system placed the program
    // still differ from run to run, which beats a key everyone knows.
    key.k0 = static_cast<uint64_t>(time(NULL)) * 0x9E3779B97F4A7C15ull ^
             reinterpret_cast<uintptr_t>(&key);
    key.k1 = static_cast<uint64_t>(clock()) * 0xC2B2AE3D27D4EB4Full ^
             reinterpret_cast<uintptr_t>(&DrawKey);
  }
  return key;
}

}  // namespace

uint64_t SipHash24(const SipHashKey& key, const void* data, size_t length) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  CSipState state(key);
  const size_t whole = length - length % 8;
  for (size_t at = 0; at < whole; at += 8) state.Absorb(LoadLittleEndian(bytes + at, 8));
  // The last word: the bytes left over, and the length's low byte on top.
  state.Absorb(LoadLittleEndian(bytes + whole, length % 8) | static_cast<uint64_t>(length) << 56);
  return state.Finish();
}

const SipHashKey& ProcessHashKey() {
  static const SipHashKey key = DrawKey();
  return key;
}
