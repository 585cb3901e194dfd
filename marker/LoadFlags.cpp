#include "BrindleCastApp.h"

// Placeholder until the loader lands.
BOOL CBrindleCastApp::LoadFlags(CString /*fileName*/) { return FALSE; }
