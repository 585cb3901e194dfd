/*
 * Takes the host's context from the initialisation map, runs menu commands and sends requests back
 * to the host. Initialisation has to come first, since it stores the address through which
 * DeliverRequest calls the host; while that is 0, requests are dropped. RegisterMenu offers the
 * texts of the plug-in's menu table, and OnUserCommand searches the same table for the text that
 * comes back. SendRequest fills the map through CPlugInRequest, then leaves the call to
 * DeliverRequest.
 */
#include "PlugInApp.h"

#include "DecimalText.h"
#include "PlugInRequest.h"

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

void CPlugInApp::OnInitialize(CMapStringToString& params) {
  ReadContextValue(params, "MainFrame", DecimalToInt32, m_MainFrame);
  // Converted pointer-wide: the 32-bit conversion would cut off the upper half of an address in a
  // 64-bit process.
  ReadContextValue(params, "DataManager", DecimalToIntPtr, m_DataManager);
  ReadContextValue(params, "EventMask", DecimalToInt32, m_EventMask);
  ReadContextValue(params, "MainFramePtr", DecimalToInt32, m_MainFramePtr);
}

void CPlugInApp::OnUserCommand(CMapStringToString& params) {
  const PLUGIN_MENU* menu = GetPlugInMenu();
  if (menu == NULL) return;
  CString gameName, turnText, command;
  if (!params.Lookup("GameName", gameName) || !params.Lookup("Turn", turnText) ||
      !params.Lookup("Command", command)) {
    return;
  }
  if (!ServesGame(gameName)) return;
  const int turn = DecimalToInt32(turnText);
  // The entry with a NULL text ends the table. The first equal text wins, and a command that
  // matches none is ignored.
  for (const PLUGIN_COMMAND* entry = menu->pCommands; entry->lpszText != NULL; ++entry) {
    if (command == entry->lpszText) {
      (this->*entry->pfnHandler)(gameName, turn);
      return;
    }
  }
}

void CPlugInApp::RegisterMenu(CMapStringToString& params) const {
  const PLUGIN_MENU* menu = GetPlugInMenu();
  if (menu == NULL) return;
  params.SetAt("MenuItem", menu->lpszCaption);
  CString number;
  for (int i = 0; menu->pCommands[i].lpszText != NULL; ++i) {
    // Keys count from 1 while the table counts from 0: pCommands[0] goes out under "1".
    number.Format("%d", i + 1);
    params.SetAt(number, menu->pCommands[i].lpszText);
  }
}

const PLUGIN_MENU* CPlugInApp::GetPlugInMenu() const { return NULL; }

BOOL CPlugInApp::ServesGame(const CString& /*gameName*/) { return TRUE; }

int CPlugInApp::OnTableFilter(CMapStringToString& /*params*/, CStringArray& /*data*/) { return 1; }

// The game name and function are taken by value, so they outlive the emptying of `request` even
// when the caller read them from that map.
void CPlugInApp::SendRequest(CString gameName, int turn, CString function, const CStringList& list,
                             CMapStringToString& request) {
  // Tested before the message is built, because its constructor already writes into `request`.
  if (!HasRequestEntry()) return;
  CPlugInRequest message(request, gameName, turn, function, list.GetCount());
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    message.NextParameter() = list.GetNext(pos);  // the parameter's text, shared with the list
  }
  message.End();
  DeliverRequest(request);
}

void CPlugInApp::DeliverRequest(CMapStringToString& request) {
  if (!HasRequestEntry()) return;
  reinterpret_cast<DataManagerProc>(m_DataManager)(&request);
}

// The events whose default does nothing, and the message map: the tables
// last, as in every plug-in source, since an expansion hides what follows it
// from tag-based tools.
#define PLUGIN_DEFAULT_Nothing(name, result, arguments) \
  result CPlugInApp::name PLUGIN_PARAMETER_TYPES_##arguments {}
// Expands to nothing: these events have their bodies above, and a second one would not compile.
#define PLUGIN_DEFAULT_Own(name, result, arguments)
#define PLUGIN_DEFINE_DEFAULT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  PLUGIN_DEFAULT_##byDefault(name, result, arguments)
PLUGIN_EVENTS(PLUGIN_DEFINE_DEFAULT)
#undef PLUGIN_DEFINE_DEFAULT
#undef PLUGIN_DEFAULT_Own
#undef PLUGIN_DEFAULT_Nothing

BEGIN_MESSAGE_MAP(CPlugInApp, CWinApp)
END_MESSAGE_MAP()
