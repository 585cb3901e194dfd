// A host for tests: loads the real module, records every request it sends and
// every message box it raises, and offers the events as one-line calls.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MessageBoxRecorder.h"
#include "PlugInModule.h"

// A map's entries in its enumeration order.
typedef std::vector<std::pair<std::string, std::string>> Entries;

Entries EntriesOf(const CMapStringToString& map);
void SetEntries(CMapStringToString& map, const Entries& entries);

// The loaded image (program or module) that holds `address`, or nullptr.
const void* ImageOf(const void* address);
// The image of a loaded module.
const void* ImageOf(const CPlugInModule& module);

class CTestHost {
 public:
  // Loads the BrindleCast module beside the test program, or the module at
  // `modulePath`; a test fails at once when it cannot be loaded.
  CTestHost();
  explicit CTestHost(const std::string& modulePath);
  ~CTestHost();

  const PlugInEvents& Events() const { return m_module.Events(); }
  CPlugInModule& Module() { return m_module; }

  // OnInitialize with this host's request entry in "DataManager" and the other
  // context keys; returns the map as the module left it.
  Entries Initialize(const Entries& extra = Entries());
  // OnUserCommand with "GameName", "Turn" and "Command"; returns the map as left.
  Entries Command(const char* command, const char* turn = "12", const char* game = "vindoramo");
  Entries About(const Entries& before = Entries());

  // The text the host writes in "DataManager": the address of its request entry.
  static std::string RequestEntryText();

  // Requests received so far, each as the map's entries on arrival.
  std::vector<Entries> m_requests;
  // Called inside the request entry after the request is recorded.
  std::function<void(CMapStringToString&)> m_onRequest;

  CMessageBoxRecorder m_messageBoxes;

 private:
  static int RequestEntry(CMapStringToString* pRequest);
  static CTestHost* s_current;

  CPlugInModule m_module;
};
