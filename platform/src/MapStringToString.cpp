#include <afxcoll.h>

#include <stdint.h>
#include <MapDiagnostics.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <new>
#include <utility>

#if defined(_WIN32)
#include <bcrypt.h>
#else
#include <sys/mman.h>
#include <sys/random.h>
#include <unistd.h>
#endif

namespace {

POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(index + 1); }

size_t IndexOf(POSITION position) { return reinterpret_cast<uintptr_t>(position) - 1; }

const unsigned kInitialIndexBits = 4;  // an index of 16 slots
const unsigned kLargestHintBits = 26;  // InitHashTable makes 2^26 slots at most (256 MB)

// Entry blocks: 16 entries, doubling eight times up to 4,096, then all that large.
const size_t kFirstBlockEntries = 16;
const unsigned kBlockDoublings = 8;
const size_t kLargestBlockEntries = kFirstBlockEntries << kBlockDoublings;
const size_t kGrowingBlocksEntries = kFirstBlockEntries * ((size_t{1} << kBlockDoublings) - 1);

// Text blocks: 256 bytes, doubling up to 64 KB; a longer key gets a block of its size.
const size_t kFirstTextBlock = 256;
const size_t kLargestTextBlock = 64 * 1024;

// An index of `size` empty slots. A large one is probed at random, a slot in
// another page each time: on Linux it asks for huge pages, so that the probes
// miss the address cache less.
uint32_t* NewIndex(size_t size) {
  const size_t bytes = size * sizeof(uint32_t);
  uint32_t* index = static_cast<uint32_t*>(::operator new(bytes));
#if defined(MADV_HUGEPAGE)
  const uintptr_t kHugePage = 2 * 1024 * 1024;
  if (bytes >= 2 * kHugePage) {
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(index) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(index) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#endif
  memset(index, 0, bytes);
  return index;
}

unsigned FloorLog2(uint32_t value) { return 31u - static_cast<unsigned>(__builtin_clz(value)); }

struct CMapHashSeed {
  uint64_t m_words[2];
};

// Fills `buffer` from the system's random source; false when it cannot.
bool ReadSystemRandom(void* buffer, size_t size) {
#if defined(_WIN32)
  return BCryptGenRandom(NULL, static_cast<PUCHAR>(buffer), static_cast<ULONG>(size),
                         BCRYPT_USE_SYSTEM_PREFERRED_RNG) >= 0;
#else
  char* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = getrandom(bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  if (size == 0) return true;
  // Kernels before getrandom: the same source as a device.
  FILE* device = fopen("/dev/urandom", "rb");
  if (device == NULL) return false;
  const bool read = fread(bytes, 1, size, device) == size;
  fclose(device);
  return read;
#endif
}

CMapHashSeed MakeProcessSeed() {
  CMapHashSeed seed;
  if (!ReadSystemRandom(seed.m_words, sizeof seed.m_words)) {
    // No random source: the clock and where the system placed this program
    // still differ from run to run. Better than failing the map.
    seed.m_words[0] = static_cast<uint64_t>(time(NULL)) * 0x9E3779B97F4A7C15ull ^
                      reinterpret_cast<uintptr_t>(&seed);
    seed.m_words[1] = static_cast<uint64_t>(clock()) * 0xC2B2AE3D27D4EB4Full ^
                      reinterpret_cast<uintptr_t>(&MakeProcessSeed);
  }
  return seed;
}

// Read once per process, when the first map is made.
const CMapHashSeed& ProcessSeed() {
  static const CMapHashSeed seed = MakeProcessSeed();
  return seed;
}

bool g_seedFixed = false;  // by the tests, for maps made afterwards
CMapHashSeed g_fixedSeed;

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

// The full product of `a` and `b`, its high half folded onto its low one:
// every bit of both factors reaches the low bits, and not linearly.
uint64_t MultiplyFold(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 Product;
  const Product product = static_cast<Product>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
#else  // 32-bit targets: the product from four 32-bit halves
  const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh;
  const uint64_t highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  const uint64_t low = middle << 32 | (lowLow & 0xFFFFFFFFu);
  const uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  return low ^ high;
#endif
}

// The low bits of a slot: the position, and the bits of the hash that choose the slot.
uint32_t LowBits(unsigned indexBits) { return indexBits >= 32 ? ~0u : (1u << indexBits) - 1; }

// A keyed hash: every word of the key is multiplied with a word of the seed
// before it meets the others, and the result once more with the length, so
// keys cannot be chosen to share a slot without knowing the seed. Keys are
// mostly a few bytes long: they are read eight or four bytes at a time (the
// last, partial word overlapping the one before), never byte by byte.
uint32_t HashKey(LPCTSTR key, size_t length, const UINT (&seedWords)[4]) {
  CMapHashSeed seed;
  memcpy(seed.m_words, seedWords, sizeof seed.m_words);
  uint64_t first, last, state = seed.m_words[0];
  if (length > 16) {
    const char* word = key;
    for (size_t rest = length; rest > 16; word += 16, rest -= 16) {
      state = MultiplyFold(Load64(word) ^ seed.m_words[1], Load64(word + 8) ^ state);
    }
    first = Load64(key + length - 16);
    last = Load64(key + length - 8);
  } else if (length >= 8) {
    first = Load64(key);
    last = Load64(key + length - 8);
  } else if (length >= 4) {
    first = Load32(key);
    last = Load32(key + length - 4);
  } else if (length > 0) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(key);
    first = uint64_t{bytes[0]} << 16 | uint64_t{bytes[length / 2]} << 8 | bytes[length - 1];
    last = 0;
  } else {
    first = last = 0;
  }
  const uint64_t mixed = MultiplyFold(first ^ seed.m_words[1], last ^ state);
  return static_cast<uint32_t>(MultiplyFold(mixed ^ seed.m_words[1], length ^ seed.m_words[0]));
}

}  // namespace

