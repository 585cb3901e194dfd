#include "PlugInRequest.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "HashTableSize.h"
#include "MapContents.h"

namespace {

// The entries of a "Set" request for game "g", turn 7, with `parameters`.
MapContents RequestOf(const std::vector<std::string>& parameters) {
  MapContents request = {{"GameName", "g"},
                         {"Turn", "7"},
                         {"Function", "Set"},
                         {"Parameters.Count", std::to_string(parameters.size())}};
  for (size_t n = 0; n < parameters.size(); ++n) {
    request["Parameter." + std::to_string(n + 1)] = parameters[n];
  }
  return request;
}

// Writes a request of `parameters` into `map`, announcing `announced` of them.
void Write(CMapStringToString& map, const std::vector<std::string>& parameters, int announced) {
  CPlugInRequest request(map, "g", 7, "Set", announced);
  for (const std::string& parameter : parameters) request.NextParameter() = parameter.c_str();
  request.End();
}

void Write(CMapStringToString& map, const std::vector<std::string>& parameters) {
  Write(map, parameters, static_cast<int>(parameters.size()));
}

// Parameters numbered across the carries of their decimal digits: 9 to 10,
// 99 to 100, 999 to 1000.
TEST(PlugInRequest, NumbersItsParametersInDecimalFromOne) {
  std::vector<std::string> parameters;
  for (int n = 1; n <= 1001; ++n) parameters.push_back("p" + std::to_string(n));
  CMapStringToString map;
  Write(map, parameters);
  EXPECT_EQ(ContentsOf(map), RequestOf(parameters));
}

// The map of the last request of as many parameters keeps its entries: each
// parameter still holds the text the last request left it, and text written
// in place goes into the buffer it had, where there is room.
TEST(PlugInRequest, TheMapOfTheLastRequestOfAsManyParametersKeepsItsEntries) {
  CMapStringToString map;
  {
    CPlugInRequest first(map, "g", 7, "Set", 2);
    first.NextParameter() = "Flag";
    CString& parameter = first.NextParameter();
    strcpy(parameter.GetBuffer(20), "#101 On");  // room for a longer text later
    parameter.ReleaseBuffer();
    first.End();
  }
  CPlugInRequest again(map, "h", 8, "Set", 2);
  EXPECT_EQ(again.NextParameter(), "Flag");
  CString& parameter = again.NextParameter();
  EXPECT_EQ(parameter, "#101 On");
  const LPCTSTR before = parameter;
  LPTSTR text = parameter.GetBuffer(20);
  EXPECT_EQ(text, before);
  strcpy(text, "#101 Alpha");
  parameter.ReleaseBuffer();
  again.End();
  EXPECT_EQ(ContentsOf(map), (MapContents{{"GameName", "h"},
                                          {"Turn", "8"},
                                          {"Function", "Set"},
                                          {"Parameters.Count", "2"},
                                          {"Parameter.1", "Flag"},
                                          {"Parameter.2", "#101 Alpha"}}));
}

// Whatever the map held before, the request is all it holds after: keys of
// its own, as many as the request's but other ones, parameters beyond the
// request's, a request of as many entries but too few buckets.
TEST(PlugInRequest, LeavesNothingButTheRequestInTheMap) {
  const std::vector<std::string> parameters = {"Flag", "#101 On", "#102 On"};
  const struct {
    const char* what;
    Entries before;
  } cases[] = {
      {"an empty map", {}},
      {"other keys", {{"Unrelated", "x"}, {"Parameter.3", "stale"}}},
      {"as many entries, one of them another key",
       {{"GameName", "g"},
        {"Turn", "7"},
        {"Function", "Set"},
        {"Parameters.Count", "3"},
        {"Parameter.1", "Flag"},
        {"Parameter.2", "#101 On"},
        {"Result", "done"}}},
      {"as many entries, none of them the request's",
       {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}}},
      {"more parameters",
       {{"GameName", "g"},
        {"Turn", "7"},
        {"Function", "Set"},
        {"Parameters.Count", "4"},
        {"Parameter.1", "Flag"},
        {"Parameter.2", "#101 On"},
        {"Parameter.3", "#102 On"},
        {"Parameter.4", "#103 On"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CMapStringToString map;
    SetEntries(map, c.before);
    Write(map, parameters);
    EXPECT_EQ(ContentsOf(map), RequestOf(parameters));
  }
}

// A map holding the request's keys with too few buckets for them is given
// buckets first, as the library's fixed bucket count needs.
TEST(PlugInRequest, AMapWithTooFewBucketsIsGivenBuckets) {
  std::vector<std::string> parameters(200, "p");
  const MapContents before = RequestOf(parameters);
  CMapStringToString map;
  SetEntries(map, Entries(before.begin(), before.end()));
  ASSERT_EQ(map.GetHashTableSize(), 17u);
  parameters[0] = "q";
  Write(map, parameters);
  EXPECT_EQ(ContentsOf(map), RequestOf(parameters));
  EXPECT_GE(map.GetHashTableSize(), HashTableSizeFor(204));
}

// The count says how many parameters were written, in a fresh map and in
// one that held a request of the number announced.
TEST(PlugInRequest, FewerOrMoreParametersThanAnnouncedAreCountedAsWritten) {
  const std::vector<std::string> three = {"Flag", "#1 On", "#2 On"};
  const std::vector<std::string> one = {"Flag"};
  for (const bool reused : {false, true}) {
    SCOPED_TRACE(reused ? "the map of a request of three" : "a fresh map");
    CMapStringToString map;
    if (reused) Write(map, three);
    Write(map, one, 3);
    EXPECT_EQ(ContentsOf(map), RequestOf(one));
    Write(map, three, 1);
    EXPECT_EQ(ContentsOf(map), RequestOf(three));
  }
}

}  // namespace
