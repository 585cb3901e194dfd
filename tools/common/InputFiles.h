// The files the host and the checker are given: what a path names, so that
// each tool can say why it does not read something, and reading a whole file
// that is a regular one. Neither ever waits on a FIFO or reads a device.
#pragma once

#include <stdio.h>

#include <string>

enum PathKind {
  pathRegularFile,      // a regular file, or a link that leads to one
  pathMissing,          // nothing of that name
  pathFolder,           // a folder
  pathFifo,             // a FIFO (Linux) or a pipe (Windows)
  pathCharacterDevice,  // a terminal, /dev/zero, NUL, ...
  pathBlockDevice,      // a disk
  pathSocket,           // a local socket
  pathDanglingLink,     // a link whose target is not there
  pathLoopingLink,      // a link that leads back to itself
  pathOther,            // anything else the system has that is not a regular file
  pathUnknown,          // the system does not let us look (no permission, ...)
};

PathKind KindOfPath(const std::string& path);

// Why `path` is not read, as the end of a sentence such as "NAME: cannot be
// read: it is a FIFO, not a regular file". Empty for a regular file, and for a
// path that is missing or that cannot be looked at, where opening it says why.
std::string WhyNotARegularFile(const std::string& path);

// The system's text for one of its error codes: errno on Linux, the code of
// GetLastError on Windows.
std::string SystemErrorText(long osError);

// Opens the regular file at `path` for reading in binary, without ever
// waiting on a FIFO or opening a device. NULL, with `error` in the system's
// words or "it is not a regular file", for anything else.
FILE* OpenRegularFile(const std::string& path, std::string& error);

enum ReadFileResult {
  fileRead,       // the whole file is in `text`
  fileNotOpened,  // missing, not a regular file, no permission, ...
  fileNotRead,    // opened, but reading it failed or it does not fit in memory
};

// Reads the whole of the regular file at `path` into `text`. Unless it is
// read, `text` is empty and `error` says why ("it is a FIFO, not a regular
// file", "No such file or directory", "out of memory").
ReadFileResult ReadRegularFile(const std::string& path, std::string& text, std::string& error);
