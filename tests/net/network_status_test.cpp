// Network status: events of the online flag, request outcomes, the active check, lag and
// reachability changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/util/time_util.h"
#include "net/foundation/net_status.h"
#include "net/foundation/reachability_net_status.h"
#include "net/foundation/web_client_no_op.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::net {
namespace {

// Drives the network status through a client whose requests stay open until the test ends them by
// hand, so each outcome and its moment are under the test's control. Start sends a request and
// returns it for SetSuccess or SetError, while last_ catches requests the status sends itself,
// such as the active check's probe. The status follows the client it was built with, so ending a
// request is enough to change the online flag or the lag. The reachability test builds its own
// status around a reading it can change.
class NetworkStatusTest : public testing::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    client_ = std::make_shared<WebClientNoOp>();
    client_->OnRequestStarted().Subscribe([this](const WebRequestEventArgs& args) {
      last_ = std::static_pointer_cast<WebRequestManual>(args.Request);
    });
    status_ = std::make_shared<NetStatus>(client_, dispatcher_, NetSettings::Builder().Build());
  }
  void TearDown() override {
    // The clock override is set through static functions and would outlive the fixture, so it is
    // cleared here even when a test fails midway.
    core::TimeUtil::ClearOverrideDateTimeUtc();
    WebTest::TearDown();
  }
  std::shared_ptr<WebRequestManual> Start(const std::string& url,
                                          core::TimeSpan timeout = std::chrono::seconds(10)) {
    auto request = client_->CreateRequest(WebMethod::Get, url, std::nullopt);
    request->SetTimeoutTimeSpan(timeout);
    // The test reads the request itself, which holds the outcome.
    (void)request->Send();
    return std::static_pointer_cast<WebRequestManual>(request);
  }
  static std::shared_ptr<IWebResponse> Answer(int status) {
    return std::make_shared<BasicWebResponse>(status, "", std::vector<std::uint8_t>{},
                                              IWebResponse::HeaderMap{});
  }

  std::shared_ptr<WebClientNoOp> client_;
  std::shared_ptr<NetStatus> status_;
  std::shared_ptr<WebRequestManual> last_;
};

// Setting the same value twice tells the events apart: the update event fires for both calls, the
// other three only for the first.
TEST_F(NetworkStatusTest, OnlineEventsFireOnChangesOnly) {
  int updated = 0, first = 0, online = 0, changed = 0;
  status_->ConnectionUpdated().Subscribe([&] { ++updated; });
  status_->FirstCheckPerformed().Subscribe([&] { ++first; });
  status_->WentOnline().Subscribe([&] { ++online; });
  status_->StatusChanged().Subscribe([&] { ++changed; });
  // The wait is taken while still offline, so it has to be completed by the later change.
  const auto wait = status_->WaitUntilOnline();
  EXPECT_FALSE(wait.IsCompleted());
  status_->SetIsOnline(true);
  status_->SetIsOnline(true);
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(online, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_TRUE(status_->WaitForFirstCheck().IsCompleted());
}

TEST_F(NetworkStatusTest, RequestOutcomesDecideOnline) {
  struct Case {
    std::string name, url;
    std::optional<WebError> error;  // nullopt: success
    std::string message;
    bool before;
    bool online;
  };
  // Except for the local file, each case starts from the opposite of its expected flag, so an
  // outcome that was ignored would fail. The local file starts offline and must stay so, because
  // its success says nothing about the network. A 404 is an error that still counts as online.
  const std::vector<Case> cases = {
      {"404 reached the server", "https://h/", WebError::Status, "HTTP/1.1 404 Not Found", false, true},
      {"no dns", "https://h/", WebError::NoDns, "Could not resolve host: h", true, false},
      {"success", "https://h/", std::nullopt, "", false, true},
      {"refused", "https://h/", WebError::UnknownError, "Cannot connect to destination host", true, false},
      {"local file", "file:///tmp/x", std::nullopt, "", false, false},
      {"canceled", "https://h/", WebError::Canceled, "Request canceled.", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    status_->SetIsOnline(c.before);
    const auto request = Start(c.url);
    if (c.error) {
      request->SetError(true, *c.error, c.message);
    } else {
      request->SetSuccess(Answer(200));
    }
    EXPECT_EQ(status_->IsOnline(), c.online);
  }
}

TEST_F(NetworkStatusTest, ActiveCheckProbesTheHostAndCanBeForcedToFail) {
  EXPECT_EQ(status_->TestConnectUrl(), "https://API.VARLO.COM/");
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force);
    // Each pass starts from the flag the check must overturn: offline before the normal check,
    // online before the forced failure. Both probes get the same 200 answer, so only the force
    // setting explains the different results.
    status_->SetIsOnline(force);
    status_->SetForceFailPeriodicCheck(force);
    const auto check = status_->ActiveCheck();
    ASSERT_NE(last_, nullptr);
    EXPECT_EQ(last_->Url(), "https://API.VARLO.COM/");
    EXPECT_EQ(last_->TimeoutTimeSpan(), std::chrono::seconds(5));
    // The probe is answered by hand, and that answer completes the check's task.
    last_->SetSuccess(Answer(200));
    EXPECT_TRUE(check.IsCompleted());
    EXPECT_EQ(status_->IsOnline(), !force);
  }
}

