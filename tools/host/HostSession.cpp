#include "HostSession.h"

#include <stdio.h>
#include <string.h>

#include <exception>
#include <filesystem>
#include <new>
#include <vector>

#include "DataFile.h"
#include "GameFile.h"
#include "InputFiles.h"
#include "ProblemsOfAKind.h"
#include "RequestEntry.h"
#include "TerminalText.h"

#if defined(_WIN32)
#include <windows.h>

#include "MessageBoxImports.h"
#else
#include <MessageBoxSeam.h>
#endif

namespace fs = std::filesystem;

namespace {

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

// Deletes a class-library exception however its handler is left, as the
// library asks of whoever catches one.
class CExceptionDeleter {
 public:
  explicit CExceptionDeleter(CException* exception) : m_exception(exception) {}
  ~CExceptionDeleter() { m_exception->Delete(); }
  CExceptionDeleter(const CExceptionDeleter&) = delete;
  CExceptionDeleter& operator=(const CExceptionDeleter&) = delete;

 private:
  CException* m_exception;
};

// A line on standard error, after what was written so far, in pieces that
// take no memory.
void SayOnStandardError(const char* first, const char* second = "", const char* third = "",
                        const char* fourth = "") {
  fflush(stdout);
  fputs("brindlecast-host: ", stderr);
  fputs(first, stderr);
  fputs(second, stderr);
  fputs(third, stderr);
  fputs(fourth, stderr);
  fputc('\n', stderr);
  fflush(stderr);
}

// The entry of `menu` that the command `text` picks.
const std::string* PickedEntry(const std::vector<std::string>& menu, const std::string& text) {
  return MenuEntryPicked(menu, text, SystemTextUtf8(text));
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

HostMessageBoxRecord BoxOfCall(const MessageBoxCall& call) {
  HostMessageBoxRecord box;
  box.hasOwner = call.hasOwner;
  box.hasCaption = call.hasCaption;
  box.unicode = call.unicode;
  box.caption = call.caption;
  box.text = call.text;
  box.type = call.type;
  return box;
}

// What the watched calls tell the host, for the session that runs.
class CBoxWatch : public IMessageBoxWatch {
 public:
  void Calling(MessageBoxCall& call) noexcept override {
    call.outer = s_pending;
    s_pending = &call;
  }

  void Called(MessageBoxCall& call, int result, DWORD error) noexcept override {
    s_pending = call.outer;
    if (call.seen) return;  // the hook caught its window
    // No window of it was seen: the system could not show it (no display,
    // no desktop), or the hook is not set and a user at the console closed it.
    try {
      HostMessageBoxRecord box = BoxOfCall(call);
      box.shown = result > 0;
      if (!box.shown) {
        box.failure = std::string(call.function) + " failed" +
                      (error != 0 ? ": " + SystemErrorText(static_cast<long>(error)) : "");
      }
      CHostSession::BoxRaised(box);
    } catch (...) {
      NotRecorded();
    }
  }

  void NotRecorded() noexcept override { CHostSession::BoxNotRecorded(); }

  // The call whose box is being shown, if a watched call shows one.
  static MessageBoxCall* s_pending;
};

MessageBoxCall* CBoxWatch::s_pending = nullptr;

CBoxWatch g_boxWatch;
#endif

}  // namespace

CHostSession* CHostSession::s_current = nullptr;

CHostSession::CHostSession(const HostOptions& options, const HostProfile& profile)
    : m_options(options),
      m_profile(profile),
      m_output(options.json ? MakeHostJsonOutput(stdout) : MakeHostTextOutput(stdout)) {
  s_current = this;
}

CHostSession::~CHostSession() {
  while (!m_modules.empty()) m_modules.pop_back();  // unloaded in the reverse order
  if (s_current == this) s_current = nullptr;
}

void CHostSession::Problem(const std::string& text) {
  SayOnStandardError(text.c_str());
  (m_inEvent ? m_event.problems : m_problems).push_back(text);
}

bool CHostSession::ProblemOfAKind(size_t& count, const std::string& text) {
  if (++count > kProblemsOfAKindNamed) return false;
  Problem(text);
  return true;
}

template <typename Work>
bool CHostSession::Guarded(Work work) noexcept {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    Stopped(kHostOutOfMemory);
  } catch (CException* e) {
    // In the host's own part the class library's texts and maps fail only
    // when memory runs out.
    e->Delete();
    Stopped(kHostOutOfMemory);
  } catch (const std::exception& e) {
    Stopped(e.what());
  } catch (...) {
    Stopped("an unknown exception");
  }
  return false;
}

