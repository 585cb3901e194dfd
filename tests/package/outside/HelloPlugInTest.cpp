// The plug-in loaded and driven with the installed test-support library.
#include <TestHost.h>
#include <gtest/gtest.h>

namespace {

std::string Value(const Entries& entries, const std::string& key) {
  for (const auto& entry : entries) {
    if (entry.first == key) return entry.second;
  }
  return "(missing)";
}

}  // namespace

TEST(HelloPlugIn, HelloSendsOneSetRequest) {
  CTestHost host(HELLO_MODULE);
  host.Initialize();
  host.Command("Hello", "12", "somegame");
  ASSERT_EQ(host.m_requests.size(), 1u);
  const Entries& request = host.m_requests[0];
  EXPECT_EQ(Value(request, "GameName"), "somegame");
  EXPECT_EQ(Value(request, "Turn"), "3");
  EXPECT_EQ(Value(request, "Function"), "Set");
  EXPECT_EQ(Value(request, "Parameters.Count"), "2");
  EXPECT_EQ(Value(request, "Parameter.2"), "#7 On");
  EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
}

TEST(HelloPlugIn, OtherCommandsShowAMessageBox) {
  CTestHost host(HELLO_MODULE);
  host.Initialize();
  host.Command("Bye");
  EXPECT_TRUE(host.m_requests.empty());
  ASSERT_EQ(host.m_messageBoxes.Boxes().size(), 1u);
  EXPECT_EQ(host.m_messageBoxes.Boxes()[0].text, "Unknown command");
  EXPECT_EQ(host.m_messageBoxes.Boxes()[0].caption, CMessageBoxRecorder::DefaultCaption());
}

TEST(HelloPlugIn, AboutGivesItsName) {
  CTestHost host(HELLO_MODULE);
  EXPECT_EQ(Value(host.About(), "Name"), "Hello");
}
