#include "ExampleApp.h"

#include <DecimalText.h>

BEGIN_MESSAGE_MAP(CExampleApp, CPlugInApp)
END_MESSAGE_MAP()

namespace {

const char kMenuCaption[] = "Example";
const char kHomeCommand[] = "Home";
// A "Set" parameter: "#", the object's key, a blank, the value.
const char kHomeWorldOn[] = "#900 On";

}  // namespace

CExampleApp::CExampleApp() {}

// The module's one application object.
CExampleApp theApp;

void CExampleApp::OnInitialize(CMapStringToString& params) {
  CPlugInApp::OnInitialize(params);  // the host's request entry, among others
  params.SetAt("MenuItem", kMenuCaption);
  params.SetAt("1", kHomeCommand);
}

void CExampleApp::OnUserCommand(CMapStringToString& params) {
  CString gameName, turn, command;
  if (!params.Lookup("GameName", gameName) || !params.Lookup("Turn", turn) ||
      !params.Lookup("Command", command) || command != kHomeCommand) {
    return;
  }
  CStringList list;
  list.AddTail("Flag");  // the attribute, then one parameter per object
  list.AddTail(kHomeWorldOn);
  CMapStringToString request;
  SendRequest(gameName, DecimalToInt32(turn), "Set", list, request);
}

void CExampleApp::OnAbout(CMapStringToString& params) {
  params.SetAt("Name", "Example plug-in");
  params.SetAt("Version", "1.0");
  params.SetAt("Description", "Marks the home world: a starting point for plug-ins");
}
