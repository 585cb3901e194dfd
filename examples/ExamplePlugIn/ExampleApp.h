// An example plug-in, and the starting point for one of your own. It registers
// a menu "Example" with one entry, "Home", and on "Home" asks the host to
// switch on the flag marker of the home world, object 900, in the open game.
//
// A plug-in is one class derived from CPlugInApp (frame/PlugInApp.h) and one
// global object of it, theApp. Name the menu's commands once, each with the
// operation that carries it out (BEGIN_PLUGIN_MENU in ExampleApp.cpp): the
// frame registers the menu when OnInitialize asks it to and runs the command
// the host sends. Override the events the plug-in serves; every other event
// keeps the default of CPlugInApp, which does nothing. The
// frame's exported functions (frame/PlugInExports.cpp) are the module's
// exports: each switches to the module's own state and forwards the host's
// event to theApp, so nothing needs exporting here. CMakeLists.txt beside this
// file builds the module with one call, brindle_add_plugin.
#pragma once

#include <PlugInApp.h>

class CExampleApp : public CPlugInApp {
 public:
  CExampleApp();

  // Keeps the host context (CPlugInApp reads it), then registers the menu.
  virtual void OnInitialize(CMapStringToString& params);
  // What the host shows about the plug-in.
  virtual void OnAbout(CMapStringToString& params);

 private:
  // "Home": one "Set" request to the host.
  void OnHome(const CString& gameName, int nTurn);

  DECLARE_PLUGIN_MENU()
  DECLARE_MESSAGE_MAP()
};

extern CExampleApp theApp;
