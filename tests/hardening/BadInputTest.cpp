// Flag lists no one should write: the plug-in refuses them with its message,
// keeps what it stored before the bad line, and never crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BrindleCastHost.h"
#include "BuiltModules.h"
#include "SpecialFiles.h"
#include "TestFiles.h"
#include "TestHost.h"
#include "Texts.h"

namespace {

class BadInput : public ::testing::Test {
 protected:
  // Initialises with the given flag list; true when the menu was registered.
  bool Initialize(const std::string& flagList) {
    m_folder.Write("BrindleCast.ini", flagList);
    return InitializeAsIs();
  }

  bool InitializeAsIs() {
    m_host.m_messageBoxes.Clear();
    const Entries after = m_host.Initialize();
    const bool menu = Menu(after).has_value();
    if (menu) {
      EXPECT_TRUE(m_host.m_messageBoxes.Boxes().empty());
    } else {
      m_host.ExpectOneMessage(kLoadFailedMessage);
    }
    return menu;
  }

  // Number of flags in the table, as a Hide reports them to the host: one
  // parameter each after the attribute.
  size_t FlagCount() {
    m_host.m_requests.clear();
    m_host.Command("Hide");
    EXPECT_EQ(m_host.m_requests.size(), 1u);
    if (m_host.m_requests.empty()) return 0;
    const std::vector<std::string> parameters = Parameters(m_host.m_requests[0]);
    return parameters.empty() ? 0 : parameters.size() - 1;
  }

  CScratchFolder m_folder;
  CBrindleCastHost m_host;
};

TEST_F(BadInput, ABinaryFileIsRefused) {
  // The module itself is binary enough.
  std::ifstream module(BrindleCastModulePath(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(module)),
                          std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_FALSE(Initialize("1) A (101\\102\\103)\n" + bytes));
  EXPECT_EQ(FlagCount(), 3u);
}

TEST_F(BadInput, NulBytesNeitherCrashNorPass) {
  EXPECT_FALSE(Initialize(std::string("1) A (1\\2\\3)\n\0\0\0\n", 18)));
  EXPECT_EQ(FlagCount(), 3u);
}

TEST_F(BadInput, A50MegabyteFileLoadsUpToItsBadLastLine) {
  std::string bytes;
  const size_t lines = 1000000;
  bytes.reserve(50u << 20);
  for (size_t i = 0; bytes.size() < (50u << 20) - 64; ++i) {
    bytes += std::to_string(i % lines) + ") Label" + std::to_string(i % 7) + " some words here (K" +
             std::to_string(i % lines) + "\\\\)\n";
  }
  bytes += "no parenthesis\n";
  EXPECT_FALSE(Initialize(bytes));
  EXPECT_EQ(FlagCount(), lines);
}

TEST_F(BadInput, ASingle10MegabyteLine) {
  const std::string huge(10u << 20, 'x');
  EXPECT_FALSE(Initialize(huge + ") A (1\\2\\3)\n"));  // no ")" in the first 256 characters
  EXPECT_EQ(FlagCount(), 0u);
  // A label of 10 MB is cut to 255 characters, and its rest does not reach a "(".
  EXPECT_TRUE(Initialize("1) " + huge + " (1\\2\\3)\n"));
  EXPECT_EQ(FlagCount(), 0u);
  // Ten megabytes of white space after ")" are skipped in one run.
  EXPECT_TRUE(Initialize("1)" + std::string(10u << 20, ' ') + "A (1\\2\\3)\n"));
  EXPECT_EQ(FlagCount(), 3u);
}

TEST_F(BadInput, AFolderNamedLikeTheFlagListIsRefused) {
  std::filesystem::create_directory(m_folder.File("BrindleCast.ini"));
  EXPECT_FALSE(InitializeAsIs());
  EXPECT_EQ(FlagCount(), 0u);
}

#if !defined(_WIN32)
// A FIFO without a writer, a device that never ends, a socket or a broken
// link in the flag list's place: the load fails at once with the message, and
// what an earlier load stored stays.
TEST_F(BadInput, ANameThatIsNotARegularFileFailsAtOnce) {
  const std::string flagList = m_folder.File("BrindleCast.ini");
  const std::vector<std::function<void()>> makers = {
      [&] { MakeFifo(flagList); },
      [&] { MakeSymlink("/dev/zero", flagList); },
      [&] { MakeSymlink("/dev/tty", flagList); },
      [&] { MakeSymlink(m_folder.File("missing.ini"), flagList); },
      [&] { MakeSymlink(flagList, flagList); },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_TRUE(Initialize("1) A (101\\102\\103)\n"));
    std::filesystem::remove(flagList);
    makers[i]();
    ExpectReturnsWithin(10, [&] { EXPECT_FALSE(InitializeAsIs()); }, {flagList});
    EXPECT_EQ(FlagCount(), 3u);
    std::filesystem::remove(flagList);
  }
  {
    CBoundSocket socket(flagList);
    EXPECT_FALSE(InitializeAsIs());
  }
}
#endif

TEST_F(BadInput, AFlagListThatVanishesBetweenTwoLoads) {
  EXPECT_TRUE(Initialize("1) A (101\\102\\103)\n"));
  std::filesystem::remove(m_folder.File("BrindleCast.ini"));
  EXPECT_FALSE(InitializeAsIs());
  EXPECT_EQ(FlagCount(), 3u);  // the first load's flags stay
}

}  // namespace
