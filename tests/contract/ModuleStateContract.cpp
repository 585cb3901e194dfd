// Several modules share the host's process and its class library: each
// exported function makes its own module's state current while it runs, also
// inside another module's call, and gives the caller's state back. The
// requests a module sends show whose state is current: the test host names
// the module whose application object the current state holds.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Contract.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A copy of the module under test beside it under a file name of its own,
// which the system loads as another module; removed again at the end. Beside
// it, the copy finds what the module finds relative to its folder.
class CModuleCopy {
 public:
  CModuleCopy() {
    const fs::path original = Settings().modulePath;
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const fs::path candidate =
          original.parent_path() / (original.stem().string() + "-copy-" + std::to_string(random()) +
                                    original.extension().string());
      if (!fs::exists(candidate)) m_path = candidate;
    }
    if (m_path.empty()) throw std::runtime_error("no name for a copy of " + original.string());
    CopyFileTo(original.string(), m_path.string());
  }
  ~CModuleCopy() {
    std::error_code ignored;
    fs::remove(m_path, ignored);  // fails where the module keeps itself loaded
  }
  CModuleCopy(const CModuleCopy&) = delete;
  CModuleCopy& operator=(const CModuleCopy&) = delete;

  std::string Path() const { return m_path.string(); }

 private:
  fs::path m_path;
};

TEST(ContractModuleState, IsCurrentInEachExport) {
  const CModuleCopy copyFile;  // outlives the host, which unloads the copy
  CTestHost host{CTestHost::NoModule()};
  CPlugInModule& module = LoadModule(host);
  CPlugInModule& copy = host.Load(copyFile.Path());
  ASSERT_TRUE(copy.IsLoaded());
  const auto nameOf = [&](const CPlugInModule* loaded) {
    return loaded == &module ? "the module" : loaded == &copy ? "its copy" : "no module";
  };

  // The calls under way, innermost last: the module each is a call of.
  std::vector<const CPlugInModule*> modules;
  std::vector<std::string> labels;
  bool nested = false;
  const auto aroundIn = [&](CPlugInModule& in) {
    return [&, target = &in](const ContractEvent& event, const std::string& command,
                             const std::function<void()>& call) {
      AFX_MODULE_STATE* const before = AfxGetModuleState();
      modules.push_back(target);
      labels.push_back(Label(event, command));
      Outcome(call);
      EXPECT_EQ(AfxGetModuleState(), before)
          << labels.back() << " of " << nameOf(target)
          << " returned with another module state current than its caller's";
      modules.pop_back();
      labels.pop_back();
    };
  };
  host.m_onRequest = [&](CMapStringToString&) {
    const RecordedRequest& request = host.m_requests.back();
    EXPECT_TRUE(request.sender == modules.back())
        << "a request of " << labels.back() << " of " << nameOf(modules.back())
        << " was sent under the state of " << nameOf(request.sender);
    // Once, the copy's whole session inside the module's request entry.
    if (!nested && modules.back() == &module) {
      nested = true;
      RunSession(copy, aroundIn(copy));
    }
  };
  RunSession(module, aroundIn(module));
  RunSession(copy, aroundIn(copy));
}

}  // namespace
