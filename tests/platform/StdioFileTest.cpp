#include <afx.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#endif

#include "CStringText.h"
#include "SpecialFiles.h"
#include "StdioFileBuffer.h"
#include "TestFiles.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

typedef std::vector<std::string> Lines;

Lines ReadLines(const std::string& path) {
  CStdioFile file;
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText | CFile::shareDenyRead));
  Lines lines;
  CString line;
  while (file.ReadString(line)) {
    lines.push_back(Text(line));
    // The LPCTSTR view ends with the line: nothing of a longer line before shows.
    EXPECT_EQ(static_cast<LPCTSTR>(line)[line.GetLength()], '\0') << lines.back();
  }
  EXPECT_STREQ(static_cast<LPCTSTR>(line), "");  // the call that ends the text gives no text
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_FALSE(file.ReadString(line));
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, SplitsTheTextIntoLines) {
  CScratchFolder folder;
  folder.Write("lines.txt", GetParam().bytes);
  EXPECT_EQ(ReadLines(folder.File("lines.txt")), GetParam().lines);
}

const LineCase kLineCases[] = {
    {"Empty", "", {}},
    {"LastLineWithoutLineEnd", "a", {"a"}},
    {"LineFeed", "a\nb\n", {"a", "b"}},
    {"CarriageReturnLineFeed", "a\r\nb\r\n", {"a", "b"}},
    {"MixedLineEnds", "a\r\nb\nc", {"a", "b", "c"}},
    {"EmptyLines", "\n\r\n\n", {"", "", ""}},
    {"EmptyLinesAfterText", "Alpha\n\nBeta\r\n\r\nG", {"Alpha", "", "Beta", "", "G"}},
    {"CtrlZAfterText",
     "Alpha\n\x1A"
     "Beta\n",
     {"Alpha"}},
    {"LoneCarriageReturnIsACharacter", "a\rb\n\r", {"a\rb", "\r"}},
    {"CarriageReturnBeforeCarriageReturnLineFeed", "a\r\r\n", {"a\r"}},
    {"CtrlZEndsTheTextMidLine",
     "a\nbc\x1A"
     "d\ne\n",
     {"a", "bc"}},
    {"CtrlZAtLineStart",
     "a\n\x1A"
     "b\n",
     {"a"}},
    {"CtrlZFirst",
     "\x1A"
     "a\n",
     {}},
    {"CtrlZAfterCarriageReturn", "a\r\x1A", {"a\r"}},
    {"OtherControlAndHighBytesAreKept",
     std::string("\t\v\f\x01\xFF\xE0 ", 7) + "\n",
     {std::string("\t\v\f\x01\xFF\xE0 ", 7)}},
    {"NulBytesAreKept",
     std::string("a\0b\n\0\n", 6),
     {std::string("a\0b", 3), std::string(1, '\0')}},
};

INSTANTIATE_TEST_SUITE_P(CStdioFile, LineRules, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return info.param.name;
                         });

TEST(CStdioFile, ReadsLinesLongerThanAnyBuffer) {
  CScratchFolder folder;
  const std::string longLine(1000000, 'x');
  // The CR LF of the second line straddles an edge of the read buffer, a
  // few buffers into the file.
  const size_t edge = 4 * kStdioFileBuffer;
  const std::string second(edge - 4, 'y');
  const std::string bytes = "ab\n" + second + "\r\n" + longLine + "\r" + longLine;
  ASSERT_EQ(bytes.find("\r\n"), edge - 1);
  folder.Write("long.txt", bytes);
  const Lines lines = ReadLines(folder.File("long.txt"));
  EXPECT_EQ(lines, (Lines{"ab", second, longLine + "\r" + longLine}));
}

// Read hands out the file's bytes as they stand, Ctrl-Z and line ends
// included, starting with what ReadString has taken from the file but not
// given out; GetLength is the whole file's and moves nothing.
TEST(CStdioFile, ReadContinuesWhereReadStringStoppedAndGetLengthIsTheFiles) {
  CScratchFolder folder;
  const std::string bytes = "one\r\ntwo\r\n\x1Arest";
  folder.Write("mixed.txt", bytes);
  CStdioFile file;
  ASSERT_TRUE(file.Open(folder.File("mixed.txt").c_str(),
                        CFile::modeRead | CFile::typeBinary | CFile::shareDenyRead));
  EXPECT_EQ(file.GetLength(), static_cast<DWORD>(bytes.size()));
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(Text(line), "one");
  char buffer[64];
  ASSERT_EQ(file.Read(buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "tw");
  EXPECT_EQ(file.Read(buffer, 0), 0u);  // nothing asked, nothing taken
  ASSERT_EQ(file.Read(buffer, 1), 1u);
  EXPECT_EQ(buffer[0], 'o');
  const UINT rest = file.Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, rest), "\r\n\x1Arest");
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(file.GetLength(), static_cast<DWORD>(bytes.size()));
  file.Close();
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

