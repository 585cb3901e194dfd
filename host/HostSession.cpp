#include "HostSession.h"

#include <stdio.h>

#include <exception>
#include <filesystem>
#include <new>
#include <vector>

#include "DataFile.h"
#include "GameFile.h"
#include "HostFiles.h"
#include "HostText.h"
#include "RequestEntry.h"

#if defined(_WIN32)
#include <windows.h>

#include "MessageBoxImports.h"
#else
#include <MessageBoxSeam.h>
#endif

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
const char kModuleSuffix[] = ".dll";
#else
const char kModuleSuffix[] = ".so";
#endif

fs::path HostDirectory() {
#if defined(_WIN32)
  std::vector<char> path(32768);
  DWORD length = GetModuleFileNameA(NULL, path.data(), static_cast<DWORD>(path.size()));
  return fs::path(std::string(path.data(), length)).parent_path();
#else
  std::error_code error;
  fs::path self = fs::canonical("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
#endif
}

// Where an installation puts the module, seen from the program; none on
// Windows, where the module lies beside the program.
fs::path InstalledModuleDirectory() {
#if defined(BRINDLECAST_INSTALLED_MODULE_DIR) && !defined(_WIN32)
  return (HostDirectory() / BRINDLECAST_INSTALLED_MODULE_DIR).lexically_normal();
#else
  return fs::path();
#endif
}

// The module a run without --module loads: the one beside the program, as in
// the build tree, else the one where an installation puts it.
fs::path DefaultModulePath(const std::string& fileName) {
  const fs::path beside = HostDirectory() / fileName;
  const fs::path installed = InstalledModuleDirectory();
  if (!installed.empty() && KindOfPath(beside.string()) == pathMissing &&
      KindOfPath((installed / fileName).string()) != pathMissing) {
    return installed / fileName;
  }
  return beside;
}

// A class-library exception an event let out, as "a class-library exception"
// or, for memory running out or a file error, as what happened, a file error
// with the system's words for it (else its cause).
std::string DescribeException(const CException* exception) {
  if (dynamic_cast<const CMemoryException*>(exception) != nullptr) {
    return "a memory exception of the class library (out of memory)";
  }
  const CFileException* fileError = dynamic_cast<const CFileException*>(exception);
  if (fileError == nullptr) return "a class-library exception";
  return "a file exception of the class library (" +
         (fileError->m_lOsError > 0 ? DisplaySystemText(SystemErrorText(fileError->m_lOsError))
                                    : "cause " + std::to_string(fileError->m_cause)) +
         ")";
}

// A box as the module asked for it.
HostMessageBoxRecord BoxOfCall(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  HostMessageBoxRecord box;
  box.hasOwner = hWnd != NULL;
  box.hasCaption = lpCaption != NULL;
  if (lpCaption != NULL) box.caption = lpCaption;
  if (lpText != NULL) box.text = lpText;
  box.type = uType;
  return box;
}

#if defined(_WIN32)
// A user can press a box's button only where the output goes to a console.
bool OutputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}
#endif

}  // namespace

CHostSession* CHostSession::s_current = nullptr;

CHostSession::CHostSession(const HostOptions& options, const HostProfile& profile)
    : m_options(options),
      m_profile(profile),
      m_output(options.json ? MakeHostJsonOutput(stdout) : MakeHostTextOutput(stdout)) {
  if (m_options.steps.empty()) m_options.steps = DefaultHostSteps();
  s_current = this;
}

CHostSession::~CHostSession() {
  while (!m_modules.empty()) m_modules.pop_back();  // unloaded in the reverse order
  if (s_current == this) s_current = nullptr;
}

void CHostSession::Problem(const std::string& text) {
  fflush(stdout);
  const std::string line = "brindlecast-host: " + text + "\n";
  fwrite(line.data(), 1, line.size(), stderr);
  fflush(stderr);
  (m_inEvent ? m_event.problems : m_problems).push_back(text);
}