void CHostSession::Stopped(const char* why) noexcept {
  // The commands left are not run, the modules are still closed; what is
  // said of memory running out takes none.
  m_hostFailed = true;
  const bool inEvent = m_inEvent;
  m_inEvent = false;
  if (why == kHostOutOfMemory) {
    m_outOfMemory = true;
    SayOnStandardError(why, inEvent ? " at " : "", inEvent ? m_where.c_str() : "",
                       ": the commands after it are not run");
  } else {
    try {
      Problem(std::string("the host stopped: ") + DisplayText(why) +
              (inEvent ? " at " + m_where : std::string()));
    } catch (...) {
      SayOnStandardError("the host stopped: ", why);
    }
  }
  if (inEvent) m_output->AbortEvent();
}

template <typename Call>
void CHostSession::CallEvent(Call call) {
  const char* event = HostEventName(m_event.kind);
  WatchMessageBoxCalls();
  try {
    call();
  } catch (CException* e) {
    CExceptionDeleter deleter(e);
    m_eventFailed = true;
    Problem(std::string(event) + " let " + DescribeException(e) + " out");
  } catch (const std::bad_alloc&) {
    m_eventFailed = true;
    Problem(std::string(event) + " let std::bad_alloc out: out of memory");
  } catch (const std::exception& e) {
    m_eventFailed = true;
    Problem(std::string(event) + " let an exception out: " + DisplayText(e.what()));
  } catch (...) {
    m_eventFailed = true;
    Problem(std::string(event) + " let an unknown exception out");
  }
  fflush(stdout);
}

void CHostSession::BeginEvent(HostEventKind kind, LoadedModule& loaded, const std::string& command,
                              bool inMenu) {
  m_event = HostEventRecord();
  m_event.kind = kind;
  m_event.module = loaded.label;
  m_event.namesModule = m_namesModules;
  m_event.command = command;
  m_event.inMenu = inMenu;
  m_eventModule = &loaded;
  m_where = HostEventHeading(m_event) + " (" + DisplaySystemText(loaded.label) + ")";
  m_requestsWithProblems = 0;
  m_requestsNotApplied = 0;
  m_boxesNotShown = 0;
  m_inEvent = true;
  m_output->BeginEvent(m_event);
}

