#include "InputFiles.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <new>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// ReadAll's buffer on the stack, its own choice: any size reads the same text.
const size_t kReadAllBuffer = 64 * 1024;

#if !defined(_WIN32)
PathKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return pathRegularFile;
  if (S_ISDIR(mode)) return pathFolder;
  if (S_ISFIFO(mode)) return pathFifo;
  if (S_ISCHR(mode)) return pathCharacterDevice;
  if (S_ISBLK(mode)) return pathBlockDevice;
  if (S_ISSOCK(mode)) return pathSocket;
  return pathOther;
}
#endif

// The size of the file open in `stream`, or 0 where it is not known.
long long FileSize(FILE* stream) {
#if defined(_WIN32)
  const long long size = _filelengthi64(_fileno(stream));
#else
  struct stat info;
  const long long size = fstat(fileno(stream), &info) == 0 ? info.st_size : 0;
#endif
  return size > 0 ? size : 0;
}

// Reads `stream` to its end. False on a read error, with errno set. The text
// takes room for the file's size at once, rather than growing into twice it;
// a file larger than a text can be does not fit in memory.
bool ReadAll(FILE* stream, std::string& text) {
  const long long size = FileSize(stream);
  if (static_cast<unsigned long long>(size) >= text.max_size()) throw std::bad_alloc();
  text.reserve(static_cast<size_t>(size));
  char chunk[kReadAllBuffer];
  for (;;) {
    const size_t got = fread(chunk, 1, sizeof chunk, stream);
    text.append(chunk, got);
    if (got < sizeof chunk) return !ferror(stream);
  }
}

}  // namespace

#if defined(_WIN32)

PathKind KindOfPath(const std::string& path) {
  // Opened for no access at all: enough to ask for the type, and a device or
  // pipe is neither read nor written (a pipe's server sees a client come and
  // go). Folders open only with backup semantics.
  const HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? pathMissing
                                                                          : pathUnknown;
  }
  PathKind kind = pathOther;
  BY_HANDLE_FILE_INFORMATION info;
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      if (GetFileInformationByHandle(handle, &info)) {
        kind =
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? pathFolder : pathRegularFile;
      } else {
        kind = pathUnknown;
      }
      break;
    case FILE_TYPE_CHAR:
      kind = pathCharacterDevice;
      break;
    case FILE_TYPE_PIPE:
      kind = pathFifo;
      break;
  }
  CloseHandle(handle);
  return kind;
}

std::string SystemErrorText(long osError) {
  char* text = NULL;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      NULL, static_cast<DWORD>(osError), 0, reinterpret_cast<char*>(&text), 0, NULL);
  std::string message = length > 0 ? std::string(text, length) : std::string();
  if (text != NULL) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message.empty() ? "system error " + std::to_string(osError) : message;
}

FILE* OpenRegularFile(const std::string& path, std::string& error) {
  FILE* stream = fopen(path.c_str(), "rb");
  if (stream == NULL) {
    error = strerror(errno);
  } else if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) !=
             FILE_TYPE_DISK) {
    fclose(stream);
    stream = NULL;
    error = "it is not a regular file";
  }
  return stream;
}

#else

PathKind KindOfPath(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return KindOfMode(info.st_mode);
  const int error = errno;
  if (error == ELOOP) return pathLoopingLink;
  if (error != ENOENT && error != ENOTDIR) return pathUnknown;
  // Not there: the name itself, or only what the link it names leads to.
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) ? pathDanglingLink : pathMissing;
}

std::string SystemErrorText(long osError) { return strerror(static_cast<int>(osError)); }

// Opened without waiting for a FIFO's writer, and checked again on what was
// opened, in case the name was replaced since it was looked at.
FILE* OpenRegularFile(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    error = strerror(errno);
    return NULL;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    error = "it is not a regular file";
    return NULL;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* stream = fdopen(fd, "rb");
  if (stream == NULL) {
    error = strerror(errno);
    close(fd);
  }
  return stream;
}

#endif

std::string WhyNotARegularFile(const std::string& path) {
  switch (KindOfPath(path)) {
    case pathRegularFile:
    case pathMissing:
    case pathUnknown:
      return std::string();
    case pathFolder:
      return "it is a folder, not a file";
    case pathFifo:
      return "it is a FIFO, not a regular file";
    case pathCharacterDevice:
      return "it is a character device, not a regular file";
    case pathBlockDevice:
      return "it is a block device, not a regular file";
    case pathSocket:
      return "it is a socket, not a regular file";
    case pathDanglingLink:
      return "it is a link to something that is not there";
    case pathLoopingLink:
      return "it is a link that leads back to itself";
    case pathOther:
      break;
  }
  return "it is not a regular file";
}

ReadFileResult ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  error = WhyNotARegularFile(path);
  if (!error.empty()) return fileNotOpened;
  FILE* stream = OpenRegularFile(path, error);
  if (stream == NULL) return fileNotOpened;
  bool read = false;
  try {
    read = ReadAll(stream, text);
    if (!read) error = strerror(errno);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  }
  fclose(stream);
  if (read) return fileRead;
  std::string().swap(text);
  return fileNotRead;
}
