#include "BrindleCastApp.h"

// The flag table takes room for its entries a thousand at a time: lists run
// to many thousands of them. Labels are few.
CBrindleCastApp::CBrindleCastApp() : m_mapFlags(1024), m_mapLabels(64), m_nLoads(0) {}

BEGIN_MESSAGE_MAP(CBrindleCastApp, CPlugInApp)
END_MESSAGE_MAP()
