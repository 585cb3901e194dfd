// The test host of BrindleCast's own tests: the BrindleCast module of the
// build loaded, and its commands sent in the game the plug-in serves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltModules.h"
#include "TestHost.h"
#include "Texts.h"

class CBrindleCastHost : public CTestHost {
 public:
  CBrindleCastHost() : CTestHost(BrindleCastModulePath()) { m_game = kServedGame; }
  // For copies of the module loaded one by one with Load.
  explicit CBrindleCastHost(NoModule) : CTestHost(NoModule()) { m_game = kServedGame; }

  // The one message box shown so far is `text`, as the plug-in shows each of
  // its messages: without an owner, with the default caption and OK alone.
  void ExpectOneMessage(const std::string& text) const {
    const std::vector<RecordedMessageBox>& boxes = m_messageBoxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_FALSE(boxes[0].hasOwner);
    EXPECT_EQ(boxes[0].caption, CMessageBoxRecorder::DefaultCaption());
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OK));  // no icon, no other button
  }
};
