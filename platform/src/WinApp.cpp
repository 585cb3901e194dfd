#include <afxwin.h>

#include "ModuleStateRegistry.h"
#include "PlatformImage.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The host program's state: current while no module's function switched to its own.
AFX_MODULE_STATE g_appModuleState = {NULL};

// The current state of this thread; NULL stands for the host program's.
thread_local AFX_MODULE_STATE* t_pModuleState = NULL;

// Module states announced by the modules loaded now.
AFX_MODULE_STATE_LINK* g_pModuleStates = NULL;

// The state of the module whose image holds `address`, or NULL.
AFX_MODULE_STATE* ModuleStateHolding(const void* address) {
  const void* image = ImageOf(address);
  if (image == NULL) return NULL;
  for (AFX_MODULE_STATE_LINK* link = g_pModuleStates; link != NULL; link = link->pNext) {
    if (link->pImage == image) return link->pState;
  }
  return NULL;
}

}  // namespace

const void* ImageOf(const void* address) {
#if defined(_WIN32)
  HMODULE module = NULL;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(address), &module)) {
    return NULL;
  }
  return module;
#else
  Dl_info info;
  if (dladdr(address, &info) == 0) return NULL;
  return info.dli_fbase;
#endif
}

void AfxRegisterModuleState(AFX_MODULE_STATE_LINK* pLink) {
  pLink->pImage = ImageOf(pLink->pState);
  pLink->pNext = g_pModuleStates;
  g_pModuleStates = pLink;
}

void AfxUnregisterModuleState(AFX_MODULE_STATE_LINK* pLink) {
  for (AFX_MODULE_STATE_LINK** link = &g_pModuleStates; *link != NULL; link = &(*link)->pNext) {
    if (*link == pLink) {
      *link = pLink->pNext;
      return;
    }
  }
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() {
  return t_pModuleState != NULL ? t_pModuleState : &g_appModuleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState() { return &g_appModuleState; }

AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pNewState)
    : m_pPrevModuleState(t_pModuleState) {
  t_pModuleState = pNewState;
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE() { t_pModuleState = m_pPrevModuleState; }

// A module's application object is a static object of the module's image,
// constructed while the loader starts the module: it belongs to the state that
// the module's static part announced for that image. Any other (the host
// program's, or one made at run time) belongs to the state current when it is
// constructed.
CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName), m_pModuleState(ModuleStateHolding(this)) {
  if (m_pModuleState == NULL) m_pModuleState = AfxGetModuleState();
  m_pModuleState->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
  if (m_pModuleState->m_pCurrentWinApp == this) m_pModuleState->m_pCurrentWinApp = NULL;
}

CWinApp* AFXAPI AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
