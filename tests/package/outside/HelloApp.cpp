// A small plug-in on the frame: "Hello" asks the host to switch one marker
// on, any other command shows a message box, and it describes itself.
#include <PlugInApp.h>

class CHelloApp : public CPlugInApp {
 public:
  virtual void OnUserCommand(CMapStringToString& params);
  virtual void OnAbout(CMapStringToString& params);
};

CHelloApp theApp;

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
