// Core classes of the class-library stand-in: CObject, the exception classes,
// CString and the file classes. Only the subset the plug-in uses is offered,
// with the library's names and signatures.
#pragma once

#include <windows.h>

#include <limits.h>
#include <stdarg.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "PlatformExport.h"

// The calling convention of the library's global functions.
#if defined(_WIN32)
#define AFXAPI __stdcall
#else
#define AFXAPI
#endif

// The library's functions that only throw.
#if defined(__GNUC__)
#define AFX_NORETURN __attribute__((noreturn))
#else
#define AFX_NORETURN
#endif

// Opaque iteration handle of the collection classes.
struct tagPOSITION {};
typedef tagPOSITION* POSITION;

class PLATFORM_API CObject {
 public:
  virtual ~CObject();

 protected:
  CObject() {}

 private:
  // Not copyable; declared and never defined, as the library does.
  CObject(const CObject&);
  CObject& operator=(const CObject&);
};

// The library throws its exceptions as pointers, and the catcher calls
// Delete(): it frees an exception made on the heap and leaves one the library
// keeps (the memory exception, made before memory can run out).
class PLATFORM_API CException : public CObject {
 public:
  CException();
  explicit CException(BOOL bAutoDelete);
  void Delete();

  BOOL m_bAutoDelete;  // the exception is the heap's, for Delete to free
};

class PLATFORM_API CSimpleException : public CException {
 public:
  CSimpleException();
  explicit CSimpleException(BOOL bAutoDelete);
};

// Memory ran out: thrown by the library's operator new, which a module of the
// shared library gets for its own `new`, and by the library where its own
// memory runs out.
class PLATFORM_API CMemoryException : public CSimpleException {
 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE);
};

// Throws the library's one memory exception, which needs no memory to throw.
AFX_NORETURN PLATFORM_API void AFXAPI AfxThrowMemoryException();

class PLATFORM_API CFileException : public CException {
 public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    accessDenied = 5,
    sharingViolation = 11,
    endOfFile = 14
  };
  explicit CFileException(int cause = none, long lOsError = -1);
  int m_cause;
  long m_lOsError;
};

AFX_NORETURN PLATFORM_API void AFXAPI AfxThrowFileException(int cause, long lOsError = -1);

// The heap block of a CString's text: a reference count, the text's length,
// the room allocated for it, then the text itself and a NUL.
struct CStringData {
  int nRefs;  // -1: the shared empty text, which is never freed
  int nDataLength;
  int nAllocLength;
  TCHAR* data() { return reinterpret_cast<TCHAR*>(this + 1); }
};

// 8-bit text in the host's code page. Bytes are kept as they are; the text may
// even hold NUL bytes, though every LPCTSTR view of it ends at the first one.
// As in the library, a CString is one pointer to a reference-counted buffer:
// copies share it until one of them changes, and every empty text shares one.
class PLATFORM_API CString {
 public:
  CString();
  CString(const CString& stringSrc);
#if __cplusplus >= 201103L
  CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData) { stringSrc.Init(); }
#endif
  CString(LPCTSTR lpsz);  // NOLINT(google-explicit-constructor): as in the library
  CString(LPCTSTR lpch, int nLength);
  CString(TCHAR ch, int nRepeat = 1);
  ~CString();

  const CString& operator=(const CString& stringSrc);
#if __cplusplus >= 201103L
  CString& operator=(CString&& stringSrc) noexcept {
    Swap(stringSrc);
    return *this;
  }
#endif
  const CString& operator=(LPCTSTR lpsz);
  const CString& operator=(TCHAR ch);

  operator LPCTSTR() const { return m_pchData; }  // NOLINT(google-explicit-constructor)

  int GetLength() const { return GetData()->nDataLength; }
  BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
  void Empty();
  TCHAR GetAt(int nIndex) const { return m_pchData[nIndex]; }
  TCHAR operator[](int nIndex) const { return GetAt(nIndex); }

  const CString& operator+=(const CString& string);
  const CString& operator+=(LPCTSTR lpsz);
  const CString& operator+=(TCHAR ch);
