#include "MessageBoxImports.h"

#include <tlhelp32.h>

#include <string.h>

#include "InputFiles.h"
#include "TerminalText.h"

namespace {

IMessageBoxWatch* g_watch = nullptr;

typedef int(WINAPI* BoxA)(HWND, LPCSTR, LPCSTR, UINT);
typedef int(WINAPI* BoxW)(HWND, LPCWSTR, LPCWSTR, UINT);
typedef int(WINAPI* BoxExA)(HWND, LPCSTR, LPCSTR, UINT, WORD);
typedef int(WINAPI* BoxExW)(HWND, LPCWSTR, LPCWSTR, UINT, WORD);
typedef int(WINAPI* IndirectA)(const MSGBOXPARAMSA*);
typedef int(WINAPI* IndirectW)(const MSGBOXPARAMSW*);
typedef FARPROC(WINAPI* ProcAddress)(HMODULE, LPCSTR);
typedef HMODULE(WINAPI* LoadA)(LPCSTR);
typedef HMODULE(WINAPI* LoadW)(LPCWSTR);
typedef HMODULE(WINAPI* LoadExA)(LPCSTR, HANDLE, DWORD);
typedef HMODULE(WINAPI* LoadExW)(LPCWSTR, HANDLE, DWORD);

// The system's own functions, found once.
struct SystemFunctions {
  BoxA boxA;
  BoxW boxW;
  BoxExA boxExA;
  BoxExW boxExW;
  IndirectA indirectA;
  IndirectW indirectW;
  ProcAddress procAddress;
  LoadA loadA;
  LoadW loadW;
  LoadExA loadExA;
  LoadExW loadExW;
};

template <typename F>
F Find(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const SystemFunctions& System() {
  static const SystemFunctions functions = [] {
    const HMODULE user32 = LoadLibraryA("user32.dll");
    const HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    SystemFunctions f;
    f.boxA = Find<BoxA>(user32, "MessageBoxA");
    f.boxW = Find<BoxW>(user32, "MessageBoxW");
    f.boxExA = Find<BoxExA>(user32, "MessageBoxExA");
    f.boxExW = Find<BoxExW>(user32, "MessageBoxExW");
    f.indirectA = Find<IndirectA>(user32, "MessageBoxIndirectA");
    f.indirectW = Find<IndirectW>(user32, "MessageBoxIndirectW");
    f.procAddress = Find<ProcAddress>(kernel32, "GetProcAddress");
    f.loadA = Find<LoadA>(kernel32, "LoadLibraryA");
    f.loadW = Find<LoadW>(kernel32, "LoadLibraryW");
    f.loadExA = Find<LoadExA>(kernel32, "LoadLibraryExA");
    f.loadExW = Find<LoadExW>(kernel32, "LoadLibraryExW");
    return f;
  }();
  return functions;
}

std::string Narrow(LPCWSTR text) { return text != NULL ? WideToUtf8(text) : std::string(); }

// A text of MSGBOXPARAMS: a string, or the number of a string resource of `instance`.
std::string ParamText(HINSTANCE instance, LPCSTR text) {
  if (!IS_INTRESOURCE(text)) return text;
  char loaded[4096];
  const int length = LoadStringA(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)),
                                 loaded, sizeof loaded);
  return std::string(loaded, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ParamText(HINSTANCE instance, LPCWSTR text) {
  if (!IS_INTRESOURCE(text)) return Narrow(text);
  WCHAR loaded[4096];
  const int length = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)),
                                 loaded, sizeof loaded / sizeof loaded[0]);
  return Narrow(std::wstring(loaded, length > 0 ? static_cast<size_t>(length) : 0).c_str());
}

// Tells the watch of the call that `show` makes, if the call can be described.
template <typename Describe, typename Show>
int Watched(Describe describe, Show show) {
  IMessageBoxWatch* const watch = g_watch;
  MessageBoxCall call;
  bool described = false;
  if (watch != nullptr) {
    try {
      describe(call);
      described = true;
    } catch (...) {
      watch->NotRecorded();
    }
  }
  if (described) watch->Calling(call);
  SetLastError(0);
  const int result = show();
  const DWORD error = GetLastError();
  if (described) watch->Called(call, result, error);
  SetLastError(error);
  return result;
}

