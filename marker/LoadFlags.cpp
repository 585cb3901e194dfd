#include "BrindleCastApp.h"

#include <string.h>

#include <HashTableSize.h>

#include "FlagLine.h"

namespace {

// The file is read in large chunks into one buffer, and each chunk's lines
// are matched where they lie.
const UINT kReadChunk = 256 * 1024;
const UINT kSmallestChunk = 4096;  // and room for a file that grows while it is read
const char kCtrlZ = '\x1A';

// A flag-list line names its three keys in about 16 bytes each, or more.
const DWORD kBytesPerKey = 16;
const UINT kMostKeys = 100000000;  // HashTableSizeFor has its own, lower bound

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

// Stores the keys of one line, its text at `line` with `length` characters.
// FALSE for a line that yields no label.
BOOL StoreLine(const char* line, size_t length, CMapStringToString& flags) {
  FlagLineMatch match;
  const FlagLineVerdict verdict = MatchFlagLine(line, length, match);
  if (verdict == flagLineEmpty) return TRUE;
  if (verdict != flagLineAccepted) return FALSE;
  // Label and keys take 255 characters at most. The table keeps one text
  // for a label its keys store one after the other.
  char label[256], key[256];
  memcpy(label, match.label.text, match.label.length);
  label[match.label.length] = '\0';
  for (int k = 0; k < 3; ++k) {
    const FlagLineField& field = match.keys[k];
    if (field.length == 0) continue;
    memcpy(key, field.text, field.length);
    key[field.length] = '\0';
    flags.SetAt(key, label);
  }
  return TRUE;
}

}  // namespace

BOOL CBrindleCastApp::LoadFlags(CString fileName) {
  CStdioFile file;
  if (!file.Open(fileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyRead)) {
    return FALSE;
  }
  // A read error throws out of the loop; the file's destructor closes it then.
  // The library's table keeps its bucket count: it is set from the file's
  // length before the first entry, so that long lists keep short chains.
  const DWORD fileLength = file.GetLength();
  if (m_mapFlags.IsEmpty()) {
    const DWORD keys = fileLength / kBytesPerKey;
    m_mapFlags.InitHashTable(
        HashTableSizeFor(keys < kMostKeys ? static_cast<UINT>(keys) : kMostKeys));
  }

  // The lines end at LF or CR LF; a CR alone is an ordinary character, the
  // last line needs no line end, and a Ctrl-Z byte ends the text. Lines are
  // matched where they lie in the buffer; one longer than the buffer is put
  // together in `longLine` first.
  // A small file needs no buffer larger than itself.
  const UINT chunk = fileLength < kReadChunk - kSmallestChunk
                         ? static_cast<UINT>(fileLength) + kSmallestChunk
                         : kReadChunk;
  CReadBuffer buffer(chunk);
  char* const data = buffer.Data();
  CString longLine;
  BOOL inLongLine = FALSE;
  size_t kept = 0;  // the start of a line that continues in the next chunk
  BOOL atEnd = FALSE;
  while (!atEnd) {
    const UINT got = file.Read(data + kept, chunk - static_cast<UINT>(kept));
    size_t end = kept + got;
    atEnd = got == 0;
    const char* ctrlZ = static_cast<const char*>(memchr(data + kept, kCtrlZ, got));
    if (ctrlZ != NULL) {
      end = static_cast<size_t>(ctrlZ - data);
      atEnd = TRUE;
    }
    size_t begin = 0;
    for (;;) {
      const char* lineFeed = static_cast<const char*>(memchr(data + begin, '\n', end - begin));
      if (lineFeed == NULL) break;
      const size_t lineEnd = static_cast<size_t>(lineFeed - data);
      size_t length = lineEnd - begin;
      if (length > 0 && data[lineEnd - 1] == '\r') --length;
      BOOL stored;
      if (inLongLine) {
        longLine += CString(data + begin, static_cast<int>(length));
        stored = StoreLine(longLine, static_cast<size_t>(longLine.GetLength()), m_mapFlags);
        longLine.Empty();
        inLongLine = FALSE;
      } else {
        stored = StoreLine(data + begin, length, m_mapFlags);
      }
      if (!stored) {
        file.Close();
        return FALSE;
      }
      begin = lineEnd + 1;
    }
    size_t rest = end - begin;  // a line without its end yet
    if (atEnd) {
      if (inLongLine) {
        longLine += CString(data + begin, static_cast<int>(rest));
        rest = static_cast<size_t>(longLine.GetLength());
      }
      if (rest != 0 && !StoreLine(inLongLine ? static_cast<LPCTSTR>(longLine) : data + begin, rest,
                                  m_mapFlags)) {
        file.Close();
        return FALSE;
      }
    } else if (rest == chunk) {
      // The buffer holds nothing but the start of a line. A CR at its end
      // stays behind: it may be the first half of a CR LF.
      const size_t taken = data[rest - 1] == '\r' ? rest - 1 : rest;
      longLine += CString(data, static_cast<int>(taken));
      inLongLine = TRUE;
      kept = rest - taken;
      if (kept != 0) data[0] = '\r';
    } else {
      memmove(data, data + begin, rest);
      kept = rest;
    }
  }
  file.Close();
  return TRUE;
}
