/*
 * Gives tests their paths, files and a scratch folder that is the working directory while its
 * object lives. The working directory belongs to the whole process, so scratch folders that
 * overlap must go in the reverse order of their making.
 */
#include "TestFiles.h"

#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <random>

#if defined(_WIN32)
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

std::string ExecutableDirectory() {
#if defined(_WIN32)
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
  return fs::path(std::string(path, length)).parent_path().string();
#else
  return fs::canonical("/proc/self/exe").parent_path().string();
#endif
}

std::string ModuleFileName(const std::string& name) {
#if defined(_WIN32)
  return name + ".dll";
#else
  return name + ".so";
#endif
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void CopyFileTo(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

#if !defined(_WIN32)
int OpenDescriptorCount() {
  int count = 0;
  // The descriptor the iterator itself holds on this folder is counted too, so compare two counts
  // rather than rely on one.
  for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it) {
    ++count;
  }
  return count;
}
#endif

CScratchFolder::CScratchFolder() {
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
    fs::path candidate = base / ("brindlecast-test-" + std::to_string(random()));
    // create_directory returns false for a folder that already exists, so another run's folder is
    // not taken over and a new number is tried.
    if (fs::create_directory(candidate)) m_path = candidate.string();
  }
  if (m_path.empty()) throw std::runtime_error("cannot create a scratch folder");
  m_previous = fs::current_path().string();
  fs::current_path(m_path);
}

CScratchFolder::~CScratchFolder() {
  std::error_code ignored;
  // The process leaves the folder first, since Windows does not remove a folder that is a working
  // directory.
  fs::current_path(m_previous, ignored);
  fs::remove_all(m_path, ignored);
}