std::string BoxText(LPCSTR text) { return text != NULL ? text : std::string(); }
std::string BoxText(LPCWSTR text) { return Narrow(text); }

// Describes a call of one of the functions that take the box's owner, text,
// caption and type as arguments; the W functions' texts in UTF-8.
template <typename Char>
void DescribeBox(MessageBoxCall& call, const char* function, HWND owner, const Char* text,
                 const Char* caption, UINT type) {
  call.function = function;
  call.hasOwner = owner != NULL;
  call.hasCaption = caption != NULL;
  call.unicode = sizeof(Char) > 1;
  call.caption = BoxText(caption);
  call.text = BoxText(text);
  call.type = type;
}

// The same for the Indirect functions, whose texts may be resources of the
// module the parameters name.
template <typename Params>
void DescribeIndirectBox(MessageBoxCall& call, const char* function, const Params* params) {
  call.function = function;
  if (params == NULL) return;
  call.unicode = sizeof(*params->lpszText) > 1;
  call.hasOwner = params->hwndOwner != NULL;
  call.hasCaption = params->lpszCaption != NULL;
  if (params->lpszCaption != NULL) call.caption = ParamText(params->hInstance, params->lpszCaption);
  if (params->lpszText != NULL) call.text = ParamText(params->hInstance, params->lpszText);
  call.type = params->dwStyle;
}

int WINAPI WatchedBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return Watched(
      [&](MessageBoxCall& call) { DescribeBox(call, "MessageBoxA", owner, text, caption, type); },
      [&] { return System().boxA(owner, text, caption, type); });
}

int WINAPI WatchedBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return Watched(
      [&](MessageBoxCall& call) { DescribeBox(call, "MessageBoxW", owner, text, caption, type); },
      [&] { return System().boxW(owner, text, caption, type); });
}

int WINAPI WatchedBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language) {
  return Watched(
      [&](MessageBoxCall& call) { DescribeBox(call, "MessageBoxExA", owner, text, caption, type); },
      [&] { return System().boxExA(owner, text, caption, type, language); });
}

int WINAPI WatchedBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD language) {
  return Watched(
      [&](MessageBoxCall& call) { DescribeBox(call, "MessageBoxExW", owner, text, caption, type); },
      [&] { return System().boxExW(owner, text, caption, type, language); });
}

int WINAPI WatchedIndirectA(const MSGBOXPARAMSA* params) {
  return Watched(
      [&](MessageBoxCall& call) { DescribeIndirectBox(call, "MessageBoxIndirectA", params); },
      [&] { return System().indirectA(params); });
}

int WINAPI WatchedIndirectW(const MSGBOXPARAMSW* params) {
  return Watched(
      [&](MessageBoxCall& call) { DescribeIndirectBox(call, "MessageBoxIndirectW", params); },
      [&] { return System().indirectW(params); });
}

// One of user32's box functions found by its address: the watched one instead.
FARPROC WatchedInstead(FARPROC found) {
  const SystemFunctions& f = System();
  const struct {
    void* system;
    void* watched;
  } kPairs[] = {
      {reinterpret_cast<void*>(f.boxA), reinterpret_cast<void*>(&WatchedBoxA)},
      {reinterpret_cast<void*>(f.boxW), reinterpret_cast<void*>(&WatchedBoxW)},
      {reinterpret_cast<void*>(f.boxExA), reinterpret_cast<void*>(&WatchedBoxExA)},
      {reinterpret_cast<void*>(f.boxExW), reinterpret_cast<void*>(&WatchedBoxExW)},
      {reinterpret_cast<void*>(f.indirectA), reinterpret_cast<void*>(&WatchedIndirectA)},
      {reinterpret_cast<void*>(f.indirectW), reinterpret_cast<void*>(&WatchedIndirectW)},
  };
  for (const auto& pair : kPairs) {
    if (found != NULL && reinterpret_cast<void*>(found) == pair.system) {
      return reinterpret_cast<FARPROC>(pair.watched);
    }
  }
  return found;
}

FARPROC WINAPI WatchedGetProcAddress(HMODULE module, LPCSTR name) {
  return WatchedInstead(System().procAddress(module, name));
}

