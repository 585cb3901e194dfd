// Umbrella header of the class-library stand-in: the application class, the
// module state and, through the headers it includes, everything else the
// plug-in uses.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// The message maps of the plug-in's classes are empty, so the macros declare nothing.
#define DECLARE_MESSAGE_MAP()
#define BEGIN_MESSAGE_MAP(theClass, baseClass)
#define END_MESSAGE_MAP()

class CWinApp;

// What the library keeps for one module: each library module that uses the
// shared library has its own, and so has the host program. One of them is
// current at a time (per thread); the host program's while no module's
// exported function is running.
struct AFX_MODULE_STATE {
  CWinApp* m_pCurrentWinApp;  // the module's application object, or NULL
};

// The current module state: the host program's unless a module switched to its own.
PLATFORM_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
// The host program's module state.
PLATFORM_API AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();

// The calling module's own state. Not part of the shared library: a small
// static part linked into each module gives each module its own answer, which
// no other image may see.
#if defined(_WIN32)
#define AFX_MODULE_LOCAL
#else
#define AFX_MODULE_LOCAL __attribute__((visibility("hidden")))
#endif
AFX_MODULE_LOCAL AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();

// Makes a module state current for the lifetime of the object and puts the
// previous one back when it ends, whichever way the scope is left.
class PLATFORM_API AFX_MAINTAIN_STATE {
 public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pNewState);
  ~AFX_MAINTAIN_STATE();

 private:
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&);
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&);

  AFX_MODULE_STATE* m_pPrevModuleState;
};

// First statement of every function a module exports:
//     AFX_MANAGE_STATE(AfxGetStaticModuleState());
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE _afxModuleStateSwitch(p)

class PLATFORM_API CWinApp : public CObject {
 public:
  // Registers the object as the application object of the module it is
  // constructed in (AfxGetApp under that module's state).
  CWinApp(LPCTSTR lpszAppName = NULL);  // NOLINT(google-explicit-constructor)
  virtual ~CWinApp();

  LPCTSTR m_pszAppName;

 private:
  AFX_MODULE_STATE* m_pModuleState;  // the state the object registered with
};

// The application object of the current module state, or NULL.
PLATFORM_API CWinApp* AFXAPI AfxGetApp();
