// The request entry of the command benchmarks: the tests' request entry
// (RequestReceiver.h), with a receiver that walks each request and counts
// what it receives, as recording every entry would weigh more than the
// commands measured.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "MapYardstick.h"
#include "RequestReceiver.h"

// What the request entry received since the counters were last cleared.
struct CRequestCounts {
  size_t requests = 0;
  size_t entries = 0;
  size_t bytes = 0;  // of all keys and values
  // When set, the parameters of each request, in order: for checking, not timed.
  std::vector<std::vector<std::string>>* parameters = nullptr;
};

class CRequestCounter : public CRequestReceiver {
 public:
  CRequestCounts m_counts;

  // The request entry, as a module finds it in "DataManager".
  static YardstickRequestEntry Entry();

 private:
  int OnRequest(CMapStringToString& request) override;
};
