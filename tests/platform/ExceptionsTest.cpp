// The class library's exceptions are heap objects thrown by the library and
// caught, then deleted, by whoever called it, across the library's boundary.
#include <afx.h>

#include <gtest/gtest.h>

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

}  // namespace
