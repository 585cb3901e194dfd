// Key sets made to hurt a hash table, for the map's tests and benchmarks.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The map's former hash of a 16-byte key, which XOR-ed the key's last eight
// bytes in after all its mixing; `seed` is XOR-ed into its starting value, as
// a seed given to that construction would be (0: the hash as it was).
uint32_t FormerHash(const std::string& key, uint64_t seed = 0);

// `count` different 16-byte keys that share one FormerHash for `seed`: the
// first eight bytes count up, the last eight cancel what they did. Every byte
// may stand in a flag-list key (no NUL, CR, LF, Ctrl-Z, "\" or ")").
std::vector<std::string> CollidingKeys(size_t count, uint64_t seed = 0);

// `count` different 16-byte keys of the same bytes, drawn at random.
std::vector<std::string> OrdinaryKeys(size_t count);