#if __cplusplus >= 201103L
  // Members of a later library generation: the stand-in's own code uses them,
  // plug-in sources (built by the older compilers) do not see them.
  void Append(LPCTSTR pszSrc, int nLength);
  void Truncate(int nNewLength);

  // The stand-in's own limit: the longest text a block can hold, whose
  // length, header and NUL fit an int. Every call that would make a longer
  // one throws the memory exception and leaves the text as it was.
  static constexpr int kMostLength = INT_MAX - static_cast<int>(sizeof(CStringData)) - 1;
#endif

  int Compare(LPCTSTR lpsz) const;

  // The text's own buffer, with room for at least `nMinBufLength` characters
  // and a NUL, the text kept; ReleaseBuffer ends the writing, with the new
  // length or, for -1, up to the first NUL.
  LPTSTR GetBuffer(int nMinBufLength);
  void ReleaseBuffer(int nNewLength = -1);

  // printf-style formatting; the result is never cut, whatever its length.
  void Format(LPCTSTR lpszFormat, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void FormatV(LPCTSTR lpszFormat, va_list argList);

 private:
  CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
  void Init();
  void Swap(CString& other);
  // Replaces the text with `nLength` bytes from `lpch`, which may point into it.
  void AssignCopy(LPCTSTR lpch, int nLength);
  // Makes the buffer this string's own with room for `nLength` bytes, keeping
  // the first `nKeep` bytes of the text; leaves the string as it was if that throws.
  void PrepareToWrite(int nLength, int nKeep);

  LPTSTR m_pchData;  // the text of a CStringData block
};

PLATFORM_API CString operator+(const CString& string1, const CString& string2);
PLATFORM_API CString operator+(const CString& string, LPCTSTR lpsz);
PLATFORM_API CString operator+(LPCTSTR lpsz, const CString& string);

// Comparisons are Compare's: exact and byte-wise, up to the first NUL byte
// of each text, as the library compares with strcmp.
PLATFORM_API bool operator==(const CString& s1, const CString& s2);
PLATFORM_API bool operator==(const CString& s1, LPCTSTR s2);
PLATFORM_API bool operator==(LPCTSTR s1, const CString& s2);
inline bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool operator!=(const CString& s1, LPCTSTR s2) { return !(s1 == s2); }
inline bool operator!=(LPCTSTR s1, const CString& s2) { return !(s1 == s2); }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }

class PLATFORM_API CFile : public CObject {
 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };

  CFile() {}
  virtual ~CFile() {}
};

// A text file read line by line. Lines end at LF or CR LF (the line end is not
// part of the line), a CR not followed by LF is an ordinary character, the last
// line needs no line end, and a Ctrl-Z byte ends the text.
class PLATFORM_API CStdioFile : public CFile {
 public:
  CStdioFile() : m_pStream(NULL), m_begin(0), m_end(0), m_atEnd(false) {}
  virtual ~CStdioFile();

  // Only reading is offered. On Windows the share flags are the file's sharing
  // mode; on Linux they are accepted and have no effect: the system has no
  // mandatory sharing modes to map them to.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
  virtual void Close();

  // FALSE at the end of the text; a read error throws a CFileException*.
  virtual BOOL ReadString(CString& rString);

  // Up to nCount bytes as the file holds them: the file is read in binary
  // and the line rules are ReadString's alone. 0 at the end of the file; a
  // read error throws a CFileException*.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // The file's length in bytes; an error throws a CFileException*.
  virtual DWORD GetLength() const;

  FILE* m_pStream;

 private:
  BOOL FillBuffer();

  std::vector<char> m_buffer;
  size_t m_begin;
  size_t m_end;
  bool m_atEnd;
};
