/*
 * Checks how transferred bytes are booked to a URL, to the current scope and to a grand total, and
 * how reports, summaries and saved states come out of those books. The tests share one
 * process-wide manager, so the fixture resets it before a test body runs. Traffic goes in through
 * the manager's register calls, scopes open and close with C++ block lifetime, and the checks read
 * a result object fetched afterwards. The last suite disposes of the manager and therefore does
 * its work in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/json/json.h"
#include "net/profiling/network_profiler.h"

namespace kavrik::net::profiling {
namespace {

// The caller used wherever its identity does not matter. The URL test passes a second descriptor
// inline to get two distinct callers.
const MethodDescriptor kCaller{"WebClient", "Void Send(String)"};

class TrafficProfilerTest : public ::testing::Test {
 protected:
  // The manager outlives a single test, so without the reset the counts of one test would leak
  // into the next. The fatal assertion stops before a null manager is used.
  void SetUp() override {
    manager_ = NetworkScopeManager::NetworkScopeManagerInstance();
    ASSERT_NE(manager_, nullptr);
    manager_->Reset();
  }
  // Looks up an entry by its booked identifier, that is, the URL after its query was cut off. Use
  // the returned reference only while the result it came from is alive.
  NetworkTrafficInfo& Url(const NetworkProfilingResult& result, const std::string& url) {
    for (const auto& info : result.UrlTrafficInfos) {
      if (info.Url == url) return *info.TrafficInfo;
    }
    // ADD_FAILURE records the failure but does not leave the function, so a reference still has to
    // be returned. The static object gives it something to refer to.
    ADD_FAILURE() << "no URL " << url;
    static NetworkTrafficInfo none;
    return none;
  }
  std::shared_ptr<NetworkScopeManager> manager_;
};

TEST_F(TrafficProfilerTest, TheShippedFacadeIsOffAndChangesNothing) {
  EXPECT_FALSE(NetworkProfiler::IsEnabled());
  EXPECT_FALSE(NetworkProfiler::TryActivate());
  NetworkProfiler::RegisterNetworkIncomingTransfer("http://a", 10);
  NetworkProfiler::RegisterNetworkOutgoingTransfer("http://a", 10);
  EXPECT_EQ(NetworkProfiler::GetNetworkProfilingResult(), nullptr);
  EXPECT_EQ(NetworkProfiler::SaveState(), nullptr);
  // The facade handed out no result, so the manager is asked directly whether the two register
  // calls got through to it.
  const auto result = manager_->GetNetworkProfilingResult();
  EXPECT_FALSE(result.TotalTrafficInfo->IsTrafficDetected());
  EXPECT_TRUE(result.UrlTrafficInfos.empty());
  // Unlike the facade's register calls, its Reset does reach the manager: the 10 bytes booked here
  // directly are gone after it.
  manager_->RegisterNetworkIncomingTransfer("http://a", 10, kCaller);
  NetworkProfiler::Reset();
  EXPECT_FALSE(manager_->GetNetworkProfilingResult().TotalTrafficInfo->IsTrafficDetected());
}

TEST_F(TrafficProfilerTest, UrlsAreBookedUpToTheirFirstQuestionMark) {
  struct Case {
    std::optional<std::string> url;
    std::string identifier;
  };
  // The cut is made at the first question mark, so a second one inside the query changes nothing.
  // A question mark at position 0 is not cut, as that would leave no identifier, and an absent URL
  // is booked under the text "null".
  for (const Case& c :
       {Case{"http://h/p?a=1", "http://h/p"}, Case{"http://h/p?b=2?c", "http://h/p"},
        Case{"?only=query", "?only=query"}, Case{"http://h/p", "http://h/p"}, Case{std::nullopt, "null"}}) {
    SCOPED_TRACE(c.identifier);
    EXPECT_EQ(NetworkScopeManager::UrlIdentifier(c.url), c.identifier);
  }
  // Two different queries of one address fall into a single entry: 5 + 7 = 12 bytes in 2
  // transfers. The callers stay apart because their descriptors differ.
  manager_->RegisterNetworkIncomingTransfer("http://h/p?a=1", 5, kCaller);
  manager_->RegisterNetworkIncomingTransfer("http://h/p?b=2", 7, {"Other", "Void Get()"});
  const auto result = manager_->GetNetworkProfilingResult();
  ASSERT_EQ(result.UrlTrafficInfos.size(), 1u);
  const NetworkTrafficInfo& info = *result.UrlTrafficInfos[0].TrafficInfo;
  EXPECT_EQ(info.IncomingTransferredBytes, 12u);
  EXPECT_EQ(info.IncomingTransfers, 2u);
  // The sizes are kept in the order they were registered.
  EXPECT_EQ(info.IncomingBytesList, (std::vector<std::uint64_t>{5, 7}));
  EXPECT_EQ(info.TransferCallers().size(), 2u);
}

TEST_F(TrafficProfilerTest, OnlyTheInnermostScopeIsCharged) {
  // Booked before a scope is open, so it counts for the total and the URL but for no scope. That
  // is why the total ends at 1011 and the outer scope at 1010.
  manager_->RegisterNetworkOutgoingTransfer("http://x", 1, kCaller);
  {
    NetworkScope outer("outer", "uid-outer");
    { NetworkScope again("renamed", "uid-outer"); }
    manager_->RegisterNetworkOutgoingTransfer("http://x", 10, kCaller);
    {
      NetworkScope inner("inner", "uid-inner");
      // Goes to the inner scope alone. The outer one does not include the traffic of scopes nested
      // in it, so its incoming count stays 0.
      manager_->RegisterNetworkIncomingTransfer("http://x", 100, kCaller);
    }
    // The inner scope has closed by now, so charging has gone back to the outer one: 10 + 1000 =
    // 1010.
    manager_->RegisterNetworkOutgoingTransfer("http://x", 1000, kCaller);
  }
  EXPECT_FALSE(NetworkScope::IsNetworkScope());
  const auto result = manager_->GetNetworkProfilingResult();
  const auto outer = result.GetNetworkScopeInfo("outer");
  const auto inner = result.GetNetworkScopeInfo("inner");
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  // Scopes are told apart by their uid, and the first name given stays. Entering "uid-outer" again
  // as "renamed" adds no scope and only raises the number of calls to 2.
  EXPECT_EQ(result.GetNetworkScopeInfo("renamed"), nullptr);
  EXPECT_EQ(outer->NumberOfCalls, 2u);
  EXPECT_EQ(outer->TrafficInfo->OutgoingTransferredBytes, 1010u);
  EXPECT_EQ(outer->TrafficInfo->IncomingTransferredBytes, 0u);
  // A scope keeps sums and counts but no list of single sizes. The list is kept per URL, as the
  // last check of this test shows.
  EXPECT_TRUE(outer->TrafficInfo->OutgoingBytesList.empty());
  EXPECT_EQ(inner->TrafficInfo->IncomingTransferredBytes, 100u);
  EXPECT_EQ(inner->TrafficInfo->OutgoingTransfers, 0u);
  EXPECT_EQ(result.TotalTrafficInfo->OutgoingTransferredBytes, 1011u);
  EXPECT_EQ(result.TotalTrafficInfo->OutgoingTransfers, 3u);
  EXPECT_EQ(Url(result, "http://x").OutgoingBytesList, (std::vector<std::uint64_t>{1, 10, 1000}));
}

TEST_F(TrafficProfilerTest, ReportListsEveryScopeButOnlyUrlsWithTraffic) {
  { NetworkScope idle("idle", "uid-idle"); }
  manager_->RegisterNetworkOutgoingTransfer("http://a", 3, kCaller);
  manager_->RegisterNetworkOutgoingTransfer("http://a", 4, kCaller);
  ProfilerState withEmptyUrl = manager_->SaveState();
  // Adds an entry without a single transfer, which the report has to leave out. The saved state is
  // a copy, so the entry reaches the manager only through SetState.
  withEmptyUrl.UrlTrafficInfos->Add("http://quiet", std::make_shared<NetworkTrafficInfo>());
  manager_->SetState(withEmptyUrl);
  // The whole text is compared, blank lines included. The average is 7 / 2 = 3.5, and a direction
  // without transfers prints 0 instead of dividing by zero. The idle scope is listed although it
  // moved no bytes.
  EXPECT_EQ(
      manager_->GetNetworkProfilingResult().ToString(),
      "\nNetwork Profiling Results:\nTotal: outgoing=7 bytes (2 transfers), incoming=0 bytes (0 transfers), "
      "outgoing_average=3.5 bytes, incoming_average=0 bytes\n------------\n"
      "Network traffic per places in code:\n"
      "Place: \"idle\" outgoing=0 bytes (0 transfers), incoming=0 bytes (0 transfers), outgoing_average=0 "
      "bytes, incoming_average=0 bytes, calls=1\n"
      "\n------------\nNetwork traffic per URLs:\n"
      "URL: \"http://a\" outgoing=7 bytes (2 transfers), incoming=0 bytes (0 transfers), "
      "outgoing_average=3.5 bytes, incoming_average=0 bytes\n\n");
}

TEST_F(TrafficProfilerTest, SummaryGivesSortedStatisticsAndZeroForAnEmptyDirection) {
  // The sizes arrive unsorted. In order they are 1, 2, 4, 9, with the median (2 + 4) / 2 = 3; the
  // middle pair as registered would give (1 + 4) / 2 = 2.5.
  for (std::uint64_t size : {9u, 1u, 4u, 2u})
    manager_->RegisterNetworkIncomingTransfer("http://a", size, kCaller);
  manager_->RegisterNetworkIncomingTransfer("http://b", 1, kCaller);
  manager_->RegisterNetworkIncomingTransfer("http://b", 1, kCaller);
  manager_->RegisterNetworkIncomingTransfer("http://b", 2, kCaller);
  const auto result = manager_->GetNetworkProfilingResult();
  // The flag adds one record per URL, here two, placed before the summary.
  EXPECT_EQ(result.GetSummary("run", "web", false).size(), 1u);
  const auto records = result.GetSummary("run", "web", true);
  ASSERT_EQ(records.size(), 3u);
  const core::JsonObject& a = records[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : a) keys.push_back(key);
  // The keys are compared as a list, so their order counts as well as their presence.
  EXPECT_EQ(keys, (std::vector<std::string>{"dateTime", "runId", "profilingType", "url", "incomingBytesTotal",
                                            "incomingBytesMin", "incomingBytesMax", "incomingBytesMean",
                                            "incomingBytesMedian", "outgoingBytesTotal", "outgoingBytesMin",
                                            "outgoingBytesMax", "outgoingBytesMean", "outgoingBytesMedian",
                                            "incomingTransfers", "outgoingTransfers", "urlCallers"}));
  EXPECT_EQ(*a.Find("incomingBytesMin"), core::JsonValue(std::int64_t{1}));
  EXPECT_EQ(*a.Find("incomingBytesMax"), core::JsonValue(std::int64_t{9}));
  EXPECT_EQ(*a.Find("incomingBytesMedian"), core::JsonValue(3.0));
  // The mean is a double even where it is whole: 16 / 4 = 4.0. Totals, minima and maxima are
  // integers.
  EXPECT_EQ(*a.Find("incomingBytesMean"), core::JsonValue(4.0));
  // Nothing was sent to this URL, so its outgoing list is empty. The keys are still present and
  // hold zeros.
  EXPECT_EQ(*a.Find("outgoingBytesMin"), core::JsonValue(std::int64_t{0}));
  EXPECT_EQ(*a.Find("outgoingBytesMedian"), core::JsonValue(0.0));
  EXPECT_EQ(*a.Find("outgoingBytesMean"), core::JsonValue(0.0));
  // 4 / 3 is rounded to six significant digits, so the expected value is 1.33333 and not the full
  // fraction.
  EXPECT_DOUBLE_EQ(*records[1].Find("incomingBytesMean")->GetIf<double>(), 1.33333);
  EXPECT_EQ(*records[1].Find("incomingBytesMedian"), core::JsonValue(1.0));
  const core::JsonObject& summary = records[2];
  EXPECT_EQ(*summary.Find("profilingType"), core::JsonValue("webSummary"));
  // Sums over both URLs: 16 + 4 = 20 bytes in 4 + 3 = 7 transfers.
  EXPECT_EQ(*summary.Find("incomingBytesSummary"), core::JsonValue(std::int64_t{20}));
  EXPECT_EQ(*summary.Find("incomingTransfersSummary"), core::JsonValue(std::int64_t{7}));
  EXPECT_FALSE(summary.Contains("url"));
}

TEST(TrafficProfilerRounding, RoundsToSignificantDigits) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  // Digits count from the first nonzero one, so leading zeros use none up and the sign is kept.
  // Zero has no such digit and must come back as zero.
  for (const Case& c : {Case{0.0, 6, 0.0}, Case{123456789.0, 6, 123457000.0},
                        Case{-0.000123456789, 3, -0.000123}, Case{1.0 / 3.0, 6, 0.333333}}) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(NetworkProfilingResult::RoundToSignificantDigits(c.value, c.digits), c.expected);
  }
}

TEST_F(TrafficProfilerTest, ASavedStateStaysAsSavedAndSetsBackAsACopy) {
  manager_->RegisterNetworkIncomingTransfer("http://a", 5, kCaller);
  const ProfilerState saved = manager_->SaveState();
  manager_->RegisterNetworkIncomingTransfer("http://a", 6, kCaller);
  EXPECT_EQ((*saved.UrlTrafficInfos->begin()).second->IncomingTransferredBytes, 5u);
  EXPECT_EQ(saved.TotalTrafficInfo->IncomingTransfers, 1u);
  manager_->SetState(saved);
  manager_->RegisterNetworkIncomingTransfer("http://a", 1, kCaller);
  // Setting the state back drops the 6 bytes booked after the save, which leaves 5 + 1 = 6.
  // Without it the sum would be 12.
  EXPECT_EQ(Url(manager_->GetNetworkProfilingResult(), "http://a").IncomingTransferredBytes, 6u);
  // SetState copies as well: traffic booked after it does not write into the saved object.
  EXPECT_EQ((*saved.UrlTrafficInfos->begin()).second->IncomingTransferredBytes, 5u);
}

TEST(TrafficProfilerDisposeTest, NoManagerIsEverMadeAgain) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Disposal lasts for the rest of the process, so it happens in a child that reports its verdict
  // through the exit code. The shared pointer fetched first keeps the old manager alive for the
  // IsReleased question. A scope opened after disposal must do nothing.
  EXPECT_EXIT(
      {
        const auto manager = NetworkScopeManager::NetworkScopeManagerInstance();
        NetworkProfiler::Dispose();
        NetworkScope scope("late", "uid-late");
        const bool gone = NetworkScopeManager::NetworkScopeManagerInstance() == nullptr &&
                          manager->IsReleased() && !NetworkScope::IsNetworkScope();
        std::_Exit(gone ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kavrik::net::profiling
