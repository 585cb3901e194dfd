#include <afx.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <share.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <new>

#include "StdioFileBuffer.h"

namespace {

// The C run-time's text mode, which the class library reads through, ends the
// text at this byte. The plug-in's line splitter, reading in binary, keeps the
// same rule by a constant of its own (marker/LineSplitter.h): the stand-in is
// below the plug-in, and the splitter's tests hold the two to each other.
const char kCtrlZ = '\x1A';

#if defined(_WIN32)
int ShareMode(UINT nOpenFlags) {
  switch (nOpenFlags & (CFile::shareExclusive | CFile::shareDenyWrite | CFile::shareDenyRead |
                        CFile::shareDenyNone)) {
    case CFile::shareDenyWrite:
      return _SH_DENYWR;
    case CFile::shareDenyRead:
      return _SH_DENYRD;
    case CFile::shareDenyNone:
      return _SH_DENYNO;
    default:  // shareExclusive, and shareCompat, which 32-bit Windows treats as exclusive
      return _SH_DENYRW;
  }
}

int CauseOfOsError(unsigned long osError) {
  switch (osError) {
    case ERROR_FILE_NOT_FOUND:
      return CFileException::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return CFileException::badPath;
    case ERROR_ACCESS_DENIED:
      return CFileException::accessDenied;
    case ERROR_SHARING_VIOLATION:
      return CFileException::sharingViolation;
    default:
      return CFileException::generic;
  }
}
#endif

// Only a regular file is read: a FIFO without a writer, a terminal or a
// device such as /dev/zero would block the caller or never end. The refusal
// has no error code of its own on either system: Linux reports it as EISDIR
// for a folder and EINVAL for anything else, Windows as ERROR_NOT_SUPPORTED.
#if defined(_WIN32)

// The file is read in binary and ReadString applies the line rules itself, the
// same on every system and with every C runtime. (Text mode would hand CR LF
// over as LF; the CR of "a\r\r\n" would then be taken for part of the line end.)
// Opening a pipe or a device does not block on Windows, so its type is checked
// on the open handle: a file on a disk, and not a folder.
FILE* OpenForReading(LPCTSTR lpszFileName, UINT nOpenFlags) {
  FILE* stream = _fsopen(lpszFileName, "rb", ShareMode(nOpenFlags));
  if (stream == NULL) return NULL;
  struct stat info;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (GetFileType(handle) == FILE_TYPE_DISK && fstat(_fileno(stream), &info) == 0 &&
      !S_ISDIR(info.st_mode)) {
    return stream;
  }
  fclose(stream);
  errno = EINVAL;
  _doserrno = ERROR_NOT_SUPPORTED;
  return NULL;
}

#else

bool RefuseUnlessRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return false;
  errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  return true;
}

// As on Windows, the file is read in binary and ReadString applies the line
// rules. Linux has no mandatory sharing modes to map the share flags to. A
// name that is plainly not a regular file is not opened at all, as opening a
// device can have effects of its own; the open itself does not wait for a
// FIFO's writer, and the type is checked again on what was opened, in case
// the name was replaced in between.
FILE* OpenForReading(LPCTSTR lpszFileName, UINT /*nOpenFlags*/) {
  struct stat info;
  if (stat(lpszFileName, &info) == 0 && RefuseUnlessRegular(info)) return NULL;
  const int fd = open(lpszFileName, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return NULL;
  if (fstat(fd, &info) != 0 || RefuseUnlessRegular(info)) {
    const int cause = errno;
    close(fd);
    errno = cause;
    return NULL;
  }
  // Reading a regular file never waits; the flag goes all the same, so the
  // descriptor is an ordinary one.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* stream = fdopen(fd, "rb");
  if (stream == NULL) {
    const int cause = errno;
    close(fd);
    errno = cause;
  }
  return stream;
}

#endif

}  // namespace

CStdioFile::~CStdioFile() { CStdioFile::Close(); }

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  Close();
  // Only reading is offered.
  const UINT access = nOpenFlags & (modeWrite | modeReadWrite);
  FILE* stream = access == modeRead ? OpenForReading(lpszFileName, nOpenFlags) : NULL;
  if (stream == NULL) {
    if (pError != NULL) {
#if defined(_WIN32)
      pError->m_lOsError = static_cast<long>(_doserrno);
      pError->m_cause = CauseOfOsError(_doserrno);
#else
      pError->m_cause = errno == ENOENT ? CFileException::fileNotFound : CFileException::generic;
      pError->m_lOsError = errno;
#endif
    }
    return FALSE;
  }
  try {
    m_buffer.resize(kStdioFileBuffer);
  } catch (const std::bad_alloc&) {
    fclose(stream);
    AfxThrowMemoryException();
  }
  m_pStream = stream;
  m_begin = m_end = 0;
  m_atEnd = false;
  return TRUE;
}

void CStdioFile::Close() {
  if (m_pStream != NULL) fclose(m_pStream);
  m_pStream = NULL;
  std::vector<char>().swap(m_buffer);
  m_begin = m_end = 0;
  m_atEnd = true;
}

BOOL CStdioFile::FillBuffer() {
  m_begin = 0;
  m_end = fread(m_buffer.data(), 1, m_buffer.size(), m_pStream);
  if (m_end == 0 && ferror(m_pStream)) AfxThrowFileException(CFileException::generic, errno);
  return m_end != 0;
}

BOOL CStdioFile::ReadString(CString& rString) {
  rString.Empty();
  if (m_pStream == NULL || m_atEnd) return FALSE;
  bool gotAny = false;
  for (;;) {
    if (m_begin == m_end && !FillBuffer()) {
      m_atEnd = true;
      return gotAny;  // a last line without a line end
    }
    const char* begin = m_buffer.data() + m_begin;
    const size_t available = m_end - m_begin;
    const char* lineFeed = static_cast<const char*>(memchr(begin, '\n', available));
    const size_t span = lineFeed != NULL ? static_cast<size_t>(lineFeed - begin) : available;
    const char* ctrlZ = static_cast<const char*>(memchr(begin, kCtrlZ, span));
    if (ctrlZ != NULL) {
      rString.Append(begin, static_cast<int>(ctrlZ - begin));
      m_atEnd = true;
      return gotAny || ctrlZ != begin;
    }
    rString.Append(begin, static_cast<int>(span));
    gotAny = true;
    if (lineFeed != NULL) {
      m_begin += span + 1;
      // CR LF ends the line too; the CR may have come with the previous chunk.
      const int length = rString.GetLength();
      if (length > 0 && rString[length - 1] == '\r') rString.Truncate(length - 1);
      return TRUE;
    }
    m_begin = m_end;
  }
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  if (m_pStream == NULL || nCount == 0) return 0;
  // Bytes ReadString has taken from the file but not handed out come first.
  const size_t buffered = std::min(m_end - m_begin, static_cast<size_t>(nCount));
  memcpy(lpBuf, m_buffer.data() + m_begin, buffered);
  m_begin += buffered;
  const size_t got = fread(static_cast<char*>(lpBuf) + buffered, 1, nCount - buffered, m_pStream);
  if (got < nCount - buffered && ferror(m_pStream)) {
    AfxThrowFileException(CFileException::generic, errno);
  }
  return static_cast<UINT>(buffered + got);
}

DWORD CStdioFile::GetLength() const {
  if (m_pStream == NULL) return 0;
  struct stat info;
  if (fstat(fileno(m_pStream), &info) != 0) {
    AfxThrowFileException(CFileException::generic, errno);
  }
  return static_cast<DWORD>(info.st_size);
}
