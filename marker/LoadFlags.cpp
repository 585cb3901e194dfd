#include "BrindleCastApp.h"

#include <string.h>

#include <HashTableSize.h>

#include "FlagLine.h"
#include "LineSplitter.h"
#include "LoadFlagsChunk.h"

namespace {

const UINT kSmallestChunk = 4096;  // and room for a file that grows while it is read

// The table is sized for half as many again as the lines name keys: with the
// fifth above that which HashTableSizeFor adds, about two buckets a key where
// some keys repeat (1.8 where none does), so that a key's lookup seldom
// compares another key on the way (bench/README.md).
const double kSizedForKeys = 1.5;
const UINT kMostKeys = 100000000;  // HashTableSizeFor has its own, lower bound

// Labels are shared through a small table of their own, up to this many in
// the module's life; later new ones get a text of their own on each line.
const int kMostSharedLabels = 4096;
const UINT kLabelBuckets = 1021;

// The read buffer, freed however the load ends.
class CReadBuffer {
 public:
  explicit CReadBuffer(size_t size) : m_pData(new char[size]) {}
  ~CReadBuffer() { delete[] m_pData; }
  char* Data() const { return m_pData; }

 private:
  CReadBuffer(const CReadBuffer&);
  CReadBuffer& operator=(const CReadBuffer&);
  char* m_pData;
};

// Stores what the lines of one load name. One label text serves every key
// that carries it, on this line and on the others, and in every load: each
// key is assigned the label's CString, which shares its text, rather than set
// from characters, which would copy them. A key that holds that text already,
// as every key does when a list is loaded again, is left as it is.
class CLineStore {
 public:
  CLineStore(CMapStringToString& flags, CMapStringToString& labels)
      : m_flags(flags), m_labels(labels) {
    if (labels.GetHashTableSize() != kLabelBuckets) labels.InitHashTable(kLabelBuckets);
  }

  // Stores the keys of the line at `line`, `length` characters, in room for
  // one character more; FALSE for a line that yields no label.
  BOOL Store(char* line, size_t length) {
    const FlagLineVerdict verdict = MatchFlagLine(line, length, m_match);
    if (verdict == flagLineEmpty) return TRUE;
    if (verdict != flagLineAccepted) return FALSE;
    const CString* label;
    {
      const CFieldText text(line, m_match.label);
      label = &Label(text);
    }
    // Every key's element first, then the label: making an element is the
    // one step that can fail, and a line is stored whole or not at all.
    CString* values[kKeysPerLine];
    CAddedKeys added(m_flags, line);
    DWORD count = 0;
    for (; count < kKeysPerLine; ++count) {
      const FlagLineField& key = m_match.keys[count];
      if (key.length == 0) break;  // the keys after an empty one are empty too
      const CFieldText text(line, key);
      const int before = m_flags.GetCount();
      values[count] = &m_flags[text];
      if (m_flags.GetCount() != before) added.Add(key);
    }
    for (DWORD k = 0; k < count; ++k) {
      if (static_cast<LPCTSTR>(*values[k]) != static_cast<LPCTSTR>(*label)) *values[k] = *label;
    }
    added.Keep();
    return TRUE;
  }

 private:
  // A field of the line ended with a NUL where it lies, as the map takes its
  // keys, rather than copied out; the character after it is put back when
  // the field is done with.
  class CFieldText {
   public:
    CFieldText(char* line, const FlagLineField& field)
        : m_text(line + (field.text - line)), m_end(m_text + field.length), m_kept(*m_end) {
      *m_end = '\0';
    }
    ~CFieldText() { *m_end = m_kept; }
    operator LPCTSTR() const { return m_text; }

   private:
    CFieldText(const CFieldText&);
    CFieldText& operator=(const CFieldText&);
    char* m_text;
    char* m_end;
    char m_kept;
  };

