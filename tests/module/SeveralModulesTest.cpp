// Several plug-in modules in one process, as the game's host loads them:
// copies of BrindleCast under other file names and the example plug-in. Each
// module's events reach its own application object, whatever the others do.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TestHost.h"

namespace {

// A request as the host's entry received it, with the image of the
// application object that was current meanwhile: the module that sent it.
struct ReceivedRequest {
  const void* sender;
  Entries entries;
};

std::vector<ReceivedRequest> g_requests;
std::function<void()> g_onRequest;  // runs inside the request entry

int RequestEntry(CMapStringToString* pRequest) {
  g_requests.push_back({ImageOf(AfxGetApp()), EntriesOf(*pRequest)});
  if (g_onRequest) g_onRequest();
  return 1;
}

std::string ValueOf(const Entries& entries, const std::string& key) {
  for (const auto& entry : entries) {
    if (entry.first == key) return entry.second;
  }
  return "(absent)";
}

// The parameters after the attribute (Parameter.2 onwards), sorted: they
// follow the walk of a flag table, whose order is the library's.
std::vector<std::string> ObjectsOf(const Entries& request) {
  std::vector<std::string> objects;
  for (const auto& entry : request) {
    if (entry.first.compare(0, 10, "Parameter.") == 0 && entry.first != "Parameter.1") {
      objects.push_back(entry.second);
    }
  }
  std::sort(objects.begin(), objects.end());
  return objects;
}

class SeveralModules : public ::testing::Test {
 protected:
  void SetUp() override {
    g_requests.clear();
    g_onRequest = nullptr;
  }
  void TearDown() override { g_onRequest = nullptr; }

  // A copy of BrindleCast in the scratch folder, loaded under the file name `name`.
  CPlugInModule& LoadCopy(const std::string& name) {
    const std::string path = m_folder.File(ModuleFileName(name));
    CopyFileTo(ModulePath(), path);
    return Load(path);
  }

  CPlugInModule& Load(const std::string& path) {
    m_modules.push_back(std::make_unique<CPlugInModule>());
    std::string error;
    EXPECT_TRUE(m_modules.back()->Load(path, error)) << error;
    return *m_modules.back();
  }

  // OnInitialize with the flag list `flags`, with or without the request entry;
  // returns the menu caption the module registered.
  std::string Initialize(CPlugInModule& module, const std::string& flags,
                         bool requestEntry = true) {
    m_folder.Write("BrindleCast.ini", flags);
    CMapStringToString params;
    if (requestEntry) {
      params.SetAt("DataManager",
                   std::to_string(reinterpret_cast<intptr_t>(&RequestEntry)).c_str());
    }
    module.Events().OnInitialize(params);
    return ValueOf(EntriesOf(params), "MenuItem");
  }

  static void Command(const CPlugInModule& module, const char* command) {
    CMapStringToString params;
    params.SetAt("GameName", "vindoramo");
    params.SetAt("Turn", "12");
    params.SetAt("Command", command);
    module.Events().OnUserCommand(params);
  }

  // The senders of the requests received so far, in order.
  static std::vector<const void*> Senders() {
    std::vector<const void*> senders;
    for (const ReceivedRequest& request : g_requests) senders.push_back(request.sender);
    return senders;
  }

