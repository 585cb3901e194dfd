#include <afxwin.h>

namespace {

CWinApp* g_pCurrentApp = NULL;

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) { g_pCurrentApp = this; }

CWinApp::~CWinApp() {
  if (g_pCurrentApp == this) g_pCurrentApp = NULL;
}

CWinApp* AfxGetApp() { return g_pCurrentApp; }
