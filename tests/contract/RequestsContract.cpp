// The requests a module sends to the host's request entry, as the host reads
// them, and the host's events called from inside that entry, which the host
// may do before the request returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contract.h"

namespace {

TEST(ContractRequests, AreWellFormed) {
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  std::vector<std::string> senders;  // the call that sent each request
  RunSession(module, [&](const ContractEvent& event, const std::string& command,
                         const std::function<void()>& call) {
    Outcome(call);
    senders.resize(host.m_requests.size(), Label(event, command));
  });
  if (host.m_requests.empty()) GTEST_SKIP() << "the module sent no request in a whole session";
  for (size_t i = 0; i < host.m_requests.size(); ++i) {
    for (const std::string& problem : RequestProblems(host.m_requests[i])) {
      ADD_FAILURE() << "request " << i + 1 << ", sent by " << senders[i] << ": " << problem;
    }
  }
}

TEST(ContractRequests, AnEventCalledInsideTheRequestEntryIsServed) {
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  std::string running;  // the session's call under way
  std::string command;  // what a command inside the entry carries
  bool inside = false;
  int entered = 0;
  host.m_onRequest = [&](CMapStringToString&) {
    if (inside) return;  // the requests of the events called here
    inside = true;
    ++entered;
    for (const ContractEvent& event : Events()) {
      const std::string outcome =
          Call(module, event, MapFor(event, MapKind::usual, command), RowsFor(MapKind::usual));
      EXPECT_EQ(outcome, "") << event.name << ", called inside the request entry during " << running
                             << ", let " << outcome << " out";
    }
    inside = false;
  };
  RunSession(module, [&](const ContractEvent& event, const std::string& sent,
                         const std::function<void()>& call) {
    running = Label(event, sent);
    command = sent;
    Outcome(call);
  });
  if (entered == 0) GTEST_SKIP() << "the module sent no request in a whole session";
}

}  // namespace