// With a timeout of 10 seconds the threshold is 5, so the request is not lagging at 4 seconds and
// is lagging at 6. The clock moves only through the override, so no real time has to pass.
TEST_F(NetworkStatusTest, ARequestPastHalfItsTimeoutLags) {
  const core::DateTime start = core::TimeUtil::CurrentDateTime();
  core::TimeUtil::SetOverrideDateTimeUtc(start);
  core::TimeUtil::CurrentTime();
  const auto request = Start("https://h/", std::chrono::seconds(10));
  core::TimeUtil::SetOverrideDateTimeUtc(start + std::chrono::seconds(4));
  EXPECT_FALSE(status_->IsLagging());
  core::TimeUtil::SetOverrideDateTimeUtc(start + std::chrono::seconds(6));
  EXPECT_TRUE(status_->IsLagging());
  request->SetSuccess(Answer(200));
  EXPECT_TRUE(status_->IsLagging());  // it ended late
  // The clock still stands at 6 seconds, so this request starts and ends at the same instant. It
  // clears the lag although it fails, which shows that lag is about duration and not success.
  const auto next = Start("https://h/", std::chrono::seconds(10));
  next->SetError(true, WebError::NoDns, "Could not resolve host: h");
  EXPECT_FALSE(status_->IsLagging());
}

// The status is online before disposal, so the offline reading afterwards comes from Dispose. A
// later wait finishes at once with false and does not stay pending forever.
TEST_F(NetworkStatusTest, DisposedStatusRefusesEverything) {
  status_->SetIsOnline(true);
  status_->Dispose();
  EXPECT_FALSE(status_->IsOnline());
  const auto wait = status_->WaitUntilOnline();
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_FALSE(wait.Result());
}

TEST_F(NetworkStatusTest, ReachabilityChangesFireTheirEvents) {
  int value = 0;
  // The callback captures value by reference, so each check sees whatever the test stored last.
  const auto status = std::make_shared<ReachabilityNetStatus>([&] { return value; },
                                                              NetSettings::Builder().Build(), dispatcher_);
  std::vector<std::string> fired;
  status->LostReachability().Subscribe([&] { fired.push_back("lost"); });
  status->GainedCarrierDataNet().Subscribe([&] { fired.push_back("carrier"); });
  status->GainedLocalAreaNet().Subscribe([&] { fired.push_back("lan"); });
  // Moving to 2 raises the lan event, to 1 the carrier event and to 0 the lost event. The repeated
  // 1 raises nothing, which leaves three events for four checks.
  for (const int next : {2, 1, 1, 0}) {
    value = next;
    // The test reads the raised events, not the check's task.
    (void)status->ActiveCheck();
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"lan", "carrier", "lost"}));
  EXPECT_FALSE(status->IsOnline());
  // No check runs after this change, so the result below has to come from a fresh reading and not
  // from the flag, which was just seen to be offline.
  value = 2;
  EXPECT_TRUE(status->GetLatestOnlineStatus());
}

}  // namespace
}  // namespace kavrik::net