TEST(CStdioFile, OpenFailsForAMissingFileOrAFolder) {
  CScratchFolder folder;
  CStdioFile file;
  CFileException error;
  EXPECT_FALSE(
      file.Open(folder.File("missing.ini").c_str(), CFile::modeRead | CFile::typeText, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(file.Open(folder.Path().c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  EXPECT_FALSE(file.ReadString(line));
}

// Every way Open can fail says why in the error given: the cause and the
// system's own error code. (On Windows the code is the system's error, as
// GetLastError gives it; on Linux the C library's errno.)
TEST(CStdioFile, AFailedOpenSetsTheCauseAndTheSystemsError) {
  CScratchFolder folder;
  const struct {
    const char* what;
    std::string path;
    int cause;
    long osError;
  } cases[] = {
#if defined(_WIN32)
    {"a missing file", folder.File("missing.ini"), CFileException::fileNotFound,
     ERROR_FILE_NOT_FOUND},
    {"a missing folder", folder.File("missing\\BrindleCast.ini"), CFileException::badPath,
     ERROR_PATH_NOT_FOUND},
    {"a device", "NUL", CFileException::generic, ERROR_NOT_SUPPORTED},
#else
    {"a missing file", folder.File("missing.ini"), CFileException::fileNotFound, ENOENT},
    {"a missing folder", folder.File("missing/BrindleCast.ini"), CFileException::fileNotFound,
     ENOENT},
    {"a folder", folder.Path(), CFileException::generic, EISDIR},
    {"a device", "/dev/null", CFileException::generic, EINVAL},
#endif
  };
  for (const auto& c : cases) {
    CStdioFile file;
    CFileException error;
    ASSERT_EQ(error.m_lOsError, -1);
    EXPECT_FALSE(file.Open(c.path.c_str(), CFile::modeRead | CFile::typeText, &error)) << c.what;
    EXPECT_EQ(error.m_cause, c.cause) << c.what;
    EXPECT_EQ(error.m_lOsError, c.osError) << c.what;
  }
}

// Puts a descriptor that cannot be read under the file's stream, in place of
// the file's own: every read from the system fails from now on, as a disk
// that fails would.
void PlantReadError(CStdioFile& file, const std::string& writeOnlyPath) {
#if defined(_WIN32)
  const int writeOnly =
      _open(writeOnlyPath.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
  ASSERT_GE(writeOnly, 0);
  ASSERT_EQ(_dup2(writeOnly, _fileno(file.m_pStream)), 0);
  _close(writeOnly);
#else
  const int writeOnly = open(writeOnlyPath.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(writeOnly, 0) << strerror(errno);
  ASSERT_EQ(dup2(writeOnly, fileno(file.m_pStream)), fileno(file.m_pStream)) << strerror(errno);
  close(writeOnly);
#endif
}

// The cause of the CFileException* that `call` throws, or none when it throws none.
template <typename Call>
int FileErrorOf(Call call) {
  try {
    call();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
#if !defined(_WIN32)
    EXPECT_EQ(e->m_lOsError, EBADF);
#endif
    e->Delete();
    return cause;
  }
  return CFileException::none;
}

// A read error is never taken for the end of the text: ReadString and Read
// throw it, before the first line, in the middle of a line that runs over
// what was read before the error, and after ReadString took part of the file
// ahead.
TEST(CStdioFile, AReadErrorThrowsAndIsNeverTakenForTheEnd) {
  CScratchFolder folder;
  // The second line runs far past what the first read takes from the file.
  const std::string longLine(200000, 'x');
  folder.Write("a.txt", "first\n" + longLine + "\nlast\n");
  const struct {
    const char* what;
    int linesFirst;  // read before the error is planted
    bool withRead;   // Read fails, rather than ReadString
  } cases[] = {{"ReadString, before anything is read", 0, false},
               {"ReadString, in a line longer than the buffer", 1, false},
               {"Read, before anything is read", 0, true},
               {"Read, after ReadString took part of the file", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead | CFile::typeText));
    CString line;
    for (int i = 0; i < c.linesFirst; ++i) ASSERT_TRUE(file.ReadString(line));
    PlantReadError(file, folder.File("write-only.txt"));
    std::vector<char> buffer(2 * longLine.size());
    const int cause = FileErrorOf([&] {
      if (c.withRead) {
        file.Read(buffer.data(), static_cast<UINT>(buffer.size()));
      } else {
        while (file.ReadString(line)) {
        }
      }
    });
    EXPECT_EQ(cause, CFileException::generic);
  }
}

// broken(): the library asserts on the length of a file that is not open;
// the stand-in answers 0 rather than reach for a stream it has not got. The
// plug-in asks only a file it opened.
TEST(CStdioFile, TheLengthOfAFileThatIsNotOpenIsZero) {
  CScratchFolder folder;
  folder.Write("a.txt", "line\n");
  CStdioFile file;
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_FALSE(file.Open(folder.File("missing.txt").c_str(), CFile::modeRead));
  EXPECT_EQ(file.GetLength(), 0u);
  ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead));
  EXPECT_EQ(file.GetLength(), 5u);
  file.Close();
  EXPECT_EQ(file.GetLength(), 0u);
}

// The system cannot say the length of the file (here its descriptor was
// closed under the stream): a CFileException, not a length made up.
TEST(CStdioFile, ALengthTheSystemCannotGiveThrows) {
  CScratchFolder folder;
  folder.Write("a.txt", "line\n");
  CStdioFile file;
  ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead));
#if defined(_WIN32)
  _close(_fileno(file.m_pStream));
#else
  close(fileno(file.m_pStream));
#endif
  int cause = CFileException::none;
  try {
    file.GetLength();
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::generic);
}

#if defined(_WIN32)

// Opening a device or a pipe does not wait on Windows: the type of the handle
// opened decides.
TEST(CStdioFile, OpenFailsForAnythingButAFileOnADisk) {
  CScratchFolder folder;
  const std::string pipe = "\\\\.\\pipe\\brindlecast-test-" + std::to_string(GetCurrentProcessId());
  const HANDLE server =
      CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, NULL);
  ASSERT_NE(server, INVALID_HANDLE_VALUE) << GetLastError();
  for (const std::string& path : {std::string("NUL"), std::string("CON"), pipe}) {
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText, &error)) << path;
    EXPECT_EQ(error.m_cause, CFileException::generic) << path;
    EXPECT_EQ(file.m_pStream, nullptr) << path;
  }
  CloseHandle(server);
  folder.Write("a.txt", "line\n");
  CStdioFile file;
  EXPECT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead | CFile::typeText));
}

