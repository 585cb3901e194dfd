// A small plug-in for the contract tests' own tests. Built as it stands it
// keeps the host's contract: a menu "Probe" with "Mark" and "Comment", each
// sending one "Set" request, a description, a table filter. Built with one
// of the definitions PROBE_FAULT_... it breaks one rule of the contract,
// the way a plug-in author could.
#include <PlugInApp.h>

#if defined(PROBE_FAULT_PIN) && !defined(_WIN32)
#include <dlfcn.h>
#endif

class CProbeApp : public CPlugInApp {
 public:
  CProbeApp() : m_nSending(0) {}

  virtual void OnInitialize(CMapStringToString& params);
  virtual void OnAbout(CMapStringToString& params);
  virtual void OnTurnChanged(CMapStringToString& params);
  virtual int OnTableFilter(CMapStringToString& params, CStringArray& data);

 private:
  void OnMark(const CString& gameName, int nTurn);
  void OnComment(const CString& gameName, int nTurn);
  // One "Set" request of `list`'s parameters.
  void Send(const CString& gameName, int nTurn, const CStringList& list);

  int m_nSending;  // requests under way

  DECLARE_PLUGIN_MENU()
};

CProbeApp theApp;

#if defined(PROBE_FAULT_EXTRA_EXPORT)
// A function of its own among the module's exports.
#if defined(_WIN32)
extern "C" __declspec(dllexport) void ProbeHelper() {}
#else
extern "C" __attribute__((visibility("default"))) void ProbeHelper() {}
#endif
#endif

#if defined(PROBE_FAULT_PIN)
// Keeps the module in the process for good, as a module does that loads
// itself once more and never lets go.
static void PinModule() {
#if defined(_WIN32)
  HMODULE self = NULL;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(&theApp), &self);
#else
  Dl_info info;
  if (dladdr(&theApp, &info) != 0) dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}
#endif

namespace {

// Counts a request under way for as long as it lives.
class CSending {
 public:
  explicit CSending(int& nSending) : m_nSending(nSending) { ++m_nSending; }
  ~CSending() { --m_nSending; }

 private:
  CSending(const CSending&);
  CSending& operator=(const CSending&);

  int& m_nSending;
};

}  // namespace

void CProbeApp::OnInitialize(CMapStringToString& params) {
  CPlugInApp::OnInitialize(params);
#if defined(PROBE_FAULT_MENU_GAP)
  // The second entry numbered "3": the host reads "1" and stops at "2".
  params.SetAt("MenuItem", "Probe");
  params.SetAt("1", "Mark");
  params.SetAt("3", "Comment");
#else
  RegisterMenu(params);
#endif
#if defined(PROBE_FAULT_PIN)
  PinModule();
#endif
}

void CProbeApp::OnAbout(CMapStringToString& params) {
#if defined(PROBE_FAULT_REENTRY)
  // Refuses to be called while one of its own requests is under way.
  if (m_nSending > 0) AfxThrowFileException(CFileException::generic);
#endif
  params.SetAt("Name", "Probe");
  params.SetAt("Description", "Keeps the host's contract, or breaks one rule of it");
}

void CProbeApp::OnTurnChanged(CMapStringToString& params) {
#if defined(PROBE_FAULT_THROWING_EVENT)
  // Takes the turn for granted.
  CString turn;
  if (!params.Lookup("Turn", turn)) AfxThrowFileException(CFileException::generic);
#else
  (void)params;
#endif
}

int CProbeApp::OnTableFilter(CMapStringToString& params, CStringArray& data) {
  (void)params;
#if defined(PROBE_FAULT_THROWING_FILTER)
  // Takes a row for granted.
  if (data.GetSize() == 0) AfxThrowFileException(CFileException::endOfFile);
#else
  (void)data;
#endif
  return TRUE;
}

void CProbeApp::OnMark(const CString& gameName, int nTurn) {
  CStringList list;
  list.AddTail("Flag");
#if defined(PROBE_FAULT_SET_PARAMETER)
  list.AddTail("1 On");  // no "#" before the key
#else
  list.AddTail("#1 On");
#endif
  Send(gameName, nTurn, list);
}

void CProbeApp::OnComment(const CString& gameName, int nTurn) {
#if defined(PROBE_FAULT_FAILING_COMMAND)
  AfxThrowFileException(CFileException::fileNotFound);
#endif
  CStringList list;
  list.AddTail("Commentary");
  list.AddTail("#1 probed");
  Send(gameName, nTurn, list);
}

void CProbeApp::Send(const CString& gameName, int nTurn, const CStringList& list) {
#if defined(PROBE_FAULT_STATE)
  // The host's state made current for the request, as the host's own
  // request entry would do for itself.
  AFX_MANAGE_STATE(AfxGetAppModuleState());
#endif
  CSending sending(m_nSending);
  CMapStringToString request;
#if defined(PROBE_FAULT_REQUEST_COUNT) || defined(PROBE_FAULT_REQUEST_KEY)
  // The request written by hand rather than by SendRequest.
  if (m_DataManager == 0) return;
  CString number;
  request.SetAt("GameName", gameName);
  number.Format("%lu", static_cast<unsigned long>(nTurn));
  request.SetAt("Turn", number);
  request.SetAt("Function", "Set");
#if defined(PROBE_FAULT_REQUEST_COUNT)
  number.Format("%lu", static_cast<unsigned long>(list.GetCount() + 1));  // one too many
#else
  number.Format("%lu", static_cast<unsigned long>(list.GetCount()));
  request.SetAt("Sender", "Probe");  // an entry the host does not read
#endif
  request.SetAt("Parameters.Count", number);
  unsigned long n = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    CString key;
    key.Format("Parameter.%lu", ++n);
    request.SetAt(key, list.GetNext(pos));
  }
  reinterpret_cast<DataManagerProc>(m_DataManager)(&request);
#else
  SendRequest(gameName, nTurn, "Set", list, request);
#endif
}

BEGIN_PLUGIN_MENU(CProbeApp, "Probe")
  ON_PLUGIN_COMMAND("Mark", &CProbeApp::OnMark)
  ON_PLUGIN_COMMAND("Comment", &CProbeApp::OnComment)
END_PLUGIN_MENU()