  CScratchFolder m_folder;  // outlives the modules loaded from it
  CMessageBoxRecorder m_messageBoxes;
  std::vector<std::unique_ptr<CPlugInModule>> m_modules;
};

TEST_F(SeveralModules, AModuleWithoutTheRequestEntrySendsNothingForAnother) {
  CPlugInModule& first = LoadCopy("BrindleCastFirst");
  CPlugInModule& second = LoadCopy("BrindleCastSecond");
  ASSERT_NE(ImageOf(first), ImageOf(second));
  EXPECT_EQ(Initialize(first, "1) Alpha (101\\102\\103)\n"), "Brindlecast");
  EXPECT_EQ(Initialize(second, "1) Alpha (101\\102\\103)\n", false), "Brindlecast");
  Command(second, "Show");
  EXPECT_TRUE(g_requests.empty());
  Command(first, "Show");
  EXPECT_EQ(Senders(), (std::vector<const void*>{ImageOf(first), ImageOf(first)}));
  EXPECT_EQ(AfxGetApp(), nullptr);  // the test program's own state is back
  EXPECT_TRUE(m_messageBoxes.Boxes().empty());
}

TEST_F(SeveralModules, EachModuleKeepsItsOwnContextFlagTableAndMenu) {
  CPlugInModule& first = Load(ModulePath());
  CPlugInModule& second = LoadCopy("BrindleCastCopy");
  CPlugInModule& example = Load(ExampleModulePath());
  EXPECT_EQ(Initialize(first, "1) Alpha (101\\102\\103)\n"), "Brindlecast");
  EXPECT_EQ(Initialize(second, "1) Beta (201)\n"), "Brindlecast");
  EXPECT_EQ(Initialize(example, ""), "Example");

  Command(second, "Hide");
  Command(example, "Home");
  Command(first, "Hide");
  Command(example, "Hide");  // not the example's entry: nothing
  EXPECT_EQ(Senders(),
            (std::vector<const void*>{ImageOf(second), ImageOf(example), ImageOf(first)}));
  ASSERT_EQ(g_requests.size(), 3u);
  EXPECT_EQ(ValueOf(g_requests[0].entries, "Parameters.Count"), "2");
  EXPECT_EQ(ValueOf(g_requests[0].entries, "Parameter.2"), "#201) Off");
  EXPECT_EQ(ValueOf(g_requests[1].entries, "Parameter.2"), "#900 On");
  EXPECT_EQ(ValueOf(g_requests[2].entries, "Parameters.Count"), "4");
  EXPECT_EQ(ObjectsOf(g_requests[2].entries),
            (std::vector<std::string>{"#101 Off", "#102 Off", "#103 Off"}));

  CMapStringToString about;
  example.Events().OnAbout(about);
  EXPECT_EQ(ValueOf(EntriesOf(about), "Name"), "Example plug-in");
  about.RemoveAll();
  second.Events().OnAbout(about);
  EXPECT_EQ(ValueOf(EntriesOf(about), "Name"), "BrindleCast");
}

TEST_F(SeveralModules, EitherModuleUnloadedFirstLeavesTheOtherWorking) {
  for (int unloaded = 0; unloaded < 2; ++unloaded) {
    SCOPED_TRACE("module " + std::to_string(unloaded) + " unloaded first");
    g_requests.clear();
    m_modules.clear();
    const std::string round = std::to_string(unloaded);
    CPlugInModule* modules[2] = {&LoadCopy("BrindleCastA" + round),
                                 &LoadCopy("BrindleCastB" + round)};
    Initialize(*modules[0], "1) Alpha (101\\102\\103)\n");
    Initialize(*modules[1], "1) Beta (201\\202\\203)\n");
    CPlugInModule& remaining = *modules[1 - unloaded];
    const void* image = ImageOf(remaining);
    modules[unloaded]->Unload();
    Command(remaining, "Show");
    Command(remaining, "Hide");
    EXPECT_EQ(Senders(), (std::vector<const void*>(3, image)));
    ASSERT_EQ(g_requests.size(), 3u);
    EXPECT_EQ(ObjectsOf(g_requests[1].entries),
              unloaded == 0 ? (std::vector<std::string>{"#201 Beta", "#202 Beta", "#203 Beta"})
                            : (std::vector<std::string>{"#101 Alpha", "#102 Alpha", "#103 Alpha"}));
    // It also loads its flag list again on its own.
    EXPECT_EQ(Initialize(remaining, "1) Gamma (301)\n"), "Brindlecast");
  }
  EXPECT_TRUE(m_messageBoxes.Boxes().empty());
}

TEST_F(SeveralModules, AnEventCalledFromAnotherModulesRequestRunsUnderItsOwnState) {
  CPlugInModule& brindle = Load(ModulePath());
  CPlugInModule& example = Load(ExampleModulePath());
  Initialize(brindle, "1) Alpha (101\\102\\103)\n");
  Initialize(example, "");
  std::vector<const void*> current;  // AfxGetApp's image after each nested call
  g_onRequest = [&] {
    if (g_requests.size() != 1) return;
    Command(example, "Home");  // inside BrindleCast's first request
    current.push_back(ImageOf(AfxGetApp()));
  };
  Command(brindle, "Show");
  // Flag (BrindleCast), Home (the example, nested), Commentary (BrindleCast again).
  EXPECT_EQ(Senders(),
            (std::vector<const void*>{ImageOf(brindle), ImageOf(example), ImageOf(brindle)}));
  EXPECT_EQ(current, (std::vector<const void*>{ImageOf(brindle)}));
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
}

TEST_F(SeveralModules, AnExceptionOutOfAnEventPutsTheCallersStateBack) {
  CPlugInModule& brindle = Load(ModulePath());
  CPlugInModule& example = Load(ExampleModulePath());
  Initialize(brindle, "1) Alpha (101\\102\\103)\n");
  Initialize(example, "");
  // The example's request fails in the host with a class-library exception,
  // which passes out of the example's event.
  std::vector<const void*> afterCatch;
  g_onRequest = [&] {
    if (g_requests.back().sender == ImageOf(example)) {
      AfxThrowFileException(CFileException::generic);
    }
    if (g_requests.size() != 1) return;
    try {
      Command(example, "Home");
    } catch (CException* e) {
      e->Delete();
      afterCatch.push_back(ImageOf(AfxGetApp()));
    }
  };
  Command(brindle, "Show");
  EXPECT_EQ(afterCatch, (std::vector<const void*>{ImageOf(brindle)}));
  EXPECT_EQ(Senders(),
            (std::vector<const void*>{ImageOf(brindle), ImageOf(example), ImageOf(brindle)}));
  // Straight out of an event to the host program.
  bool caught = false;
  try {
    Command(example, "Home");
  } catch (CException* e) {
    e->Delete();
    caught = true;
  }
  EXPECT_TRUE(caught);
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
