#include "BrindleCastApp.h"

BEGIN_MESSAGE_MAP(CBrindleCastApp, CPlugInApp)
END_MESSAGE_MAP()

// The flag table takes room for its entries a thousand at a time: lists run
// to many thousands of them.
CBrindleCastApp::CBrindleCastApp() : m_mapFlags(1024) {}

// The module's one application object.
CBrindleCastApp theApp;
