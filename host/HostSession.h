// One run of the stand-in host: loads the modules, initialises them in the
// flag-list folder, runs the commands and closes them again.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "ObjectTable.h"
#include "PlugInModule.h"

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

  // One loaded module and what the host keeps of it.
  struct LoadedModule {
    std::string path;   // as shown
    std::string label;  // its file name, named in headings when there are several
    CPlugInModule module;
    std::vector<std::string> menu;  // the entries its last OnInitialize registered
  };

  bool Prepare();  // game file, modules, folder; false when one cannot be used
  bool LoadModule(const std::string& path, bool isDefault);
  void Initialize(LoadedModule& loaded);
  void RunStep(const HostStep& step);
  void RunCommand(LoadedModule& loaded, const std::string& text);
  int OnRequest(CMapStringToString& request);
  // The heading of an event; with several modules it names the module.
  std::string Heading(const std::string& text, const LoadedModule& loaded) const;

  void Print(const std::string& text);
  void Problem(const std::string& text);  // to standard error, after what was printed
  // Runs one of the module's events; an exception it lets out is reported.
  template <typename Call>
  void CallEvent(const char* event, Call call);

  static CHostSession* s_current;

  HostOptions m_options;
  std::vector<std::unique_ptr<LoadedModule>> m_modules;  // in load order
  CObjectTable m_table;
  std::string m_directory;
  size_t m_requests = 0;
  size_t m_messageBoxes = 0;
  bool m_requestProblems = false;
  bool m_eventFailed = false;
  bool m_namesModules = false;  // several modules: each heading names its module
};
