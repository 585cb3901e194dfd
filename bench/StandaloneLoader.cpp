/*
 * Loads a flag list into a hash table of its own, with keys and labels packed into one character
 * buffer and referred to by offset. Load reads chunks and finds the keys, Queue hashes them and
 * holds them in a small ring while their index slots are fetched into the cache, and Store enters
 * them. Queued keys still point into the read buffer, so the ring must be emptied before that
 * buffer is moved or refilled.
 */
#include "StandaloneLoader.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "FlagLine.h"
#include "LoadFlagsChunk.h"

namespace {

uint32_t HashText(const char* text, size_t length) {
  // The length goes into the seed, so texts that differ only in trailing zero bytes still start
  // from different values.
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
  uint64_t word = 0;
  for (size_t i = 0; i < length; i += 8) {
    const size_t n = length - i < 8 ? length - i : 8;
    // Clearing the word pads a short tail with zeros: a text of 10 bytes is hashed as 8 bytes and
    // then 2.
    word = 0;
    memcpy(&word, text + i, n);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  hash *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(hash ^ hash >> 29);
}

// The end of a run of at most 255 characters other than `stop`.
const char* Run(const char* from, const char* end, char stop) {
  const char* limit =
      end - from > static_cast<ptrdiff_t>(kFlagRunLimit) ? from + kFlagRunLimit : end;
  const void* found = memchr(from, stop, static_cast<size_t>(limit - from));
  return found != nullptr ? static_cast<const char*>(found) : limit;
}

}  // namespace

void CStandaloneFlagTable::Reserve(size_t fileLength) {
  // The arrays are sized once, for an empty table; a later load keeps the index and lets it grow.
  if (!m_entries.empty()) return;
  // Reckons one entry for 16 bytes of file. For 1600 bytes that is 116 entries, and the index gets
  // 256 slots, the first power of two that keeps it at most three quarters full.
  const size_t expected = fileLength / 16 + 16;
  size_t size = 16;
  while (size * 3 < expected * 4) size *= 2;
  m_index.assign(size, 0);
  m_mask = static_cast<uint32_t>(size - 1);
  m_entries.reserve(expected);
  m_texts.reserve(fileLength);
}

void CStandaloneFlagTable::Grow() {
  // The size stays a power of two, as the mask needs.
  std::vector<uint32_t> index(m_index.empty() ? 16 : 2 * m_index.size(), 0);
  const uint32_t mask = static_cast<uint32_t>(index.size() - 1);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    uint32_t slot = m_entries[i].hash & mask;
    while (index[slot] != 0) slot = (slot + 1) & mask;
    // A slot holds the entry's number, counted from 1, in the mask's bits and the upper hash bits
    // above them. The number fits because there are fewer entries than slots, and 0 is left to
    // mean a free slot.
    index[slot] = (m_entries[i].hash & ~mask) | static_cast<uint32_t>(i + 1);
  }
  m_index.swap(index);
  m_mask = mask;
}

void CStandaloneFlagTable::Store(const CPending& pending) {
  // 16 slots take 12 entries; the 13th doubles the index first.
  if ((m_entries.size() + 1) * 4 > m_index.size() * 3) Grow();
  // Taken after Grow, which changes the mask and with it the bits that make up the tag.
  const uint32_t tag = pending.hash & ~m_mask;
  const char* key = pending.key;
  for (uint32_t slot = pending.hash & m_mask;; slot = (slot + 1) & m_mask) {
    const uint32_t value = m_index[slot];
    if (value == 0) {
      const uint32_t text = static_cast<uint32_t>(m_texts.size());
      m_texts.append(key, pending.keyLength);
      m_texts.push_back('\0');
      m_entries.push_back({text, pending.keyLength, pending.label, pending.hash});
      m_index[slot] = tag | static_cast<uint32_t>(m_entries.size());
      return;
    }
    // A different tag rules the entry out without reading the entry or its text.
    if ((value & ~m_mask) != tag) continue;
    CEntry& entry = m_entries[(value & m_mask) - 1];
    if (entry.keyLength == pending.keyLength &&
        memcmp(m_texts.data() + entry.key, key, pending.keyLength) == 0) {
      // A repeated key keeps its text and place and takes the later label.
      entry.label = pending.label;
      return;
    }
  }
}

