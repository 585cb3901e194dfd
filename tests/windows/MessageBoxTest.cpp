// The recorder reads real message boxes: what it records is what the box
// shows, whatever kind of box it is, and it closes each as OK would.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MessageBoxRecorder.h"
#include "Texts.h"

namespace {

struct BoxCase {
  const char* name;
  const char* text;
  const char* caption;  // NULL: the default
  UINT type;
  bool owned;
  int closedWith;  // OK where the box has one, else its first button
};

class RealMessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RealMessageBoxes, AreRecordedAsShownAndClosed) {
  const BoxCase& box = GetParam();
  HWND owner = NULL;
  if (box.owned) {
    owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                            NULL, NULL);
    ASSERT_NE(owner, nullptr);
  }
  CMessageBoxRecorder recorder;
  EXPECT_EQ(MessageBoxA(owner, box.text, box.caption, box.type), box.closedWith);
  if (owner != NULL) DestroyWindow(owner);
  ASSERT_EQ(recorder.Boxes().size(), 1u);
  const RecordedMessageBox& recorded = recorder.Boxes()[0];
  EXPECT_EQ(recorded.text, box.text);
  EXPECT_EQ(recorded.caption,
            box.caption != NULL ? box.caption : CMessageBoxRecorder::DefaultCaption());
  EXPECT_EQ(recorded.hasOwner, box.owned);
  EXPECT_EQ(recorded.type, box.type);
}

const BoxCase kBoxes[] = {
    {"PlainOk", kLoadFailedMessage, NULL, MB_OK, false, IDOK},
    // Windows-1251 bytes come back as they were given.
    {"Cyrillic", kWrongGameMessage, NULL, MB_OK, false, IDOK},
    {"OwnedWithCaptionAndIcon", "two\r\nlines", "Notice", MB_OKCANCEL | MB_ICONEXCLAMATION, true,
     IDOK},
    {"YesNo", "?", "Question", MB_YESNO | MB_ICONQUESTION, false, IDYES},
    {"ErrorIcon", "stop", NULL, MB_OK | MB_ICONHAND, false, IDOK},
};

INSTANTIATE_TEST_SUITE_P(Recorder, RealMessageBoxes, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           return info.param.name;
                         });

TEST(Recorder, RecordsBoxesOneAfterAnother) {
  CMessageBoxRecorder recorder;
  EXPECT_EQ(MessageBoxA(NULL, "first", NULL, MB_OK), IDOK);
  EXPECT_EQ(MessageBoxA(NULL, "second", NULL, MB_OK), IDOK);
  ASSERT_EQ(recorder.Boxes().size(), 2u);
  EXPECT_EQ(recorder.Boxes()[0].text, "first");
  EXPECT_EQ(recorder.Boxes()[1].text, "second");
}

}  // namespace
