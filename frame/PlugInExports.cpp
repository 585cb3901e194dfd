#include "PlugInExports.h"

#include "PlugInApp.h"

#if defined(_WIN32)
#define PLUGIN_EXPORT  // the module-definition file names the exports
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

CPlugInApp& App() { return *static_cast<CPlugInApp*>(AfxGetApp()); }

}  // namespace

PLUGIN_EXPORT void CreateConfig(CMapStringToString& params) { App().CreateConfig(params); }
PLUGIN_EXPORT void OnAbout(CMapStringToString& params) { App().OnAbout(params); }
PLUGIN_EXPORT void OnClose(void) { App().OnClose(); }
PLUGIN_EXPORT void OnDataChanged(CMapStringToString& params) { App().OnDataChanged(params); }
PLUGIN_EXPORT void OnGamesListModified(CMapStringToString& params) {
  App().OnGamesListModified(params);
}
PLUGIN_EXPORT void OnInitialize(CMapStringToString& params) { App().OnInitialize(params); }
PLUGIN_EXPORT void OnLoad(void) { App().OnLoad(); }
PLUGIN_EXPORT void OnOK(CMapStringToString& params) { App().OnOK(params); }
PLUGIN_EXPORT void OnPlanetChanged(CMapStringToString& params) { App().OnPlanetChanged(params); }
PLUGIN_EXPORT void OnReportLoaded(CMapStringToString& params) { App().OnReportLoaded(params); }
PLUGIN_EXPORT int OnTableFilter(CMapStringToString& params, CStringArray& data) {
  return App().OnTableFilter(params, data);
}
PLUGIN_EXPORT void OnTableProcessor(CMapStringToString& params, CStringArray& data) {
  App().OnTableProcessor(params, data);
}
PLUGIN_EXPORT void OnTurnChanged(CMapStringToString& params) { App().OnTurnChanged(params); }
PLUGIN_EXPORT void OnUserCommand(CMapStringToString& params) { App().OnUserCommand(params); }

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
