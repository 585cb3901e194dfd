// A request for the host, written into a parameter map that the caller
// owns: "GameName", "Turn", "Function", "Parameters.Count" and the
// parameters "Parameter.1" to "Parameter.N", numbered in the order they are
// written, and no other entry. CPlugInApp::SendRequest writes one from a
// parameter list; a plug-in that sends many parameters can write each one
// straight into its value instead, and hand the map to DeliverRequest.
//
// The map's keys are the same in every request of N parameters. A map that
// already holds as many entries as the request will, with buckets for them
// (the map of the last request sent through it, when that one had as many
// parameters), keeps its entries: each value is written where it lies,
// without a key to make and without the elements to free and allocate
// again. Any other map is emptied and given buckets for the request first.
// A map that held other keys than the request's (a host may write into a
// request) loses them when the request ends.
#pragma once

#include <afxwin.h>

class CPlugInRequest {
 public:
  // Starts the request of `nParameters` parameters in `request`.
  CPlugInRequest(CMapStringToString& request, LPCTSTR gameName, int turn, LPCTSTR function,
                 int nParameters);

  // The value of the next parameter, "Parameter.1" first: to be set, or
  // written in place (GetBuffer). Where the map kept its entries it still
  // holds the text of the last request, in a buffer that may have room.
  CString& NextParameter();

  // Ends the request: the map holds its entries and nothing else. Where
  // fewer or more parameters were written than announced, the count says
  // how many were.
  void End();

 private:
  CPlugInRequest(const CPlugInRequest&);
  CPlugInRequest& operator=(const CPlugInRequest&);

  // Empties the map and gives it buckets for `nEntries`.
  static void Empty(CMapStringToString& request, int nEntries);
  // Makes the map hold only the request's entries, each with its value.
  void Keep();

  CMapStringToString& m_request;
  int m_nAnnounced;  // parameters
  int m_nWritten;
  // "Parameter.N" of the parameter written last: its decimal digits are
  // counted up in place, with no division for each digit.
  char m_key[32];
  int m_nKeyLength;
};
