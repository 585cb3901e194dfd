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
#define PLUGIN_DEFINE_EXPORT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  PLUGIN_EXPORT result name PLUGIN_PARAMETERS_##arguments {                             \
    AFX_MANAGE_STATE(AfxGetStaticModuleState());                                        \
    return App().name PLUGIN_ARGUMENTS_##arguments;                                     \
  }
PLUGIN_EVENTS(PLUGIN_DEFINE_EXPORT)
#undef PLUGIN_DEFINE_EXPORT
