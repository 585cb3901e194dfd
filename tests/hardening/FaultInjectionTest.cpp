// Memory exhaustion at every allocation of an initialisation and of a Show,
// the plug-in's and the class library's: the library's memory exception
// leaves the event, whose own data is released, the flag list is closed, the
// flag table holds the whole lines read before and nothing of the line being
// stored, and the next event works.
#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BrindleCastHost.h"
#include "FailingAllocator.h"
#include "MapContents.h"
#include "MemoryException.h"
#include "RequestReceiver.h"
#include "TestFiles.h"
#include "TestHost.h"
#include "Texts.h"

namespace {

// Three records of three long keys and a long label each.
const char kFlagList[] =
    "1) AlphaAlphaAlphaAlpha zone (planet-0000000101\\planet-0000000102\\planet-0000000103)\n"
    "2) BetaBetaBetaBetaBeta (planet-0000000201\\planet-0000000202\\planet-0000000203)\n"
    "3) GammaGammaGammaGamma (planet-0000000301\\planet-0000000302\\planet-0000000303)\n";

// The table's entries as "#key label", in the order the file names them.
const std::vector<std::string> kFileOrder = {
    "#planet-0000000101 AlphaAlphaAlphaAlpha", "#planet-0000000102 AlphaAlphaAlphaAlpha",
    "#planet-0000000103 AlphaAlphaAlphaAlpha", "#planet-0000000201 BetaBetaBetaBetaBeta",
    "#planet-0000000202 BetaBetaBetaBetaBeta", "#planet-0000000203 BetaBetaBetaBetaBeta",
    "#planet-0000000301 GammaGammaGammaGamma", "#planet-0000000302 GammaGammaGammaGamma",
    "#planet-0000000303 GammaGammaGammaGamma"};

// The first `count` entries the file names, sorted.
std::vector<std::string> FirstStored(size_t count) {
  std::vector<std::string> first(kFileOrder.begin(), kFileOrder.begin() + count);
  std::sort(first.begin(), first.end());
  return first;
}

// The "#key label" parameters of a Show's second request: the whole table, sorted.
std::vector<std::string> TableOf(CTestHost& host) {
  host.m_requests.clear();
  host.Command("Show");
  EXPECT_EQ(host.m_requests.size(), 2u);
  if (host.m_requests.size() < 2) return {};
  std::vector<std::string> table = Parameters(host.m_requests[1]);
  if (!table.empty()) table.erase(table.begin());  // the attribute
  std::sort(table.begin(), table.end());
  return table;
}

// Runs `event` with its k-th allocation failing; true when the class
// library's memory exception came out of it (another fails the test).
template <typename Event>
bool FailsAtAllocation(long k, Event event) {
  FailingAllocator::FailAt(k);
  const bool failed = MemoryExceptionOutOf(event);
  FailingAllocator::Disarm();
  return failed;
}

// Records the requests in the test host as its own request entry does, with
// the host's memory spared: every failure injected is the plug-in's or the
// class library's.
class CSparedRecorder : private CRequestReceiver {
 public:
  explicit CSparedRecorder(CTestHost& host) : m_host(host) {}

 private:
  int OnRequest(CMapStringToString& request) override {
    FailingAllocator::CSpared spared;
    m_host.m_requests.emplace_back(EntriesOf(request), nullptr);
    return 1;
  }

  CTestHost& m_host;
};

TEST(Faults, AnInitialisationFailingAtAnyAllocation) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", kFlagList);
  std::vector<std::string> full;
  {
    CBrindleCastHost host;
    host.Initialize();
    full = TableOf(host);
    ASSERT_EQ(full, FirstStored(kFileOrder.size()));
  }
  long k = 1;
  for (;; ++k) {
    const long live = FailingAllocator::Live();
    bool failed = false;
    {
      CBrindleCastHost host;
      CMapStringToString params;
      params.SetAt("DataManager", CTestHost::RequestEntryText().c_str());
      const int descriptors = OpenDescriptorCount();
      // Once k passes the event's last allocation, the event succeeds.
      failed = FailsAtAllocation(k, [&] { host.Events().OnInitialize(params); });
      if (failed) {
        EXPECT_EQ(OpenDescriptorCount(), descriptors) << "the flag list stays open, k=" << k;
        // The whole lines before the one that failed, in the file's order,
        // and nothing of that line: each line names three keys.
        const std::vector<std::string> table = TableOf(host);
        ASSERT_LE(table.size(), full.size()) << k;
        EXPECT_EQ(table.size() % 3, 0u) << "a line stored in part, k=" << k;
        EXPECT_EQ(table, FirstStored(table.size())) << k;
      }
    }
    EXPECT_EQ(FailingAllocator::Live(), live) << "blocks left once the module is gone, k=" << k;
    if (!failed) break;
  }
  EXPECT_GT(k, 10);  // the event did allocate: the loop really injected failures
}

