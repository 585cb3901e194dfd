/*
 * Tallies the requests a command sends, and on demand copies out their parameters in numbered
 * order.
 */
#include "RequestCounter.h"

#include <stdint.h>
#include <stdlib.h>

// The entry's address travels as decimal text, so it is parsed back into a function pointer.
YardstickRequestEntry CRequestCounter::Entry() {
  return reinterpret_cast<YardstickRequestEntry>(
      static_cast<uintptr_t>(strtoull(EntryText().c_str(), nullptr, 10)));
}

int CRequestCounter::OnRequest(CMapStringToString& request) {
  ++m_counts.requests;
  m_counts.entries += static_cast<size_t>(request.GetCount());
  CString key, value;
  for (POSITION pos = request.GetStartPosition(); pos != NULL;) {
    request.GetNextAssoc(pos, key, value);
    m_counts.bytes += static_cast<size_t>(key.GetLength() + value.GetLength());
  }
  if (m_counts.parameters != nullptr) {
    std::vector<std::string> parameters;
    CString count, parameter, name;
    request.Lookup("Parameters.Count", count);
    // Without a Parameters.Count the text stays empty, atol gives 0 and an empty list is recorded.
    const long parameterCount = atol(count);
    for (long number = 1; number <= parameterCount; ++number) {
      name.Format("Parameter.%ld", number);
      request.Lookup(name, parameter);
      parameters.emplace_back(parameter);
    }
    m_counts.parameters->push_back(parameters);
  }
  return 1;
}
