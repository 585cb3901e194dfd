// One run of the stand-in host: loads the modules, initialises them in the
// data file's folder, runs the commands and closes them again. It records
// what it observes, event by event (HostRecord.h), and hands each part to
// one renderer (HostOutput.h) as soon as it is known.
//
// Memory that runs out, in the host's own work or in a module's event, ends
// the run with status 1: the commands left are not run, the modules are
// still closed, and the output is ended in good form without taking memory.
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

  // A message box a module raised, however it raised it: recorded, shown
  // and closed as OK would close it. Nothing unwinds out of it.
  static void BoxRaised(const HostMessageBoxRecord& box) noexcept;
  // A box that could not even be recorded, for want of memory.
  static void BoxNotRecorded() noexcept;

 private:
  static int ShowMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#if defined(_WIN32)
  static void OnMessageBoxWindow(HWND hBox, void* context);
#endif

  // One loaded module and what the host keeps of it.
  struct LoadedModule {
    std::string path;       // as shown
    std::string label;      // its file name, named in headings when there are several
    bool profiled = false;  // the profile's module: what the profile says applies to it
    CPlugInModule module;
    std::vector<std::string> menu;  // the entries its last OnInitialize registered
  };

  bool Prepare();  // game file, modules, folder; false when one cannot be used
  bool CatchMessageBoxes();
  bool LoadModule(const std::string& path, bool isDefault);
  void WatchMessageBoxCalls();
  HostStartRecord StartRecord(bool started) const;
  void RunEvents();
  void RunDefaultSteps();
  void CloseModules();
  void Initialize(LoadedModule& loaded);
  void RunStep(const HostStep& step);
  void About(LoadedModule& loaded);
  void RunCommand(LoadedModule& loaded, const std::string& text, bool inMenu);
  void Refuse(const std::string& text);
  int OnRequest(CMapStringToString& request);
  void RequestFailed(const char* why) noexcept;
  void RecordBox(const HostMessageBoxRecord& box);
  int ExitStatus() const;

  // Runs `work`, the host's own; memory that runs out in it, or any
  // exception it lets out, ends the run. False then.
  template <typename Work>
  bool Guarded(Work work) noexcept;
  // The run ends, for `why` (kHostOutOfMemory, or an exception's own words).
  void Stopped(const char* why) noexcept;

  // Each event: a record begun with what is known before the module is
  // called, filled in while it runs, and written when it returns.
  void BeginEvent(HostEventKind kind, LoadedModule& loaded, const std::string& command = "",
                  bool inMenu = false);
  void EndEvent();

  // To standard error at once, after what was written so far, and into the record.
  void Problem(const std::string& text);
  // Of the problems of one event that are alike, the first few are said and
  // the rest counted: false for one that is only counted.
  bool ProblemOfAKind(size_t& count, const std::string& text);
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
  bool m_outOfMemory = false;   // the host's own memory ran out
  bool m_watchFailed = false;   // the modules' message box calls could not be watched
  bool m_applying = false;      // a request is being applied, not yet shown
  size_t m_boxesLost = 0;       // message boxes that could not even be recorded
  bool m_namesModules = false;  // several modules: each heading names its module
  std::vector<std::string> m_refused;  // commands in no module's menu, not sent

  bool m_inEvent = false;
  HostEventRecord m_event;  // the event running
  LoadedModule* m_eventModule = nullptr;
  std::string m_where;                  // the event running, as failures name it
  size_t m_requestsWithProblems = 0;    // of the event
  size_t m_requestsNotApplied = 0;      // of the event
  size_t m_boxesNotShown = 0;           // of the event
  std::vector<std::string> m_problems;  // outside the events
  std::vector<std::string> m_strictFailures;
};
