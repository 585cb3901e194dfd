// Files that are not regular ones, for checking that nothing waits on them or
// reads them, and files that would never end in memory. Linux only, but the
// sparse file.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A file of `size` zero bytes, without a line end, that takes no disk space.
void MakeSparseFile(const std::string& path, unsigned long long size);

#if !defined(_WIN32)

void MakeFifo(const std::string& path);
void MakeSymlink(const std::string& target, const std::string& path);

// A local socket bound at a path for as long as the object lives.
class CBoundSocket {
 public:
  explicit CBoundSocket(const std::string& path);
  ~CBoundSocket();
  CBoundSocket(const CBoundSocket&) = delete;
  CBoundSocket& operator=(const CBoundSocket&) = delete;

 private:
  int m_fd;
};

// Runs `call` and gives it `seconds` to return. If it has not, the test
// fails and the FIFOs given are opened for writing and closed again, which
// ends a wait in opening or reading one, so the test goes on.
void ExpectReturnsWithin(double seconds, const std::function<void()>& call,
                         const std::vector<std::string>& fifos);

#endif
