#include "HostSession.h"

#include <stdint.h>
#include <stdio.h>

#include <exception>
#include <filesystem>
#include <vector>

#include "HostText.h"
#include "GameFile.h"
#include "HostReport.h"
#include "RequestEntry.h"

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

// The entry texts of a menu registration: "1", "2", ... as far as they go.
std::vector<std::string> MenuEntries(const CMapStringToString& params) {
  std::vector<std::string> entries;
  CString entry;
  for (int number = 1; params.Lookup(std::to_string(number).c_str(), entry); ++number) {
    entries.emplace_back(entry, entry.GetLength());
  }
  return entries;
}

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

void CHostSession::Print(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

void CHostSession::Problem(const std::string& text) {
  fflush(stdout);
  const std::string line = "brindlecast-host: " + text + "\n";
  fwrite(line.data(), 1, line.size(), stderr);
  fflush(stderr);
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

std::string CHostSession::Heading(const std::string& text, const LoadedModule& loaded) const {
  return "\n> " + text + (m_namesModules ? " (" + loaded.label + ")" : "") + "\n";
}

bool CHostSession::LoadModule(const std::string& path, bool isDefault) {
  std::error_code error;
  fs::path module = isDefault ? HostDirectory() / kModuleName : fs::absolute(path, error);
  auto loaded = std::make_unique<LoadedModule>();
  loaded->path = module.lexically_normal().string();
  loaded->label = module.filename().string();

  std::string reason;
  if (!loaded->module.Load(loaded->path, reason)) {
    Problem(DisplaySystemText(reason));
    if (isDefault) Problem("give the module's path with --module PATH");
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

int CHostSession::Run() {
  if (!Prepare()) return 1;

  const fs::path flagList = fs::path(m_directory) / "BrindleCast.ini";
  Print("BrindleCast stand-in host\n");
  for (const auto& loaded : m_modules) {
    Print(std::string(kIndent) + "module     " + DisplaySystemText(loaded->path) + "\n");
  }
  Print(std::string(kIndent) + "flag list  " + DisplaySystemText(flagList.string()) +
        FlagListNote(flagList.string()) + "\n");
  Print(std::string(kIndent) + "game       \"" + DisplayText(m_options.gameName) + "\", turn \"" +
        DisplayText(m_options.turn) + "\"\n");
  Print(std::string(kIndent) + "objects    " + std::to_string(m_table.GetCount()) +
        (m_options.objectsFile.empty() ? " (no game file)"
                                       : " from " + DisplaySystemText(m_options.objectsFile)) +
        "\n");

#if !defined(_WIN32)
  PFN_MESSAGEBOX_HANDLER previous = SetMessageBoxHandler(&CHostSession::ShowMessageBox);
#endif
  for (const auto& loaded : m_modules) {
    Print(Heading("OnLoad", *loaded));
    CallEvent("OnLoad", [&loaded] { loaded->module.Events().OnLoad(); });
  }
  for (const auto& loaded : m_modules) Initialize(*loaded);
  for (const HostStep& step : m_options.steps) RunStep(step);
  while (!m_modules.empty()) {
    LoadedModule& loaded = *m_modules.back();
    Print(Heading("OnClose", loaded));
    CallEvent("OnClose", [&loaded] { loaded.module.Events().OnClose(); });
    m_modules.pop_back();
  }
#if !defined(_WIN32)
  SetMessageBoxHandler(previous);
#endif

  if (m_eventFailed) return 1;
  return m_options.strict && m_requestProblems ? 3 : 0;
}

void CHostSession::Initialize(LoadedModule& loaded) {
  Print(Heading("OnInitialize", loaded));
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
  loaded.menu = MenuEntries(params);
  CString caption;
  if (!params.Lookup("MenuItem", caption) && m_messageBoxes > boxes) {
    const fs::path flagList = fs::path(m_directory) / "BrindleCast.ini";
    Print(std::string(kIndent) + FlagListHint(m_directory, flagList.string()));
  }
}

void CHostSession::RunStep(const HostStep& step) {
  if (step.kind == hostStepReload) {
    for (const auto& loaded : m_modules) Initialize(*loaded);
    return;
  }
  if (step.kind == hostStepAbout) {
    for (const auto& loaded : m_modules) {
      Print(Heading("about", *loaded));
      CMapStringToString params;
      CallEvent("OnAbout", [&loaded, &params] { loaded->module.Events().OnAbout(params); });
      Print(FormatAbout(params, kIndent));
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
  if (receivers.empty()) {
    for (const auto& loaded : m_modules) receivers.push_back(loaded.get());
  }
  for (LoadedModule* loaded : receivers) RunCommand(*loaded, step.text);
}

void CHostSession::RunCommand(LoadedModule& loaded, const std::string& text) {
  Print(Heading("\"" + DisplayText(text) + "\"", loaded));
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
  Print(FormatObjectTable(m_table, kIndent));
}

int CHostSession::RequestEntry(CMapStringToString* pRequest) {
  CHostSession* session = s_current;
  if (session == nullptr || pRequest == nullptr) return 0;
  try {
    return session->OnRequest(*pRequest);
  } catch (...) {
    // Nothing may unwind through the module's frames.
    session->Problem("request " + std::to_string(session->m_requests) + " could not be applied");
    session->m_requestProblems = true;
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
  for (const std::string& problem : outcome.problems) {
    Problem("request " + std::to_string(number) + ": " + DisplayText(problem));
  }
  if (outcome.problems.empty()) return 1;
  m_requestProblems = true;
  return 0;
}

int CHostSession::ShowMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  CHostSession* session = s_current;
  if (session != nullptr) {
    ++session->m_messageBoxes;
    session->Print(FormatMessageBox(hWnd != NULL, lpText, lpCaption, uType, kIndent));
  }
  return 1;  // IDOK: the user closed the box
}
