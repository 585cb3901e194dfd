// A small plug-in on the frame: a menu "Hello" with the one entry "Hello",
// which asks the host to switch one marker on; any other command shows a
// message box. It describes itself.
#include <PlugInApp.h>

class CHelloApp : public CPlugInApp {
 public:
  virtual void OnInitialize(CMapStringToString& params);
  virtual void OnUserCommand(CMapStringToString& params);
  virtual void OnAbout(CMapStringToString& params);
};

CHelloApp theApp;

void CHelloApp::OnInitialize(CMapStringToString& params) {
  CPlugInApp::OnInitialize(params);
  params.SetAt("MenuItem", "Hello");
  params.SetAt("1", "Hello");
}

void CHelloApp::OnUserCommand(CMapStringToString& params) {
  CString game, command;
  params.Lookup("GameName", game);
  params.Lookup("Command", command);
  if (command != "Hello") {
    ::MessageBox(NULL, "Unknown command", NULL, MB_OK);
    return;
  }
  CStringList list;
  list.AddTail("Flag");
  list.AddTail("#7 On");
  CMapStringToString request;
  SendRequest(game, 3, "Set", list, request);
}

void CHelloApp::OnAbout(CMapStringToString& params) { params.SetAt("Name", "Hello"); }
