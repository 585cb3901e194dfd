// A plug-in that overrides every event and tells the host of each call: a
// "Called" request whose parameters are the event's name and the addresses
// of its arguments (0 where it has none). It shows that each exported
// function reaches the plug-in's own operation with the host's arguments.
#include <PlugInApp.h>

class CRecordingApp : public CPlugInApp {
 public:
  virtual void OnLoad() { Record("OnLoad"); }
  virtual void OnInitialize(CMapStringToString& params) {
    CPlugInApp::OnInitialize(params);  // the host's request entry, for the records
    Record("OnInitialize", &params);
  }
  virtual void OnClose() { Record("OnClose"); }
  virtual void CreateConfig(CMapStringToString& params) { Record("CreateConfig", &params); }
  virtual void OnOK(CMapStringToString& params) { Record("OnOK", &params); }
  virtual void OnDataChanged(CMapStringToString& params) { Record("OnDataChanged", &params); }
  virtual void OnGamesListModified(CMapStringToString& params) {
    Record("OnGamesListModified", &params);
  }
  virtual void OnUserCommand(CMapStringToString& params) { Record("OnUserCommand", &params); }
  virtual void OnPlanetChanged(CMapStringToString& params) { Record("OnPlanetChanged", &params); }
  virtual void OnAbout(CMapStringToString& params) { Record("OnAbout", &params); }
  virtual void OnTableProcessor(CMapStringToString& params, CStringArray& data) {
    Record("OnTableProcessor", &params, &data);
  }
  virtual int OnTableFilter(CMapStringToString& params, CStringArray& data) {
    Record("OnTableFilter", &params, &data);
    return 7;  // not the default's 1: the host sees the plug-in's own answer
  }
  virtual void OnReportLoaded(CMapStringToString& params) { Record("OnReportLoaded", &params); }
  virtual void OnTurnChanged(CMapStringToString& params) { Record("OnTurnChanged", &params); }

 private:
  void Record(LPCTSTR event, const void* params = NULL, const void* data = NULL) {
    CStringList list;
    list.AddTail(event);
    list.AddTail(AddressText(params));
    list.AddTail(AddressText(data));
    CMapStringToString request;
    SendRequest("recorder", 0, "Called", list, request);
  }

  static CString AddressText(const void* address) {
    CString text;
    text.Format("%lu", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(address)));
    return text;
  }
};

CRecordingApp theApp;
