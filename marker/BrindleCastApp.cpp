#include "BrindleCastApp.h"

BEGIN_MESSAGE_MAP(CBrindleCastApp, CPlugInApp)
END_MESSAGE_MAP()

CBrindleCastApp::CBrindleCastApp() {}

// The module's one application object.
CBrindleCastApp theApp;
