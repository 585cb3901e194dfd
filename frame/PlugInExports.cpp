#include "PlugInExports.h"

#include "PlugInApp.h"

#if defined(_WIN32)
#define PLUGIN_EXPORT  // the module-definition file names the exports
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// The application object of the current module state: with this module's
// state made current, this module's theApp.
CPlugInApp& App() { return *static_cast<CPlugInApp*>(AfxGetApp()); }

}  // namespace

// Every exported function first makes this module's state current, so that it
// reaches this module's application object even with other plug-ins in the
// process, and the caller's state is back when it returns or throws.

PLUGIN_EXPORT void CreateConfig(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().CreateConfig(params);
}

PLUGIN_EXPORT void OnAbout(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnAbout(params);
}

PLUGIN_EXPORT void OnClose(void) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnClose();
}

PLUGIN_EXPORT void OnDataChanged(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnDataChanged(params);
}

PLUGIN_EXPORT void OnGamesListModified(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnGamesListModified(params);
}

PLUGIN_EXPORT void OnInitialize(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnInitialize(params);
}

PLUGIN_EXPORT void OnLoad(void) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnLoad();
}

PLUGIN_EXPORT void OnOK(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnOK(params);
}

PLUGIN_EXPORT void OnPlanetChanged(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnPlanetChanged(params);
}

PLUGIN_EXPORT void OnReportLoaded(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnReportLoaded(params);
}

PLUGIN_EXPORT int OnTableFilter(CMapStringToString& params, CStringArray& data) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return App().OnTableFilter(params, data);
}

PLUGIN_EXPORT void OnTableProcessor(CMapStringToString& params, CStringArray& data) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnTableProcessor(params, data);
}

PLUGIN_EXPORT void OnTurnChanged(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnTurnChanged(params);
}

PLUGIN_EXPORT void OnUserCommand(CMapStringToString& params) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  App().OnUserCommand(params);
}

#if !defined(_WIN32)
// The plain names are second symbols for the same bodies: a C name cannot be
// declared beside the C++ function of the same name, so each is declared under
// another name, given its plain name as assembler label and aliased to the
// C++ function's symbol.
#define PLAIN_ALIAS(plain, mangled, signature)                              \
  extern "C" PLUGIN_EXPORT void plain##_PlainName signature __asm__(#plain) \
      __attribute__((alias(mangled)));

PLAIN_ALIAS(CreateConfig, "_Z12CreateConfigR18CMapStringToString", (CMapStringToString&))
PLAIN_ALIAS(OnAbout, "_Z7OnAboutR18CMapStringToString", (CMapStringToString&))
PLAIN_ALIAS(OnInitialize, "_Z12OnInitializeR18CMapStringToString", (CMapStringToString&))
PLAIN_ALIAS(OnLoad, "_Z6OnLoadv", (void))
PLAIN_ALIAS(OnOK, "_Z4OnOKR18CMapStringToString", (CMapStringToString&))
PLAIN_ALIAS(OnUserCommand, "_Z13OnUserCommandR18CMapStringToString", (CMapStringToString&))
#endif
