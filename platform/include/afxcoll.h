// Collection classes of the class-library stand-in: the text list, the text
// array and the map from texts to texts.
#pragma once

#include <afx.h>

#include <deque>
#include <vector>

class PLATFORM_API CStringList : public CObject {
 public:
  explicit CStringList(int nBlockSize = 10);

  int GetCount() const { return static_cast<int>(m_items.size()); }
  BOOL IsEmpty() const { return m_items.empty(); }

  POSITION AddTail(LPCTSTR newElement);
  POSITION AddTail(const CString& newElement);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  CString& GetNext(POSITION& rPosition);
  CString GetNext(POSITION& rPosition) const;

 private:
  std::deque<CString> m_items;  // a deque keeps references stable as the list grows
};

class PLATFORM_API CStringArray : public CObject {
 public:
  CStringArray() {}

  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetUpperBound() const { return GetSize() - 1; }

  CString GetAt(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
  void SetAt(int nIndex, LPCTSTR newElement);
  int Add(LPCTSTR newElement);
  void RemoveAll();

  CString& operator[](int nIndex) { return m_items[static_cast<size_t>(nIndex)]; }
  CString operator[](int nIndex) const { return GetAt(nIndex); }

 private:
  std::vector<CString> m_items;
};

// Map from texts to texts, a hash table of chained buckets. Keys are exact
// and case-sensitive. The number of buckets is fixed for the map's life: 17
// unless InitHashTable sets another before the first element; a map filled
// far beyond it keeps long chains. A walk goes bucket by bucket, which is the
// map's own order: neither the keys' order nor the order they were stored in.
// Each element keeps its bucket, as the library's does, so that a walk needs
// no hashing.
class PLATFORM_API CMapStringToString : public CObject {
 public:
  // The elements are allocated `nBlockSize` (at least 1) at a time.
  explicit CMapStringToString(int nBlockSize = 10);
  ~CMapStringToString();

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(LPCTSTR key, CString& rValue) const;
  // The value is a copy of the text `newValue`.
  void SetAt(LPCTSTR key, LPCTSTR newValue);
  // The value of `key`; a new key is added with an empty value.
  CString& operator[](LPCTSTR key);
  // Removes the element of `key`; FALSE when there is none. Its room is kept
  // for the next element.
  BOOL RemoveKey(LPCTSTR key);
  // Removes every element and gives back their memory and the buckets'; the
  // number of buckets stays.
  void RemoveAll();

  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

  UINT GetHashTableSize() const { return m_nBuckets; }
  // Sets the number of buckets; the library advises a prime about a fifth
  // above the most elements expected. Only before the first element: on a
  // map that holds elements, or with no buckets, it stops the program.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

 private:
  struct CAssoc {
    CAssoc* pNext;    // the next element of the bucket
    UINT nHashValue;  // the bucket: a walk goes on from it without hashing the key again
    CString key;
    CString value;
  };
  struct CBlock {
    CBlock* pNext;  // followed by room for m_nBlockSize elements
  };

  UINT BucketOf(LPCTSTR key) const;
  // The element of `key` in `bucket`, or NULL.
  CAssoc* Find(LPCTSTR key, UINT bucket) const;
  // The first element of the buckets from `bucket` on, or NULL.
  CAssoc* FirstFrom(UINT bucket) const;
  // A new element of `key` with an empty value, first in `bucket`. If it
  // throws, the map holds what it held.
  CAssoc* Add(LPCTSTR key, UINT bucket);

  CAssoc** m_pBuckets;  // NULL until the first element, or InitHashTable, needs them
  UINT m_nBuckets;
  int m_nCount;
  CAssoc* m_pFree;  // room for elements in the blocks, not in use
  CBlock* m_pBlocks;
  int m_nBlockSize;
};
