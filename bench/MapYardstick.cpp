/*
 * Loads a flag list into a string map and sends the table to a host entry as request maps. Load
 * cuts the file into lines, carrying an unfinished line over to the next chunk, and StoreLine
 * takes a line's label and keys. Labels come from an open-addressed pool that outlives a load, so
 * equal labels share one CString and a reload can skip values already in place. Show and Hide walk
 * the finished table, number its entries from Parameter.2 on, and call the entry twice and once.
 */
#include "MapYardstick.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <vector>

#include "FlagLine.h"
#include "LoadFlagsChunk.h"

namespace {

// Buckets for each line the file is expected to hold: its keys, about 2.6 a
// line in the generated lists, get about two each.
const double kBucketsPerLine = 5.2;
const size_t kFirstLabelSlots = 1024;
// Entries a request map allocates at a time, so that a large request does not allocate for every
// entry.
const int kRequestBlock = 1024;

bool IsPrime(size_t n) {
  if (n < 2) return false;
  // Dividing instead of squaring d cannot overflow. For 25 the loop still tries 5, since 5 <= 25 /
  // 5.
  for (size_t d = 2; d <= n / d; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

size_t PrimeFrom(size_t n) {
  while (!IsPrime(n)) ++n;
  return n;
}

// 32-bit FNV-1a. The cast to unsigned char keeps bytes above 127 from being sign-extended into the
// upper bits.
uint32_t HashLabel(const char* text, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
  }
  return hash;
}

// The end of a run of at most 255 characters other than `stop`.
char* Run(char* from, char* end, char stop) {
  // When `stop` is not found the result is this limit, so callers check for `end` and then look at
  // the character itself.
  char* limit = end - from > static_cast<ptrdiff_t>(kFlagRunLimit) ? from + kFlagRunLimit : end;
  void* found = memchr(from, stop, static_cast<size_t>(limit - from));
  return found != nullptr ? static_cast<char*>(found) : limit;
}

bool IsWhiteSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r';
}

// "Parameter.N" for N from 1 on, counted up in its decimal digits.
class CParameterKey {
 public:
  CParameterKey() { Next(); }
  const char* Text() const { return m_text; }
  void Next() {
    // Nines turn to zeros from the right until a digit can be raised: 199 becomes 200. If all were
    // nines, 99 is now 00, and becomes 100 with one character more.
    char* digit = m_end - 1;
    while (digit >= m_digits && *digit == '9') *digit-- = '0';
    if (digit >= m_digits) {
      ++*digit;
    } else {  // one digit more: 1 followed by the zeros
      m_digits[0] = '1';
      m_digits[m_end - m_digits] = '0';
      *++m_end = '\0';
    }
  }

 private:
  char m_text[32] = "Parameter.0";
  char* m_digits = m_text + 10;
  char* m_end = m_text + 11;
};

void SetFixedEntries(CMapStringToString& request, int turn, int parameters) {
  request.SetAt("GameName", "vindoramo");
  CString text;
  // Through unsigned first, so a negative turn prints as its 32-bit value: -1 gives 4294967295,
  // not a 64-bit number.
  text.Format("%lu", static_cast<unsigned long>(static_cast<unsigned>(turn)));
  request.SetAt("Turn", text);
  request.SetAt("Function", "Set");
  text.Format("%d", parameters);
  request.SetAt("Parameters.Count", text);
}

// Writes "#<key> <value>" into `text`, in a buffer with room for `room`
// characters after "#<key> ".
void WriteParameter(CString& text, const char* key, int keyLength, const char* value,
                    int valueLength, int room) {
  // `room` must be at least `valueLength`. The length is given to ReleaseBuffer, so no terminator
  // has to be written here.
  char* out = text.GetBuffer(keyLength + 2 + room);
  out[0] = '#';
  memcpy(out + 1, key, static_cast<size_t>(keyLength));
  out[keyLength + 1] = ' ';
  memcpy(out + keyLength + 2, value, static_cast<size_t>(valueLength));
  text.ReleaseBuffer(keyLength + 2 + valueLength);
}

}  // namespace

CMapYardstick::CMapYardstick()
    : m_labels(new CLabel[kFirstLabelSlots]), m_labelMask(kFirstLabelSlots - 1) {}

CMapYardstick::~CMapYardstick() = default;

