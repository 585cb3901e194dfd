// The library's own memory: where it runs out, the library throws its
// exception, a CMemoryException* (AfxThrowMemoryException), never the
// language's std::bad_alloc, as the library's operator new does.
#pragma once

#include <afx.h>

#include <stddef.h>

#include <new>

// The library's operator new and operator new[]: a block of the process's
// allocator, freed by its operator delete (delete[]), or the library's
// exception. The static part linked into each module makes them the module's
// own `new`. The stand-in's own functions, not the library's interface.
PLATFORM_API void* AFXAPI AfxLibraryNew(size_t nSize);
PLATFORM_API void* AFXAPI AfxLibraryNewArray(size_t nSize);

// Runs one allocation of the library's own, such as a container growing or an
// array made; where memory runs out, the library's exception leaves it.
template <typename Allocation>
auto LibraryAllocation(Allocation allocation) -> decltype(allocation()) {
  try {
    return allocation();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}
