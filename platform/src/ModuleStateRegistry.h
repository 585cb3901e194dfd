// How the static part linked into each module makes the module's state known
// to the shared library: an application object constructed in a module's
// image then registers with that module's state (CWinApp's constructor).
#pragma once

#include <afxwin.h>

// One module's entry in the shared library's list; the module's static part owns it.
struct AFX_MODULE_STATE_LINK {
  AFX_MODULE_STATE* pState;
  const void* pImage;  // set by the library: the loaded image that holds pState
  AFX_MODULE_STATE_LINK* pNext;
};

// Called during the module's start-up, before its other static objects are
// constructed, and again when it is unloaded. The system loader runs both
// under its own lock, so the list needs no lock of its own.
PLATFORM_API void AfxRegisterModuleState(AFX_MODULE_STATE_LINK* pLink);
PLATFORM_API void AfxUnregisterModuleState(AFX_MODULE_STATE_LINK* pLink);