void CHostSession::EndEvent() {
  // What was only counted, and what --strict fails on, once for the event.
  if (m_boxesLost > 0) {
    const std::string lost =
        std::to_string(m_boxesLost) + " message box(es) at " + m_where + " could not be recorded";
    m_boxesLost = 0;
    Problem(lost);
    StrictFailure(lost);
  }
  size_t shown = 0;
  for (const HostMessageBoxRecord& box : m_event.boxes) shown += box.shown ? 1 : 0;
  const size_t notShown = m_event.boxes.size() - shown;
  if (notShown > kProblemsOfAKindNamed) {
    Problem("and " + std::to_string(notShown - kProblemsOfAKindNamed) +
            " more message boxes could not be shown at " + m_where);
  }
  if (m_requestsWithProblems > kProblemsOfAKindNamed) {
    Problem("and " + std::to_string(m_requestsWithProblems - kProblemsOfAKindNamed) +
            " more requests at " + m_where + " reported problems");
  }
  if (shown > 0 && m_eventModule->profiled) {
    StrictFailure(shown == 1 ? "a message box was shown at " + m_where
                             : std::to_string(shown) + " message boxes were shown at " + m_where);
  }
  if (notShown > 0) {
    StrictFailure(notShown == 1 ? "a message box could not be shown at " + m_where
                                : std::to_string(notShown) +
                                      " message boxes could not be shown at " + m_where);
  }
  if (m_requestsNotApplied > kProblemsOfAKindNamed) {
    StrictFailure("and " + std::to_string(m_requestsNotApplied - kProblemsOfAKindNamed) +
                  " more requests at " + m_where + " were not applied in full");
  }
  m_inEvent = false;  // a failure while it is written does not write it again
  m_output->EndEvent(m_event);
  m_event = HostEventRecord();
  m_eventModule = nullptr;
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

void CHostSession::WatchMessageBoxCalls() {
#if defined(_WIN32)
  // A box the system cannot show never opens a window for the hook to see:
  // the host also watches the modules' own calls, those of the modules
  // loaded since as well.
  std::string why;
  if (!::WatchMessageBoxCalls(&g_boxWatch, why) && !m_watchFailed) {
    m_watchFailed = true;
    Problem("cannot watch the message boxes of the modules: " + DisplaySystemText(why));
  }
#endif
}

bool CHostSession::LoadModule(const std::string& path, bool isDefault) {
  std::error_code error;
  fs::path module = isDefault ? DefaultModulePath(m_profile.moduleName + ModuleSuffix())
                              : fs::absolute(path, error);
  auto loaded = std::make_unique<LoadedModule>();
  loaded->path = module.lexically_normal().string();
  loaded->label = module.filename().string();
  loaded->profiled = IsProfileModule(m_profile, loaded->label);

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
  bool profiled = false;
  for (const auto& loaded : m_modules) {
    start.modules.push_back({loaded->path, loaded->label});
    profiled = profiled || loaded->profiled;
  }
  start.dataFileTitle = m_profile.dataFileTitle;
  if (!m_directory.empty() && profiled) {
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
  bool started = false;
  Guarded([this, &started] { started = CatchMessageBoxes() && Prepare(); });
  const bool written = Guarded([this, started] { m_output->Start(StartRecord(started)); });
  if (started && written) {
    Guarded([this] { RunEvents(); });
  }
  CloseModules();

  if (m_options.strict) {
    Guarded([this] {
      for (const std::string& failure : m_strictFailures) Problem("--strict: " + failure);
    });
  }
  HostEndRecord end;
  end.exitStatus = started && written ? ExitStatus() : 1;
  end.outOfMemory = m_outOfMemory;
  end.strict = m_options.strict;
  end.problems.swap(m_problems);
  end.refused.swap(m_refused);
  end.strictFailures.swap(m_strictFailures);
  m_output->Finish(end);
  if (!written && m_options.json) {
    SayOnStandardError("no JSON document was written: memory ran out before it began");
  }
  return end.exitStatus;
}

int CHostSession::ExitStatus() const {
  if (m_eventFailed || m_hostFailed) return 1;
  if (!m_refused.empty()) return 2;
  return m_options.strict && !m_strictFailures.empty() ? 3 : 0;
}

void CHostSession::RunEvents() {
  for (const auto& loaded : m_modules) {
    BeginEvent(hostOnLoad, *loaded);
    CallEvent([&loaded] { loaded->module.Events().OnLoad(); });
    EndEvent();
  }
  for (const auto& loaded : m_modules) Initialize(*loaded);
  if (m_options.steps.empty()) {
    RunDefaultSteps();
  } else {
    for (const HostStep& step : m_options.steps) RunStep(step);
  }
}

void CHostSession::RunDefaultSteps() {
  // Each module is given what its own menu offers; the profile's module the
  // profile's commands, where its menu offers them.
  for (const auto& loaded : m_modules) {
    const std::vector<std::string> menu = loaded->menu;  // a command may register another
    if (!loaded->profiled) {
      for (const std::string& entry : menu) RunCommand(*loaded, entry, true);
      continue;
    }
    for (const std::string& command : m_profile.defaultCommands) {
      const std::string* entry = PickedEntry(menu, command);
      if (entry != nullptr) RunCommand(*loaded, *entry, true);
    }
  }
  for (const auto& loaded : m_modules) About(*loaded);
}

void CHostSession::CloseModules() {
  while (!m_modules.empty()) {
    LoadedModule& loaded = *m_modules.back();
    Guarded([this, &loaded] {
      BeginEvent(hostOnClose, loaded);
      CallEvent([&loaded] { loaded.module.Events().OnClose(); });
      EndEvent();
    });
    m_modules.pop_back();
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
  // The profile's module registers no menu only when it failed.
  const bool failed = !m_event.menu && loaded.profiled;
  if (failed && !m_event.boxes.empty()) {
    m_event.hint = DataFileHint(m_profile, m_directory,
                                (fs::path(m_directory) / m_profile.dataFileName).string());
  }
  EndEvent();
  if (failed) StrictFailure(DisplaySystemText(loaded.label) + " registered no menu");
}

void CHostSession::About(LoadedModule& loaded) {
  BeginEvent(hostOnAbout, loaded);
  CMapStringToString params;
  CallEvent([&loaded, &params] { loaded.module.Events().OnAbout(params); });
  m_event.description = ReadDescription(params);
  EndEvent();
}

void CHostSession::RunStep(const HostStep& step) {
  if (step.kind == hostStepReload) {
    for (const auto& loaded : m_modules) Initialize(*loaded);
    return;
  }
  if (step.kind == hostStepAbout) {
    for (const auto& loaded : m_modules) About(*loaded);
    return;
  }

  // A menu entry goes to the modules that registered it, as their own entry.
  struct Receiver {
    LoadedModule* module;
    std::string entry;
  };
  std::vector<Receiver> receivers;
  for (const auto& loaded : m_modules) {
    const std::string* entry = PickedEntry(loaded->menu, step.text);
    if (entry != nullptr) receivers.push_back(Receiver{loaded.get(), *entry});
  }
  if (!receivers.empty()) {
    for (const Receiver& receiver : receivers) RunCommand(*receiver.module, receiver.entry, true);
    return;
  }
  // A user can pick only what a menu offers; --send-unlisted sends the rest
  // to every module, as it was typed.
  if (!m_options.sendUnlisted) {
    Refuse(step.text);
    return;
  }
  for (const auto& loaded : m_modules) RunCommand(*loaded, step.text, false);
}

void CHostSession::Refuse(const std::string& text) {
  m_refused.push_back(text);
  m_output->Refused(text);
  Problem(QuotedDisplayText(text) +
          " is in no module's menu, so it is not sent (--send-unlisted sends it)");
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
  if (record.outcome.problems.empty()) return 1;
  const std::string number = std::to_string(record.number);
  if (++m_requestsWithProblems <= kProblemsOfAKindNamed) {
    for (const std::string& problem : record.outcome.problems) {
      Problem("request " + number + ": " + DisplayText(problem));
    }
  }
  if (++m_requestsNotApplied <= kProblemsOfAKindNamed) {
    StrictFailure("request " + number + " was not applied in full");
  }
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
    SayOnStandardError("a request could not be applied or shown: ", why);
  }
}

void CHostSession::BoxRaised(const HostMessageBoxRecord& box) noexcept {
  CHostSession* session = s_current;
  if (session == nullptr) return;
  try {
    session->RecordBox(box);
  } catch (...) {
    BoxNotRecorded();  // the box still closes
  }
}

void CHostSession::BoxNotRecorded() noexcept {
  if (s_current != nullptr) ++s_current->m_boxesLost;
}

void CHostSession::RecordBox(const HostMessageBoxRecord& box) {
  if (!m_inEvent) {
    // A module's start-up code, while the system loads it.
    const std::string where = "a message box was raised while no event ran";
    Problem(where + ": " + (box.unicode ? DisplayUtf8Text(box.text) : DisplayText(box.text)));
    StrictFailure(where);
    return;
  }
  m_event.boxes.push_back(box);
  m_output->Box(box);
  if (!box.shown) {
    ProblemOfAKind(m_boxesNotShown, "a message box could not be shown at " + m_where + ": " +
                                        DisplaySystemText(box.failure));
  }
}

int CHostSession::ShowMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  try {
    BoxRaised(BoxOfCall(hWnd, lpText, lpCaption, uType));
  } catch (...) {
    BoxNotRecorded();  // not even its texts could be kept
  }
  return 1;  // IDOK: the user closed the box
}

#if defined(_WIN32)
void CHostSession::OnMessageBoxWindow(HWND hBox, void* context) {
  CHostSession& session = *static_cast<CHostSession*>(context);
  // Nothing may unwind through the system's frames, and a box that cannot be
  // read is still closed. A box of a watched call is the box the call asked
  // for; any other is read from its window.
  MessageBoxCall* const call = CBoxWatch::s_pending;
  ShownMessageBox shown;
  bool read = false;
  try {
    shown = ReadMessageBox(hBox);
    read = true;
  } catch (...) {
  }
  if (session.m_pressOk) PressMessageBoxButton(hBox, shown);
  try {
    HostMessageBoxRecord box;
    if (call != nullptr && !call->seen) {
      call->seen = true;
      box = BoxOfCall(*call);
    } else if (read) {
      box.hasOwner = shown.hasOwner;
      box.hasCaption = true;  // as the window shows it
      box.caption = shown.caption;
      box.text = shown.text;
      box.type = shown.type;
    } else {
      throw std::bad_alloc();
    }
    BoxRaised(box);
  } catch (...) {
    BoxNotRecorded();
  }
}
#endif
