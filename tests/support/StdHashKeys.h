// Keys that flood a table hashed with the standard library's unseeded
// std::hash<std::string>, for the tools' tests and benchmarks.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

// `count` different keys of `length` bytes (a multiple of 8, at least 16) that
// share one std::hash value, so that an unordered_map keeps them all in one
// bucket. Each is filler, a counter and a last word that cancels what the
// counter did to the hash. Every byte may stand in a key of a flag list and of
// a game file: no control character, blank, "\", ")" or "#" (bytes past 0x7F,
// Windows-1251 letters, are there).
// Built for this standard library's std::hash (64-bit and 32-bit); aborts
// where std::hash turns out to be another one.
std::vector<std::string> StdHashCollidingKeys(size_t count, size_t length);

// `count` different keys of `length` bytes from the same bytes, drawn at random
// with a fixed seed.
std::vector<std::string> StdHashRandomKeys(size_t count, size_t length);
