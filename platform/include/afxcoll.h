// Collection classes of the class-library stand-in: the text list, the text
// array and the map from texts to texts.
#pragma once

#include <afx.h>

#include <stdint.h>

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
  CStringArray() = default;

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

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_assocs.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_assocs.empty(); }

  BOOL Lookup(LPCTSTR key, CString& rValue) const;
  void SetAt(LPCTSTR key, LPCTSTR newValue);
  CString& operator[](LPCTSTR key);
  void RemoveAll();

  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

 private:
  struct CAssoc {
    CAssoc(LPCTSTR lpszKey, size_t nKeyLength, LPCTSTR lpszValue)
        : key(lpszKey, static_cast<int>(nKeyLength)), value(lpszValue) {}
    CString key;
    CString value;
  };

  // Slot of the index that holds the key, or the empty slot where it belongs.
  size_t FindSlot(LPCTSTR key, size_t length, uint32_t hash) const;
  // The entry of `key`; a new key is added with `valueIfNew`, and `added` says so.
  CAssoc& FindOrAdd(LPCTSTR key, LPCTSTR valueIfNew, bool& added);
  void GrowIndex();
  uint32_t Hash(LPCTSTR key, size_t length) const;

  friend class CMapStringToStringDiagnostics;  // the stand-in's tests look at the index

  std::deque<CAssoc> m_assocs;  // in insertion order; never relocated
  // Open addressing with linear probing, at most three quarters full. The low
  // m_indexBits bits of a key's hash choose its first slot. A slot holds 0
  // when empty, else the entry's position in m_assocs + 1 in those low bits
  // and the hash's bits above them: a tag that tells most other keys apart
  // without reading them.
  std::vector<uint32_t> m_index;
  unsigned m_indexBits = 0;  // log2 of the index size
  // The hash's key, the process's random seed when the map was made: keys
  // cannot be chosen to collide without it. Only slots depend on it, never
  // the order of a walk.
  UINT m_nHashSeed[4];
};
