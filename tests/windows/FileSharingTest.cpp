// The share flags of CStdioFile::Open are the file's real sharing mode, and
// the flag list cannot be loaded while another handle has it open for reading.
#include <afx.h>

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "BrindleCastHost.h"
#include "TestFiles.h"
#include "TestHost.h"
#include "Texts.h"

namespace {

// Shares reading and writing alike, so by default a COtherHandle refuses nobody and a sharing
// violation must come from the other side's flag.
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A handle of "another program", closed when the test ends.
class COtherHandle {
 public:
  // The order of the initializers matters: GetLastError has to run right after CreateFileA, before
  // another call can change the code. OPEN_EXISTING never creates the file, so a wrong path fails
  // here too.
  COtherHandle(const std::string& path, DWORD access, DWORD share = kShareAll)
      : m_handle(CreateFileA(path.c_str(), access, share, NULL, OPEN_EXISTING, 0, NULL)),
        m_error(m_handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS) {}
  ~COtherHandle() {
    if (IsOpen()) CloseHandle(m_handle);
  }
  // A copy would close the same handle a second time.
  COtherHandle(const COtherHandle&) = delete;
  COtherHandle& operator=(const COtherHandle&) = delete;

  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
  DWORD Error() const { return m_error; }

 private:
  // Must stay declared before m_error, whose initializer reads it: members are set up in the order
  // of declaration.
  HANDLE m_handle;
  DWORD m_error;
};

struct SharingCase {
  const char* name;
  UINT shareFlag;
  bool othersMayRead;
  bool othersMayWrite;
};

class ShareFlags : public ::testing::TestWithParam<SharingCase> {
 protected:
  ShareFlags() { m_folder.Write("list.ini", "1) Alpha (101\\102\\103)\n"); }

  // On failure gives FALSE and leaves the reason in `error`, if the caller passed one.
  BOOL Open(CStdioFile& file, CFileException* error = NULL) {
    return file.Open(m_folder.File("list.ini").c_str(),
                     CFile::modeRead | CFile::typeText | GetParam().shareFlag, error);
  }

  CScratchFolder m_folder;
};

// The share mode is checked against access that is already held. With DenyWrite, a handle held for
// reading lets the open through, and one held for writing makes it fail with a sharing violation.
TEST_P(ShareFlags, AnotherHandleOpenedFirstMayKeepOnlyWhatTheFlagAllows) {
  const DWORD kAccesses[] = {GENERIC_READ, GENERIC_WRITE};
  for (const DWORD access : kAccesses) {
    SCOPED_TRACE(access == GENERIC_READ ? "held for reading" : "held for writing");
    // Lives for one turn of the loop, so the handle held for reading is closed before the one for
    // writing is tried.
    COtherHandle other(m_folder.File("list.ini"), access);
    ASSERT_TRUE(other.IsOpen());
    const bool allowed =
        access == GENERIC_READ ? GetParam().othersMayRead : GetParam().othersMayWrite;
    CStdioFile file;
    CFileException error;
    EXPECT_EQ(Open(file, &error), allowed ? TRUE : FALSE);
    if (!allowed) {
      EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
      EXPECT_EQ(error.m_lOsError, static_cast<long>(ERROR_SHARING_VIOLATION));
    }
  }
}

// The opposite order: the file is open first and later handles are measured against its flag.
// `reader` may still be open when `writer` comes, but it shares writing, so only the flag decides.
TEST_P(ShareFlags, WhileOpenOnlyWhatTheFlagAllowsCanBeOpenedBeside) {
  CStdioFile file;
  ASSERT_TRUE(Open(file));
  COtherHandle reader(m_folder.File("list.ini"), GENERIC_READ);
  EXPECT_EQ(reader.IsOpen(), GetParam().othersMayRead);
  COtherHandle writer(m_folder.File("list.ini"), GENERIC_WRITE);
  EXPECT_EQ(writer.IsOpen(), GetParam().othersMayWrite);
  if (!reader.IsOpen()) {
    EXPECT_EQ(reader.Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  if (!writer.IsOpen()) {
    EXPECT_EQ(writer.Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  // Refused or admitted neighbours must not disturb the handle that was there first.
  CString line;
  EXPECT_TRUE(file.ReadString(line));
}

const SharingCase kSharingCases[] = {
    {"DenyNone", CFile::shareDenyNone, true, true},
    {"DenyRead", CFile::shareDenyRead, false, true},
    {"DenyWrite", CFile::shareDenyWrite, true, false},
    {"Exclusive", CFile::shareExclusive, false, false},
    {"Compat", CFile::shareCompat, false, false},  // 32-bit Windows makes it exclusive
};

INSTANTIATE_TEST_SUITE_P(CStdioFile, ShareFlags, ::testing::ValuesIn(kSharingCases),
                         [](const ::testing::TestParamInfo<SharingCase>& info) {
                           // Becomes the end of the test's name, so each name must be unique and
                           // hold only letters, digits or underscores.
                           return info.param.name;
                         });

class FlagListSharing : public ::testing::Test {
 protected:
  FlagListSharing() { m_folder.Write("BrindleCast.ini", "1) Alpha (101\\102\\103)\n"); }

  bool Initializes() { return Menu(m_host.Initialize()).has_value(); }

  CScratchFolder m_folder;
  CBrindleCastHost m_host;
};

TEST_F(FlagListSharing, AReaderElsewhereMakesTheLoadFailWithTheMessage) {
  {
    COtherHandle reader(m_folder.File("BrindleCast.ini"), GENERIC_READ);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_FALSE(Initializes());
    m_host.ExpectOneMessage(kLoadFailedMessage);
  }
  // The same file loads once the reader has closed it.
  m_host.m_messageBoxes.Clear();
  EXPECT_TRUE(Initializes());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
}

// Together with the test above this pins the load to the DenyRead row: others may write but not
// read.
TEST_F(FlagListSharing, AWriterElsewhereDoesNotStopTheLoad) {
  COtherHandle writer(m_folder.File("BrindleCast.ini"), GENERIC_WRITE);
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_TRUE(Initializes());
  EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
}

TEST_F(FlagListSharing, TheLoadLeavesTheFileFreeForOthers) {
  ASSERT_TRUE(Initializes());
  // With share mode 0 this open fails while anyone still holds the file for reading or writing, so
  // success shows that the load closed its handle.
  COtherHandle exclusive(m_folder.File("BrindleCast.ini"), GENERIC_READ | GENERIC_WRITE, 0);
  EXPECT_TRUE(exclusive.IsOpen()) << "error " << exclusive.Error();
}

}  // namespace