template <typename Call>
void CHostSession::CallEvent(Call call) {
  const char* event = HostEventName(m_event.kind);
  try {
    call();
  } catch (CException* e) {
    const std::string what = DescribeException(e);
    e->Delete();
    Problem(std::string(event) + " let " + what + " out");
    m_eventFailed = true;
  } catch (const std::exception& e) {
    Problem(std::string(event) + " let an exception out: " + DisplayText(e.what()));
    m_eventFailed = true;
  } catch (...) {
    Problem(std::string(event) + " let an unknown exception out");
    m_eventFailed = true;
  }
  fflush(stdout);
}

void CHostSession::BeginEvent(HostEventKind kind, const LoadedModule& loaded,
                              const std::string& command, bool inMenu) {
  m_event = HostEventRecord();
  m_event.kind = kind;
  m_event.module = loaded.label;
  m_event.namesModule = m_namesModules;
  m_event.command = command;
  m_event.inMenu = inMenu;
  m_where = HostEventHeading(m_event) + " (" + DisplaySystemText(loaded.label) + ")";
  m_inEvent = true;
  m_output->BeginEvent(m_event);
}

void CHostSession::EndEvent() {
  if (m_boxesLost > 0) {
    const std::string lost =
        std::to_string(m_boxesLost) + " message box(es) at " + m_where + " could not be recorded";
    m_boxesLost = 0;
    Problem(lost);
    StrictFailure(lost);
  }
  m_inEvent = false;  // a failure while it is written does not write it again
  m_output->EndEvent(m_event);
  m_event = HostEventRecord();
  m_where.clear();
}

bool CHostSession::CatchMessageBoxes() {
#if defined(_WIN32)
  // The boxes are real ones: each is caught, shown and, where no user can
  // press its button (the output is no console) or on --auto-ok, closed
  // as OK would close it, so the host never waits for nobody.
  m_pressOk = m_options.autoOk || !OutputIsConsole();
  m_boxHook = std::make_unique<CMessageBoxHook>(&CHostSession::OnMessageBoxWindow, this);
  if (!m_boxHook->IsSet()) {
    const std::string why =
        "cannot catch the message boxes: " + DisplaySystemText(SystemErrorText(m_boxHook->Error()));
    if (m_pressOk) {
      Problem(why + ", and one would wait for a user");
      return false;
    }
    Problem(why);  // a user at the console can still press OK
  }
#endif
  return true;
}

bool CHostSession::LoadModule(const std::string& path, bool isDefault) {
  std::error_code error;
  fs::path module = isDefault ? DefaultModulePath(m_profile.moduleName + kModuleSuffix)
                              : fs::absolute(path, error);
  auto loaded = std::make_unique<LoadedModule>();
  loaded->path = module.lexically_normal().string();
  loaded->label = module.filename().string();

  std::string reason;
  if (!loaded->module.Load(loaded->path, reason)) {
    Problem(DisplaySystemText(reason));
    if (isDefault) {
      const fs::path installed = InstalledModuleDirectory();
      const bool nowhere = !installed.empty() && KindOfPath(loaded->path) == pathMissing;
      Problem(nowhere ? "it is not beside this program nor in " +
                            DisplaySystemText(installed.string()) +
                            " either: give the module's path with --module PATH"
                      : std::string("give the module's path with --module PATH"));
    }
    return false;
  }
  // The system loads a file only once: a second name for it gives the same module.
  for (const auto& other : m_modules) {
    if (other->module.Events().OnLoad == loaded->module.Events().OnLoad) {
      Problem(DisplaySystemText(loaded->path) + " is the module " + DisplaySystemText(other->path) +
              " again: to load it twice, give a copy under another file name");
      return false;
    }
  }
  for (const auto& other : m_modules) {
    if (other->label == loaded->label) loaded->label = loaded->path;  // copies with one name
  }
#if defined(_WIN32)
  // A box the system cannot show never opens a window for the hook to see:
  // the host also watches the module's own calls.
  std::string why;
  if (!WatchMessageBoxCalls(reinterpret_cast<const void*>(loaded->module.Events().OnLoad),
                            &CHostSession::CallMessageBox, why)) {
    Problem("cannot watch the message boxes of " + DisplaySystemText(loaded->path) + ": " +
            DisplaySystemText(why));
  }
#endif
  m_modules.push_back(std::move(loaded));
  return true;
}

