// One run of the stand-in host: loads the modules, initialises them in the
// data file's folder, runs the commands and closes them again. It records
// what it observes, event by event (HostRecord.h), and hands each part to
// one renderer (HostOutput.h) as soon as it is known.
#pragma once

#include <afxwin.h>

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostOutput.h"
#include "HostProfile.h"
#include "HostRecord.h"
#include "ObjectTable.h"
#include "PlugInModule.h"

#if defined(_WIN32)
#include "MessageBoxHook.h"
#endif

class CHostSession {
 public:
  CHostSession(const HostOptions& options, const HostProfile& profile);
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
  static int WINAPI CallMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
  static void OnMessageBoxWindow(HWND hBox, void* context);
#endif

  // One loaded module and what the host keeps of it.
  struct LoadedModule {
    std::string path;   // as shown
    std::string label;  // its file name, named in headings when there are several
    CPlugInModule module;
    std::vector<std::string> menu;  // the entries its last OnInitialize registered
  };

  bool Prepare();  // game file, modules, folder; false when one cannot be used
  bool CatchMessageBoxes();
  bool LoadModule(const std::string& path, bool isDefault);
  HostStartRecord StartRecord(bool started) const;
  void RunEvents();
  void CloseModules();
  void Initialize(LoadedModule& loaded);
  void RunStep(const HostStep& step);
  void RunCommand(LoadedModule& loaded, const std::string& text, bool inMenu);
  int OnRequest(CMapStringToString& request);
  void RequestFailed(const char* why) noexcept;
  void BoxRaised(const HostMessageBoxRecord& box);
  void OutOfMemory() noexcept;
  int ExitStatus() const;

  // Each event: a record begun with what is known before the module is
  // called, filled in while it runs, and written when it returns.
  void BeginEvent(HostEventKind kind, const LoadedModule& loaded, const std::string& command = "",
                  bool inMenu = false);
  void EndEvent();

  // To standard error at once, after what was written so far, and into the record.
  void Problem(const std::string& text);
  // What --strict fails on, named on standard error at the end.
  void StrictFailure(const std::string& text) { m_strictFailures.push_back(text); }
  // Runs one of the module's events; an exception it lets out is reported.
  template <typename Call>
  void CallEvent(Call call);

  static CHostSession* s_current;

  HostOptions m_options;
  const HostProfile& m_profile;
  std::unique_ptr<CHostOutput> m_output;
#if defined(_WIN32)
  std::unique_ptr<CMessageBoxHook> m_boxHook;  // outlives the modules
  bool m_pressOk = true;
#endif
  std::vector<std::unique_ptr<LoadedModule>> m_modules;  // in load order
  CObjectTable m_table;
  std::string m_directory;
  size_t m_requests = 0;
  bool m_eventFailed = false;   // an event let an exception out
  bool m_hostFailed = false;    // the host could not do its part: a request, or memory ran out
  bool m_applying = false;      // a request is being applied, not yet shown
  size_t m_boxesLost = 0;       // message boxes that could not even be recorded
  bool m_namesModules = false;  // several modules: each heading names its module

  bool m_inEvent = false;
  HostEventRecord m_event;              // the event running
  std::string m_where;                  // the event running, as failures name it
  std::vector<std::string> m_problems;  // outside the events
  std::vector<std::string> m_strictFailures;
};