#else

// A FIFO without a writer would block the open, a device such as /dev/zero
// never ends: only a regular file, or a link to one, is opened.
TEST(CStdioFile, OpenFailsWithoutWaitingForAnythingButARegularFile) {
  CScratchFolder folder;
  folder.Write("regular.ini", "1) A (1\\2\\3)\n");
  MakeFifo(folder.File("fifo.ini"));
  MakeSymlink("/dev/zero", folder.File("zero.ini"));
  MakeSymlink(folder.File("regular.ini"), folder.File("link.ini"));
  CBoundSocket socket(folder.File("socket.ini"));
  const struct {
    const char* name;
    bool opens;
  } cases[] = {{"regular.ini", true}, {"link.ini", true},    {"fifo.ini", false},
               {"zero.ini", false},   {"socket.ini", false}, {".", false}};
  const int before = OpenDescriptorCount();
  for (const auto& c : cases) {
    CStdioFile file;
    CFileException error;
    ExpectReturnsWithin(10,
                        [&] {
                          EXPECT_EQ(file.Open(folder.File(c.name).c_str(),
                                              CFile::modeRead | CFile::typeText, &error),
                                    c.opens ? TRUE : FALSE)
                              << c.name;
                        },
                        {folder.File("fifo.ini")});
    if (c.opens) {
      CString line;
      EXPECT_TRUE(file.ReadString(line)) << c.name;
      EXPECT_EQ(line, "1) A (1\\2\\3)") << c.name;
      // The descriptor is an ordinary, blocking one.
      EXPECT_EQ(fcntl(fileno(file.m_pStream), F_GETFL) & O_NONBLOCK, 0) << c.name;
    } else {
      EXPECT_EQ(error.m_cause, CFileException::generic) << c.name;
      EXPECT_EQ(file.m_pStream, nullptr) << c.name;
    }
    file.Close();
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(CStdioFile, CloseAndTheDestructorReleaseTheFile) {
  CScratchFolder folder;
  folder.Write("a.txt", "line\n");
  const int before = OpenDescriptorCount();
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead | CFile::typeText));
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    file.Close();
    EXPECT_EQ(OpenDescriptorCount(), before);
    ASSERT_TRUE(file.Open(folder.File("a.txt").c_str(), CFile::modeRead | CFile::typeText));
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}
#endif

