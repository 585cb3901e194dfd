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

void CPlugInApp::OnInitialize(CMapStringToString& params) {
  ReadContextValue(params, "MainFrame", DecimalToInt32, m_MainFrame);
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
    number.Format("%d", i + 1);
    params.SetAt(number, menu->pCommands[i].lpszText);
  }
}

const PLUGIN_MENU* CPlugInApp::GetPlugInMenu() const { return NULL; }

BOOL CPlugInApp::ServesGame(const CString& /*gameName*/) { return TRUE; }

int CPlugInApp::OnTableFilter(CMapStringToString& /*params*/, CStringArray& /*data*/) { return 1; }

// The events whose default does nothing.
#define PLUGIN_DEFAULT_Nothing(name, result, arguments) \
  result CPlugInApp::name PLUGIN_PARAMETER_TYPES_##arguments {}
#define PLUGIN_DEFAULT_Own(name, result, arguments)
#define PLUGIN_DEFINE_DEFAULT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  PLUGIN_DEFAULT_##byDefault(name, result, arguments)
PLUGIN_EVENTS(PLUGIN_DEFINE_DEFAULT)
#undef PLUGIN_DEFINE_DEFAULT
#undef PLUGIN_DEFAULT_Own
#undef PLUGIN_DEFAULT_Nothing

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
