// Files and folders for tests: a scratch folder made fresh for each test and
// removed afterwards, and the test's working directory moved into it.
#pragma once

#include <string>

// Folder of the running test program.
std::string ExecutableDirectory();

// The file name a module `name` has on this platform: name.so or name.dll.
std::string ModuleFileName(const std::string& name);

void WriteFile(const std::string& path, const std::string& bytes);
// A copy of the file at `from`, its own file (not a link) at `to`.
void CopyFileTo(const std::string& from, const std::string& to);

#if !defined(_WIN32)
// Files the process has open, to see that code under test closes what it opens.
int OpenDescriptorCount();
#endif
std::string JoinPath(const std::string& folder, const std::string& name);

class CScratchFolder {
 public:
  CScratchFolder();   // creates the folder and makes it the working directory
  ~CScratchFolder();  // returns to the previous working directory, removes the folder
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return JoinPath(m_path, name); }

  // Writes a file of the folder.
  void Write(const std::string& name, const std::string& bytes) const {
    WriteFile(File(name), bytes);
  }

 private:
  std::string m_path;
  std::string m_previous;
};
