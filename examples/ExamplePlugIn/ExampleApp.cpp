#include "ExampleApp.h"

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
  RegisterMenu(params);              // "MenuItem" and "1"
}

void CExampleApp::OnHome(const CString& gameName, int nTurn) {
  CStringList list;
  list.AddTail("Flag");  // the attribute, then one parameter per object
  list.AddTail(kHomeWorldOn);
  CMapStringToString request;
  SendRequest(gameName, nTurn, "Set", list, request);
}

void CExampleApp::OnAbout(CMapStringToString& params) {
  params.SetAt("Name", "Example plug-in");
  params.SetAt("Version", "1.0");
  params.SetAt("Description", "Marks the home world: a starting point for plug-ins");
}

BEGIN_PLUGIN_MENU(CExampleApp, kMenuCaption)
  ON_PLUGIN_COMMAND(kHomeCommand, &CExampleApp::OnHome)
END_PLUGIN_MENU()

BEGIN_MESSAGE_MAP(CExampleApp, CPlugInApp)
END_MESSAGE_MAP()
