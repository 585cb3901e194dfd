// The plug-in loaded and driven with the installed test-support library.
#include <TestHost.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Loads the built plug-in into a fresh host for each test and checks what the host gets back from
// it: menu entries, a recorded request, a message box or a name.
TEST(HelloPlugIn, RegistersItsMenu) {
  CTestHost host(HELLO_MODULE);
  EXPECT_EQ(Menu(host.Initialize()), (RegisteredMenu{"Hello", {"Hello"}}));
}

TEST(HelloPlugIn, HelloSendsOneSetRequest) {
  CTestHost host(HELLO_MODULE);
  host.Initialize();
  host.Command("Hello", "12", "somegame");
  ASSERT_EQ(host.m_requests.size(), 1u);
  const RecordedRequest& request = host.m_requests[0];
  EXPECT_EQ(request.sender, &host.Module());
  EXPECT_EQ(Value(request, "GameName"), "somegame");
  // The plug-in passes on the game it was given but sends a fixed turn of 3, so the command's 12
  // does not appear.
  EXPECT_EQ(Value(request, "Turn"), "3");
  EXPECT_EQ(Value(request, "Function"), "Set");
  EXPECT_EQ(Parameters(request), (std::vector<std::string>{"Flag", "#7 On"}));
  EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
}

TEST(HelloPlugIn, OtherCommandsShowAMessageBox) {
  CTestHost host(HELLO_MODULE);
  host.Initialize();
  host.Command("Bye");
  EXPECT_TRUE(host.m_requests.empty());
  ASSERT_EQ(host.m_messageBoxes.Boxes().size(), 1u);
  EXPECT_EQ(host.m_messageBoxes.Boxes()[0].text, "Unknown command");
  // The plug-in passes NULL as the caption, which stands for the message box's default one.
  EXPECT_EQ(host.m_messageBoxes.Boxes()[0].caption, CMessageBoxRecorder::DefaultCaption());
}

TEST(HelloPlugIn, AboutGivesItsName) {
  CTestHost host(HELLO_MODULE);
  EXPECT_EQ(Value(host.About(), "Name"), "Hello");
}
