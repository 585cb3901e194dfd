// Several plug-in modules in one process, as the game's host loads them:
// copies of BrindleCast under other file names and the example plug-in. Each
// module's events reach its own application object, whatever the others do.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BrindleCastHost.h"
#include "BuiltModules.h"
#include "TestFiles.h"
#include "TestHost.h"

namespace {

typedef std::vector<std::string> Texts;

// The object parameters of a request (those after the attribute), sorted:
// they follow the walk of a flag table, whose order is the library's.
Texts ObjectsOf(const Entries& request) {
  Texts parameters = Parameters(request);
  if (!parameters.empty()) parameters.erase(parameters.begin());
  std::sort(parameters.begin(), parameters.end());
  return parameters;
}

class SeveralModules : public ::testing::Test {
 protected:
  // A copy of BrindleCast in the scratch folder, loaded under the file name `name`.
  CPlugInModule& LoadCopy(CTestHost& host, const std::string& name) {
    const std::string path = m_folder.File(ModuleFileName(name));
    CopyFileTo(BrindleCastModulePath(), path);
    return host.Load(path);
  }

  // OnInitialize with the flag list `flags`, with or without the request entry;
  // returns the menu caption the module registered.
  std::string Initialize(CTestHost& host, CPlugInModule& module, const std::string& flags,
                         bool requestEntry = true) {
    m_folder.Write("BrindleCast.ini", flags);
    const Entries noEntry = {{"DataManager", "0"}};
    return Value(host.Initialize(module, requestEntry ? Entries() : noEntry), "MenuItem")
        .value_or("(no menu)");
  }

  // The senders of the requests received so far, in order.
  static std::vector<const CPlugInModule*> Senders(const CTestHost& host) {
    std::vector<const CPlugInModule*> senders;
    for (const RecordedRequest& request : host.m_requests) senders.push_back(request.sender);
    return senders;
  }

