#include <afxcoll.h>

#include <stdint.h>
#include <string.h>

namespace {

POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(index + 1); }

size_t IndexOf(POSITION position) { return reinterpret_cast<uintptr_t>(position) - 1; }

const unsigned kInitialIndexBits = 4;  // an index of 16 slots

const uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Load64(const char* bytes) {
  uint64_t value;
  memcpy(&value, bytes, sizeof value);
  return value;
}

uint64_t Load32(const char* bytes) {
  uint32_t value;
  memcpy(&value, bytes, sizeof value);
  return value;
}

// Spreads every bit of `x` over all bits of the result: the index takes its
// slot from the low bits and the tag from the high ones.
uint64_t Finalize(uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

// The low bits of a slot: the position, and the bits of the hash that choose the slot.
uint32_t LowBits(unsigned indexBits) { return indexBits >= 32 ? ~0u : (1u << indexBits) - 1; }

// Keys are mostly a few bytes long: they are read eight or four bytes at a
// time (the last, partial word overlapping the one before), never byte by byte.
uint32_t HashKey(LPCTSTR key, size_t length) {
  uint64_t hash = length * kMultiplier;
  if (length > 8) {
    size_t rest = length;
    for (const char* word = key; rest > 8; word += 8, rest -= 8) {
      hash = (hash ^ Load64(word)) * kMultiplier;
      hash ^= hash >> 29;
    }
    hash ^= Load64(key + length - 8);
  } else if (length >= 4) {
    hash ^= Load32(key) | Load32(key + length - 4) << 32;
  } else if (length > 0) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(key);
    hash ^= uint64_t{bytes[0]} << 16 | uint64_t{bytes[length / 2]} << 8 | bytes[length - 1];
  }
  return static_cast<uint32_t>(Finalize(hash));
}

}  // namespace

CMapStringToString::CMapStringToString(INT_PTR /*nBlockSize*/) : m_indexBits(0) {}

size_t CMapStringToString::FindSlot(LPCTSTR key, size_t length, uint32_t hash) const {
  const uint32_t low = LowBits(m_indexBits);
  const uint32_t tag = hash & ~low;
  for (size_t slot = hash & low;; slot = (slot + 1) & low) {
    const uint32_t entry = m_index[slot];
    if (entry == 0) return slot;
    if ((entry & ~low) != tag) continue;
    const CString& candidate = m_assocs[(entry & low) - 1].key;
    if (static_cast<size_t>(candidate.GetLength()) == length &&
        memcmp(static_cast<LPCTSTR>(candidate), key, length) == 0) {
      return slot;
    }
  }
}

void CMapStringToString::GrowIndex() {
  const unsigned indexBits = m_index.empty() ? kInitialIndexBits : m_indexBits + 1;
  std::vector<uint32_t> index(size_t{1} << indexBits, 0);
  const uint32_t low = LowBits(indexBits);
  uint32_t position = 1;
  for (const CAssoc& assoc : m_assocs) {
    const uint32_t hash = HashKey(assoc.key, static_cast<size_t>(assoc.key.GetLength()));
    size_t slot = hash & low;
    while (index[slot] != 0) slot = (slot + 1) & low;
    index[slot] = (hash & ~low) | position++;
  }
  m_index.swap(index);
  m_indexBits = indexBits;
}

CMapStringToString::CAssoc& CMapStringToString::FindOrAdd(LPCTSTR key, LPCTSTR valueIfNew,
                                                          bool& added) {
  const size_t count = m_assocs.size();  // a deque counts its blocks: ask once
  // Keep the index at most three quarters full, so probe runs stay short.
  if ((count + 1) * 4 > m_index.size() * 3) GrowIndex();
  const size_t length = strlen(key);
  const uint32_t hash = HashKey(key, length);
  const uint32_t low = LowBits(m_indexBits);
  uint32_t& entry = m_index[FindSlot(key, length, hash)];
  added = entry == 0;
  if (!added) return m_assocs[(entry & low) - 1];
  // `key` and `valueIfNew` may be views of entries: adding at the end of the
  // deque moves none of them. If the copy throws, the map is as it was.
  m_assocs.emplace_back(key, length, valueIfNew);
  entry = (hash & ~low) | static_cast<uint32_t>(count + 1);
  return m_assocs.back();
}

BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const {
  if (m_assocs.empty()) return FALSE;
  const size_t length = strlen(key);
  const uint32_t entry = m_index[FindSlot(key, length, HashKey(key, length))];
  if (entry == 0) return FALSE;
  rValue = m_assocs[(entry & LowBits(m_indexBits)) - 1].value;
  return TRUE;
}

void CMapStringToString::SetAt(LPCTSTR key, LPCTSTR newValue) {
  bool added;
  CAssoc& assoc = FindOrAdd(key, newValue, added);
  if (!added) assoc.value = newValue;  // also right when newValue is a view of this value
}

CString& CMapStringToString::operator[](LPCTSTR key) {
  bool added;
  return FindOrAdd(key, NULL, added).value;
}

void CMapStringToString::RemoveAll() {
  m_assocs.clear();
  m_index.clear();
  m_indexBits = 0;
}

POSITION CMapStringToString::GetStartPosition() const {
  return m_assocs.empty() ? NULL : PositionOf(0);
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey,
                                      CString& rValue) const {
  const size_t index = IndexOf(rNextPosition);
  if (index >= m_assocs.size()) {  // the map was emptied during the walk
    rNextPosition = NULL;
    return;
  }
  const CAssoc& assoc = m_assocs[index];
  rKey = assoc.key;
  rValue = assoc.value;
  rNextPosition = index + 1 < m_assocs.size() ? PositionOf(index + 1) : NULL;
}
