// Module states: which application object AfxGetApp answers, and the switch
// with which every exported function of a module makes its own state current.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

TEST(ModuleState, TheHostProgramsStateIsCurrentUntilSomethingSwitches) {
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  AFX_MODULE_STATE module = {NULL};
  {
    AFX_MANAGE_STATE(&module);
    EXPECT_EQ(AfxGetModuleState(), &module);
  }
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
}

TEST(ModuleState, SwitchesNestAndPutTheCallersStateBackOnEveryWayOut) {
  AFX_MODULE_STATE outer = {NULL};
  AFX_MODULE_STATE inner = {NULL};
  {
    AFX_MANAGE_STATE(&outer);
    {
      AFX_MANAGE_STATE(&inner);
      EXPECT_EQ(AfxGetModuleState(), &inner);
      {
        AFX_MANAGE_STATE(&outer);  // a call back into the first module
        EXPECT_EQ(AfxGetModuleState(), &outer);
      }
      EXPECT_EQ(AfxGetModuleState(), &inner);
    }
    EXPECT_EQ(AfxGetModuleState(), &outer);
    bool caught = false;
    try {
      AFX_MANAGE_STATE(&inner);
      AfxThrowFileException(CFileException::generic);
    } catch (CException* e) {
      e->Delete();
      caught = true;
      EXPECT_EQ(AfxGetModuleState(), &outer);
    }
    EXPECT_TRUE(caught);
  }
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
}

TEST(ModuleState, AnApplicationObjectBelongsToTheStateItWasConstructedUnder) {
  ASSERT_EQ(AfxGetApp(), nullptr) << "the test program has an application object of its own";
  AFX_MODULE_STATE module = {NULL};
  std::unique_ptr<CWinApp> app;
  {
    AFX_MANAGE_STATE(&module);
    app.reset(new CWinApp);
    EXPECT_EQ(AfxGetApp(), app.get());
  }
  EXPECT_EQ(module.m_pCurrentWinApp, app.get());
  EXPECT_EQ(AfxGetApp(), nullptr);  // the host program's state is untouched
  {
    CWinApp mine;  // under the host program's state
    EXPECT_EQ(AfxGetApp(), &mine);
    EXPECT_EQ(module.m_pCurrentWinApp, app.get());
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  // Destroyed under another state, it still leaves its own.
  app.reset();
  EXPECT_EQ(module.m_pCurrentWinApp, nullptr);
}

TEST(ModuleState, EachThreadStartsInTheHostProgramsState) {
  AFX_MODULE_STATE module = {NULL};
  AFX_MANAGE_STATE(&module);
  AFX_MODULE_STATE* seen = NULL;
  std::thread([&seen] { seen = AfxGetModuleState(); }).join();
  EXPECT_EQ(seen, AfxGetAppModuleState());
  EXPECT_EQ(AfxGetModuleState(), &module);
}

}  // namespace
