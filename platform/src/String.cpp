#include <afx.h>

#include <string.h>

// The texts are built in place rather than assigned to an empty one: the
// map's entries and every line read are made this way.
CString::CString(LPCTSTR lpsz) : m_text(lpsz != NULL ? std::string(lpsz) : std::string()) {}

CString::CString(LPCTSTR lpch, int nLength)
    : m_text(lpch != NULL && nLength > 0 ? std::string(lpch, static_cast<size_t>(nLength))
                                         : std::string()) {}

CString::CString(TCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_text.assign(static_cast<size_t>(nRepeat), ch);
}

const CString& CString::operator=(LPCTSTR lpsz) {
  if (lpsz == NULL) {
    m_text.clear();
  } else {
    m_text.assign(lpsz);  // also right when lpsz points into this text
  }
  return *this;
}

const CString& CString::operator=(TCHAR ch) {
  m_text.assign(1, ch);
  return *this;
}

const CString& CString::operator+=(const CString& string) {
  m_text += string.m_text;
  return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz) {
  if (lpsz != NULL) m_text.append(lpsz);
  return *this;
}

const CString& CString::operator+=(TCHAR ch) {
  m_text += ch;
  return *this;
}

void CString::Append(LPCTSTR pszSrc, int nLength) {
  if (nLength > 0) m_text.append(pszSrc, static_cast<size_t>(nLength));
}

void CString::Truncate(int nNewLength) {
  if (nNewLength >= 0 && static_cast<size_t>(nNewLength) < m_text.size()) {
    m_text.resize(static_cast<size_t>(nNewLength));
  }
}

int CString::Compare(LPCTSTR lpsz) const { return strcmp(m_text.c_str(), lpsz ? lpsz : ""); }

void CString::Format(LPCTSTR lpszFormat, ...) {
  va_list argList;
  va_start(argList, lpszFormat);
  FormatV(lpszFormat, argList);
  va_end(argList);
}

namespace {

const size_t kFormatBuffer = 256;

// Puts together a format made only of plain text and "%s", as the plug-in's
// parameter texts are, without the C library's formatter, which costs several
// times more. False for any other format, for a NULL text and for a result
// that does not fit the buffer: vsnprintf formats those.
bool FormatPlainTexts(LPCTSTR format, va_list argList, char (&buffer)[kFormatBuffer],
                      size_t& length) {
  va_list args;
  va_copy(args, argList);
  bool plain = true;
  length = 0;
  for (const char* rest = format; plain;) {
    const char* percent = strchr(rest, '%');
    const size_t literal = percent != NULL ? static_cast<size_t>(percent - rest) : strlen(rest);
    plain = literal < kFormatBuffer - length;
    if (!plain) break;
    memcpy(buffer + length, rest, literal);
    length += literal;
    if (percent == NULL) break;
    const char* argument = percent[1] == 's' ? va_arg(args, const char*) : NULL;
    const size_t size = argument != NULL ? strlen(argument) : 0;
    plain = argument != NULL && size < kFormatBuffer - length;
    if (plain) memcpy(buffer + length, argument, size);
    length += size;
    rest = percent + 2;
  }
  va_end(args);
  return plain;
}

}  // namespace

void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  // The result is put together in a stack buffer first, so a text of the
  // string itself may be an argument.
  char buffer[kFormatBuffer];
  size_t plainLength;
  if (FormatPlainTexts(lpszFormat, argList, buffer, plainLength)) {
    m_text.assign(buffer, plainLength);
    return;
  }
  // Most other texts fit the stack buffer and are formatted once; a longer
  // one is formatted again into a buffer of exactly its size.
  va_list firstList;
  va_copy(firstList, argList);
  const int length = vsnprintf(buffer, sizeof buffer, lpszFormat, firstList);
  va_end(firstList);
  if (length <= 0) {
    m_text.clear();
  } else if (static_cast<size_t>(length) < sizeof buffer) {
    m_text.assign(buffer, static_cast<size_t>(length));
  } else {
    std::string text(static_cast<size_t>(length), '\0');
    vsnprintf(&text[0], text.size() + 1, lpszFormat, argList);
    m_text.swap(text);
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

bool operator==(const CString& s1, const CString& s2) {
  return s1.GetLength() == s2.GetLength() &&
         memcmp(static_cast<LPCTSTR>(s1), static_cast<LPCTSTR>(s2),
                static_cast<size_t>(s1.GetLength())) == 0;
}

bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }

bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