bool CHostSession::Prepare() {
  std::error_code error;
  if (!m_options.objectsFile.empty()) {
    std::vector<std::string> problems;
    std::string reason;
    if (!LoadGameFile(m_options.objectsFile, m_table, problems, reason)) {
      Problem(DisplaySystemText(reason));
      return false;
    }
    for (const std::string& problem : problems) {
      Problem(DisplaySystemText(m_options.objectsFile) + ": " + DisplayText(problem));
    }
  }

  if (m_options.modulePaths.empty()) {
    if (!LoadModule(std::string(), true)) return false;
  }
  for (const std::string& path : m_options.modulePaths) {
    if (!LoadModule(path, false)) return false;
  }
  m_namesModules = m_modules.size() > 1;

  const fs::path directory =
      m_options.directory.empty() ? fs::path(".") : fs::path(m_options.directory);
  fs::current_path(directory, error);
  if (error) {
    Problem("cannot change into the folder " + DisplaySystemText(directory.string()) + ": " +
            DisplaySystemText(error.message()));
    return false;
  }
  m_directory = fs::current_path(error).string();
  return true;
}

HostStartRecord CHostSession::StartRecord(bool started) const {
  HostStartRecord start;
  start.title = m_profile.title;
  start.started = started;
  for (const auto& loaded : m_modules) start.modules.push_back({loaded->path, loaded->label});
  start.dataFileTitle = m_profile.dataFileTitle;
  if (!m_directory.empty()) {
    start.dataFilePath = (fs::path(m_directory) / m_profile.dataFileName).string();
    start.dataFileCondition = DataFileCondition(start.dataFilePath);
  }
  start.game = m_options.gameName;
  start.turn = m_options.turn;
  start.objects = m_table.GetCount();
  start.gameFile = m_options.objectsFile;
  return start;
}

int CHostSession::Run() {
#if !defined(_WIN32)
  // The stand-in's boxes: shown by the host, and closed as OK would close them.
  struct HandlerScope {
    PFN_MESSAGEBOX_HANDLER previous = SetMessageBoxHandler(&CHostSession::ShowMessageBox);
    ~HandlerScope() { SetMessageBoxHandler(previous); }
  } handler;
#endif
  const bool started = CatchMessageBoxes() && Prepare();
  m_output->Start(StartRecord(started));
  if (started) RunEvents();

  if (m_options.strict) {
    for (const std::string& failure : m_strictFailures) Problem("--strict: " + failure);
  }
  HostEndRecord end;
  end.exitStatus = started ? ExitStatus() : 1;
  end.strict = m_options.strict;
  end.problems.swap(m_problems);
  end.strictFailures.swap(m_strictFailures);
  m_output->Finish(end);
  return end.exitStatus;
}

int CHostSession::ExitStatus() const {
  if (m_eventFailed || m_hostFailed) return 1;
  return m_options.strict && !m_strictFailures.empty() ? 3 : 0;
}

void CHostSession::RunEvents() {
  try {
    for (const auto& loaded : m_modules) {
      BeginEvent(hostOnLoad, *loaded);
      CallEvent([&loaded] { loaded->module.Events().OnLoad(); });
      EndEvent();
    }
    for (const auto& loaded : m_modules) Initialize(*loaded);
    for (const HostStep& step : m_options.steps) RunStep(step);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  } catch (CMemoryException* e) {  // the host's own calls of the class library
    e->Delete();
    OutOfMemory();
  }
  CloseModules();
}

void CHostSession::CloseModules() {
  while (!m_modules.empty()) {
    LoadedModule& loaded = *m_modules.back();
    try {
      BeginEvent(hostOnClose, loaded);
      CallEvent([&loaded] { loaded.module.Events().OnClose(); });
      EndEvent();
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    } catch (CMemoryException* e) {
      e->Delete();
      OutOfMemory();
    }
    m_modules.pop_back();
  }
}

