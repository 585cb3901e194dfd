// The reusable base of a host plug-in: one virtual operation per host event,
// the host context handed over at initialisation, and the request channel
// back to the host.
#pragma once

#include <afxwin.h>

#include "PlugInEvents.h"
#include "PlugInRequest.h"

// The host's request entry. Its result carries nothing the plug-in uses.
typedef int (*DataManagerProc)(CMapStringToString* pRequest);

// The plug-in's menu, below: declared here for CPlugInApp, which names it.
struct PLUGIN_MENU;

class CPlugInApp : public CWinApp {
 public:
  CPlugInApp();

  // Fills `request` with a request for the host, its parameters those of
  // `list` in order, and hands it to the host's request entry. Without a
  // request entry nothing is sent and `request` is left as it was.
  void SendRequest(CString gameName, int turn, CString function, const CStringList& list,
                   CMapStringToString& request);

  // Whether the host gave a request entry: without one every request is dropped.
  BOOL HasRequestEntry() const { return m_DataManager != 0; }
  // Hands `request`, which a CPlugInRequest wrote (PlugInRequest.h), to the
  // host's request entry as it is; without a request entry nothing is sent.
  void DeliverRequest(CMapStringToString& request);

  // Writes the menu's registration into an OnInitialize map: "MenuItem" with
  // the caption, then "1", "2" ... with the commands' texts. Nothing without a menu.
  void RegisterMenu(CMapStringToString& params) const;

  // Host context, 0 until an OnInitialize carries it.
  int m_EventMask;
  int m_MainFrame;
  INT_PTR m_DataManager;  // address of the host's request entry: pointer-wide
  int m_MainFramePtr;

 protected:
  // The plug-in's menu, or NULL for none (the default); DECLARE_PLUGIN_MENU
  // and BEGIN_PLUGIN_MENU give a plug-in one.
  virtual const PLUGIN_MENU* GetPlugInMenu() const;
  // Whether a command of the menu runs in the game `gameName`; it is asked
  // before the command is looked at. Every game is served by default; a
  // plug-in for one game says here why another is not.
  virtual BOOL ServesGame(const CString& gameName);

 public:
  // Host events, each named like the exported function that forwards to it,
  // as PlugInEvents.h lists them; declared last, as the message map is, since
  // an expansion hides what follows it from tag-based tools. The defaults do
  // nothing, except OnInitialize (reads the host context),
  // OnUserCommand (runs the command of the plug-in's menu, if it has one)
  // and OnTableFilter (lets every row pass).
#define PLUGIN_DECLARE_EVENT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  virtual result name PLUGIN_PARAMETERS_##arguments;
  PLUGIN_EVENTS(PLUGIN_DECLARE_EVENT)
#undef PLUGIN_DECLARE_EVENT

  DECLARE_MESSAGE_MAP()
};

// A command of the plug-in's menu: the entry's text, which the host shows and
// sends back as "Command", and the operation that carries it out in the
// host's game and turn. Declared after CPlugInApp is complete: the host's
// compiler refuses a pointer to a member of a class it has not seen whole.
typedef void (CPlugInApp::*PLUGIN_COMMAND_HANDLER)(const CString& gameName, int nTurn);
struct PLUGIN_COMMAND {
  LPCTSTR lpszText;
  PLUGIN_COMMAND_HANDLER pfnHandler;
};

// The plug-in's menu: its caption and its commands, ended by { NULL, NULL }.
struct PLUGIN_MENU {
  LPCTSTR lpszCaption;
  const PLUGIN_COMMAND* pCommands;
};

// A plug-in's menu, named once with the operation of each command:
//
//   class CMyApp : public CPlugInApp {
//     ...
//     void OnRun(const CString& gameName, int nTurn);
//     DECLARE_PLUGIN_MENU()
//   };
//
//   BEGIN_PLUGIN_MENU(CMyApp, "My menu")
//     ON_PLUGIN_COMMAND("Run", &CMyApp::OnRun)
//   END_PLUGIN_MENU()
//
// OnInitialize calls RegisterMenu to offer it; the frame's OnUserCommand runs
// the command whose text the host sends, compared exactly.
#define DECLARE_PLUGIN_MENU()                       \
 protected:                                         \
  virtual const PLUGIN_MENU* GetPlugInMenu() const; \
                                                    \
 private:                                           \
  static const PLUGIN_COMMAND _pluginCommands[];    \
  static const PLUGIN_MENU _pluginMenu;

#define BEGIN_PLUGIN_MENU(theClass, caption)                                          \
  const PLUGIN_MENU* theClass::GetPlugInMenu() const { return &_pluginMenu; }         \
  const PLUGIN_MENU theClass::_pluginMenu = {caption, &theClass::_pluginCommands[0]}; \
  const PLUGIN_COMMAND theClass::_pluginCommands[] = {
#define ON_PLUGIN_COMMAND(text, memberFxn) {text, static_cast<PLUGIN_COMMAND_HANDLER>(memberFxn)},
#define END_PLUGIN_MENU() \
  { NULL, NULL }          \
  }                       \
  ;
