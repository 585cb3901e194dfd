// Collection classes of the class-library stand-in: the text list, the text
// array and the map from texts to texts.
#pragma once

#include <afx.h>

#include <deque>
#include <vector>

class PLATFORM_API CStringList : public CObject {
 public:
  explicit CStringList(INT_PTR nBlockSize = 10);

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_items.size()); }
  BOOL IsEmpty() const { return m_items.empty(); }

  POSITION AddTail(LPCTSTR newElement);
  POSITION AddTail(const CString& newElement);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  CString& GetNext(POSITION& rPosition);
  const CString& GetNext(POSITION& rPosition) const;

 private:
  std::deque<CString> m_items;  // a deque keeps references stable as the list grows
};

class PLATFORM_API CStringArray : public CObject {
 public:
  CStringArray() {}

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  const CString& GetAt(INT_PTR nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
  void SetAt(INT_PTR nIndex, LPCTSTR newElement);
  INT_PTR Add(LPCTSTR newElement);
  void RemoveAll();

  CString& operator[](INT_PTR nIndex) { return m_items[static_cast<size_t>(nIndex)]; }
  const CString& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

 private:
  std::vector<CString> m_items;
};

// Map from texts to texts. Keys are exact and case-sensitive. A walk visits
// the entries in the order their keys were first stored; storing a key again
// replaces its value and keeps its place. Lookup and insertion take constant
// time on average: the hash index grows with the map.
class PLATFORM_API CMapStringToString : public CObject {
 public:
  explicit CMapStringToString(INT_PTR nBlockSize = 10);
  ~CMapStringToString();

  INT_PTR GetCount() const;
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return GetCount() == 0; }

  BOOL Lookup(LPCTSTR key, CString& rValue) const;
  void SetAt(LPCTSTR key, LPCTSTR newValue);
  CString& operator[](LPCTSTR key);
  void RemoveAll();

  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

  // The library's hash table has `hashSize` buckets for the map's life, set
  // before the first entry, about a fifth above the entries expected. Here,
  // when the map is empty, the index is made at once (up to 2^26 slots) to
  // hold that many entries, a sixth fewer than `hashSize`, without growing;
  // it still grows with the map beyond them.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

 private:
  // An entry: the value, and the key's text, kept in the map's text blocks.
  struct CAssoc {
    LPCTSTR key;
    CString value;
  };

  // A key SetAt has taken but not yet looked for in the index, whose slot is
  // being fetched from memory meanwhile; its text lies in the free room of
  // the last text block.
  struct CPendingKey {
    char* text;
    size_t length;
    unsigned int hash;
    CString value;
  };
  enum { kPendingKeys = 16 };

  // The entry at `position` (0 for the first stored).
  CAssoc& AssocAt(size_t position) const;
  // Slot of the index that holds the key, or the empty slot where it belongs.
  size_t FindSlot(LPCTSTR key, size_t length, unsigned int hash) const;
  // The entry of `key`; a new key is added with `valueIfNew`, and `added` says so.
  CAssoc& FindOrAdd(LPCTSTR key, LPCTSTR valueIfNew, bool& added);
  // Room for `entries` entries in the index, the blocks and the texts: what
  // may throw happens here, before anything changes.
  void ReserveIndex(size_t entries);
  void ReserveEntry(size_t position);
  void ReserveText(size_t bytes);
  void GrowIndex(unsigned indexBits);
  unsigned int Hash(LPCTSTR key, size_t length) const;
  // Stores the oldest pending key, or all of them; neither can fail, as SetAt
  // made room for them beforehand.
  void SettleOldest();
  void Settle() const;
  void FreeAll();

  friend class CMapStringToStringDiagnostics;  // the stand-in's tests look at the index

  // The entries in the order they were stored, in blocks that double from 16
  // entries up to 4,096 and are never moved.
  std::vector<CAssoc*> m_blocks;
  size_t m_nCount;
  size_t m_nCapacity;  // entries the blocks have room for
  // The keys' texts, each with its NUL, packed into blocks that are never moved.
  std::vector<char*> m_textBlocks;
  char* m_pTextNext;  // free room in the last text block
  size_t m_nTextLeft;
  // Open addressing with linear probing, at most three quarters full. The low
  // m_indexBits bits of a key's hash choose its first slot. A slot holds 0
  // when empty, else the entry's position + 1 in those low bits and the
  // hash's bits above them: a tag that tells most other keys apart without
  // reading them.
  unsigned int* m_pIndex;
  size_t m_nIndexSize;
  unsigned m_indexBits;  // log2 of the index size
  // Keys SetAt has taken, oldest first, and the end of their texts.
  CPendingKey m_pending[kPendingKeys];
  size_t m_nPending;
  size_t m_nPendingFirst;
  char* m_pPendingEnd;
  CString m_lastValue;  // the value SetAt stored last, shared by the next one that equals it
  // The hash's key, the process's random seed when the map was made: keys
  // cannot be chosen to collide without it. Only slots depend on it, never
  // the order of a walk.
  UINT m_nHashSeed[4];
};
