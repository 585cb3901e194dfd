#include "PlugInApp.h"

#include "DecimalText.h"

BEGIN_MESSAGE_MAP(CPlugInApp, CWinApp)
END_MESSAGE_MAP()

namespace {

// Stores the value of `key` in `member` when the host passed the key.
template <typename T>
void ReadContextValue(const CMapStringToString& params, LPCTSTR key, T (*convert)(LPCTSTR),
                      T& member) {
  CString text;
  if (params.Lookup(key, text)) member = convert(text);
}

}  // namespace

CPlugInApp::CPlugInApp() : m_EventMask(0), m_MainFrame(0), m_DataManager(0), m_MainFramePtr(0) {}

void CPlugInApp::OnLoad() {}

void CPlugInApp::OnInitialize(CMapStringToString& params) {
  ReadContextValue(params, "MainFrame", DecimalToInt32, m_MainFrame);
  ReadContextValue(params, "DataManager", DecimalToIntPtr, m_DataManager);
  ReadContextValue(params, "EventMask", DecimalToInt32, m_EventMask);
  ReadContextValue(params, "MainFramePtr", DecimalToInt32, m_MainFramePtr);
}

void CPlugInApp::OnClose() {}
void CPlugInApp::CreateConfig(CMapStringToString& /*params*/) {}
void CPlugInApp::OnOK(CMapStringToString& /*params*/) {}
void CPlugInApp::OnDataChanged(CMapStringToString& /*params*/) {}
void CPlugInApp::OnGamesListModified(CMapStringToString& /*params*/) {}
void CPlugInApp::OnUserCommand(CMapStringToString& /*params*/) {}
void CPlugInApp::OnPlanetChanged(CMapStringToString& /*params*/) {}
void CPlugInApp::OnAbout(CMapStringToString& /*params*/) {}
void CPlugInApp::OnTableProcessor(CMapStringToString& /*params*/, CStringArray& /*data*/) {}
int CPlugInApp::OnTableFilter(CMapStringToString& /*params*/, CStringArray& /*data*/) { return 1; }
void CPlugInApp::OnReportLoaded(CMapStringToString& /*params*/) {}
void CPlugInApp::OnTurnChanged(CMapStringToString& /*params*/) {}

void CPlugInApp::SendRequest(CString gameName, int turn, CString function, const CStringList& list,
                             CMapStringToString& request) {
  if (m_DataManager == 0) return;
  request.RemoveAll();
  request.SetAt("GameName", gameName);
  CString text;
  // "%lu" of the 32-bit value: a negative turn goes out as the unsigned number
  // with the same bits, also where unsigned long is 64 bits wide.
  text.Format("%lu", static_cast<unsigned long>(static_cast<UINT>(turn)));
  request.SetAt("Turn", text);
  request.SetAt("Function", function);
  text.Format("%lu", static_cast<unsigned long>(list.GetCount()));
  request.SetAt("Parameters.Count", text);
  CString key;
  unsigned long number = 1;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL; ++number) {
    key.Format("Parameter.%lu", number);
    request.SetAt(key, list.GetNext(pos));
  }
  reinterpret_cast<DataManagerProc>(m_DataManager)(&request);
}
