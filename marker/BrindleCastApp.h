// The BrindleCast plug-in: marks the objects of a flag list in the host's game.
#pragma once

#include <PlugInApp.h>

class CBrindleCastApp : public CPlugInApp {
 public:
  CBrindleCastApp();

  // Reads a flag list into m_mapFlags, adding to what is there. FALSE when the
  // file cannot be opened or a line is rejected; lines before it stay stored.
  BOOL LoadFlags(CString fileName);

  // Object key -> label, for every object the flag lists name.
  CMapStringToString m_mapFlags;

  DECLARE_MESSAGE_MAP()
};

extern CBrindleCastApp theApp;
