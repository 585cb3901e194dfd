#include <afx.h>

#include <string.h>

#include "LibraryMemory.h"

namespace {

// The count the library gives the shared empty text: it is never counted nor freed.
const int kSharedForEver = -1;

// The empty text every empty CString points to.
struct CEmptyStringData {
  CStringData header;
  TCHAR text[1];
};
CEmptyStringData g_emptyData = {{kSharedForEver, 0, 0}, {'\0'}};

CStringData* EmptyData() { return &g_emptyData.header; }

// Format puts most texts together in a buffer of this size on the stack.
const size_t kFormatBuffer = 256;

const int kMostLength = CString::kMostLength;  // the longest text, for the helpers here

// Room for a text of `nLength` that grows: half as much again, at every
// size, so that appending piece by piece stays linear, but never more than a
// block can hold. A length beyond that stays as it is, for AllocateData to
// refuse.
int RoomToGrow(int nLength) {
  if (nLength > kMostLength) return nLength;
  return nLength < kMostLength - nLength / 2 ? nLength + nLength / 2 : kMostLength;
}

// A block with room for `nAllocLength` bytes and a NUL, counted once.
CStringData* AllocateData(int nAllocLength) {
  if (nAllocLength < 0 || nAllocLength > kMostLength) AfxThrowMemoryException();
  CStringData* data = static_cast<CStringData*>(
      AfxLibraryNew(sizeof(CStringData) + static_cast<size_t>(nAllocLength) + 1));
  data->nRefs = 1;
  data->nDataLength = 0;
  data->nAllocLength = nAllocLength;
  data->data()[0] = '\0';
  return data;
}

// The shared empty text is told by its address: no count of a block of
// text's own can be mistaken for it.
void AddRef(CStringData* data) {
  if (data != EmptyData()) __atomic_add_fetch(&data->nRefs, 1, __ATOMIC_RELAXED);
}

void Release(CStringData* data) {
  if (data != EmptyData() && __atomic_sub_fetch(&data->nRefs, 1, __ATOMIC_ACQ_REL) == 0) {
    ::operator delete(data);
  }
}

// A text of `nLength` bytes from `lpch`, in a block of its own.
LPTSTR NewText(LPCTSTR lpch, int nLength) {
  if (nLength <= 0) return EmptyData()->data();
  CStringData* data = AllocateData(nLength);
  memcpy(data->data(), lpch, static_cast<size_t>(nLength));
  data->data()[nLength] = '\0';
  data->nDataLength = nLength;
  return data->data();
}

int LengthOf(LPCTSTR lpsz) {
  const size_t length = lpsz != NULL ? strlen(lpsz) : 0;
  if (length > static_cast<size_t>(kMostLength)) AfxThrowMemoryException();
  return static_cast<int>(length);
}

}  // namespace

void CString::Init() { m_pchData = EmptyData()->data(); }

void CString::Swap(CString& other) {
  LPTSTR text = m_pchData;
  m_pchData = other.m_pchData;
  other.m_pchData = text;
}

CString::CString() { Init(); }

CString::CString(const CString& stringSrc) : m_pchData(stringSrc.m_pchData) { AddRef(GetData()); }

CString::CString(LPCTSTR lpsz) : m_pchData(NewText(lpsz, LengthOf(lpsz))) {}

CString::CString(LPCTSTR lpch, int nLength)
    : m_pchData(NewText(lpch, lpch != NULL ? nLength : 0)) {}

CString::CString(TCHAR ch, int nRepeat) {
  Init();
  if (nRepeat > 0) {
    PrepareToWrite(nRepeat, 0);
    memset(m_pchData, ch, static_cast<size_t>(nRepeat));
    m_pchData[nRepeat] = '\0';
    GetData()->nDataLength = nRepeat;
  }
}

CString::~CString() { Release(GetData()); }

const CString& CString::operator=(const CString& stringSrc) {
  CStringData* source = stringSrc.GetData();
  AddRef(source);  // first: the source may be this string
  Release(GetData());
  m_pchData = stringSrc.m_pchData;
  return *this;
}

void CString::PrepareToWrite(int nLength, int nKeep) {
  CStringData* data = GetData();
  if (data->nRefs == 1 && nLength <= data->nAllocLength) return;
  // A text that grows gets room to grow further.
  const int room = nLength > nKeep && nKeep > 0 ? RoomToGrow(nLength) : nLength;
  CStringData* fresh = AllocateData(room);
  memcpy(fresh->data(), m_pchData, static_cast<size_t>(nKeep) + 1);
  fresh->nDataLength = nKeep;
  Release(data);
  m_pchData = fresh->data();
}

