// The BrindleCast plug-in: marks the objects of a flag list in the host's game.
#pragma once

#include <PlugInApp.h>

class CBrindleCastApp : public CPlugInApp {
 public:
  CBrindleCastApp();

  // Host context, then the flag list, then the menu ("Show", "Hide").
  virtual void OnInitialize(CMapStringToString& params);
  // The plug-in's description.
  virtual void OnAbout(CMapStringToString& params);

  // Reads a flag list into m_mapFlags, adding to what is there. FALSE when the
  // file cannot be opened or a line is rejected; lines before it stay stored.
  BOOL LoadFlags(CString fileName);

  // Object key -> label, for every object the flag lists name.
  CMapStringToString m_mapFlags;

 protected:
  // Only "vindoramo": in another game every command says so and does nothing.
  virtual BOOL ServesGame(const CString& gameName);

 private:
  enum FlagParameters { flagsOn, flagsOff, flagComments };

  // Show: markers on and comments set for every listed object.
  void OnShow(const CString& gameName, int nTurn);
  // Hide: markers off.
  void OnHide(const CString& gameName, int nTurn);

  // The parameters of one "Set" request: the attribute, then one per flag.
  void ListFlags(CStringList& list, FlagParameters kind) const;

  DECLARE_PLUGIN_MENU()
  DECLARE_MESSAGE_MAP()
};

extern CBrindleCastApp theApp;