const CString& CMapYardstick::Label(const char* text, size_t length) {
  const uint32_t hash = HashLabel(text, length);
  // Linear probing from the hash's slot. It ends because at least half the slots stay free.
  // `length` must not be 0, as an empty text marks a free slot.
  for (size_t slot = hash & m_labelMask;; slot = (slot + 1) & m_labelMask) {
    CLabel& label = m_labels[slot];
    if (label.text.IsEmpty()) {
      // With 1024 slots the 512th label still fits; the 513th doubles the table first. Growing
      // moves the labels, so a reference returned earlier is good only until the next call that
      // adds one.
      if ((m_labelCount + 1) * 2 > m_labelMask + 1) {  // grow to keep probes short
        std::unique_ptr<CLabel[]> old(m_labels.release());
        const size_t oldSlots = m_labelMask + 1;
        m_labelMask = 2 * oldSlots - 1;
        m_labels.reset(new CLabel[m_labelMask + 1]);
        for (size_t i = 0; i < oldSlots; ++i) {
          if (old[i].text.IsEmpty()) continue;
          // The stored hash spares hashing the text again; only the mask has changed.
          size_t to = old[i].hash & m_labelMask;
          while (!m_labels[to].text.IsEmpty()) to = (to + 1) & m_labelMask;
          m_labels[to] = old[i];
        }
        // The new label still has no slot, so the search starts over in the larger table.
        return Label(text, length);
      }
      label.hash = hash;
      label.text = CString(text, static_cast<int>(length));
      ++m_labelCount;
      return label.text;
    }
    if (label.hash == hash && static_cast<size_t>(label.text.GetLength()) == length &&
        memcmp(static_cast<LPCTSTR>(label.text), text, length) == 0) {
      return label.text;
    }
  }
}

bool CMapYardstick::StoreLine(char* line, char* end) {
  char* p = Run(line, end, ')');
  // Fails on an empty text before ")", on a line without ")", and on a run that reached its limit
  // first.
  if (p == line || p == end || *p != ')') return false;
  ++p;
  while (p < end && IsWhiteSpace(*p)) ++p;
  char* labelEnd = p;
  char* labelLimit = end - p > static_cast<ptrdiff_t>(kFlagRunLimit) ? p + kFlagRunLimit : end;
  while (labelEnd < labelLimit && *labelEnd != ' ' && *labelEnd != '\t') ++labelEnd;
  if (labelEnd == p) return false;
  const CString& label = Label(p, static_cast<size_t>(labelEnd - p));
  // A label without keys is a good line that adds nothing to the table.
  if (labelEnd == end) return true;
  p = Run(labelEnd, end, '(');
  // In "1) Amber (A1\B2\C3)" the first key starts after "(", the others after a backslash, and all
  // three get the label Amber. An empty key ends the line's records.
  for (size_t k = 0; k < kKeysPerLine && p < end && *p == (k == 0 ? '(' : '\\'); ++k) {
    char* key = p + 1;
    char* keyEnd = Run(key, end, k < 2 ? '\\' : ')');
    if (keyEnd == key) break;
    const char next = *keyEnd;  // the line's end has room for the NUL too
    *keyEnd = '\0';
    // The key is looked up where it lies, hence the NUL. A missing key is added with an empty
    // value, and a repeated one takes the later label.
    CString& value = m_table[key];
    // Compares addresses, not characters: they are equal when the value already shares the label's
    // buffer.
    if (static_cast<LPCTSTR>(value) != static_cast<LPCTSTR>(label)) value = label;
    *keyEnd = next;
    if (keyEnd == end) break;
    p = keyEnd;
  }
  return true;
}

