#include "MessageBoxImports.h"

#include "HostFiles.h"

namespace {

// The module's import address table: one slot per imported function, which
// the system's loader has filled with the function's address.
template <typename Visit>
bool ForEachImportSlot(HMODULE module, Visit visit) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
  const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return true;
  const IMAGE_IMPORT_DESCRIPTOR* library =
      reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
  for (; library->Name != 0; ++library) {
    IMAGE_THUNK_DATA* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; slot->u1.Function != 0; ++slot) {
      if (!visit(slot)) return false;
    }
  }
  return true;
}

}  // namespace

bool WatchMessageBoxCalls(const void* address, MessageBoxFunction replacement, std::string& error) {
  HMODULE module = NULL;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(address), &module)) {
    error = SystemErrorText(static_cast<long>(GetLastError()));
    return false;
  }
  // The slot is matched by what it holds, not by name: that also finds an
  // import by ordinal or one the loader has bound in advance.
  const ULONG_PTR original =
      reinterpret_cast<ULONG_PTR>(GetProcAddress(GetModuleHandleA("user32.dll"), "MessageBoxA"));
  if (original == 0) return true;
  return ForEachImportSlot(module, [&](IMAGE_THUNK_DATA* slot) {
    if (slot->u1.Function != original) return true;
    DWORD protection = 0;
    if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                        &protection)) {
      error = SystemErrorText(static_cast<long>(GetLastError()));
      return false;
    }
    slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
    VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
    return true;
  });
}
