// A hash for the tools' tables keyed by outside input: the keys of a flag list
// or of a game file. std::hash has no secret, so anyone can write a file of
// keys that all share one bucket and make every look-up walk them all. This
// hash is SipHash-2-4 under a key drawn once per process from the system's
// random source: keys cannot be chosen to collide without knowing it.
//
//   std::unordered_map<std::string, T, CKeyedStringHash> table;
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

struct SipHashKey {
  uint64_t k0;
  uint64_t k1;
};

// SipHash-2-4 of `length` bytes under `key`.
uint64_t SipHash24(const SipHashKey& key, const void* data, size_t length);

// The process's key, drawn on first use.
const SipHashKey& ProcessHashKey();

struct CKeyedStringHash {
  size_t operator()(const std::string& text) const {
    return static_cast<size_t>(SipHash24(ProcessHashKey(), text.data(), text.size()));
  }
};
