// Unloading the module and loading it again: the host loads a module when a
// game needs it and unloads it when done. The module then leaves the process,
// keeps nothing open, and a new load starts afresh.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Contract.h"
#include "MapContents.h"
#include "PlatformImage.h"
#include "TestFiles.h"

namespace {

// What a host sees of one load of the module.
struct Observed {
  std::optional<RegisteredMenu> menu;
  std::vector<MapContents> requests;  // each as a set: the map's walk is the library's
  std::vector<std::string> boxes;
  bool unloaded = false;  // the module's code left the process when it was unloaded
};

Observed LoadRunAndUnload() {
  Observed observed;
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  const void* code = reinterpret_cast<const void*>(module.Events().OnLoad);
  observed.menu = Menu(host.Initialize(module));
  RunSession(module, [](const ContractEvent&, const std::string&,
                        const std::function<void()>& call) { Outcome(call); });
  for (const RecordedRequest& request : host.m_requests) {
    observed.requests.push_back(ContentsOf(request));
  }
  for (const RecordedMessageBox& box : host.m_messageBoxes.Boxes()) {
    observed.boxes.push_back(box.text);
  }
  module.Unload();
  observed.unloaded = ImageOf(code) == nullptr;
  return observed;
}

TEST(ContractLifetime, UnloadingAndLoadingAgainLeavesNothingBehind) {
  // The first load may open what the process keeps for good (the system's
  // libraries); what the second leaves is the module's.
  const Observed first = LoadRunAndUnload();
  EXPECT_TRUE(first.unloaded) << "the module is still in the process after it was unloaded";
#if !defined(_WIN32)
  const int descriptors = OpenDescriptorCount();
#endif
  const Observed second = LoadRunAndUnload();
  EXPECT_TRUE(second.unloaded) << "the module is still in the process after it was unloaded";
#if !defined(_WIN32)
  EXPECT_EQ(OpenDescriptorCount(), descriptors)
      << "files the module opened are still open after it was unloaded";
#endif
  EXPECT_EQ(second.menu, first.menu) << "loaded again, the module registers another menu";
  EXPECT_EQ(second.requests, first.requests) << "loaded again, the module sends other requests";
  EXPECT_EQ(second.boxes, first.boxes) << "loaded again, the module shows other message boxes";
}

}  // namespace