void CHostSession::OutOfMemory() noexcept {
  // The host's own memory ran out between the module's calls: the commands
  // left are not run, the modules are still closed.
  m_hostFailed = true;
  try {
    Problem("out of memory" + (m_where.empty() ? std::string() : " at " + m_where) +
            ": the commands after it are not run");
    if (m_inEvent) EndEvent();
  } catch (...) {
    m_inEvent = false;
  }
}

void CHostSession::Initialize(LoadedModule& loaded) {
  BeginEvent(hostOnInitialize, loaded);
  CMapStringToString params;
  params.SetAt("MainFrame", m_options.mainFrame.c_str());
  const std::string entry =
      m_options.requestEntry ? DataManagerText(&CHostSession::RequestEntry) : "0";
  params.SetAt("DataManager", entry.c_str());
  params.SetAt("EventMask", m_options.eventMask.c_str());
  params.SetAt("MainFramePtr", m_options.mainFramePtr.c_str());
  CallEvent([&loaded, &params] { loaded.module.Events().OnInitialize(params); });
  m_event.menu = ReadMenu(params);
  loaded.menu = m_event.menu ? m_event.menu->entries : std::vector<std::string>();
  if (!m_event.menu) {
    StrictFailure(DisplaySystemText(loaded.label) + " registered no menu");
    if (m_event.messageBoxes > 0) {
      m_event.hint = DataFileHint(m_profile, m_directory,
                                  (fs::path(m_directory) / m_profile.dataFileName).string());
    }
  }
  EndEvent();
}

void CHostSession::RunStep(const HostStep& step) {
  if (step.kind == hostStepReload) {
    for (const auto& loaded : m_modules) Initialize(*loaded);
    return;
  }
  if (step.kind == hostStepAbout) {
    for (const auto& loaded : m_modules) {
      BeginEvent(hostOnAbout, *loaded);
      CMapStringToString params;
      CallEvent([&loaded, &params] { loaded->module.Events().OnAbout(params); });
      m_event.description = ReadDescription(params);
      EndEvent();
    }
    return;
  }

  // A menu entry goes to the modules that registered it; a text that no menu
  // carries goes to every module, as the user typed it.
  std::vector<LoadedModule*> receivers;
  for (const auto& loaded : m_modules) {
    for (const std::string& entry : loaded->menu) {
      if (entry == step.text) {
        receivers.push_back(loaded.get());
        break;
      }
    }
  }
  const bool inMenu = !receivers.empty();
  if (!inMenu) {
    StrictFailure(QuotedDisplayText(step.text) + " is in no module's menu");
    for (const auto& loaded : m_modules) receivers.push_back(loaded.get());
  }
  for (LoadedModule* loaded : receivers) RunCommand(*loaded, step.text, inMenu);
}

void CHostSession::RunCommand(LoadedModule& loaded, const std::string& text, bool inMenu) {
  BeginEvent(hostOnUserCommand, loaded, text, inMenu);
  CMapStringToString params;
  SetCommandEntries(params, m_options.gameName.c_str(), m_options.turn.c_str(), text.c_str());
  CallEvent([&loaded, &params] { loaded.module.Events().OnUserCommand(params); });
  if (m_options.tables != hostTablesNever) {
    // A long table would bury the rest: past the limit one line counts it instead.
    const bool whole =
        m_options.tables == hostTablesAlways || m_table.GetCount() <= kHostTableLimit;
    m_event.objects =
        HostObjectsRecord{CountObjects(m_table), whole ? &m_table : nullptr, kHostTableLimit};
  }
  EndEvent();
}

int CHostSession::RequestEntry(CMapStringToString* pRequest) {
  CHostSession* session = s_current;
  if (session == nullptr || pRequest == nullptr) return 0;
  // Nothing may unwind through the module's frames.
  try {
    return session->OnRequest(*pRequest);
  } catch (const std::bad_alloc&) {
    session->RequestFailed("out of memory");
  } catch (CMemoryException* e) {
    e->Delete();
    session->RequestFailed("out of memory");
  } catch (CException* e) {
    e->Delete();
    session->RequestFailed("a class-library exception");
  } catch (const std::exception& e) {
    session->RequestFailed(e.what());
  } catch (...) {
    session->RequestFailed("an unknown exception");
  }
  return 0;
}

