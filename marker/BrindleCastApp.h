// The BrindleCast plug-in: marks the objects of a flag list in the host's game.
#pragma once

#include <PlugInApp.h>

class CBrindleCastApp : public CPlugInApp {
 public:
  CBrindleCastApp();

  DECLARE_MESSAGE_MAP()
};

extern CBrindleCastApp theApp;
