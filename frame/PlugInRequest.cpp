#include "PlugInRequest.h"

#include <string.h>

#include "HashTableSize.h"

namespace {

// The request's entries beside its parameters.
const char* const kOwnKeys[] = {"GameName", "Turn", "Function", "Parameters.Count"};
const int kOwnEntries = 4;

const char kFirstKey[] = "Parameter.0";
const int kDigitsAt = 10;  // after "Parameter."

// Counts the number at the end of "Parameter.N", `length` characters, up by one.
void CountUp(char* key, int& length) {
  char* digit = key + length - 1;
  while (digit >= key + kDigitsAt && *digit == '9') *digit-- = '0';
  if (digit >= key + kDigitsAt) {
    ++*digit;
    return;
  }
  key[kDigitsAt] = '1';  // 9...9 becomes 10...0: one digit more
  key[length++] = '0';
  key[length] = '\0';
}

// The key of the request's entry `index`: its own four, then the parameters.
CString EntryKey(int index) {
  if (index < kOwnEntries) return kOwnKeys[index];
  CString key;
  key.Format("Parameter.%d", index - kOwnEntries + 1);
  return key;
}

// "%lu" of a count or of the 32-bit turn: a negative turn goes out as the
// unsigned number with the same bits, also where unsigned long is 64 bits wide.
void SetNumber(CMapStringToString& request, LPCTSTR key, UINT number) {
  CString text;
  text.Format("%lu", static_cast<unsigned long>(number));
  request[key] = text;
}

}  // namespace

CPlugInRequest::CPlugInRequest(CMapStringToString& request, LPCTSTR gameName, int turn,
                               LPCTSTR function, int nParameters)
    : m_request(request),
      m_nAnnounced(nParameters > 0 ? nParameters : 0),
      m_nWritten(0),
      m_nKeyLength(static_cast<int>(sizeof kFirstKey) - 1) {
  memcpy(m_key, kFirstKey, sizeof kFirstKey);
  const int nEntries = m_nAnnounced + kOwnEntries;
  if (request.GetCount() != nEntries ||
      request.GetHashTableSize() < HashTableSizeFor(static_cast<UINT>(nEntries))) {
    Empty(request, nEntries);
  }
  request.SetAt(kOwnKeys[0], gameName);
  SetNumber(request, kOwnKeys[1], static_cast<UINT>(turn));
  request.SetAt(kOwnKeys[2], function);
  SetNumber(request, kOwnKeys[3], static_cast<UINT>(m_nAnnounced));
}

CString& CPlugInRequest::NextParameter() {
  CountUp(m_key, m_nKeyLength);
  ++m_nWritten;
  return m_request[m_key];
}

void CPlugInRequest::End() {
  if (m_nWritten != m_nAnnounced) SetNumber(m_request, kOwnKeys[3], static_cast<UINT>(m_nWritten));
  if (m_request.GetCount() != m_nWritten + kOwnEntries) Keep();
}

void CPlugInRequest::Empty(CMapStringToString& request, int nEntries) {
  request.RemoveAll();
  request.InitHashTable(HashTableSizeFor(static_cast<UINT>(nEntries)));
}

// The map held keys of its own beside the request's, or parameters beyond
// the last one written: it is filled again with the request's entries alone,
// their values shared, not copied. Rare enough for keys made with Format.
void CPlugInRequest::Keep() {
  const int nEntries = m_nWritten + kOwnEntries;
  CStringList values(nEntries);
  CString value;
  int index;
  for (index = 0; index < nEntries; ++index) {
    m_request.Lookup(EntryKey(index), value);
    values.AddTail(value);
  }
  Empty(m_request, nEntries);
  POSITION pos = values.GetHeadPosition();
  for (index = 0; index < nEntries; ++index) m_request[EntryKey(index)] = values.GetNext(pos);
}
