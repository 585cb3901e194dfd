// Module states: which application object AfxGetApp answers, and the switch
// with which every exported function of a module makes its own state current.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <thread>

#include "ModuleStateRegistry.h"
#include "PlatformImage.h"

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

// A module's state, as a module's static part registers it: it lies in this
// test program's image, and so does the room for an application object made
// as a module's static one is, in that image.
AFX_MODULE_STATE g_moduleState = {NULL};
alignas(CWinApp) unsigned char g_appInImage[sizeof(CWinApp)];

void FunctionOfThisProgram() {}

// Registers a module state for the lifetime of the object.
class CRegistered {
 public:
  explicit CRegistered(AFX_MODULE_STATE* pState) : m_link{pState, NULL, NULL} {
    AfxRegisterModuleState(&m_link);
  }
  ~CRegistered() { AfxUnregisterModuleState(&m_link); }
  CRegistered(const CRegistered&) = delete;
  CRegistered& operator=(const CRegistered&) = delete;
  const void* Image() const { return m_link.pImage; }

 private:
  AFX_MODULE_STATE_LINK m_link;
};

// Which image holds an address: the image of a static object or a function,
// and none for the heap or the stack.
TEST(ModuleState, TheImageOfAnAddressIsTheOneThatHoldsIt) {
  const int onStack = 0;
  const std::unique_ptr<int> onHeap(new int(0));
  const void* program = ImageOf(&g_moduleState);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(ImageOf(g_appInImage), program);
  EXPECT_EQ(ImageOf(reinterpret_cast<const void*>(&FunctionOfThisProgram)), program);
  const void* platform = ImageOf(AfxGetAppModuleState());  // the shared library's own state
  EXPECT_NE(platform, nullptr);
  EXPECT_NE(platform, program);
  EXPECT_EQ(ImageOf(&onStack), nullptr);
  EXPECT_EQ(ImageOf(onHeap.get()), nullptr);
}

// With modules registered, an application object made at run time, on the
// heap or on the stack, lies in no module's image: it belongs to the state
// current when it is made, never to a registered one. One made in a
// module's image belongs to that module's state, whichever is current. A
// registration whose state lies outside every image matches nothing, not
// even another object outside every image.
TEST(ModuleState, AnApplicationObjectMadeAtRunTimeBelongsToTheCurrentState) {
  ASSERT_EQ(AfxGetApp(), nullptr) << "the test program has an application object of its own";
  const CRegistered module(&g_moduleState);
  EXPECT_EQ(module.Image(), ImageOf(&g_moduleState));
  const std::unique_ptr<AFX_MODULE_STATE> outsideState(new AFX_MODULE_STATE());
  const CRegistered outside(outsideState.get());
  EXPECT_EQ(outside.Image(), nullptr);

  AFX_MODULE_STATE current = {NULL};
  {
    AFX_MANAGE_STATE(&current);
    {
      const std::unique_ptr<CWinApp> onHeap(new CWinApp);
      EXPECT_EQ(AfxGetApp(), onHeap.get());
      {
        CWinApp onStack;
        EXPECT_EQ(AfxGetApp(), &onStack);
      }
      EXPECT_EQ(current.m_pCurrentWinApp, nullptr);
    }
    EXPECT_EQ(g_moduleState.m_pCurrentWinApp, nullptr);
    EXPECT_EQ(outsideState->m_pCurrentWinApp, nullptr);

    CWinApp* inImage = new (g_appInImage) CWinApp;
    EXPECT_EQ(g_moduleState.m_pCurrentWinApp, inImage);
    EXPECT_EQ(AfxGetApp(), nullptr);  // the current state is not the module's
    inImage->~CWinApp();
    EXPECT_EQ(g_moduleState.m_pCurrentWinApp, nullptr);
  }
  {
    CWinApp onStack;  // under the host program's state
    EXPECT_EQ(AfxGetApp(), &onStack);
    EXPECT_EQ(AfxGetAppModuleState()->m_pCurrentWinApp, &onStack);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
