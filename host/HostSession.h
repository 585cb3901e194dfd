// One run of the stand-in host: loads the module, initialises it in the
// flag-list folder, runs the commands and closes it again.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <string>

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

  bool Prepare();  // game file, module, folder; false when one cannot be used
  void Initialize();
  void RunStep(const HostStep& step);
  int OnRequest(CMapStringToString& request);

  void Print(const std::string& text);
  void Problem(const std::string& text);  // to standard error, after what was printed
  // Runs one of the module's events; an exception it lets out is reported.
  template <typename Call>
  void CallEvent(const char* event, Call call);

  static CHostSession* s_current;

  HostOptions m_options;
  CPlugInModule m_module;
  CObjectTable m_table;
  std::string m_modulePath;
  std::string m_directory;
  size_t m_requests = 0;
  size_t m_messageBoxes = 0;
  bool m_requestProblems = false;
  bool m_eventFailed = false;
};
