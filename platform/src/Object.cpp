/*
 * Implements the exception classes and the throwing allocators. Memory exhaustion throws the
 * address of one static object built with auto-delete off, so Delete leaves it alone, while file
 * exceptions are made on the heap and freed by the catcher's Delete.
 */
#include <afx.h>

#include "LibraryMemory.h"

namespace {

// Made when the library is loaded, before memory can run out, and never freed.
CMemoryException g_memoryException(FALSE);

}  // namespace

CObject::~CObject() = default;

CException::CException() : m_bAutoDelete(TRUE) {}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

CSimpleException::CSimpleException() {}

CSimpleException::CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}

CMemoryException::CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

void AFXAPI AfxThrowMemoryException() { throw &g_memoryException; }

CFileException::CFileException(int cause, long lOsError) : m_cause(cause), m_lOsError(lOsError) {}

void AFXAPI AfxThrowFileException(int cause, long lOsError) {
  // If the exception object itself cannot be allocated, the catcher receives the CMemoryException*
  // instead of a CFileException*.
  throw LibraryAllocation([&] { return new CFileException(cause, lOsError); });
}

void* AFXAPI AfxLibraryNew(size_t nSize) {
  return LibraryAllocation([&] { return ::operator new(nSize); });
}

void* AFXAPI AfxLibraryNewArray(size_t nSize) {
  return LibraryAllocation([&] { return ::operator new[](nSize); });
}
