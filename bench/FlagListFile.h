// Generated flag lists for the benchmarks, written at run time into a scratch
// folder that is removed afterwards.
#pragma once

#include <stddef.h>

#include <string>
#include <utility>
#include <vector>

// One table entry: object key and label.
typedef std::pair<std::string, std::string> FlagEntry;

// A flag list of realistic lines, such as
//     123) Alpha outpost near the rim (P123\S123\F123)
// Line n names the keys Pn, Sn and Fn; the keys of all lines differ, so the
// list yields exactly `keyCount` table entries. Where fewer than three keys
// remain for the last line, it repeats its last key.
struct CFlagList {
  explicit CFlagList(size_t keyCount);

  std::string m_text;  // the file's bytes, lines ending in CR LF
  size_t m_lineCount = 0;
  std::vector<FlagEntry> m_entries;  // in the order the lines name them
};

// A fresh folder under the system's temporary folder, made the working
// directory while it exists; removed with everything in it at destruction.
class CBenchFolder {
 public:
  CBenchFolder();
  ~CBenchFolder();
  CBenchFolder(const CBenchFolder&) = delete;
  CBenchFolder& operator=(const CBenchFolder&) = delete;

  // Writes `bytes` into the folder's file `name` and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string m_path;
  std::string m_previous;
};

// Folder of the running program; the module is built beside it.
std::string ExecutableDirectory();
