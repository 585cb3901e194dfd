// The reusable base of a host plug-in: one virtual operation per host event,
// the host context handed over at initialisation, and the request channel
// back to the host.
#pragma once

#include <afxwin.h>

// The host's request entry. Its result carries nothing the plug-in uses.
typedef int (*DataManagerProc)(CMapStringToString* pRequest);

class CPlugInApp : public CWinApp {
 public:
  CPlugInApp();

  // Host events, each named like the exported function that forwards to it.
  // The defaults do nothing, except OnInitialize (reads the host context) and
  // OnTableFilter (lets every row pass).
  virtual void OnLoad();
  virtual void OnInitialize(CMapStringToString& params);
  virtual void OnClose();
  virtual void CreateConfig(CMapStringToString& params);
  virtual void OnOK(CMapStringToString& params);
  virtual void OnDataChanged(CMapStringToString& params);
  virtual void OnGamesListModified(CMapStringToString& params);
  virtual void OnUserCommand(CMapStringToString& params);
  virtual void OnPlanetChanged(CMapStringToString& params);
  virtual void OnAbout(CMapStringToString& params);
  virtual void OnTableProcessor(CMapStringToString& params, CStringArray& data);
  virtual int OnTableFilter(CMapStringToString& params, CStringArray& data);
  virtual void OnReportLoaded(CMapStringToString& params);
  virtual void OnTurnChanged(CMapStringToString& params);

  // Fills `request` with a request for the host and hands it to the host's
  // request entry. Without a request entry nothing is sent and `request` is
  // left as it was.
  void SendRequest(CString gameName, int turn, CString function, const CStringList& list,
                   CMapStringToString& request);

  // Host context, 0 until an OnInitialize carries it.
  int m_EventMask;
  int m_MainFrame;
  INT_PTR m_DataManager;  // address of the host's request entry: pointer-wide
  int m_MainFramePtr;

  DECLARE_MESSAGE_MAP()
};
