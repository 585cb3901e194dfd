/*
 * Keeps text pairs in linked bucket chains, with elements carved from blocks into a free list.
 * Operations on a key hash it to a bucket, then compare texts with strcmp. The bucket array is
 * allocated on first need, so a NULL array means an empty map. A walk's POSITION is the element
 * pointer itself, so it is valid only while that element stays in the map.
 */
#include <afxcoll.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "LibraryMemory.h"

namespace {

const UINT kDefaultBuckets = 17;

// What the library asserts; here it stops the program in every build, so
// that a test sees it.
void CallerError(const char* what) {
  fprintf(stderr, "CMapStringToString: %s\n", what);
  abort();
}

// FNV-1a over the key's bytes: plain, and the same in every process.
UINT HashOf(LPCTSTR key) {
  UINT hash = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p != 0; ++p) {
    hash = (hash ^ *p) * 16777619u;
  }
  return hash;
}

}  // namespace

CMapStringToString::CMapStringToString(int nBlockSize)
    : m_pBuckets(NULL),
      m_nBuckets(kDefaultBuckets),
      m_nCount(0),
      m_pFree(NULL),
      m_pBlocks(NULL),
      m_nBlockSize(nBlockSize) {
  if (nBlockSize <= 0) CallerError("the block size must be at least 1");
}

CMapStringToString::~CMapStringToString() { RemoveAll(); }

// The remainder picks the bucket: a hash of 40 with 17 buckets gives bucket 6.
UINT CMapStringToString::BucketOf(LPCTSTR key) const { return HashOf(key) % m_nBuckets; }

CMapStringToString::CAssoc* CMapStringToString::Find(LPCTSTR key, UINT bucket) const {
  if (m_pBuckets == NULL) return NULL;
  for (CAssoc* assoc = m_pBuckets[bucket]; assoc != NULL; assoc = assoc->pNext) {
    if (strcmp(assoc->key, key) == 0) return assoc;
  }
  return NULL;
}

CMapStringToString::CAssoc* CMapStringToString::FirstFrom(UINT bucket) const {
  for (; bucket < m_nBuckets; ++bucket) {
    if (m_pBuckets[bucket] != NULL) return m_pBuckets[bucket];
  }
  return NULL;
}

void CMapStringToString::InitHashTable(UINT hashSize, BOOL bAllocNow) {
  if (m_nCount != 0) {
    CallerError("InitHashTable on a map that holds elements: the buckets are set before the first");
  }
  if (hashSize == 0) CallerError("InitHashTable with no buckets");
  CAssoc** buckets = NULL;
  if (bAllocNow) {
    // First: if it throws, the map is as it was.
    buckets = LibraryAllocation([&] { return new CAssoc*[hashSize]; });
    memset(buckets, 0, hashSize * sizeof(CAssoc*));
  }
  // An array can still exist here after RemoveKey has emptied the map; its slots are then all
  // NULL. With bAllocNow FALSE the pointer becomes NULL and Add allocates the array later.
  delete[] m_pBuckets;
  m_pBuckets = buckets;
  m_nBuckets = hashSize;
}

CMapStringToString::CAssoc* CMapStringToString::Add(LPCTSTR key, UINT bucket) {
  if (m_pBuckets == NULL) InitHashTable(m_nBuckets);
  if (m_pFree == NULL) {
    CBlock* block = static_cast<CBlock*>(
        AfxLibraryNew(sizeof(CBlock) + static_cast<size_t>(m_nBlockSize) * sizeof(CAssoc)));
    block->pNext = m_pBlocks;
    m_pBlocks = block;
    CAssoc* room = reinterpret_cast<CAssoc*>(block + 1);
    // Runs backwards so that room[0] ends up first: with a block size of 10, index 9 is linked
    // first. The texts stay unconstructed until an element is used.
    for (int i = m_nBlockSize - 1; i >= 0; --i) {
      room[i].pNext = m_pFree;
      m_pFree = &room[i];
    }
  }
  CAssoc* assoc = m_pFree;
  CAssoc* next = assoc->pNext;
  new (&assoc->key) CString(key);  // copies the text; if that throws, the room stays free
  new (&assoc->value) CString();
  m_pFree = next;
  assoc->nHashValue = bucket;
  assoc->pNext = m_pBuckets[bucket];
  m_pBuckets[bucket] = assoc;
  ++m_nCount;
  return assoc;
}

BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const {
  const CAssoc* assoc = Find(key, BucketOf(key));
  if (assoc == NULL) return FALSE;
  rValue = assoc->value;
  return TRUE;
}

CString& CMapStringToString::operator[](LPCTSTR key) {
  const UINT bucket = BucketOf(key);
  CAssoc* assoc = Find(key, bucket);
  return (assoc != NULL ? assoc : Add(key, bucket))->value;
}

void CMapStringToString::SetAt(LPCTSTR key, LPCTSTR newValue) {
  // The copy first: `newValue` may be a text of this map, and if anything
  // throws, the map holds what it held.
  const CString value(newValue);
  (*this)[key] = value;
}

BOOL CMapStringToString::RemoveKey(LPCTSTR key) {
  if (m_pBuckets == NULL) return FALSE;
  // `link` is the address of the pointer leading to the element, so a bucket's head and a later
  // element are unlinked alike. `key` may be the removed element's own text: it is not read after
  // the destructors run.
  for (CAssoc** link = &m_pBuckets[BucketOf(key)]; *link != NULL; link = &(*link)->pNext) {
    CAssoc* assoc = *link;
    if (strcmp(assoc->key, key) != 0) continue;
    *link = assoc->pNext;
    assoc->key.~CString();
    assoc->value.~CString();
    assoc->pNext = m_pFree;
    m_pFree = assoc;
    --m_nCount;
    return TRUE;
  }
  return FALSE;
}

void CMapStringToString::RemoveAll() {
  if (m_pBuckets != NULL) {
    for (UINT bucket = 0; bucket < m_nBuckets; ++bucket) {
      // Only chained elements hold constructed texts; free room does not, so the blocks are
      // released below as raw memory.
      for (CAssoc* assoc = m_pBuckets[bucket]; assoc != NULL; assoc = assoc->pNext) {
        assoc->key.~CString();
        assoc->value.~CString();
      }
    }
    delete[] m_pBuckets;
    m_pBuckets = NULL;
  }
  while (m_pBlocks != NULL) {
    CBlock* next = m_pBlocks->pNext;
    ::operator delete(m_pBlocks);
    m_pBlocks = next;
  }
  m_pFree = NULL;
  m_nCount = 0;
}

POSITION CMapStringToString::GetStartPosition() const {
  // FirstFrom reads the bucket array without a NULL check; the count guards it.
  return m_nCount == 0 ? NULL : reinterpret_cast<POSITION>(FirstFrom(0));
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey,
                                      CString& rValue) const {
  const CAssoc* assoc = reinterpret_cast<const CAssoc*>(rNextPosition);
  // After the last element of bucket 4 the search resumes at bucket 5; after bucket 16 of 17 it
  // yields NULL, which ends the walk.
  const CAssoc* next = assoc->pNext != NULL ? assoc->pNext : FirstFrom(assoc->nHashValue + 1);
  rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
  rKey = assoc->key;
  rValue = assoc->value;
}