void CString::AssignCopy(LPCTSTR lpch, int nLength) {
  if (nLength <= 0) {
    Empty();
    return;
  }
  CStringData* data = GetData();
  if (data->nRefs == 1 && nLength <= data->nAllocLength) {
    memmove(m_pchData, lpch, static_cast<size_t>(nLength));  // lpch may point into this text
  } else {
    LPTSTR text = NewText(lpch, nLength);  // before the old text goes: lpch may be in it
    Release(data);
    m_pchData = text;
  }
  m_pchData[nLength] = '\0';
  GetData()->nDataLength = nLength;
}

void CString::Empty() {
  CStringData* data = GetData();
  if (data->nDataLength == 0) return;
  if (data->nRefs == 1) {  // keep the room: the string is often filled again
    data->nDataLength = 0;
    m_pchData[0] = '\0';
  } else {
    Release(data);
    Init();
  }
}

const CString& CString::operator=(LPCTSTR lpsz) {
  AssignCopy(lpsz, LengthOf(lpsz));
  return *this;
}

const CString& CString::operator=(TCHAR ch) {
  AssignCopy(&ch, 1);
  return *this;
}

const CString& CString::operator+=(const CString& string) {
  Append(string, string.GetLength());
  return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz) {
  Append(lpsz, LengthOf(lpsz));
  return *this;
}

const CString& CString::operator+=(TCHAR ch) {
  Append(&ch, 1);
  return *this;
}

void CString::Append(LPCTSTR pszSrc, int nLength) {
  if (nLength <= 0) return;
  const int length = GetLength();
  if (nLength > kMostLength - length) AfxThrowMemoryException();
  CStringData* data = GetData();
  if (data->nRefs == 1 && length + nLength <= data->nAllocLength) {
    memmove(m_pchData + length, pszSrc, static_cast<size_t>(nLength));
  } else {
    // A new block, filled before the old one goes: pszSrc may point into it.
    CStringData* fresh = AllocateData(RoomToGrow(length + nLength));
    memcpy(fresh->data(), m_pchData, static_cast<size_t>(length));
    memcpy(fresh->data() + length, pszSrc, static_cast<size_t>(nLength));
    Release(data);
    m_pchData = fresh->data();
  }
  m_pchData[length + nLength] = '\0';
  GetData()->nDataLength = length + nLength;
}

void CString::Truncate(int nNewLength) {
  if (nNewLength < 0 || nNewLength >= GetLength()) return;
  if (nNewLength == 0) {
    Empty();
    return;
  }
  PrepareToWrite(nNewLength, nNewLength);
  m_pchData[nNewLength] = '\0';
  GetData()->nDataLength = nNewLength;
}

LPTSTR CString::GetBuffer(int nMinBufLength) {
  const int length = GetLength();
  PrepareToWrite(nMinBufLength > length ? nMinBufLength : length, length);
  return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) nNewLength = static_cast<int>(strlen(m_pchData));
  m_pchData[nNewLength] = '\0';
  GetData()->nDataLength = nNewLength;
}

int CString::Compare(LPCTSTR lpsz) const { return strcmp(m_pchData, lpsz ? lpsz : ""); }

void CString::Format(LPCTSTR lpszFormat, ...) {
  va_list argList;
  va_start(argList, lpszFormat);
  FormatV(lpszFormat, argList);
  va_end(argList);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  // The result is put together in a stack buffer first, so a text of the
  // string itself may be an argument. Most texts fit it and are formatted
  // once; a longer one is formatted again into a buffer of exactly its size.
  char buffer[kFormatBuffer];
  va_list firstList;
  va_copy(firstList, argList);
  const int length = vsnprintf(buffer, sizeof buffer, lpszFormat, firstList);
  va_end(firstList);
  if (length <= 0) {
    Empty();
  } else if (static_cast<size_t>(length) < sizeof buffer) {
    AssignCopy(buffer, length);
  } else {
    // Formatted into a block of its own first: an argument may be this text.
    CString text;
    text.PrepareToWrite(length, 0);
    vsnprintf(text.m_pchData, static_cast<size_t>(length) + 1, lpszFormat, argList);
    text.GetData()->nDataLength = length;
    Swap(text);
  }
}

CString operator+(const CString& string1, const CString& string2) {
  CString result(string1);
  result += string2;
  return result;
}

CString operator+(const CString& string, LPCTSTR lpsz) {
  CString result(string);
  result += lpsz;
  return result;
}

CString operator+(LPCTSTR lpsz, const CString& string) {
  CString result(lpsz);
  result += string;
  return result;
}

bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }

bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }

bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
