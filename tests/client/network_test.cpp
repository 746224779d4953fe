// The client's network package as start-up builds it: the container's web client times out after
// 30 s of the test clock (not the library's 15 s), the status is the reachability one, an
// undecodable frame from a loopback game server reaches the crash reporter as its
// MessageFormatException, and the game service reads the analytics seam when it uses it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/net_wiring.h"
#include "core/util/time_util.h"
#include "net/foundation/net_package.h"
#include "net/foundation/reachability_net_status.h"
#include "net/foundation/web_result.h"
#include "tests/client/client_fixture.h"
#include "tests/net/socket_test_util.h"

namespace kavrik::client {
namespace {

using testing::ClientStartUp;

// The first attempt of each request loses its link after the test clock has moved on by `waited`;
// the retry is made only while the request's 30 s have not run out.
TEST_F(ClientStartUp, AWebRequestThroughTheContainerTimesOutAfterThirtySeconds) {
  const core::DateTime start = core::TimeUtil::CurrentDateTime();
  // The process has run for nine hours, just past where seconds held in a float step by 4 ms: a
  // request's age must not lose its milliseconds to that (it read 29.998 s at the time-out).
  core::TimeUtil::ResetCurrentTime();
  core::TimeUtil::SetOverrideDateTimeUtc(start - std::chrono::milliseconds(32'760'123));
  (void)core::TimeUtil::CurrentTime();
  std::atomic<int> waitedSeconds{0};
  std::atomic<int> attempts{0};
  server_.SetHandler([&](const tests::RecordedRequest& request) {
    tests::TestReply reply{200, "fine", {}};
    // Start-up's own requests (the remote log's levels, the experiment fetch after sign-in) may
    // land here too: only the request under test counts.
    if (request.target != "/slow") return reply;
    if (attempts.fetch_add(1) == 0) {
      core::TimeUtil::SetOverrideDateTimeUtc(start + std::chrono::seconds(waitedSeconds.load()));
      reply.drop = true;
    }
    return reply;
  });
  Start();
  const auto net = Provider()->Get<net::NetPackageBase>();
  EXPECT_NE(std::dynamic_pointer_cast<net::ReachabilityNetStatus>(net->NetStatus()), nullptr);
  struct Case {
    const char* name;
    int waited;
    net::WebError error;
    int attempts;
  };
  // 15 s is the library's own default: the app's 30 s still leaves room for the retry. The retry
  // gets what is left of the 30 s as the HTTP layer's own limit, on the machine's clock: five
  // seconds hold for a loopback answer however busy the machine is.
  for (const Case& c : {Case{"past the library default", 15, net::WebError::None, 2},
                        Case{"within the time-out", 25, net::WebError::None, 2},
                        Case{"at the time-out", 30, net::WebError::Timeout, 1}}) {
    SCOPED_TRACE(c.name);
    core::TimeUtil::SetOverrideDateTimeUtc(start);
    waitedSeconds = c.waited;
    attempts = 0;
    auto task = net->WebClient()
                    ->CreateRequest(net::WebMethod::Get, server_.BaseUrl() + "/slow", std::nullopt)
                    ->Send();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result().Error(), c.error);
    EXPECT_EQ(attempts.load(), c.attempts);
    if (c.error == net::WebError::Timeout) {
      EXPECT_EQ(task.Result().Message(), "Request timed out after 30 seconds.");
    }
  }
  core::TimeUtil::ClearOverrideDateTimeUtc();
  core::TimeUtil::ResetCurrentTime();
}

TEST_F(ClientStartUp, AnUndecodableFrameReachesTheCrashReporter) {
  Start();
  net::socket::testing::TestServer gameServer;
  net::socket::GameService::Instance().SetAvailableServers(
      {net::socket::GameServer{"127.0.0.1", gameServer.Port()}});
  net::socket::GameService::Instance().Connect();
  ASSERT_TRUE(StepUntil([&] { return gameServer.Accepted() > 0; }));
  // A length prefix of 3 and three bytes that MessagePack never uses.
  gameServer.Send({0x00, 0x00, 0x00, 0x03, 0xc1, 0xc1, 0xc1});
  const auto reported = [&] {
    for (const auto& report : reporter_->Exceptions())
      if (report.name.ends_with("MessageFormatException")) return true;
    return false;
  };
  ASSERT_TRUE(StepUntil(reported));
  for (const auto& report : reporter_->Exceptions()) {
    if (!report.name.ends_with("MessageFormatException")) continue;
    EXPECT_EQ(report.message.rfind("[MessageFormatter]::FormatResponse Could not parse response: ", 0), 0u);
  }
  net::socket::GameService::Instance().Disconnect();
}

class RecordingAnalytics final : public net::socket::AnalyticsServiceBase {
 public:
  bool SetGamePhase(net::socket::GamePhase phase) override {
    phases.push_back(phase);
    return true;
  }
  std::vector<net::socket::GamePhase> phases;
};

TEST_F(ClientStartUp, TheGameServiceHearsAnAnalyticsSeamInstalledAfterIt) {
  Start();
  net::socket::GameService::Instance();  // made by start-up, before the seam below
  const auto analytics = std::make_shared<RecordingAnalytics>();
  net::socket::NeighbourServices::Analytics() = analytics;
  net::socket::GameService::Instance().SetUserInGame(true);
  net::socket::GameService::Instance().SetUserInGame(false);
  EXPECT_EQ(analytics->phases, (std::vector<net::socket::GamePhase>{net::socket::GamePhase::InGame,
                                                                    net::socket::GamePhase::InMainMenu}));
}

// Without the provider that holds the network package the step fails with its reason (start-up
// logs it once and shows its error popup) instead of dereferencing nothing.
TEST_F(ClientStartUp, TheNetworkStartUpWithoutItsProviderFailsItsStepWithTheReason) {
  Start();
  NetworkStartUp network;
  try {
    network.Start(*Provider());
    ADD_FAILURE() << "the network started without a provider";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no provider was handed over");
  }
}

}  // namespace
}  // namespace kavrik::client
