// Umbrella header of the class-library stand-in: the application class and,
// through the headers it includes, everything else the plug-in uses.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// The message maps of the plug-in's classes are empty, so the macros declare nothing.
#define DECLARE_MESSAGE_MAP()
#define BEGIN_MESSAGE_MAP(theClass, baseClass)
#define END_MESSAGE_MAP()

class PLATFORM_API CWinApp : public CObject {
 public:
  // Registers the object as the module's application object (AfxGetApp).
  CWinApp(LPCTSTR lpszAppName = NULL);  // NOLINT(google-explicit-constructor)
  ~CWinApp() override;

  LPCTSTR m_pszAppName;
};

// The application object of the module. The stand-in keeps one per process,
// which is what a process with one plug-in module has.
PLATFORM_API CWinApp* AfxGetApp();
