/*
 * Loads a plug-in module through the system's loader and resolves the event functions it must
 * export. The macro PLUGIN_EVENTS is expanded once into the table of names and once into the
 * assignments to m_events, so both cover the same events. Load fills m_events only after each
 * event in the table was found, and a module that lacks one is unloaded again.
 */
#include "PlugInModule.h"

#include <PlugInEventSymbols.h>

#include <stdint.h>
#include <string.h>

#include "InputFiles.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// Each event's name, its plain name where the module exports one, and its
// symbol on this platform.
#define PLUGIN_EVENT_NAME(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  {#name, plainOrdinal != 0 ? #name : nullptr, PLUGIN_SYMBOL_##name},
const PlugInEventName kEventNames[] = {PLUGIN_EVENTS(PLUGIN_EVENT_NAME)};
#undef PLUGIN_EVENT_NAME

const size_t kEventCount = sizeof(kEventNames) / sizeof(kEventNames[0]);

// To be called before anything else can replace the reason: dlerror also forgets its message once
// it is read.
std::string LastLoadError() {
#if defined(_WIN32)
  return "LoadLibrary failed with error " + std::to_string(GetLastError());
#else
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown error";
#endif
}

// Stores the address of `name` in `slot`, whatever the slot's function type.
template <typename F>
void Assign(F*& slot, void* address) {
  slot = reinterpret_cast<F*>(address);
}

}  // namespace

// The address as a signed decimal number, so one with its top bit set comes out negative.
std::string DataManagerText(PlugInRequestEntry entry) {
  return std::to_string(reinterpret_cast<intptr_t>(entry));
}

void SetCommandEntries(CMapStringToString& params, LPCTSTR game, LPCTSTR turn, LPCTSTR command) {
  params.SetAt("GameName", game);
  params.SetAt("Turn", turn);
  params.SetAt("Command", command);
}

const PlugInEventName* CPlugInModule::EventNames(size_t& count) {
  count = kEventCount;
  return kEventNames;
}

void* CPlugInModule::Symbol(const char* name) const {
  if (m_handle == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
#else
  return dlsym(m_handle, name);
#endif
}

bool CPlugInModule::Load(const std::string& path, std::string& error) {
  // The module loaded before goes first, so after a failed load none is loaded.
  Unload();
  // The system's loader would wait on a FIFO for a writer, or read a device.
  const std::string why = WhyNotARegularFile(path);
  if (!why.empty()) {
    error = "cannot load " + path + ": " + why;
    return false;
  }
#if defined(_WIN32)
  m_handle = LoadLibraryA(path.c_str());
#else
  // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL keeps
  // the module's symbols from resolving those of modules loaded later.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (m_handle == nullptr) {
    error = "cannot load " + path + ": " + LastLoadError();
    return false;
  }
  std::string missing;
  // Goes on after the first gap, so that the error names all the missing events.
  for (const PlugInEventName& name : kEventNames) {
    if (Find(name) == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name.event;
  }
  if (!missing.empty()) {
    error = path + " is not a plug-in module: it lacks " + missing;
    Unload();
    return false;
  }
#define PLUGIN_FIND_EVENT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  Assign(m_events.name, Find(#name));
  PLUGIN_EVENTS(PLUGIN_FIND_EVENT)
#undef PLUGIN_FIND_EVENT
  return true;
}

void* CPlugInModule::Find(const char* event) const {
  for (const PlugInEventName& name : kEventNames) {
    if (strcmp(name.event, event) == 0) return Find(name);
  }
  return nullptr;
}

void* CPlugInModule::Find(const PlugInEventName& name) const {
  // The plain name is tried first, where the table has one; the C++ symbol serves when that is not
  // found.
  void* address = name.plainName != nullptr ? Symbol(name.plainName) : nullptr;
  return address != nullptr ? address : Symbol(name.cxxName);
}

void CPlugInModule::Unload() {
  if (m_handle != nullptr) {
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(m_handle));
#else
    dlclose(m_handle);
#endif
  }
  m_handle = nullptr;
  // The old pointers lead into code that may be gone from memory, so they are cleared along with
  // the handle.
  m_events = PlugInEvents();
}