// A FIFO or a device is refused without being opened: opening has effects of
// its own. A FIFO's writer waits in its open until a reader opens the FIFO,
// so a writer still waiting shows that the refusal opened nothing.
TEST(CStdioFile, AFifoIsRefusedWithoutOpeningIt) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no FIFOs in its file system";
#else
  CScratchFolder folder;
  const std::string fifo = folder.File("fifo.ini");
  MakeFifo(fifo);
  std::atomic<int> writer(-1);
  std::thread writing([&] { writer = open(fifo.c_str(), O_WRONLY); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the writer waits in open
  CStdioFile file;
  EXPECT_FALSE(file.Open(fifo.c_str(), CFile::modeRead));
  // A reader's open would have let the writer on at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(writer.load(), -1) << "the writer was let on: the FIFO was opened";
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer on
  writing.join();
  close(reader);
  if (writer.load() >= 0) close(writer.load());
#endif
}

// A name that stops being a regular file between the check of its type and
// the open (another program replaces it) is refused on what was opened, with
// the error any FIFO gets, and what was opened is closed again.
TEST(CStdioFile, ANameReplacedByAFifoMeanwhileIsRefusedAndNothingStaysOpen) {
#if defined(_WIN32)
  GTEST_SKIP() << "the descriptors are counted in /proc, and Windows has no FIFOs";
#else
  CScratchFolder folder;
  folder.Write("regular.src", "1) A (1\\2\\3)\n");
  MakeFifo(folder.File("fifo.src"));
  const std::string name = folder.File("BrindleCast.ini");
  const std::string next = folder.File("next.ini");
  ASSERT_EQ(link(folder.File("regular.src").c_str(), name.c_str()), 0) << strerror(errno);
  const int before = OpenDescriptorCount();
  // The name stands for the file and for the FIFO in turn, and always for one of them.
  std::atomic<bool> stop(false);
  std::thread replacing([&] {
    for (unsigned turn = 0; !stop; ++turn) {
      const std::string source = folder.File(turn % 2 == 0 ? "fifo.src" : "regular.src");
      if (link(source.c_str(), next.c_str()) == 0) rename(next.c_str(), name.c_str());
    }
  });
  int opened = 0, refused = 0, wrong = 0;
  // Until both have been seen often, however the threads are scheduled.
  for (int i = 0; i < 1000000 && (opened < 200 || refused < 200); ++i) {
    CStdioFile file;
    CFileException error;
    CString line;
    if (!file.Open(name.c_str(), CFile::modeRead, &error)) {
      ++refused;
      if (error.m_cause != CFileException::generic || error.m_lOsError != EINVAL) ++wrong;
    } else {
      ++opened;
      if (!file.ReadString(line) || line != "1) A (1\\2\\3)") ++wrong;
    }
  }
  stop = true;
  replacing.join();
  EXPECT_EQ(wrong, 0) << "of " << opened << " opened and " << refused << " refused";
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
  EXPECT_EQ(OpenDescriptorCount(), before);
#endif
}

// The system gives the first free descriptor, 0 where standard input is
// closed: a file opened on it is as good as any.
TEST(CStdioFile, AFileOpenedOnDescriptorZeroIsRead) {
#if defined(_WIN32)
  GTEST_SKIP() << "the C run-time's descriptors are not the system's handles on Windows";
#else
  CScratchFolder folder;
  folder.Write("a.txt", "line\n");
  const int input = dup(0);  // -1: standard input was closed already
  close(0);
  CStdioFile file;
  const BOOL opened = file.Open(folder.File("a.txt").c_str(), CFile::modeRead);
  const int descriptor = opened ? fileno(file.m_pStream) : -1;
  CString line;
  const BOOL read = opened && file.ReadString(line);
  file.Close();
  if (input >= 0) {
    dup2(input, 0);
    close(input);
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(descriptor, 0);
  EXPECT_TRUE(read);
  EXPECT_EQ(line, "line");
#endif
}

}  // namespace
