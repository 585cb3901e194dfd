// The Linux stand-in's message box: a host's handler sees every box; without
// one, the box goes to standard error on one line.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <MessageBoxSeam.h>

#include <string>

namespace {

// Overwritten on each call, so it holds only the latest box.
std::string g_seen;

int RecordingHandler(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  // A NULL caption is spelled out because a std::string cannot append a null pointer; lpText has
  // no such substitute and must not be NULL.
  g_seen = std::string(hWnd == NULL ? "no owner|" : "owner|") + lpText + "|" +
           (lpCaption != NULL ? lpCaption : "(none)") + "|" + std::to_string(uType);
  // Differs from IDOK, which is 1, so the test can tell this answer from the default one.
  return 7;
}

TEST(MessageBoxSeam, AnInstalledHandlerSeesEachBoxAndAnswersForIt) {
  const PFN_MESSAGEBOX_HANDLER previous = SetMessageBoxHandler(&RecordingHandler);
  EXPECT_EQ(MessageBox(NULL, "text", NULL, MB_OK), 7);
  EXPECT_EQ(g_seen, "no owner|text|(none)|0");
  // Restores the earlier handler and checks that the setter returns the one it replaces.
  EXPECT_EQ(SetMessageBoxHandler(previous), &RecordingHandler);
}

TEST(MessageBoxSeam, WithoutAHandlerTheBoxGoesToStandardErrorOnOneLine) {
  const PFN_MESSAGEBOX_HANDLER previous = SetMessageBoxHandler(NULL);
  testing::internal::CaptureStderr();
  // The %s has no argument: it must come out literally, just as CR LF must come out as backslash
  // escapes.
  const int answer = MessageBox(NULL, "line one\r\nline two %s", NULL, MB_OK);
  MessageBoxA(NULL, "second", "Caption", MB_OK);
  const std::string written = testing::internal::GetCapturedStderr();
  SetMessageBoxHandler(previous);
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(written, "Error: line one\\r\\nline two %s\nCaption: second\n");
}

}  // namespace
#endif
