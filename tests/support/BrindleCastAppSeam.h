// The plug-in's application object with its load and its table in reach: for
// the project's tests, benchmarks and fuzz targets that load flag lists into
// application objects of their own, linking the plug-in's logic.
#pragma once

#include "BrindleCastApp.h"

class CBrindleCastAppSeam : public CBrindleCastApp {
 public:
  using CBrindleCastApp::LoadFlags;
  using CBrindleCastApp::m_mapFlags;
};
