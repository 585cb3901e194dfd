// A flag-list loader standing on its own, written for speed, as a yardstick
// for LoadFlags: one reused read buffer of the loader's chunk size, one pass
// over each chunk for line ends and fields, the label kept once per line,
// 16-byte entries, a flat index of 4-byte tagged slots sized from the file's
// length, and the index slot of each key prefetched a few keys before it is
// stored.
//
// It knows the line rules only as far as the generated lists need them
// (records, CR LF or LF): the benchmarks check its table against the module's.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

class CStandaloneFlagTable {
 public:
  // Adds the file's records; false when it cannot be read or a line has no label.
  bool Load(const char* fileName);

  size_t Count() const { return m_entries.size(); }
  // The entries in the order their keys were first stored.
  std::vector<std::pair<std::string, std::string>> Entries() const;

 private:
  struct CEntry {
    uint32_t key;  // offsets into m_texts, each text ending in NUL
    uint32_t keyLength;
    uint32_t label;
    uint32_t hash;
  };
  struct CPending {  // a key whose slot is being fetched; its text still in the read buffer
    const char* key;
    uint32_t keyLength, label, hash;
  };

  void Reserve(size_t fileLength);
  void Queue(const char* key, size_t length, uint32_t label);
  void Store(const CPending& pending);
  void StorePending();
  void Grow();

  std::string m_texts;
  std::vector<CEntry> m_entries;
  std::vector<uint32_t> m_index;
  uint32_t m_mask = 0;
  CPending m_pending[8];
  size_t m_pendingCount = 0;
  size_t m_pendingFirst = 0;
};
