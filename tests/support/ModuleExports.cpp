/*
 * Walks a module's binary headers to its export data. The Windows branch starts from a module
 * already mapped into memory, so relative addresses are added straight to its base. The ELF branch
 * reads the file into a string and therefore goes by file offsets, not load addresses.
 */
#include "ModuleExports.h"

#if defined(_WIN32)

ExportTable ReadExportTable(HMODULE module) {
  ExportTable table;
  const BYTE* base = reinterpret_cast<const BYTE*>(module);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // Without this return, a module that exports nothing would have its own image header read as an
  // export directory.
  if (directory.VirtualAddress == 0) return table;
  table.directoryBegin = directory.VirtualAddress;
  table.directoryEnd = directory.VirtualAddress + directory.Size;
  const IMAGE_EXPORT_DIRECTORY* exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  table.base = exports->Base;
  const DWORD* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
  table.functions.assign(functions, functions + exports->NumberOfFunctions);
  const DWORD* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  const WORD* nameOrdinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    // The name ordinals are indexes into `functions`, so the base is added to get the real
    // ordinal: base 5 and index 2 give 7.
    table.names[static_cast<WORD>(exports->Base + nameOrdinals[i])] =
        reinterpret_cast<const char*>(base + names[i]);
  }
  return table;
}

#else

#include <elf.h>

#include <fstream>
#include <iterator>

std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  // A file that cannot be opened leaves the image empty and ends here with an empty set.
  if (image.size() < sizeof(Elf64_Ehdr) || image[EI_CLASS] != ELFCLASS64) return names;
  const char* base = image.data();
  const Elf64_Ehdr* header = reinterpret_cast<const Elf64_Ehdr*>(base);
  const Elf64_Shdr* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section holding its names.
    const char* strings = base + sections[sections[i].sh_link].sh_offset;
    const Elf64_Sym* symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
    const size_t symbolCount = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t s = 0; s < symbolCount; ++s) {
      // Undefined symbols are those the object imports, and a zero st_name means the symbol has no
      // name.
      if (symbols[s].st_shndx == SHN_UNDEF || symbols[s].st_name == 0) continue;
      names.insert(strings + symbols[s].st_name);
    }
  }
  return names;
}

#endif