TEST(Faults, AShowFailingAtAnyAllocation) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", kFlagList);
  CBrindleCastHost host;
  CSparedRecorder recorder(host);
  host.Initialize();
  const std::vector<std::string> full = TableOf(host);
  long k = 1;
  for (;; ++k) {
    host.m_requests.clear();
    CMapStringToString params;
    SetCommandEntries(params, kServedGame, "1", "Show");
    const long live = FailingAllocator::Live();
    if (!FailsAtAllocation(k, [&] { host.Events().OnUserCommand(params); })) break;
    host.m_requests.clear();
    EXPECT_EQ(FailingAllocator::Live(), live) << "a failed Show kept blocks, k=" << k;
    EXPECT_EQ(TableOf(host), full) << "a Show changed the table, k=" << k;
  }
  EXPECT_GT(k, 20);
}

// Whichever allocation fails, the SetAt that fails leaves the map as it was,
// and no failure comes out of a later call. Keys and values are long enough
// that each takes an allocation of its own, and enough of them to fill
// several blocks.
TEST(Faults, SetAtFailingAtAnyAllocation) {
  std::vector<std::pair<std::string, std::string>> calls;
  for (int i = 0; i < 300; ++i) {
    const int key = i % 3 == 2 ? i / 2 : i;  // every third call names an earlier key
    calls.emplace_back("key-with-a-long-name-" + std::to_string(key),
                       "value-that-takes-a-text-of-its-own-" + std::to_string(i / 2));
  }
  long k = 1;
  for (;; ++k) {
    CMapStringToString map;
    CMapStringToString expected;
    size_t done = 0;
    FailingAllocator::FailAt(k);
    MemoryExceptionOutOf([&] {
      for (; done < calls.size(); ++done)
        map.SetAt(calls[done].first.c_str(), calls[done].second.c_str());
    });
    FailingAllocator::Disarm();
    for (size_t i = 0; i < done; ++i)
      expected.SetAt(calls[i].first.c_str(), calls[i].second.c_str());
    EXPECT_EQ(ContentsOf(map), ContentsOf(expected)) << "k=" << k;
    map.SetAt("after", "1");  // the map stays usable
    CString value;
    EXPECT_TRUE(map.Lookup("after", value)) << "k=" << k;
    if (done == calls.size()) break;
  }
  EXPECT_GT(k, 100);
}

// A text longer than an int can count is refused before anything is
// allocated for it: a request for gigabytes never reaches the heap.
TEST(Faults, ATextLongerThanAnIntCanCountAllocatesNothing) {
  CString text("Alpha");
  FailingAllocator::Recount();
  ExpectMemoryException([&] { text.GetBuffer(INT_MAX); });
  ExpectMemoryException([&] { text.Append("x", INT_MAX - 2); });
  EXPECT_EQ(FailingAllocator::Count(), 0);
  EXPECT_EQ(text, "Alpha");
}

TEST(Faults, AReadErrorPassesOutOfTheInitialisationWithTheFileClosed) {
  CScratchFolder folder;
  folder.Write("BrindleCast.ini", kFlagList);
  CBrindleCastHost host;
  host.Initialize();
  const std::vector<std::string> full = TableOf(host);
  // The process's own memory file opens as a regular file, and reading its
  // first page fails.
  std::remove("BrindleCast.ini");
  ASSERT_EQ(symlink("/proc/self/mem", "BrindleCast.ini"), 0);
  const int descriptors = OpenDescriptorCount();
  CMapStringToString params;
  bool caught = false;
  try {
    host.Events().OnInitialize(params);
  } catch (CException* pException) {
    caught = dynamic_cast<CFileException*>(pException) != nullptr;
    pException->Delete();
  }
  EXPECT_TRUE(caught);
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
  EXPECT_TRUE(params.IsEmpty());
  EXPECT_TRUE(host.m_messageBoxes.Boxes().empty());
  EXPECT_EQ(TableOf(host), full);
}

}  // namespace