  CScratchFolder m_folder;  // outlives the modules loaded from it
  CBrindleCastHost m_host{CTestHost::NoModule()};
};

TEST_F(SeveralModules, AModuleWithoutTheRequestEntrySendsNothingForAnother) {
  CPlugInModule& first = LoadCopy(m_host, "BrindleCastFirst");
  CPlugInModule& second = LoadCopy(m_host, "BrindleCastSecond");
  ASSERT_NE(ImageOf(first), ImageOf(second));
  EXPECT_EQ(Initialize(m_host, first, "1) Alpha (101\\102\\103)\n"), "Brindlecast");
  EXPECT_EQ(Initialize(m_host, second, "1) Alpha (101\\102\\103)\n", false), "Brindlecast");
  m_host.Command(second, "Show");
  EXPECT_TRUE(m_host.m_requests.empty());
  m_host.Command(first, "Show");
  EXPECT_EQ(Senders(m_host), (std::vector<const CPlugInModule*>{&first, &first}));
  EXPECT_EQ(AfxGetApp(), nullptr);  // the test program's own state is back
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
}

TEST_F(SeveralModules, EachModuleKeepsItsOwnContextFlagTableAndMenu) {
  CPlugInModule& first = m_host.Load(BrindleCastModulePath());
  CPlugInModule& second = LoadCopy(m_host, "BrindleCastCopy");
  CPlugInModule& example = m_host.Load(ExampleModulePath());
  EXPECT_EQ(Initialize(m_host, first, "1) Alpha (101\\102\\103)\n"), "Brindlecast");
  EXPECT_EQ(Initialize(m_host, second, "1) Beta (201)\n"), "Brindlecast");
  EXPECT_EQ(Initialize(m_host, example, ""), "Example");

  m_host.Command(second, "Hide");
  m_host.Command(example, "Home");
  m_host.Command(first, "Hide");
  m_host.Command(example, "Hide");  // not the example's entry: nothing
  EXPECT_EQ(Senders(m_host), (std::vector<const CPlugInModule*>{&second, &example, &first}));
  ASSERT_EQ(m_host.m_requests.size(), 3u);
  EXPECT_EQ(Parameters(m_host.m_requests[0]), (Texts{"Flag", "#201) Off"}));
  EXPECT_EQ(Parameters(m_host.m_requests[1]), (Texts{"Flag", "#900 On"}));
  EXPECT_EQ(ObjectsOf(m_host.m_requests[2]), (Texts{"#101 Off", "#102 Off", "#103 Off"}));

  EXPECT_EQ(Value(m_host.About(example), "Name"), "Example plug-in");
  EXPECT_EQ(Value(m_host.About(second), "Name"), "BrindleCast");
}

TEST_F(SeveralModules, EitherModuleUnloadedFirstLeavesTheOtherWorking) {
  for (int unloaded = 0; unloaded < 2; ++unloaded) {
    SCOPED_TRACE("module " + std::to_string(unloaded) + " unloaded first");
    CBrindleCastHost host{CTestHost::NoModule()};
    const std::string round = std::to_string(unloaded);
    CPlugInModule* modules[2] = {&LoadCopy(host, "BrindleCastA" + round),
                                 &LoadCopy(host, "BrindleCastB" + round)};
    Initialize(host, *modules[0], "1) Alpha (101\\102\\103)\n");
    Initialize(host, *modules[1], "1) Beta (201\\202\\203)\n");
    CPlugInModule& remaining = *modules[1 - unloaded];
    modules[unloaded]->Unload();
    host.Command(remaining, "Show");
    host.Command(remaining, "Hide");
    EXPECT_EQ(Senders(host), (std::vector<const CPlugInModule*>(3, &remaining)));
    ASSERT_EQ(host.m_requests.size(), 3u);
    EXPECT_EQ(ObjectsOf(host.m_requests[1]),
              unloaded == 0 ? (Texts{"#201 Beta", "#202 Beta", "#203 Beta"})
                            : (Texts{"#101 Alpha", "#102 Alpha", "#103 Alpha"}));
    // It also loads its flag list again on its own.
    EXPECT_EQ(Initialize(host, remaining, "1) Gamma (301)\n"), "Brindlecast");
    EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
  }
}

TEST_F(SeveralModules, AnEventCalledFromAnotherModulesRequestRunsUnderItsOwnState) {
  CPlugInModule& brindle = m_host.Load(BrindleCastModulePath());
  CPlugInModule& example = m_host.Load(ExampleModulePath());
  Initialize(m_host, brindle, "1) Alpha (101\\102\\103)\n");
  Initialize(m_host, example, "");
  std::vector<const void*> current;  // AfxGetApp's image after each nested call
  m_host.m_onRequest = [&](CMapStringToString&) {
    if (m_host.m_requests.size() != 1) return;
    m_host.Command(example, "Home");  // inside BrindleCast's first request
    current.push_back(ImageOf(AfxGetApp()));
  };
  m_host.Command(brindle, "Show");
  // Flag (BrindleCast), Home (the example, nested), Commentary (BrindleCast again).
  EXPECT_EQ(Senders(m_host), (std::vector<const CPlugInModule*>{&brindle, &example, &brindle}));
  EXPECT_EQ(current, (std::vector<const void*>{ImageOf(brindle)}));
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
}

TEST_F(SeveralModules, AnExceptionOutOfAnEventPutsTheCallersStateBack) {
  CPlugInModule& brindle = m_host.Load(BrindleCastModulePath());
  CPlugInModule& example = m_host.Load(ExampleModulePath());
  Initialize(m_host, brindle, "1) Alpha (101\\102\\103)\n");
  Initialize(m_host, example, "");
  // The example's request fails in the host with a class-library exception,
  // which passes out of the example's event.
  std::vector<const void*> afterCatch;
  m_host.m_onRequest = [&](CMapStringToString&) {
    if (m_host.m_requests.back().sender == &example) {
      AfxThrowFileException(CFileException::generic);
    }
    if (m_host.m_requests.size() != 1) return;
    try {
      m_host.Command(example, "Home");
    } catch (CException* e) {
      e->Delete();
      afterCatch.push_back(ImageOf(AfxGetApp()));
    }
  };
  m_host.Command(brindle, "Show");
  EXPECT_EQ(afterCatch, (std::vector<const void*>{ImageOf(brindle)}));
  EXPECT_EQ(Senders(m_host), (std::vector<const CPlugInModule*>{&brindle, &example, &brindle}));
  // Straight out of an event to the host program.
  bool caught = false;
  try {
    m_host.Command(example, "Home");
  } catch (CException* e) {
    e->Delete();
    caught = true;
  }
  EXPECT_TRUE(caught);
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