CMapStringToString::CMapStringToString(INT_PTR /*nBlockSize*/)
    : m_nCount(0),
      m_nCapacity(0),
      m_pTextNext(NULL),
      m_nTextLeft(0),
      m_pIndex(NULL),
      m_nIndexSize(0),
      m_indexBits(0),
      m_nPending(0),
      m_nPendingFirst(0),
      m_pPendingEnd(NULL) {
  static_assert(sizeof m_nHashSeed == sizeof(CMapHashSeed), "the seed fills its words");
  memcpy(m_nHashSeed, g_seedFixed ? &g_fixedSeed : &ProcessSeed(), sizeof m_nHashSeed);
}

CMapStringToString::~CMapStringToString() {
  Settle();
  FreeAll();
}

INT_PTR CMapStringToString::GetCount() const {
  Settle();
  return static_cast<INT_PTR>(m_nCount);
}

uint32_t CMapStringToString::Hash(LPCTSTR key, size_t length) const {
  return HashKey(key, length, m_nHashSeed);
}

CMapStringToString::CAssoc& CMapStringToString::AssocAt(size_t position) const {
  if (position < kGrowingBlocksEntries) {
    const unsigned block = FloorLog2(static_cast<uint32_t>(position / kFirstBlockEntries + 1));
    return m_blocks[block][position - kFirstBlockEntries * ((size_t{1} << block) - 1)];
  }
  const size_t rest = position - kGrowingBlocksEntries;
  return m_blocks[kBlockDoublings + rest / kLargestBlockEntries][rest % kLargestBlockEntries];
}

size_t CMapStringToString::FindSlot(LPCTSTR key, size_t /*length*/, uint32_t hash) const {
  const uint32_t low = LowBits(m_indexBits);
  const uint32_t tag = hash & ~low;
  for (size_t slot = hash & low;; slot = (slot + 1) & low) {
    const uint32_t entry = m_pIndex[slot];
    if (entry == 0) return slot;
    if ((entry & ~low) == tag && strcmp(AssocAt((entry & low) - 1).key, key) == 0) return slot;
  }
}

void CMapStringToString::GrowIndex(unsigned indexBits) {
  const size_t size = size_t{1} << indexBits;
  uint32_t* index = NewIndex(size);
  const uint32_t low = LowBits(indexBits);
  for (size_t position = 0; position < m_nCount; ++position) {
    const LPCTSTR key = AssocAt(position).key;
    const uint32_t hash = Hash(key, strlen(key));
    size_t slot = hash & low;
    while (index[slot] != 0) slot = (slot + 1) & low;
    index[slot] = (hash & ~low) | static_cast<uint32_t>(position + 1);
  }
  ::operator delete(m_pIndex);
  m_pIndex = index;
  m_nIndexSize = size;
  m_indexBits = indexBits;
}

void CMapStringToString::InitHashTable(UINT hashSize, BOOL /*bAllocNow*/) {
  Settle();
  if (m_nCount != 0) return;
  // The library advises a bucket count about a fifth above the entries
  // expected: the index is made to hold that many within its load limit of
  // three quarters, so that filling the map as planned never regrows it.
  const uint64_t expected = hashSize - hashSize / 6;
  unsigned indexBits = kInitialIndexBits;
  while (indexBits < kLargestHintBits && (uint64_t{3} << indexBits) < expected * 4) ++indexBits;
  if (indexBits > m_indexBits) GrowIndex(indexBits);  // if that throws, the map is as it was
}

