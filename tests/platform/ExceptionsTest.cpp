// The class library's exceptions are pointers thrown by the library and
// caught, then deleted, by whoever called it, across the library's boundary.
#include <afx.h>

#include <gtest/gtest.h>

#include "MemoryException.h"

namespace {

TEST(Exceptions, AFileExceptionThrownInsideTheLibraryReachesItsCaller) {
  bool caught = false;
  try {
    AfxThrowFileException(CFileException::generic, 5);
  } catch (CException* pException) {
    CFileException* pFileException = dynamic_cast<CFileException*>(pException);
    ASSERT_NE(pFileException, nullptr);
    EXPECT_EQ(pFileException->m_cause, CFileException::generic);
    EXPECT_EQ(pFileException->m_lOsError, 5);
    pException->Delete();
    caught = true;
  }
  EXPECT_TRUE(caught);
}

// An exception that says it deletes itself goes with Delete; one that says
// it does not stays for its owner.
TEST(Exceptions, DeleteFreesOnlyAnExceptionThatDeletesItself) {
  struct CProbeException : public CException {
    CProbeException(BOOL bAutoDelete, bool& destroyed)
        : CException(bAutoDelete), m_destroyed(destroyed) {}
    ~CProbeException() override { m_destroyed = true; }
    bool& m_destroyed;
  };
  bool destroyed = false;
  CProbeException* pException = new CProbeException(TRUE, destroyed);
  pException->Delete();
  EXPECT_TRUE(destroyed);
  destroyed = false;
  CProbeException kept(FALSE, destroyed);
  kept.Delete();
  EXPECT_FALSE(destroyed);
}

// The memory exception is made before memory can run out: every throw is of
// the library's one object, and Delete leaves it for the next.
TEST(Exceptions, TheMemoryExceptionIsTheLibrarysOwnAndOutlivesDelete) {
  CMemoryException* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    try {
      AfxThrowMemoryException();
    } catch (CException* pException) {
      CMemoryException* pMemory = dynamic_cast<CMemoryException*>(pException);
      ASSERT_NE(pMemory, nullptr);
      EXPECT_NE(dynamic_cast<CSimpleException*>(pException), nullptr);
      EXPECT_FALSE(pMemory->m_bAutoDelete);
      if (first == nullptr) first = pMemory;
      EXPECT_EQ(pMemory, first);
      pException->Delete();
    }
  }
  EXPECT_TRUE(ExpectMemoryException([] { AfxThrowMemoryException(); }));
}

}  // namespace
