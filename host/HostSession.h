// One run of the stand-in host: loads the modules, initialises them in the
// flag-list folder, runs the commands and closes them again, and shows all of
// it as text or as one JSON document.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

#include "HostJson.h"
#include "HostOptions.h"
#include "ObjectTable.h"
#include "PlugInModule.h"

#if defined(_WIN32)
#include "MessageBoxHook.h"
#endif

class CHostSession {
 public:
  explicit CHostSession(const HostOptions& options);
  ~CHostSession();
  CHostSession(const CHostSession&) = delete;
  CHostSession& operator=(const CHostSession&) = delete;

  // The whole run; the result is the program's exit status.
  int Run();

  // The host's request entry, whose address goes to the module as "DataManager".
  static int RequestEntry(CMapStringToString* pRequest);

 private:
  static int ShowMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#if defined(_WIN32)
  static void OnMessageBoxWindow(HWND hBox, void* context);
#endif

  // One loaded module and what the host keeps of it.
  struct LoadedModule {
    std::string path;   // as shown
    std::string label;  // its file name, named in headings when there are several
    CPlugInModule module;
    std::vector<std::string> menu;  // the entries its last OnInitialize registered
  };

  int RunAll();    // Run without writing the JSON document
  bool Prepare();  // game file, modules, folder; false when one cannot be used
  bool CatchMessageBoxes();
  bool LoadModule(const std::string& path, bool isDefault);
  void ShowStart();
  void Initialize(LoadedModule& loaded);
  void RunStep(const HostStep& step);
  void RunCommand(LoadedModule& loaded, const std::string& text, bool inMenu);
  int OnRequest(CMapStringToString& request);
  void MessageBoxShown(bool hasOwner, const char* text, const char* caption, unsigned type);
  void ShowObjects();

  // Each event is a section: a heading in the text, an object in the JSON.
  // `details` come first in the event's object, before what the event brings.
  void BeginEvent(const std::string& heading, const char* event, const LoadedModule& loaded,
                  const HostJson& details = HostJson::object());
  void EndEvent();

  void Print(const std::string& text);    // the text output; nothing with --json
  void Problem(const std::string& text);  // to standard error, after what was printed
  // What --strict fails on, named on standard error at the end.
  void StrictFailure(const std::string& text) { m_strictFailures.push_back(text); }
  // Runs one of the module's events; an exception it lets out is reported.
  template <typename Call>
  void CallEvent(const char* event, Call call);

  static CHostSession* s_current;

  HostOptions m_options;
#if defined(_WIN32)
  std::unique_ptr<CMessageBoxHook> m_boxHook;  // outlives the modules
  bool m_pressOk = true;
#endif
  std::vector<std::unique_ptr<LoadedModule>> m_modules;  // in load order
  CObjectTable m_table;
  std::string m_directory;
  size_t m_requests = 0;
  size_t m_messageBoxes = 0;
  bool m_eventFailed = false;
  bool m_namesModules = false;  // several modules: each heading names its module
  std::string m_where;          // the event running, as failures name it
  std::vector<std::string> m_strictFailures;

  // The JSON document's parts, put together at the end.
  HostJson m_start = HostJson::object();  // modules, flag list, game, objects
  HostJson m_events = HostJson::array();
  HostJson m_event;  // the event running
  std::vector<std::string> m_problems;
};