  // The keys a line added to the table, taken out again when the line is
  // left before it was stored whole, as when memory runs out: the table then
  // holds the lines before it, and nothing of this one.
  class CAddedKeys {
   public:
    CAddedKeys(CMapStringToString& flags, char* line) : m_flags(flags), m_line(line), m_count(0) {}
    ~CAddedKeys() {
      for (DWORD k = 0; k < m_count; ++k) {
        const CFieldText text(m_line, *m_keys[k]);
        m_flags.RemoveKey(text);
      }
    }
    void Add(const FlagLineField& key) { m_keys[m_count++] = &key; }
    void Keep() { m_count = 0; }

   private:
    CAddedKeys(const CAddedKeys&);
    CAddedKeys& operator=(const CAddedKeys&);
    CMapStringToString& m_flags;
    char* m_line;
    const FlagLineField* m_keys[kKeysPerLine];
    DWORD m_count;
  };

  // The one text of the label `text`; a label is never empty.
  const CString& Label(LPCTSTR text) {
    if (m_labels.GetCount() < kMostSharedLabels) {
      CString& shared = m_labels[text];
      if (shared.IsEmpty()) shared = text;
      return shared;
    }
    if (!m_labels.Lookup(text, m_unshared)) m_unshared = text;
    return m_unshared;
  }

  CMapStringToString& m_flags;
  CMapStringToString& m_labels;  // label -> the one text of it
  CString m_unshared;            // a label beyond the shared ones
  FlagLineMatch m_match;
};

// Gives an empty table buckets for the keys the file is expected to hold:
// the lines of the first chunk, `data`, tell how long the file's lines are.
void SizeTable(CMapStringToString& flags, const char* data, UINT size, DWORD fileLength) {
  DWORD lines = 1;  // the last one may have no line end
  const char* const end = data + size;
  for (const char* lineFeed = data;; ++lines) {
    lineFeed =
        static_cast<const char*>(memchr(lineFeed, '\n', static_cast<size_t>(end - lineFeed)));
    if (lineFeed == NULL) break;
    ++lineFeed;
  }
  double expected = static_cast<double>(lines) * kKeysPerLine * kSizedForKeys;
  if (size != 0 && size < fileLength) expected = expected * fileLength / size;
  flags.InitHashTable(
      HashTableSizeFor(expected < kMostKeys ? static_cast<UINT>(expected) : kMostKeys));
}

}  // namespace

BOOL CBrindleCastApp::LoadFlags(CString fileName) {
  ++m_nLoads;
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyRead)) {
    return FALSE;
  }
  // A read error throws out of the loop; the file's destructor closes it then.
  const DWORD fileLength = file.GetLength();
  // The library's table keeps its bucket count: an empty one is sized from
  // the first chunk, before the first entry, so that long lists keep short
  // chains.
  BOOL sized = !m_mapFlags.IsEmpty();
  CLineStore store(m_mapFlags, m_mapLabels);

  // A small file needs no buffer larger than itself.
  const UINT chunk = fileLength < kLoadFlagsChunk - kSmallestChunk
                         ? static_cast<UINT>(fileLength) + kSmallestChunk
                         : kLoadFlagsChunk;
  CReadBuffer buffer(chunk + 1);  // and room for the NUL after a line's last field
  char* const data = buffer.Data();
  // A line that lies in one chunk is matched where it lies. Of one that runs
  // over a chunk's end only what the matcher can read is kept, so that a
  // line of any length takes no more room than that.
  CLineSplitter lines;
  CFlagLineBuffer longLine;
  while (!lines.AtEnd()) {
    const UINT got = file.Read(data, chunk);
    if (!sized) {
      SizeTable(m_mapFlags, data, got, fileLength);
      sized = TRUE;
    }
    if (got == 0) {
      lines.End();
    } else {
      lines.Feed(data, got);
    }
    CLinePiece piece;
    while (lines.Next(piece)) {
      BOOL stored;
      if (piece.first && piece.last) {
        stored = store.Store(data + (piece.text - data), piece.length);
      } else {
        longLine.Append(piece.text, piece.length);
        if (!piece.last) continue;
        stored = store.Store(longLine.Text(), longLine.Length());
        longLine.Empty();
      }
      if (!stored) {
        file.Close();
        return FALSE;
      }
    }
  }
  file.Close();
  return TRUE;
}
