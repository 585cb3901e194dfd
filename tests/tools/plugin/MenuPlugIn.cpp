// A plug-in for the host's tests: a menu of four entries, where the host
// must show them all and send each to this module, one of them ("Two")
// showing an information box, a description with an entry beyond the six the
// host knows, and a command no menu offers, "Big", that sends one parameter
// of 200 MB, more than the host can copy under the tests' memory limit.
#include <DecimalText.h>
#include <PlugInApp.h>

class CMenuPlugInApp : public CPlugInApp {
 public:
  virtual void OnInitialize(CMapStringToString& params) {
    CPlugInApp::OnInitialize(params);
    params.SetAt("MenuItem", "Tools");
    params.SetAt("1", "One");
    params.SetAt("2", "Two");
    params.SetAt("3", "Three");
    params.SetAt("4", "Four");
    params.SetAt("6", "Six");  // after a gap: not part of the menu
  }

  virtual void OnUserCommand(CMapStringToString& params) {
    CString game, turn, command;
    if (!params.Lookup("GameName", game) || !params.Lookup("Turn", turn) ||
        !params.Lookup("Command", command)) {
      return;
    }
    if (command == "Two") MessageBox(NULL, "Two is done.", "Tools", MB_OK);
    if (command != "Big") return;
    CStringList list;
    list.AddTail("Commentary");
    list.AddTail(CString('x', 200 * 1024 * 1024));
    CMapStringToString request;
    SendRequest(game, DecimalToInt32(turn), "Set", list, request);
  }

  virtual void OnAbout(CMapStringToString& params) {
    params.SetAt("Name", "Menu plug-in");
    params.SetAt("Licence", "MIT");
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuPlugInApp, CPlugInApp)
END_MESSAGE_MAP()

CMenuPlugInApp theApp;
