// What a module's image exports, read from the image itself rather than
// asked of the system's loader: on Linux the names its ELF dynamic symbol
// table defines, on Windows its PE export table.
#pragma once

#include <string>

#if defined(_WIN32)
#include <windows.h>

#include <map>
#include <vector>

struct ExportTable {
  DWORD base = 0;                     // the ordinal of functions[0]
  std::vector<DWORD> functions;       // each ordinal's address, relative to the image
  std::map<WORD, std::string> names;  // the exported names by ordinal
  DWORD directoryBegin = 0;           // the export directory, relative to the image:
  DWORD directoryEnd = 0;             // an address inside it forwards to another DLL

  bool IsForwarded(DWORD function) const {
    return function >= directoryBegin && function < directoryEnd;
  }
};

// The export table of a loaded module; empty where it has none.
ExportTable ReadExportTable(HMODULE module);
#else
#include <set>

// The names the shared object at `path` defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path);
#endif
