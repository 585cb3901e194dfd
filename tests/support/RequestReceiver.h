// The request entry of the test host and of the benchmarks: the one function
// whose address a module is given in "DataManager". A plain function carries
// no object of its own, so each request it receives goes to the receiver made
// last of those alive; once that one is gone, the one before receives again.
#pragma once

#include <afxcoll.h>

#include <string>

class CRequestReceiver {
 public:
  CRequestReceiver(const CRequestReceiver&) = delete;
  CRequestReceiver& operator=(const CRequestReceiver&) = delete;

  // The entry's address as "DataManager" carries it.
  static std::string EntryText();

 protected:
  CRequestReceiver();
  virtual ~CRequestReceiver();

  // One request, as the module hands it over; the result is the entry's.
  virtual int OnRequest(CMapStringToString& request) = 0;

 private:
  static int Entry(CMapStringToString* pRequest);

  static CRequestReceiver* s_current;
  CRequestReceiver* m_previous;
};
