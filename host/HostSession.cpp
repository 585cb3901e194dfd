#include "HostSession.h"

#include <stdint.h>
#include <stdio.h>

#include <exception>
#include <filesystem>
#include <vector>

#include "BrindleCastVersion.h"
#include "GameFile.h"
#include "HostFiles.h"
#include "HostReport.h"
#include "HostText.h"
#include "RequestEntry.h"
#include "ToolJson.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <MessageBoxSeam.h>
#endif

namespace fs = std::filesystem;

namespace {

const char kIndent[] = "  ";

#if defined(_WIN32)
const char kModuleName[] = "BrindleCast.dll";
#else
const char kModuleName[] = "BrindleCast.so";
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
fs::path DefaultModulePath() {
  const fs::path beside = HostDirectory() / kModuleName;
  const fs::path installed = InstalledModuleDirectory();
  if (!installed.empty() && KindOfPath(beside.string()) == pathMissing &&
      KindOfPath((installed / kModuleName).string()) != pathMissing) {
    return installed / kModuleName;
  }
  return beside;
}

// The entry texts of a menu registration: "1", "2", ... as far as they go.
std::vector<std::string> MenuEntries(const CMapStringToString& params) {
  std::vector<std::string> entries;
  CString entry;
  for (int number = 1; params.Lookup(std::to_string(number).c_str(), entry); ++number) {
    entries.emplace_back(entry, entry.GetLength());
  }
  return entries;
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

CHostSession::CHostSession(const HostOptions& options) : m_options(options) {
  if (m_options.steps.empty()) m_options.steps = DefaultHostSteps();
  s_current = this;
}

CHostSession::~CHostSession() {
  while (!m_modules.empty()) m_modules.pop_back();  // unloaded in the reverse order
  if (s_current == this) s_current = nullptr;
}

void CHostSession::Print(const std::string& text) {
  if (!m_options.json) fwrite(text.data(), 1, text.size(), stdout);
}

void CHostSession::Problem(const std::string& text) {
  fflush(stdout);
  const std::string line = "brindlecast-host: " + text + "\n";
  fwrite(line.data(), 1, line.size(), stderr);
  fflush(stderr);
  if (m_options.json) m_problems.push_back(text);
}

template <typename Call>
void CHostSession::CallEvent(const char* event, Call call) {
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

void CHostSession::BeginEvent(const std::string& heading, const char* event,
                              const LoadedModule& loaded, const HostJson& details) {
  const std::string label = DisplaySystemText(loaded.label);
  Print("\n> " + heading + (m_namesModules ? " (" + label + ")" : "") + "\n");
  m_where = heading + " (" + label + ")";
  if (m_options.json) {
    m_event = {{"event", event}, {"module", label}};
    m_event.update(details);
    m_event["requests"] = HostJson::array();
    m_event["message_boxes"] = HostJson::array();
  }
}

void CHostSession::EndEvent() {
  if (m_options.json) m_events.push_back(std::move(m_event));
  m_event = HostJson();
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
  fs::path module = isDefault ? DefaultModulePath() : fs::absolute(path, error);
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

void CHostSession::ShowStart() {
  const std::string flagList = (fs::path(m_directory) / "BrindleCast.ini").string();
  const std::string gameFile =
      m_options.objectsFile.empty() ? std::string() : DisplaySystemText(m_options.objectsFile);
  Print("BrindleCast stand-in host\n");
  for (const auto& loaded : m_modules) {
    Print(std::string(kIndent) + "module     " + DisplaySystemText(loaded->path) + "\n");
  }
  Print(std::string(kIndent) + "flag list  " + DisplaySystemText(flagList) +
        FlagListNote(flagList) + "\n");
  Print(std::string(kIndent) + "game       \"" + DisplayText(m_options.gameName) + "\", turn \"" +
        DisplayText(m_options.turn) + "\"\n");
  Print(std::string(kIndent) + "objects    " + std::to_string(m_table.GetCount()) +
        (gameFile.empty() ? " (no game file)" : " from " + gameFile) + "\n");
  if (!m_options.json) return;

  HostJson modules = HostJson::array();
  for (const auto& loaded : m_modules) {
    modules.push_back(
        {{"path", DisplaySystemText(loaded->path)}, {"label", DisplaySystemText(loaded->label)}});
  }
  const std::string condition = FlagListCondition(flagList);
  m_start["modules"] = modules;
  m_start["flag_list"] = {{"path", DisplaySystemText(flagList)},
                         {"condition", condition.empty() ? HostJson() : HostJson(condition)}};
  m_start["game"] = DisplayText(m_options.gameName);
  m_start["turn"] = DisplayText(m_options.turn);
  m_start["objects"] = {{"count", m_table.GetCount()},
                        {"game_file", gameFile.empty() ? HostJson() : HostJson(gameFile)}};
}

int CHostSession::Run() {
  const int status = RunAll();
  if (m_options.json) {
    HostJson document = {{"program", "brindlecast-host"}, {"version", BRINDLECAST_VERSION_TEXT}};
    document.update(m_start);
    document["events"] = m_events;
    document["problems"] = m_problems;
    document["strict"] = m_options.strict;
    document["strict_failures"] = m_strictFailures;
    document["exit_status"] = status;
    const std::string text = JsonPart(document, 0) + "\n";
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
  }
  return status;
}

int CHostSession::RunAll() {
#if !defined(_WIN32)
  // The stand-in's boxes: shown by the host, and closed as OK would close them.
  struct HandlerScope {
    PFN_MESSAGEBOX_HANDLER previous = SetMessageBoxHandler(&CHostSession::ShowMessageBox);
    ~HandlerScope() { SetMessageBoxHandler(previous); }
  } handler;
#endif
  if (!CatchMessageBoxes() || !Prepare()) return 1;
  ShowStart();

  for (const auto& loaded : m_modules) {
    BeginEvent("OnLoad", "OnLoad", *loaded);
    CallEvent("OnLoad", [&loaded] { loaded->module.Events().OnLoad(); });
    EndEvent();
  }
  for (const auto& loaded : m_modules) Initialize(*loaded);
  for (const HostStep& step : m_options.steps) RunStep(step);
  while (!m_modules.empty()) {
    LoadedModule& loaded = *m_modules.back();
    BeginEvent("OnClose", "OnClose", loaded);
    CallEvent("OnClose", [&loaded] { loaded.module.Events().OnClose(); });
    EndEvent();
    m_modules.pop_back();
  }

  if (m_options.strict) {
    for (const std::string& failure : m_strictFailures) Problem("--strict: " + failure);
  }
  if (m_eventFailed) return 1;
  return m_options.strict && !m_strictFailures.empty() ? 3 : 0;
}

void CHostSession::Initialize(LoadedModule& loaded) {
  BeginEvent("OnInitialize", "OnInitialize", loaded);
  CMapStringToString params;
  params.SetAt("MainFrame", m_options.mainFrame.c_str());
  const std::string entry =
      m_options.requestEntry
          ? std::to_string(reinterpret_cast<intptr_t>(&CHostSession::RequestEntry))
          : "0";
  params.SetAt("DataManager", entry.c_str());
  params.SetAt("EventMask", m_options.eventMask.c_str());
  params.SetAt("MainFramePtr", m_options.mainFramePtr.c_str());
  const size_t boxes = m_messageBoxes;
  CallEvent("OnInitialize", [&loaded, &params] { loaded.module.Events().OnInitialize(params); });
  Print(kIndent + FormatMenu(params));
  if (m_options.json) m_event["menu"] = MenuJson(params);
  loaded.menu = MenuEntries(params);
  CString caption;
  if (!params.Lookup("MenuItem", caption)) {
    StrictFailure(DisplaySystemText(loaded.label) + " registered no menu");
    if (m_messageBoxes > boxes) {
      const fs::path flagList = fs::path(m_directory) / "BrindleCast.ini";
      const std::string hint = FlagListHint(m_directory, flagList.string());
      Print(std::string(kIndent) + hint);
      if (m_options.json) m_event["hint"] = hint.substr(0, hint.size() - 1);  // without its LF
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
      BeginEvent("about", "OnAbout", *loaded);
      CMapStringToString params;
      CallEvent("OnAbout", [&loaded, &params] { loaded->module.Events().OnAbout(params); });
      Print(FormatAbout(params, kIndent));
      if (m_options.json) {
        m_event.update(AboutJson(params));
      }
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
    StrictFailure("\"" + DisplayText(step.text) + "\" is in no module's menu");
    for (const auto& loaded : m_modules) receivers.push_back(loaded.get());
  }
  for (LoadedModule* loaded : receivers) RunCommand(*loaded, step.text, inMenu);
}

void CHostSession::RunCommand(LoadedModule& loaded, const std::string& text, bool inMenu) {
  const std::string shown = DisplayText(text);
  BeginEvent("\"" + shown + "\"", "OnUserCommand", loaded,
             {{"command", shown}, {"in_menu", inMenu}});
  CMapStringToString params;
  params.SetAt("GameName", m_options.gameName.c_str());
  params.SetAt("Turn", m_options.turn.c_str());
  params.SetAt("Command", text.c_str());
  const size_t requests = m_requests;
  const size_t boxes = m_messageBoxes;
  CallEvent("OnUserCommand", [&loaded, &params] { loaded.module.Events().OnUserCommand(params); });
  if (m_requests == requests && m_messageBoxes == boxes) {
    Print(std::string(kIndent) + "The module sent no request and raised no message box.\n");
  }
  ShowObjects();
  EndEvent();
}

void CHostSession::ShowObjects() {
  if (m_options.tables == hostTablesNever) return;
  // A long table would bury the rest: past the limit one line counts it instead.
  const bool whole = m_options.tables == hostTablesAlways || m_table.GetCount() <= kHostTableLimit;
  if (m_options.json) {
    HostJson objects = ObjectCountsJson(CountObjects(m_table));
    if (whole) objects["table"] = ObjectTableJson(m_table);
    m_event["objects"] = std::move(objects);
  } else if (whole) {
    Print(FormatObjectTable(m_table, kIndent));
  } else {
    Print(FormatObjectSummary(CountObjects(m_table), kHostTableLimit, kIndent));
  }
}

int CHostSession::RequestEntry(CMapStringToString* pRequest) {
  CHostSession* session = s_current;
  if (session == nullptr || pRequest == nullptr) return 0;
  try {
    return session->OnRequest(*pRequest);
  } catch (...) {
    // Nothing may unwind through the module's frames.
    try {
      const std::string number = std::to_string(session->m_requests);
      session->Problem("request " + number + " could not be applied");
      session->StrictFailure("request " + number + " was not applied in full");
    } catch (...) {
    }
    return 0;
  }
}

int CHostSession::OnRequest(CMapStringToString& request) {
  const size_t number = ++m_requests;
  if (m_options.showRequests) {
    Print(std::string(kIndent) + "Request " + std::to_string(number) + " received:\n");
    Print(FormatEntries(request, std::string(kIndent) + "  "));
  }
  const RequestOutcome outcome = ApplyRequest(request, m_options.gameName, m_table);
  Print(FormatOutcome(number, outcome, kIndent));
  if (m_options.json) {
    HostJson shown = OutcomeJson(number, outcome);
    if (m_options.showRequests) shown["entries"] = EntriesJson(request);
    m_event["requests"].push_back(std::move(shown));
  }
  for (const std::string& problem : outcome.problems) {
    Problem("request " + std::to_string(number) + ": " + DisplayText(problem));
  }
  if (outcome.problems.empty()) return 1;
  StrictFailure("request " + std::to_string(number) + " was not applied in full");
  return 0;
}

void CHostSession::MessageBoxShown(bool hasOwner, const char* text, const char* caption,
                                   unsigned type) {
  ++m_messageBoxes;
  Print(FormatMessageBox(hasOwner, text, caption, type, kIndent));
  if (m_options.json)
    m_event["message_boxes"].push_back(MessageBoxJson(hasOwner, text, caption, type));
  StrictFailure("a message box was shown at " + (m_where.empty() ? "start" : m_where));
}

int CHostSession::ShowMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  CHostSession* session = s_current;
  if (session != nullptr) {
    try {
      session->MessageBoxShown(hWnd != NULL, lpText, lpCaption, uType);
    } catch (...) {
      // Nothing may unwind through the module's frames; the box still closes.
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
  if (!read) return;
  try {
    session.MessageBoxShown(shown.hasOwner, shown.text.c_str(), shown.caption.c_str(), shown.type);
  } catch (...) {
  }
}
#endif
