// The module's exported event functions, one per event of PlugInEvents.h.
// Each makes the module's own state current and forwards to the operation of
// the same name on the module's application object. The six that the host
// may also look up by plain name (CreateConfig, OnAbout, OnInitialize,
// OnLoad, OnOK, OnUserCommand) are exported a second time under that name.
#pragma once

#include <afxwin.h>

#include "PlugInEvents.h"

#define PLUGIN_DECLARE_EXPORT(name, result, arguments, byDefault, ordinal, plainOrdinal) \
  result name PLUGIN_PARAMETERS_##arguments;
PLUGIN_EVENTS(PLUGIN_DECLARE_EXPORT)
#undef PLUGIN_DECLARE_EXPORT
