// The BrindleCast plug-in: marks the objects of a flag list in the host's game.
#pragma once

#include <PlugInApp.h>

class CSentFlags;

class CBrindleCastApp : public CPlugInApp {
 public:
  CBrindleCastApp();

  // Host context, then the flag list, then the menu ("Show", "Hide").
  virtual void OnInitialize(CMapStringToString& params);
  // The plug-in's description.
  virtual void OnAbout(CMapStringToString& params);

 protected:
  // The load and its table are the plug-in's own; the tests and benchmarks
  // reach them through a class of their own derived from this one.

  // Reads a flag list into m_mapFlags, adding to what is there. FALSE when the
  // file cannot be opened or a line is rejected; lines before it stay stored.
  BOOL LoadFlags(CString fileName);

  // Object key -> label, for every object the flag lists name. Only
  // LoadFlags changes it: a Show counts on that while its first request is
  // with the host.
  CMapStringToString m_mapFlags;

  // Only "vindoramo": in another game every command says so and does nothing.
  virtual BOOL ServesGame(const CString& gameName);

 private:
  enum FlagParameters { flagsOn, flagsOff, flagComments };

  // Show: markers on and comments set for every listed object.
  void OnShow(const CString& gameName, int nTurn);
  // Hide: markers off.
  void OnHide(const CString& gameName, int nTurn);

  // A "Set" request of the attribute, then one parameter per flag, from a
  // walk of the table. For the first request of a Show, `pSent` keeps what
  // each parameter was made of, and every parameter gets room for its
  // comment too.
  void WriteFlags(CMapStringToString& request, int nTurn, FlagParameters kind,
                  CSentFlags* pSent) const;
  // The comments of a Show whose markers went out as `sent` describes, the
  // table unchanged since: written over the first request, in its order.
  static void WriteComments(CMapStringToString& request, int nTurn, const CSentFlags& sent);

  // Label -> the one text of it that the keys of all loads share.
  CMapStringToString m_mapLabels;
  // The loads begun so far: the table is as a Show saw it while this stays.
  UINT m_nLoads;

  DECLARE_PLUGIN_MENU()
  DECLARE_MESSAGE_MAP()
};

extern CBrindleCastApp theApp;
