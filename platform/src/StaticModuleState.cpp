// The part of the class-library stand-in that each module links in rather than
// shares: the module's own state, which every function the module exports
// makes current first (AFX_MANAGE_STATE(AfxGetStaticModuleState())).
#include <afxwin.h>

#include "LibraryMemory.h"
#include "ModuleStateRegistry.h"

namespace {

AFX_MODULE_STATE g_moduleState = {NULL};

// Makes the state known to the shared library while the module is loaded.
class CModuleStateRegistration {
 public:
  CModuleStateRegistration() {
    m_link.pState = &g_moduleState;
    AfxRegisterModuleState(&m_link);
  }
  ~CModuleStateRegistration() { AfxUnregisterModuleState(&m_link); }
  CModuleStateRegistration(const CModuleStateRegistration&) = delete;
  CModuleStateRegistration& operator=(const CModuleStateRegistration&) = delete;

 private:
  AFX_MODULE_STATE_LINK m_link = {};
};

// Constructed before every other static object of the module, and so destroyed
// after them: the module's application object finds its state announced.
CModuleStateRegistration g_registration __attribute__((init_priority(101)));

}  // namespace

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() { return &g_moduleState; }

// A module of the shared library gets the library's operator new: where
// memory runs out, the module's `new` throws CMemoryException*. Its delete
// stays the process's, which frees what these take. The module exports
// neither: they are the module's own, not the process's.
void* operator new(size_t nSize) { return AfxLibraryNew(nSize); }
void* operator new[](size_t nSize) { return AfxLibraryNewArray(nSize); }
