/*
 * Makes unusual files for tests (sparse files, FIFOs, links, bound sockets) and runs a call on a
 * thread of its own against a time limit. What cannot be made throws, so a test does not run on
 * without its file.
 */
#include "SpecialFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "TestFiles.h"

#if !defined(_WIN32)
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <future>
#endif

void MakeSparseFile(const std::string& path, unsigned long long size) {
  // resize_file needs a file that exists, so an empty one is written first.
  WriteFile(path, "");
  std::filesystem::resize_file(path, size);
}

#if !defined(_WIN32)

namespace {

std::runtime_error SystemError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + strerror(errno));
}

}  // namespace

void MakeFifo(const std::string& path) {
  if (mkfifo(path.c_str(), 0600) != 0) throw SystemError("cannot make the FIFO", path);
}

void MakeSymlink(const std::string& target, const std::string& path) {
  if (symlink(target.c_str(), path.c_str()) != 0) throw SystemError("cannot make the link", path);
}

CBoundSocket::CBoundSocket(const std::string& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The path must leave room in sun_path for its terminating zero, which the copy below includes.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("too long: " + path);
  memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (m_fd < 0 || bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The error is built before close, which may change errno. No destructor runs after a
    // constructor throws, so the descriptor is closed here.
    const std::runtime_error error = SystemError("cannot bind a socket at", path);
    if (m_fd >= 0) close(m_fd);
    throw error;
  }
}

CBoundSocket::~CBoundSocket() { close(m_fd); }

void ExpectReturnsWithin(double seconds, const std::function<void()>& call,
                         const std::vector<std::string>& fifos) {
  // Without the async policy the call could be deferred until get, and wait_for would never report
  // it ready.
  std::future<void> done = std::async(std::launch::async, call);
  if (done.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready) {
    done.get();
    return;
  }
  ADD_FAILURE() << "still waiting after " << seconds << " s";
  // The waiting side is a reader: a writer that comes and goes lets it on.
  while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    for (const std::string& fifo : fifos) {
      // O_NONBLOCK makes open fail at once while the FIFO has no reader, instead of waiting as
      // well.
      const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    }
  }
  done.get();
}

#endif