bool CMapYardstick::Load(const char* fileName) {
  FILE* stream = fopen(fileName, "rb");
  if (stream == nullptr) return false;
  struct stat info;
  const size_t fileLength =
      fstat(fileno(stream), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
  // And room for the NUL after a last line without a line end.
  std::vector<char> buffer(kLoadFlagsChunk + 1);
  // Buckets can be set only while the map is empty, so a later load keeps those it has.
  bool sized = !m_table.IsEmpty();
  size_t kept = 0;
  bool ok = true;
  for (bool atEnd = false; ok && !atEnd;) {
    const size_t got = fread(buffer.data() + kept, 1, kLoadFlagsChunk - kept, stream);
    atEnd = got == 0;
    char* line = buffer.data();
    char* end = line + kept + got;
    if (!sized) {
      // Starts at 1 for a last line without a line feed.
      size_t lines = 1;
      for (char* lf = line; (lf = static_cast<char*>(memchr(lf, '\n', end - lf))) != nullptr;
           ++lf) {
        ++lines;
      }
      double expected = static_cast<double>(lines);
      // Scales the first chunk's count to the whole file: 100 lines in a tenth of it give 1000,
      // then 5200 buckets, raised to the prime 5209. Without a file length the count stays as it
      // is.
      if (got != 0 && got < fileLength) expected = expected * fileLength / got;
      m_table.InitHashTable(
          static_cast<UINT>(PrimeFrom(static_cast<size_t>(expected * kBucketsPerLine))));
      sized = true;
    }
    for (;;) {
      char* lineEnd = static_cast<char*>(memchr(line, '\n', static_cast<size_t>(end - line)));
      if (lineEnd == nullptr) {
        // Before the end of the file an unfinished line waits for the next chunk; at the end it is
        // taken as the last line.
        if (!atEnd || line == end) break;
        lineEnd = end;
      }
      char* textEnd = lineEnd > line && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
      // Empty lines are skipped. A bad line ends the load, but the records stored before it stay
      // in the table.
      if (textEnd != line && !StoreLine(line, textEnd)) {
        ok = false;
        break;
      }
      if (lineEnd == end) {
        line = end;
        break;
      }
      line = lineEnd + 1;
    }
    // The unfinished rest moves to the front, and the next read continues right behind it.
    kept = static_cast<size_t>(end - line);
    memmove(buffer.data(), line, kept);
  }
  fclose(stream);
  return ok;
}

void CMapYardstick::Show(YardstickRequestEntry entry, int turn) const {
  struct CSlot {
    CString* value;
    LPCTSTR label;
    int labelLength;
    int keyLength;
  };
  const int count = m_table.GetCount();
  CMapStringToString request(kRequestBlock);
  // The request will hold the four fixed entries, Parameter.1 and one for each flag, at two
  // buckets each.
  request.InitHashTable(static_cast<UINT>(PrimeFrom(static_cast<size_t>(count + 5) * 2)));
  SetFixedEntries(request, turn, count + 1);
  // This reference and those in the slots are used after more entries are added, so they rely on
  // the map not moving its entries.
  CString& attribute = request["Parameter.1"];
  attribute = "Flag";
  std::unique_ptr<CSlot[]> slots(new CSlot[static_cast<size_t>(count)]);
  CParameterKey name;
  CString key, label;
  CSlot* slot = slots.get();
  for (POSITION pos = m_table.GetStartPosition(); pos != nullptr; ++slot) {
    m_table.GetNextAssoc(pos, key, label);
    name.Next();
    CString& value = request[name.Text()];
    slot->value = &value;
    // The pointer outlives this round's `label`, so it relies on the copy sharing the table's
    // text. The table must not change before the second request is built.
    slot->label = label;
    slot->labelLength = label.GetLength();
    slot->keyLength = key.GetLength();
    WriteParameter(value, key, slot->keyLength, "On", 2,
                   slot->labelLength > 2 ? slot->labelLength : 2);
  }
  entry(&request);
  attribute = "Commentary";
  for (CSlot* s = slots.get(); s != slot; ++s) {
    // For key F12 and label Amber the first request had "#F12 On" in room for 10 characters, which
    // "#F12 Amber" fills exactly.
    char* out = s->value->GetBuffer(s->keyLength + 2 + s->labelLength);
    memcpy(out + s->keyLength + 2, s->label, static_cast<size_t>(s->labelLength));
    s->value->ReleaseBuffer(s->keyLength + 2 + s->labelLength);
  }
  entry(&request);
}

void CMapYardstick::Hide(YardstickRequestEntry entry, int turn) const {
  const int count = m_table.GetCount();
  CMapStringToString request(kRequestBlock);
  request.InitHashTable(static_cast<UINT>(PrimeFrom(static_cast<size_t>(count + 5) * 2)));
  SetFixedEntries(request, turn, count + 1);
  request["Parameter.1"] = "Flag";
  CParameterKey name;
  CString key, label;
  for (POSITION pos = m_table.GetStartPosition(); pos != nullptr;) {
    m_table.GetNextAssoc(pos, key, label);
    // The name starts at Parameter.1, which is taken, so the first flag goes to Parameter.2.
    name.Next();
    WriteParameter(request[name.Text()], key, key.GetLength(), "Off", 3, 3);
  }
  entry(&request);
}