void CStandaloneFlagTable::Queue(const char* key, size_t length, uint32_t label) {
  CPending pending;
  pending.key = key;
  pending.keyLength = static_cast<uint32_t>(length);
  pending.label = label;
  pending.hash = HashText(key, length);
  // Only a hint: should the index grow before this key is stored, Store works out the slot anew.
  // The index must not be empty here.
  __builtin_prefetch(&m_index[pending.hash & m_mask]);
  const size_t capacity = sizeof m_pending / sizeof m_pending[0];
  if (m_pendingCount == capacity) {
    // A full ring stores its oldest key and gives that place to the new one. Keys thus go in by
    // file order, which lets the last of several equal keys win.
    Store(m_pending[m_pendingFirst]);
    m_pending[m_pendingFirst] = pending;
    m_pendingFirst = (m_pendingFirst + 1) % capacity;
  } else {
    m_pending[(m_pendingFirst + m_pendingCount++) % capacity] = pending;
  }
}

void CStandaloneFlagTable::StorePending() {
  for (; m_pendingCount > 0; --m_pendingCount) {
    Store(m_pending[m_pendingFirst]);
    m_pendingFirst = (m_pendingFirst + 1) % (sizeof m_pending / sizeof m_pending[0]);
  }
  m_pendingFirst = 0;
}

bool CStandaloneFlagTable::Load(const char* fileName) {
  FILE* stream = fopen(fileName, "rb");
  if (stream == nullptr) return false;
  struct stat info;
  if (fstat(fileno(stream), &info) == 0) Reserve(static_cast<size_t>(info.st_size));
  // The index is still empty when the file's length could not be read; Queue and Store need at
  // least these 16 slots.
  if (m_index.empty()) Grow();
  std::vector<char> buffer(kLoadFlagsChunk);
  size_t kept = 0;
  bool ok = true;
  for (bool atEnd = false; ok && !atEnd;) {
    const size_t got = fread(buffer.data() + kept, 1, kLoadFlagsChunk - kept, stream);
    atEnd = got == 0;
    const char* line = buffer.data();
    const char* end = line + kept + got;
    for (;;) {
      const char* lineEnd =
          static_cast<const char*>(memchr(line, '\n', static_cast<size_t>(end - line)));
      if (lineEnd == nullptr) {
        // An unfinished line is kept for the next chunk, unless the file has ended.
        if (!atEnd || line == end) break;
        lineEnd = end;
      }
      const char* textEnd = lineEnd > line && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
      if (textEnd != line) {
        // Text up to ")", blanks, the label up to a blank, text up to "(", three keys.
        const char* p = Run(line, textEnd, ')');
        // A bad line ends the load, yet the keys queued from the lines before it are still stored
        // below.
        if (p == line || p == textEnd || *p != ')') {
          ok = false;
          break;
        }
        ++p;
        while (p < textEnd && (*p == ' ' || *p == '\t')) ++p;
        const char* labelEnd = p;
        while (labelEnd < textEnd && *labelEnd != ' ' && *labelEnd != '\t') ++labelEnd;
        if (labelEnd == p) {
          ok = false;
          break;
        }
        // The label is written once for the line, and its keys share this offset. No length is
        // kept, so the NUL is what ends it.
        const uint32_t label = static_cast<uint32_t>(m_texts.size());
        m_texts.append(p, static_cast<size_t>(labelEnd - p));
        m_texts.push_back('\0');
        p = Run(labelEnd, textEnd, '(');
        for (size_t k = 0; k < kKeysPerLine && p < textEnd && *p == (k == 0 ? '(' : '\\'); ++k) {
          const char* keyEnd = Run(p + 1, textEnd, k < 2 ? '\\' : ')');
          if (keyEnd == p + 1) break;
          Queue(p + 1, static_cast<size_t>(keyEnd - p - 1), label);
          p = keyEnd;
        }
      }
      // True only for a last line without a line feed, after which there is nothing to step over.
      if (lineEnd == end) {
        line = end;
        break;
      }
      line = lineEnd + 1;
    }
    StorePending();  // before the buffer's texts move
    kept = static_cast<size_t>(end - line);
    memmove(buffer.data(), line, kept);
  }
  fclose(stream);
  StorePending();
  return ok;
}

std::vector<std::pair<std::string, std::string>> CStandaloneFlagTable::Entries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(m_entries.size());
  // Entries come in the order their keys first appeared, each with the label stored last.
  for (const CEntry& entry : m_entries) {
    entries.emplace_back(std::string(m_texts.data() + entry.key, entry.keyLength),
                         std::string(m_texts.data() + entry.label));
  }
  return entries;
}