int CHostSession::OnRequest(CMapStringToString& request) {
  HostRequestRecord record;
  record.number = ++m_requests;
  ++m_event.requests;
  m_applying = true;
  record.outcome = ApplyRequest(request, m_options.gameName, m_table);
  m_applying = false;
  if (m_options.showRequests) record.request = &request;
  m_output->Request(record);
  const std::string number = std::to_string(record.number);
  for (const std::string& problem : record.outcome.problems) {
    Problem("request " + number + ": " + DisplayText(problem));
  }
  if (record.outcome.problems.empty()) return 1;
  StrictFailure("request " + number + " was not applied in full");
  return 0;
}

void CHostSession::RequestFailed(const char* why) noexcept {
  // The host could not do what it is for: a failure, with --strict or without.
  m_hostFailed = true;
  const bool applied = !m_applying;
  m_applying = false;
  try {
    Problem("request " + std::to_string(m_requests) +
            (applied ? " was applied but could not be shown: " : " could not be applied: ") +
            DisplayText(why));
  } catch (...) {
  }
}

void CHostSession::BoxRaised(const HostMessageBoxRecord& box) {
  ++m_event.messageBoxes;
  m_output->Box(box);
  const std::string where = m_where.empty() ? std::string("start") : m_where;
  if (box.shown) {
    StrictFailure("a message box was shown at " + where);
    return;
  }
  StrictFailure("a message box could not be shown at " + where);
  Problem("a message box could not be shown at " + where + ": " + DisplaySystemText(box.failure));
}

int CHostSession::ShowMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  CHostSession* session = s_current;
  if (session != nullptr) {
    try {
      session->BoxRaised(BoxOfCall(hWnd, lpText, lpCaption, uType));
    } catch (...) {
      // Nothing may unwind through the module's frames; the box still closes.
      ++session->m_boxesLost;
    }
  }
  return 1;  // IDOK: the user closed the box
}

#if defined(_WIN32)
void CHostSession::OnMessageBoxWindow(HWND hBox, void* context) {
  CHostSession& session = *static_cast<CHostSession*>(context);
  // Nothing may unwind through the system's frames, and a box that cannot be
  // read is still closed.
  ShownMessageBox shown;
  bool read = false;
  try {
    shown = ReadMessageBox(hBox);
    read = true;
  } catch (...) {
  }
  if (session.m_pressOk) PressMessageBoxButton(hBox, shown);
  try {
    if (!read) throw std::bad_alloc();
    HostMessageBoxRecord box;
    box.hasOwner = shown.hasOwner;
    box.hasCaption = true;  // as the window shows it
    box.caption = shown.caption;
    box.text = shown.text;
    box.type = shown.type;
    session.BoxRaised(box);
  } catch (...) {
    ++session.m_boxesLost;
  }
}

int WINAPI CHostSession::CallMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  CHostSession* session = s_current;
  const size_t before =
      session == nullptr ? 0 : session->m_event.messageBoxes + session->m_boxesLost;
  SetLastError(0);
  const int result = MessageBoxA(hWnd, lpText, lpCaption, uType);
  const DWORD error = GetLastError();
  if (session == nullptr || session->m_event.messageBoxes + session->m_boxesLost != before) {
    return result;  // the hook caught its window
  }
  // No window of it was seen: the system could not show it (no display, no
  // desktop), or the hook is not set and a user at the console closed it.
  try {
    HostMessageBoxRecord box = BoxOfCall(hWnd, lpText, lpCaption, uType);
    box.shown = result > 0;
    if (!box.shown) {
      box.failure = "MessageBoxA failed" + (error != 0 ? ": " + SystemErrorText(error) : "");
    }
    session->BoxRaised(box);
  } catch (...) {
    ++session->m_boxesLost;
  }
  SetLastError(error);
  return result;
}
#endif
