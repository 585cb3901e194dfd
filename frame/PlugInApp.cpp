#include "PlugInApp.h"

#include <string.h>

#include "DecimalText.h"
#include "HashTableSize.h"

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

// Writes "Parameter.%lu" of `number` into `key`. Written directly: a command
// sends one such key per flag, and formatting each one costs more than storing it.
void FormatParameterKey(unsigned long number, char (&key)[32]) {
  static const char kPrefix[] = "Parameter.";
  char digits[24];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  memcpy(key, kPrefix, sizeof kPrefix - 1);
  char* out = key + sizeof kPrefix - 1;
  while (count > 0) *out++ = digits[--count];
  *out = '\0';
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
  // Four entries of its own and one per parameter.
  request.InitHashTable(HashTableSizeFor(static_cast<UINT>(list.GetCount()) + 4));
  request.SetAt("GameName", gameName);
  CString text;
  // "%lu" of the 32-bit value: a negative turn goes out as the unsigned number
  // with the same bits, also where unsigned long is 64 bits wide.
  text.Format("%lu", static_cast<unsigned long>(static_cast<UINT>(turn)));
  request.SetAt("Turn", text);
  request.SetAt("Function", function);
  text.Format("%lu", static_cast<unsigned long>(list.GetCount()));
  request.SetAt("Parameters.Count", text);
  char key[32];
  unsigned long number = 1;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL; ++number) {
    FormatParameterKey(number, key);
    request[key] = list.GetNext(pos);  // the parameter's text, shared with the list
  }
  reinterpret_cast<DataManagerProc>(m_DataManager)(&request);
}
