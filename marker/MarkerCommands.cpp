#include "BrindleCastApp.h"

#include <string.h>

#include "Texts.h"

namespace {

// A command's request holds one entry per flag: its elements are allocated
// in blocks this large.
const int kRequestBlock = 1024;

void ShowMessage(LPCTSTR text) { ::MessageBox(NULL, text, NULL, MB_OK); }

// Adds "#<key> <value>" to `list`, the texts put together in the new text's
// own buffer: a command adds one per flag, and the formatter would cost
// several times the copying. Keys and values are the user's texts, copied
// as they are, never read as a format.
void AddParameter(CStringList& list, const CString& key, LPCTSTR value, int valueLength) {
  const int keyLength = key.GetLength();
  const int length = keyLength + valueLength + 2;
  CString parameter;
  LPTSTR text = parameter.GetBuffer(length);
  text[0] = '#';
  memcpy(text + 1, static_cast<LPCTSTR>(key), static_cast<size_t>(keyLength));
  text[keyLength + 1] = ' ';
  memcpy(text + keyLength + 2, value, static_cast<size_t>(valueLength));
  parameter.ReleaseBuffer(length);
  list.AddTail(parameter);
}

}  // namespace

BEGIN_PLUGIN_MENU(CBrindleCastApp, kMenuCaption)
  ON_PLUGIN_COMMAND(kShowCommand, &CBrindleCastApp::OnShow)
  ON_PLUGIN_COMMAND(kHideCommand, &CBrindleCastApp::OnHide)
END_PLUGIN_MENU()

void CBrindleCastApp::OnInitialize(CMapStringToString& params) {
  CPlugInApp::OnInitialize(params);
  if (!LoadFlags(kFlagListFileName)) {
    ShowMessage(kLoadFailedMessage);
    return;
  }
  RegisterMenu(params);
}

BOOL CBrindleCastApp::ServesGame(const CString& gameName) {
  if (gameName == kServedGame) return TRUE;
  ShowMessage(kWrongGameMessage);
  return FALSE;
}

void CBrindleCastApp::OnShow(const CString& /*gameName*/, int nTurn) {
  CStringList list;
  CMapStringToString request(kRequestBlock);
  ListFlags(list, flagsOn);
  SendRequest(kServedGame, nTurn, "Set", list, request);
  // The host may have reloaded the flag list meanwhile: the comments follow the table as it is
  // now.
  ListFlags(list, flagComments);
  SendRequest(kServedGame, nTurn, "Set", list, request);
}

void CBrindleCastApp::OnHide(const CString& /*gameName*/, int nTurn) {
  CStringList list;
  CMapStringToString request(kRequestBlock);
  ListFlags(list, flagsOff);
  SendRequest(kServedGame, nTurn, "Set", list, request);
}

void CBrindleCastApp::ListFlags(CStringList& list, FlagParameters kind) const {
  list.RemoveAll();
  list.AddTail(kind == flagComments ? "Commentary" : "Flag");
  CString key, label;
  for (POSITION pos = m_mapFlags.GetStartPosition(); pos != NULL;) {
    m_mapFlags.GetNextAssoc(pos, key, label);
    switch (kind) {
      case flagsOn:
        AddParameter(list, key, "On", 2);
        break;
      case flagsOff:
        AddParameter(list, key, "Off", 3);
        break;
      case flagComments:
        AddParameter(list, key, label, label.GetLength());
        break;
    }
  }
}
