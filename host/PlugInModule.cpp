/*
 * Loads a plug-in's shared library through the system's loader and fills a set of function
 * pointers with its event handlers. Load drops the module held before, refuses a path that is not
 * a regular file, looks up the names of one static table and hands out pointers only when no event
 * is missing. The table and the assignments at the end of Load are linked by index alone, so their
 * orders must agree. The pointers lead into the loaded module, so Unload clears them together with
 * the handle.
 */
#include "PlugInModule.h"

#include "HostFiles.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#if defined(_WIN32)
// Takes both C++ spellings of a handler and keeps the one this platform's compiler exports, so the
// table below is written once. #event also gives the name that Load puts in its error text.
#define EVENT(event, plain, itanium, msvc) \
  { #event, plain, msvc }
#else
#define EVENT(event, plain, itanium, msvc) \
  { #event, plain, itanium }
#endif

// A null plain name means the event is looked up by its C++ name alone. That name encodes the
// parameter types: in _Z4OnOKR18CMapStringToString, 4 and 18 are the lengths of the names after
// them and R marks a reference. A handler whose signature changes therefore needs new strings
// here.
const PlugInEventName kEventNames[] = {
    EVENT(CreateConfig, "CreateConfig", "_Z12CreateConfigR18CMapStringToString",
          "?CreateConfig@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnAbout, "OnAbout", "_Z7OnAboutR18CMapStringToString",
          "?OnAbout@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnClose, nullptr, "_Z7OnClosev", "?OnClose@@YAXXZ"),
    EVENT(OnDataChanged, nullptr, "_Z13OnDataChangedR18CMapStringToString",
          "?OnDataChanged@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnGamesListModified, nullptr, "_Z19OnGamesListModifiedR18CMapStringToString",
          "?OnGamesListModified@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnInitialize, "OnInitialize", "_Z12OnInitializeR18CMapStringToString",
          "?OnInitialize@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnLoad, "OnLoad", "_Z6OnLoadv", "?OnLoad@@YAXXZ"),
    EVENT(OnOK, "OnOK", "_Z4OnOKR18CMapStringToString", "?OnOK@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnPlanetChanged, nullptr, "_Z15OnPlanetChangedR18CMapStringToString",
          "?OnPlanetChanged@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnReportLoaded, nullptr, "_Z14OnReportLoadedR18CMapStringToString",
          "?OnReportLoaded@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnTableFilter, nullptr, "_Z13OnTableFilterR18CMapStringToStringR12CStringArray",
          "?OnTableFilter@@YAHAAVCMapStringToString@@AAVCStringArray@@@Z"),
    EVENT(OnTableProcessor, nullptr, "_Z16OnTableProcessorR18CMapStringToStringR12CStringArray",
          "?OnTableProcessor@@YAXAAVCMapStringToString@@AAVCStringArray@@@Z"),
    EVENT(OnTurnChanged, nullptr, "_Z13OnTurnChangedR18CMapStringToString",
          "?OnTurnChanged@@YAXAAVCMapStringToString@@@Z"),
    EVENT(OnUserCommand, "OnUserCommand", "_Z13OnUserCommandR18CMapStringToString",
          "?OnUserCommand@@YAXAAVCMapStringToString@@@Z"),
};

#undef EVENT

const size_t kEventCount = sizeof(kEventNames) / sizeof(kEventNames[0]);

std::string LastLoadError() {
#if defined(_WIN32)
  return "LoadLibrary failed with error " + std::to_string(GetLastError());
#else
  // dlerror hands out the pending message and clears it, so a second call would return null. Call
  // this once, right after the failure.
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

const PlugInEventName* CPlugInModule::EventNames(size_t& count) {
  count = kEventCount;
  return kEventNames;
}

void* CPlugInModule::Symbol(const char* name) const {
  // Without this test a null handle would not simply fail: GetProcAddress would search the host's
  // own executable, and dlsym may take null as the global scope.
  if (m_handle == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
#else
  return dlsym(m_handle, name);
#endif
}

bool CPlugInModule::Load(const std::string& path, std::string& error) {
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
  // RTLD_NOW makes unresolved references fail here instead of at a handler's first call;
  // RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (m_handle == nullptr) {
    error = "cannot load " + path + ": " + LastLoadError();
    return false;
  }
  void* found[kEventCount];
  std::string missing;
  for (size_t i = 0; i < kEventCount; ++i) {
    const PlugInEventName& name = kEventNames[i];
    found[i] = name.plainName != nullptr ? Symbol(name.plainName) : nullptr;
    if (found[i] == nullptr) found[i] = Symbol(name.cxxName);
    // Goes on after a miss, so the error lists the missing events together, as in "OnOK,
    // OnTurnChanged".
    if (found[i] == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name.event;
  }
  if (!missing.empty()) {
    error = path + " is not a plug-in module: it lacks " + missing;
    Unload();
    return false;
  }
  size_t i = 0;
  Assign(m_events.CreateConfig, found[i++]);
  Assign(m_events.OnAbout, found[i++]);
  Assign(m_events.OnClose, found[i++]);
  Assign(m_events.OnDataChanged, found[i++]);
  Assign(m_events.OnGamesListModified, found[i++]);
  Assign(m_events.OnInitialize, found[i++]);
  Assign(m_events.OnLoad, found[i++]);
  Assign(m_events.OnOK, found[i++]);
  Assign(m_events.OnPlanetChanged, found[i++]);
  Assign(m_events.OnReportLoaded, found[i++]);
  Assign(m_events.OnTableFilter, found[i++]);
  Assign(m_events.OnTableProcessor, found[i++]);
  Assign(m_events.OnTurnChanged, found[i++]);
  Assign(m_events.OnUserCommand, found[i++]);
  return true;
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
  // Pointers left in place would lead into unmapped code. With no module loaded this is harmless,
  // so Load can call Unload first.
  m_events = PlugInEvents();
}