// After a load, the modules it brought are watched too.
HMODULE Loaded(HMODULE module) {
  if (module != NULL && g_watch != nullptr) {
    const DWORD error = GetLastError();
    std::string ignored;
    try {
      WatchMessageBoxCalls(g_watch, ignored);
    } catch (...) {
    }
    SetLastError(error);
  }
  return module;
}

HMODULE WINAPI WatchedLoadA(LPCSTR name) { return Loaded(System().loadA(name)); }
HMODULE WINAPI WatchedLoadW(LPCWSTR name) { return Loaded(System().loadW(name)); }
HMODULE WINAPI WatchedLoadExA(LPCSTR name, HANDLE file, DWORD flags) {
  return Loaded(System().loadExA(name, file, flags));
}
HMODULE WINAPI WatchedLoadExW(LPCWSTR name, HANDLE file, DWORD flags) {
  return Loaded(System().loadExW(name, file, flags));
}

// What an import slot holds, and what it is pointed to instead.
struct SlotReplacement {
  ULONG_PTR system;
  ULONG_PTR watched;
};

template <typename F>
SlotReplacement Replace(F system, F watched) {
  return {reinterpret_cast<ULONG_PTR>(reinterpret_cast<void*>(system)),
          reinterpret_cast<ULONG_PTR>(reinterpret_cast<void*>(watched))};
}

// The module's import address table: one slot per imported function, which
// the system's loader has filled with the function's address.
template <typename Visit>
bool ForEachImportSlot(HMODULE module, Visit visit) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return true;
  const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return true;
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

// Points the module's slots that hold one of the system's functions to the
// watched one. The slot is matched by what it holds, not by name: that also
// finds an import by ordinal or one the loader has bound in advance.
bool WatchModule(HMODULE module, const SlotReplacement* replacements, size_t count,
                 std::string& error) {
  return ForEachImportSlot(module, [&](IMAGE_THUNK_DATA* slot) {
    for (size_t i = 0; i < count; ++i) {
      if (replacements[i].system == 0 || slot->u1.Function != replacements[i].system) continue;
      DWORD protection = 0;
      if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                          &protection)) {
        error = SystemErrorText(static_cast<long>(GetLastError()));
        return false;
      }
      slot->u1.Function = replacements[i].watched;
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
    }
    return true;
  });
}

// Whether `path` lies in `folder` (both as the system gives them, any case).
bool InFolder(const char* path, const char* folder) {
  const size_t length = strlen(folder);
  return length > 0 && _strnicmp(path, folder, length) == 0 &&
         (path[length] == '\\' || path[length] == '/');
}

}  // namespace

bool WatchMessageBoxCalls(IMessageBoxWatch* watch, std::string& error) {
  g_watch = watch;
  const SystemFunctions& f = System();
  const SlotReplacement replacements[] = {
      Replace(f.boxA, &WatchedBoxA),
      Replace(f.boxW, &WatchedBoxW),
      Replace(f.boxExA, &WatchedBoxExA),
      Replace(f.boxExW, &WatchedBoxExW),
      Replace(f.indirectA, &WatchedIndirectA),
      Replace(f.indirectW, &WatchedIndirectW),
      Replace(f.procAddress, &WatchedGetProcAddress),
      Replace(f.loadA, &WatchedLoadA),
      Replace(f.loadW, &WatchedLoadW),
      Replace(f.loadExA, &WatchedLoadExA),
      Replace(f.loadExW, &WatchedLoadExW),
  };
  char system[MAX_PATH] = "";
  char windows[MAX_PATH] = "";
  GetSystemDirectoryA(system, sizeof system);
  GetWindowsDirectoryA(windows, sizeof windows);
  const HMODULE self = GetModuleHandleA(NULL);

  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
  if (snapshot == INVALID_HANDLE_VALUE) {
    error = SystemErrorText(static_cast<long>(GetLastError()));
    return false;
  }
  bool watched = true;
  MODULEENTRY32 entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more && watched;
       more = Module32Next(snapshot, &entry)) {
    if (entry.hModule == self || InFolder(entry.szExePath, system) ||
        InFolder(entry.szExePath, windows)) {
      continue;
    }
    watched = WatchModule(entry.hModule, replacements, sizeof replacements / sizeof replacements[0],
                          error);
  }
  CloseHandle(snapshot);
  return watched;
}
