#include <afxcoll.h>

#include <string.h>

namespace {

POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(index + 1); }

size_t IndexOf(POSITION position) { return reinterpret_cast<uintptr_t>(position) - 1; }

const size_t kInitialIndexSize = 16;  // a power of two

}  // namespace

CMapStringToString::CMapStringToString(INT_PTR /*nBlockSize*/) {}

// FNV-1a; the index uses the low bits, which FNV-1a mixes well enough for text keys.
uint32_t CMapStringToString::HashKey(LPCTSTR key, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(key[i]);
    hash *= 16777619u;
  }
  return hash;
}

size_t CMapStringToString::FindSlot(LPCTSTR key, size_t length, uint32_t hash) const {
  const size_t mask = m_index.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = m_index[slot];
    if (entry == 0) return slot;
    const CString& candidate = m_assocs[entry - 1].key;
    if (static_cast<size_t>(candidate.GetLength()) == length &&
        memcmp(static_cast<LPCTSTR>(candidate), key, length) == 0) {
      return slot;
    }
  }
}

void CMapStringToString::GrowIndex() {
  std::vector<uint32_t> index(m_index.empty() ? kInitialIndexSize : m_index.size() * 2, 0);
  const size_t mask = index.size() - 1;
  for (size_t i = 0; i < m_assocs.size(); ++i) {
    const CString& key = m_assocs[i].key;
    size_t slot = HashKey(key, static_cast<size_t>(key.GetLength())) & mask;
    while (index[slot] != 0) slot = (slot + 1) & mask;
    index[slot] = static_cast<uint32_t>(i + 1);
  }
  m_index.swap(index);
}

CMapStringToString::CAssoc& CMapStringToString::FindOrAdd(LPCTSTR key) {
  // Keep the index at most half full, so probe runs stay short.
  if ((m_assocs.size() + 1) * 2 > m_index.size()) GrowIndex();
  const size_t length = strlen(key);
  const size_t slot = FindSlot(key, length, HashKey(key, length));
  if (m_index[slot] != 0) return m_assocs[m_index[slot] - 1];
  m_assocs.push_back(CAssoc{CString(key, static_cast<int>(length)), CString()});
  m_index[slot] = static_cast<uint32_t>(m_assocs.size());
  return m_assocs.back();
}

BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const {
  if (m_assocs.empty()) return FALSE;
  const size_t length = strlen(key);
  const uint32_t entry = m_index[FindSlot(key, length, HashKey(key, length))];
  if (entry == 0) return FALSE;
  rValue = m_assocs[entry - 1].value;
  return TRUE;
}

void CMapStringToString::SetAt(LPCTSTR key, LPCTSTR newValue) {
  // Copy the value first: it may be a view of an entry that the insertion moves.
  CString value(newValue);
  FindOrAdd(key).value = std::move(value);
}

CString& CMapStringToString::operator[](LPCTSTR key) { return FindOrAdd(key).value; }

void CMapStringToString::RemoveAll() {
  m_assocs.clear();
  m_index.clear();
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
