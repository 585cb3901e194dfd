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

// The body of a forwarder by the event's result: the host's compiler
// refuses `return f();` where f returns void.
#define PLUGIN_FORWARD_void(call) call;
#define PLUGIN_FORWARD_int(call) return call;

// Every exported function first makes this module's state current, so that it
// reaches this module's application object even with other plug-ins in the
// process, and the caller's state is back when it returns or throws.
#define PLUGIN_DEFINE_EXPORT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  PLUGIN_EXPORT result name PLUGIN_PARAMETERS_##arguments {                             \
    AFX_MANAGE_STATE(AfxGetStaticModuleState());                                        \
    PLUGIN_FORWARD_##result(App().name PLUGIN_ARGUMENTS_##arguments)                    \
  }
PLUGIN_EVENTS(PLUGIN_DEFINE_EXPORT)
#undef PLUGIN_DEFINE_EXPORT
#undef PLUGIN_FORWARD_int
#undef PLUGIN_FORWARD_void
