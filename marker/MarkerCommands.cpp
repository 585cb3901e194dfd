#include "BrindleCastApp.h"

#include <DecimalText.h>

#include "Texts.h"

namespace {

void ShowMessage(LPCTSTR text) { ::MessageBox(NULL, text, NULL, MB_OK); }

}  // namespace

void CBrindleCastApp::OnInitialize(CMapStringToString& params) {
  CPlugInApp::OnInitialize(params);
  if (!LoadFlags(kFlagListFileName)) {
    ShowMessage(kLoadFailedMessage);
    return;
  }
  params.SetAt("MenuItem", kMenuCaption);
  params.SetAt("1", kShowCommand);
  params.SetAt("2", kHideCommand);
}

void CBrindleCastApp::OnUserCommand(CMapStringToString& params) {
  CString gameName, turnText, command;
  if (!params.Lookup("GameName", gameName) || !params.Lookup("Turn", turnText) ||
      !params.Lookup("Command", command)) {
    return;
  }
  if (gameName != kServedGame) {
    ShowMessage(kWrongGameMessage);
    return;
  }
  const int turn = DecimalToInt32(turnText);
  if (command == kShowCommand) {
    CStringList list;
    CMapStringToString request;
    ListFlags(list, flagsOn);
    SendRequest(kServedGame, turn, "Set", list, request);
    // The host may have reloaded the flag list meanwhile: the comments follow the table as it is
    // now.
    ListFlags(list, flagComments);
    SendRequest(kServedGame, turn, "Set", list, request);
  } else if (command == kHideCommand) {
    CStringList list;
    CMapStringToString request;
    ListFlags(list, flagsOff);
    SendRequest(kServedGame, turn, "Set", list, request);
  }
}

void CBrindleCastApp::ListFlags(CStringList& list, FlagParameters kind) const {
  list.RemoveAll();
  list.AddTail(kind == flagComments ? "Commentary" : "Flag");
  CString key, label, parameter;
  // Keys and labels come from the user's file: they are arguments, never the format.
  for (POSITION pos = m_mapFlags.GetStartPosition(); pos != NULL;) {
    m_mapFlags.GetNextAssoc(pos, key, label);
    switch (kind) {
      case flagsOn:
        parameter.Format("#%s On", static_cast<LPCTSTR>(key));
        break;
      case flagsOff:
        parameter.Format("#%s Off", static_cast<LPCTSTR>(key));
        break;
      case flagComments:
        parameter.Format("#%s %s", static_cast<LPCTSTR>(key), static_cast<LPCTSTR>(label));
        break;
    }
    list.AddTail(parameter);
  }
}
