/*
 * Checks how the application object takes its context from the host's initialization map and how
 * it builds and sends requests. The request entry travels as decimal text: once OnInitialize has
 * read it, SendRequest fills the caller's map and calls the test host, which records the entries
 * and then runs m_onRequest. The tests compare those records with the exact entries expected, so a
 * leftover entry fails as surely as a missing one. Tests that send must connect first; without an
 * entry nothing goes out.
 */
#include "PlugInApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapContents.h"
#include "TestHost.h"

namespace {

// An application of the test program's own, and the test host as its host.
class PlugInAppTest : public ::testing::Test {
 protected:
  // Hands the application the test host's request entry the way a host would, through
  // OnInitialize, so each test that calls this also relies on the parsing of DataManager.
  void Connect() {
    CMapStringToString params;
    params.SetAt("DataManager", CTestHost::RequestEntryText().c_str());
    m_app.OnInitialize(params);
  }

  // Refills the one shared list and returns a reference to it, so the result holds only until the
  // next call; each test passes it straight to SendRequest.
  const CStringList& List(const std::vector<const char*>& texts) {
    m_list.RemoveAll();
    for (const char* text : texts) m_list.AddTail(text);
    return m_list;
  }

  // Declared before the application, the host is constructed first and destroyed last, so it is
  // there for the application's whole life.
  CTestHost m_host{CTestHost::NoModule()};
  CPlugInApp m_app;
  CStringList m_list;
};

TEST_F(PlugInAppTest, StartsWithoutHostContext) {
  EXPECT_EQ(m_app.m_EventMask, 0);
  EXPECT_EQ(m_app.m_MainFrame, 0);
  EXPECT_EQ(m_app.m_DataManager, 0);
  EXPECT_EQ(m_app.m_MainFramePtr, 0);
  // Constructing a CWinApp makes it the current application, which is why the fixture's member is
  // the one found here.
  EXPECT_EQ(static_cast<CWinApp*>(&m_app), AfxGetApp());
}

TEST_F(PlugInAppTest, OnInitializeReadsTheContextAsDecimalText) {
  CMapStringToString params;
  // The values cover the lenient reading: "abc" has no digits and gives 0, "  -12" has leading
  // blanks, "34x" stops at the x, and "Other" is a key the application has no field for.
  const Entries given = {{"MainFrame", "abc"},
                         {"DataManager", CTestHost::RequestEntryText()},
                         {"EventMask", "  -12"},
                         {"MainFramePtr", "34x"},
                         {"Other", "5"}};
  SetEntries(params, given);
  m_app.OnInitialize(params);
  EXPECT_EQ(m_app.m_MainFrame, 0);
  EXPECT_EQ(std::to_string(m_app.m_DataManager), CTestHost::RequestEntryText());
  EXPECT_EQ(m_app.m_EventMask, -12);
  EXPECT_EQ(m_app.m_MainFramePtr, 34);
  EXPECT_EQ(ContentsOf(params), ContentsOf(given));  // nothing written back
}

TEST_F(PlugInAppTest, ASecondOnInitializeOverwritesOnlyTheKeysItCarries) {
  CMapStringToString first;
  SetEntries(first,
             {{"MainFrame", "1"}, {"DataManager", "2"}, {"EventMask", "3"}, {"MainFramePtr", "4"}});
  m_app.OnInitialize(first);
  CMapStringToString second;
  // DataManager is present with the value "0" and must replace the 2, while the absent MainFrame
  // and MainFramePtr keep 1 and 4: what counts is whether the key is there, not whether its value
  // is zero.
  SetEntries(second, {{"EventMask", "30"}, {"DataManager", "0"}});
  m_app.OnInitialize(second);
  EXPECT_EQ(m_app.m_MainFrame, 1);
  EXPECT_EQ(m_app.m_DataManager, 0);
  EXPECT_EQ(m_app.m_EventMask, 30);
  EXPECT_EQ(m_app.m_MainFramePtr, 4);
}

TEST_F(PlugInAppTest, WithoutARequestEntryNothingIsSentAndTheMapIsLeftAlone) {
  CMapStringToString request;
  // GameName is a key that SendRequest would write, so "old" surviving shows that the missing
  // entry is noticed before the map is touched.
  const Entries before = {{"Keep", "me"}, {"GameName", "old"}};
  SetEntries(request, before);
  m_app.SendRequest("vindoramo", 12, "Set", List({"Flag", "#101 On"}), request);
  m_app.DeliverRequest(request);
  EXPECT_FALSE(m_app.HasRequestEntry());
  EXPECT_TRUE(m_host.m_requests.empty());
  EXPECT_EQ(ContentsOf(request), ContentsOf(before));
}

TEST_F(PlugInAppTest, SendRequestCarriesExactlyTheRequestEntries) {
  Connect();
  CMapStringToString request;
  // One entry that no request has and one whose key this request uses: the first must vanish and
  // "stale" must give way to "#102 On".
  SetEntries(request, {{"Unrelated", "x"}, {"Parameter.3", "stale"}});
  m_app.SendRequest("vindoramo", 12, "Set", List({"Flag", "#101 On", "#102 On"}), request);
  ASSERT_EQ(m_host.m_requests.size(), 1u);
  const MapContents expected = {{"GameName", "vindoramo"}, {"Turn", "12"},
                                {"Function", "Set"},       {"Parameters.Count", "3"},
                                {"Parameter.1", "Flag"},   {"Parameter.2", "#101 On"},
                                {"Parameter.3", "#102 On"}};
  EXPECT_EQ(ContentsOf(m_host.m_requests[0]), expected);
}

TEST_F(PlugInAppTest, AnEmptyListSendsACountOfZeroAndNoParameters) {
  Connect();
  CMapStringToString request;
  m_app.SendRequest("g", 0, "Set", CStringList(), request);
  ASSERT_EQ(m_host.m_requests.size(), 1u);
  // The extra parentheses keep the macro from taking the commas inside the braces as separators of
  // its own arguments.
  EXPECT_EQ(ContentsOf(m_host.m_requests[0]),
            (MapContents{
                {"GameName", "g"}, {"Turn", "0"}, {"Function", "Set"}, {"Parameters.Count", "0"}}));
}

TEST_F(PlugInAppTest, TheTurnGoesOutAsAnUnsigned32BitNumber) {
  Connect();
  // Negative turns keep their 32 bits and are written unsigned: -1 becomes 2^32 - 1, and the
  // smallest int becomes 2^31.
  const struct {
    int turn;
    const char* text;
  } cases[] = {
      {12, "12"}, {-1, "4294967295"}, {-2147483647 - 1, "2147483648"}, {2147483647, "2147483647"}};
  CMapStringToString request;
  for (const auto& c : cases) {
    // The host's list grows with each request, so it is emptied for index 0 to be this case's
    // request.
    m_host.m_requests.clear();
    m_app.SendRequest("g", c.turn, "Set", CStringList(), request);
    ASSERT_EQ(m_host.m_requests.size(), 1u);
    EXPECT_EQ(Value(m_host.m_requests[0], "Turn"), c.text) << c.turn;
  }
}

TEST_F(PlugInAppTest, ParametersAreNumberedInDecimalFromOne) {
  Connect();
  // Twelve parameters take the numbering past 9, where the keys must go on as "Parameter.10"
  // without padding; the distinct last text shows that the order is kept.
  std::vector<const char*> texts(12, "p");
  texts[11] = "last";
  CMapStringToString request;
  m_app.SendRequest("g", 1, "Set", List(texts), request);
  ASSERT_EQ(m_host.m_requests.size(), 1u);
  MapContents expected = {
      {"GameName", "g"}, {"Turn", "1"}, {"Function", "Set"}, {"Parameters.Count", "12"}};
  for (int n = 1; n <= 11; ++n) expected["Parameter." + std::to_string(n)] = "p";
  expected["Parameter.12"] = "last";
  EXPECT_EQ(ContentsOf(m_host.m_requests[0]), expected);
}

// The library's map keeps its bucket count: a request of many parameters
// must be given buckets for them before its first entry, or every entry
// walks a long chain; also when the same map carried a small one before.
TEST_F(PlugInAppTest, ARequestIsGivenBucketsForItsEntries) {
  Connect();
  CStringList list;
  for (int n = 0; n < 20000; ++n) list.AddTail(("#P" + std::to_string(n) + " On").c_str());
  std::vector<UINT> buckets;
  // The bucket count is taken inside the request entry, while the map is as the host receives it.
  m_host.m_onRequest = [&buckets](CMapStringToString& request) {
    buckets.push_back(request.GetHashTableSize());
  };
  CMapStringToString request;
  m_app.SendRequest("g", 1, "Set", List({"Flag"}), request);
  m_app.SendRequest("g", 1, "Set", list, request);
  ASSERT_EQ(buckets.size(), 2u);
  const RecordedRequest& large = m_host.m_requests[1];
  EXPECT_EQ(Parameters(large).size(), 20000u);
  // The large request has 20004 entries, the 20000 parameters and the four fixed ones, so at least
  // that many buckets are required, although the same map was sized for five entries just before.
  EXPECT_GE(buckets[1], large.size());
}

TEST_F(PlugInAppTest, TheRequestMapKeepsWhatTheHostLeftAndEachSendStartsAfresh) {
  Connect();
  // The host records a request before it runs this hook, so "Result" shows up in the caller's map
  // but not in the recorded request.
  m_host.m_onRequest = [](CMapStringToString& request) { request.SetAt("Result", "done"); };
  CMapStringToString request;
  m_app.SendRequest("g", 1, "Set", List({"A", "B"}), request);
  CString value;
  EXPECT_TRUE(request.Lookup("Result", value));
  // The map now holds seven entries, six of the first request and "Result"; the shorter second
  // request must drop both "Result" and "Parameter.2".
  m_app.SendRequest("g", 1, "Set", List({"C"}), request);
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  EXPECT_EQ(ContentsOf(m_host.m_requests[1]), (MapContents{{"GameName", "g"},
                                                           {"Turn", "1"},
                                                           {"Function", "Set"},
                                                           {"Parameters.Count", "1"},
                                                           {"Parameter.1", "C"}}));
}

// A host that swapped one entry of a request for one of its own leaves the
// map as large as the next request: that request is written into the map as
// it lies, and must still reach the host without the host's entry.
TEST_F(PlugInAppTest, AnEntryTheHostPutInPlaceOfAnotherIsGoneFromTheNextRequest) {
  Connect();
  // Removing one entry and adding another leaves six, exactly the number the next request has, so
  // a check of the count alone would not reveal the foreign key.
  m_host.m_onRequest = [](CMapStringToString& request) {
    request.RemoveKey("Parameter.2");
    request.SetAt("Result", "done");
  };
  CMapStringToString request;
  m_app.SendRequest("g", 1, "Set", List({"A", "B"}), request);
  m_host.m_onRequest = nullptr;
  m_app.SendRequest("g", 2, "Set", List({"C", "D"}), request);
  ASSERT_EQ(m_host.m_requests.size(), 2u);
  EXPECT_EQ(ContentsOf(m_host.m_requests[1]), (MapContents{{"GameName", "g"},
                                                           {"Turn", "2"},
                                                           {"Function", "Set"},
                                                           {"Parameters.Count", "2"},
                                                           {"Parameter.1", "C"},
                                                           {"Parameter.2", "D"}}));
}

}  // namespace