void CMapStringToString::ReserveIndex(size_t entries) {
  // Keep the index at most three quarters full, so probe runs stay short.
  if (entries * 4 > m_nIndexSize * 3) {
    GrowIndex(m_nIndexSize == 0 ? kInitialIndexBits : m_indexBits + 1);
  }
}

void CMapStringToString::ReserveEntry(size_t position) {
  if (position < m_nCapacity) return;
  const size_t block =
      position < kGrowingBlocksEntries
          ? FloorLog2(static_cast<uint32_t>(position / kFirstBlockEntries + 1))
          : kBlockDoublings + (position - kGrowingBlocksEntries) / kLargestBlockEntries;
  if (block < m_blocks.size()) return;
  const size_t entries = kFirstBlockEntries << std::min<size_t>(block, kBlockDoublings);
  m_blocks.reserve(m_blocks.size() + 1);
  m_blocks.push_back(static_cast<CAssoc*>(::operator new(entries * sizeof(CAssoc))));
  m_nCapacity += entries;
}

void CMapStringToString::ReserveText(size_t bytes) {
  if (m_nTextLeft >= bytes) return;
  const size_t blocks = m_textBlocks.size();
  const size_t grown =
      blocks < 8 ? std::min(kFirstTextBlock << blocks, kLargestTextBlock) : kLargestTextBlock;
  const size_t size = std::max(grown, bytes);
  m_textBlocks.reserve(m_textBlocks.size() + 1);
  m_textBlocks.push_back(static_cast<char*>(::operator new(size)));
  m_pTextNext = m_pPendingEnd = m_textBlocks.back();
  m_nTextLeft = size;
}

CMapStringToString::CAssoc& CMapStringToString::FindOrAdd(LPCTSTR key, LPCTSTR valueIfNew,
                                                          bool& added) {
  Settle();
  ReserveIndex(m_nCount + 1);
  const size_t length = strlen(key);
  const uint32_t hash = Hash(key, length);
  const uint32_t low = LowBits(m_indexBits);
  uint32_t& entry = m_pIndex[FindSlot(key, length, hash)];
  added = entry == 0;
  if (!added) return AssocAt((entry & low) - 1);

  // Room first, for the entry and for the key's text; then the value, the
  // one step that may throw with the room at hand. If anything throws, the
  // map holds what it held: unused room is no entry.
  ReserveEntry(m_nCount);
  ReserveText(length + 1);
  CAssoc& assoc = AssocAt(m_nCount);
  // `valueIfNew` may be a view of an entry's value: nothing has moved.
  new (&assoc.value) CString(valueIfNew);
  memcpy(m_pTextNext, key, length + 1);
  assoc.key = m_pTextNext;
  m_pTextNext += length + 1;
  m_pPendingEnd = m_pTextNext;
  m_nTextLeft -= length + 1;
  entry = (hash & ~low) | static_cast<uint32_t>(++m_nCount);
  return assoc;
}

void CMapStringToString::SettleOldest() {
  CPendingKey& pending = m_pending[m_nPendingFirst];
  const uint32_t low = LowBits(m_indexBits);
  uint32_t& entry = m_pIndex[FindSlot(pending.text, pending.length, pending.hash)];
  if (entry != 0) {
    AssocAt((entry & low) - 1).value = std::move(pending.value);  // a swap: no allocation
    pending.value = CString();                                    // the value replaced goes now
  } else {
    // The pending texts lie in order from m_pTextNext on, with the room of
    // those that named stored keys between them: each new one moves down.
    if (pending.text != m_pTextNext) memmove(m_pTextNext, pending.text, pending.length + 1);
    CAssoc& assoc = AssocAt(m_nCount);
    assoc.key = m_pTextNext;
    new (&assoc.value) CString(std::move(pending.value));
    m_pTextNext += pending.length + 1;
    m_nTextLeft -= pending.length + 1;
    entry = (pending.hash & ~low) | static_cast<uint32_t>(++m_nCount);
  }
  m_nPendingFirst = (m_nPendingFirst + 1) % kPendingKeys;
  if (--m_nPending == 0) {
    m_nPendingFirst = 0;
    m_pPendingEnd = m_pTextNext;
  }
}

void CMapStringToString::Settle() const {
  CMapStringToString& self = const_cast<CMapStringToString&>(*this);  // the content is the same
  while (self.m_nPending != 0) self.SettleOldest();
}

BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const {
  Settle();
  if (m_nCount == 0) return FALSE;
  const size_t length = strlen(key);
  const uint32_t entry = m_pIndex[FindSlot(key, length, Hash(key, length))];
  if (entry == 0) return FALSE;
  rValue = AssocAt((entry & LowBits(m_indexBits)) - 1).value;
  return TRUE;
}

// A new key is not looked for at once: its slot of the index is fetched
// from memory while the next keys come, and the key is stored a few calls
// later, or by the next call that reads the map. Everything that may fail
// happens now: room for the key among the entries, in the index and in the
// texts, and its value.
void CMapStringToString::SetAt(LPCTSTR key, LPCTSTR newValue) {
  if (m_nPending == kPendingKeys) SettleOldest();
  const size_t length = strlen(key);
  ReserveIndex(m_nCount + m_nPending + 1);
  ReserveEntry(m_nCount + m_nPending);
  if (static_cast<size_t>(m_pTextNext + m_nTextLeft - m_pPendingEnd) < length + 1) {
    Settle();  // the pending texts stay in their block
    ReserveText(length + 1);
  }
  // The value first, into the free pending slot: if that throws, nothing is
  // taken. A value equal to the last one shares its text. `newValue` may be
  // a view of an entry's value: nothing else has changed yet.
  CPendingKey& pending = m_pending[(m_nPendingFirst + m_nPending) % kPendingKeys];
  if (newValue != NULL && m_lastValue.GetLength() != 0 && strcmp(newValue, m_lastValue) == 0) {
    pending.value = m_lastValue;
  } else {
    pending.value = newValue;
  }
  m_lastValue = pending.value;
  const uint32_t hash = Hash(key, length);
  __builtin_prefetch(&m_pIndex[hash & LowBits(m_indexBits)]);
  pending.text = m_pPendingEnd;
  pending.length = length;
  pending.hash = hash;
  memcpy(pending.text, key, length + 1);  // `key` may be a text of the map: nothing has moved
  m_pPendingEnd += length + 1;
  ++m_nPending;
}

CString& CMapStringToString::operator[](LPCTSTR key) {
  bool added;
  return FindOrAdd(key, NULL, added).value;
}

void CMapStringToString::FreeAll() {
  for (size_t position = 0; position < m_nCount; ++position) AssocAt(position).value.~CString();
  for (CAssoc* block : m_blocks) ::operator delete(block);
  for (char* block : m_textBlocks) ::operator delete(block);
  ::operator delete(m_pIndex);
}

void CMapStringToString::RemoveAll() {
  Settle();
  FreeAll();
  m_nCount = m_nCapacity = 0;
  std::vector<CAssoc*>().swap(m_blocks);
  std::vector<char*>().swap(m_textBlocks);
  m_pTextNext = m_pPendingEnd = NULL;
  m_nTextLeft = 0;
  m_pIndex = NULL;
  m_lastValue.Empty();
  m_nIndexSize = 0;
  m_indexBits = 0;
}

POSITION CMapStringToString::GetStartPosition() const {
  Settle();
  return m_nCount == 0 ? NULL : PositionOf(0);
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey,
                                      CString& rValue) const {
  Settle();
  const size_t position = IndexOf(rNextPosition);
  if (position >= m_nCount) {  // the map was emptied during the walk
    rNextPosition = NULL;
    return;
  }
  const CAssoc& assoc = AssocAt(position);
  rKey = assoc.key;
  rValue = assoc.value;
  rNextPosition = position + 1 < m_nCount ? PositionOf(position + 1) : NULL;
}

void CMapStringToStringDiagnostics::FixSeed(uint64_t first, uint64_t second) {
  g_fixedSeed.m_words[0] = first;
  g_fixedSeed.m_words[1] = second;
  g_seedFixed = true;
}

void CMapStringToStringDiagnostics::UseRandomSeed() { g_seedFixed = false; }

size_t CMapStringToStringDiagnostics::LongestProbeRun(const CMapStringToString& map) {
  map.Settle();
  const uint32_t low = LowBits(map.m_indexBits);
  size_t longest = 0;
  for (size_t slot = 0; slot < map.m_nIndexSize; ++slot) {
    const uint32_t entry = map.m_pIndex[slot];
    if (entry == 0) continue;
    const LPCTSTR key = map.AssocAt((entry & low) - 1).key;
    const size_t home = map.Hash(key, strlen(key)) & low;
    longest = std::max(longest, ((slot - home) & low) + 1);
  }
  return longest;
}

size_t CMapStringToStringDiagnostics::IndexSize(const CMapStringToString& map) {
  map.Settle();
  return map.m_nIndexSize;
}
