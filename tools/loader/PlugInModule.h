// A plug-in module loaded at run time, with its event functions found
// by name: the plain name where the module exports one, else the name the
// platform's compiler gives the C++ function.
#pragma once

#include <afxwin.h>

#include <PlugInEvents.h>

#include <string>

// The module's event functions, as PlugInEvents.h lists them.
struct PlugInEvents {
#define PLUGIN_EVENT_POINTER(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  result(*name) PLUGIN_PARAMETER_TYPES_##arguments = nullptr;
  PLUGIN_EVENTS(PLUGIN_EVENT_POINTER)
#undef PLUGIN_EVENT_POINTER
};

// How one event is named in a module's export table.
struct PlugInEventName {
  const char* event;      // the event, as the host calls it
  const char* plainName;  // exported plain name, or nullptr
  const char* cxxName;    // the C++ function's symbol on this platform
};

// The host's request entry, whose address goes to a module in "DataManager".
typedef int (*PlugInRequestEntry)(CMapStringToString* pRequest);

// The entry's address as "DataManager" carries it: in decimal.
std::string DataManagerText(PlugInRequestEntry entry);

// Fills `params` as the host hands a command to OnUserCommand: the open game
// in "GameName", its turn in "Turn" and the command's text in "Command".
void SetCommandEntries(CMapStringToString& params, LPCTSTR game, LPCTSTR turn, LPCTSTR command);

class CPlugInModule {
 public:
  CPlugInModule() = default;
  ~CPlugInModule() { Unload(); }
  CPlugInModule(const CPlugInModule&) = delete;
  CPlugInModule& operator=(const CPlugInModule&) = delete;

  // Loads the module and finds every event. On failure nothing stays loaded
  // and `error` says what went wrong (the system's reason, or the events missing).
  bool Load(const std::string& path, std::string& error);
  void Unload();
  bool IsLoaded() const { return m_handle != nullptr; }

  const PlugInEvents& Events() const { return m_events; }

  // The address of an exported name, or nullptr.
  void* Symbol(const char* name) const;

  // The events with their names.
  static const PlugInEventName* EventNames(size_t& count);

 private:
  // The address of an event: under its plain name where the module exports
  // one, else under its C++ name.
  void* Find(const PlugInEventName& name) const;
  void* Find(const char* event) const;

  void* m_handle = nullptr;
  PlugInEvents m_events;
};
