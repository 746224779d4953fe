/*
 * Drives the GameService singleton from both sides: tests call its public methods, and play the
 * socket by calling the listener that the service registered with a fake. Callbacks append name
 * and response time to one shared list, so a single comparison checks who ran, for which response
 * and in what order. Responses get through only after OnServiceConnected or ConfigureTest, so a
 * test that expects callbacks starts with one of them. The timer test moves two separate time
 * sources by hand, so nothing waits in real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/composite.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"
#include "socket_test_util.h"

namespace kavrik::net::socket {
namespace {

using namespace testing;
using protocol::PingResponse;
using protocol::SignPpResponse;
using protocol::SignTosResponse;

// Counts or stores what the service passes down and never answers by itself. A Connect or
// Disconnect here therefore raises no listener event; a test has to raise it.
class FakeSocketService final : public ISocketService {
 public:
  void SetResponseListener(IResponseListener* listener) override { this->listener = listener; }
  void Send(const protocol::GameRequest&) override { ++sent; }
  void UpdateAvailableServers(const std::vector<GameServer>& servers) override { this->servers = servers; }
  void Connect() override { ++connects; }
  void Disconnect() override { ++disconnects; }
  void ForceDisconnect() override { ++forced; }
  void OnApplicationPause(bool isPaused) override { pauses.push_back(isPaused); }

  // Not owned, and null until SetResponseListener is called. The tests follow it unchecked, so
  // SetSocketService must have run first.
  IResponseListener* listener = nullptr;
  std::vector<GameServer> servers;
  std::vector<bool> pauses;
  int sent = 0, connects = 0, disconnects = 0, forced = 0;
};

class RecordingAnalytics final : public AnalyticsServiceBase {
 public:
  bool SetGamePhase(GamePhase phase) override {
    phases.push_back(phase);
    return true;
  }
  std::vector<GamePhase> phases;
};

class GameServiceTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    NeighbourServices::Analytics() = analytics_;
    // The singleton outlives each fixture, so it is reset before this test's fake socket and
    // dispatcher are attached.
    GameService::ResetInstance();
    GameService::Instance().SetSocketService(socket_, dispatcher_);
  }
  void TearDown() override {
    // Registered callbacks capture the fixture, which is destroyed after TearDown, so the service
    // that holds them goes first. Log capture ends last, mirroring SetUp.
    GameService::ResetInstance();
    NeighbourServices::Reset();
    LogCaptureTest::TearDown();
  }
  GameService& Service() { return GameService::Instance(); }
  // The default index of -1 appends the callback; 0 puts it ahead of those already registered.
  // Each run adds an entry such as "a:2", the name and the response's Time.
  template <typename T>
  void Record(const std::string& name, int index = -1) {
    Service().RegisterForResponse<T>(
        [this, name](const std::shared_ptr<T>& r) { calls_.push_back(name + ":" + std::to_string(r->Time)); },
        index);
  }
  // Time serves as a tag that tells responses of the same class apart in calls_.
  template <typename T>
  static std::shared_ptr<T> Make(std::int64_t time) {
    auto response = std::make_shared<T>();
    response->Time = time;
    return response;
  }
  void Receive(const std::shared_ptr<protocol::GameResponse>& response) {
    socket_->listener->OnResponseReceived(response);
  }

  TestClock clock_;
  std::shared_ptr<TestDispatcher> dispatcher_ = std::make_shared<TestDispatcher>();
  std::shared_ptr<FakeSocketService> socket_ = std::make_shared<FakeSocketService>();
  std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
  std::vector<std::string> calls_;
};

TEST_F(GameServiceTest, DropsResponsesBeforeConnectedAndDuringARequestedDisconnect) {
  Record<SignTosResponse>("a");
  Receive(Make<SignTosResponse>(1));
  socket_->listener->OnServiceConnected();
  Receive(Make<SignTosResponse>(2));
  // The fake raises no OnServiceDisconnected, so the request alone must stop response 3.
  Service().Disconnect();
  EXPECT_EQ(socket_->disconnects, 1);
  Receive(Make<SignTosResponse>(3));
  EXPECT_EQ(calls_, std::vector<std::string>{"a:2"});
}

TEST_F(GameServiceTest, CallbacksRunInRegistrationOrderAndIndexZeroFirst) {
  Service().ConfigureTest();
  Record<SignTosResponse>("first");
  Record<SignTosResponse>("second");
  Record<SignTosResponse>("front", 0);
  Record<SignPpResponse>("other");
  Receive(Make<SignTosResponse>(1));
  Receive(Make<PingResponse>(2));  // only the service's own ping callback
  EXPECT_EQ(calls_, (std::vector<std::string>{"front:1", "first:1", "second:1"}));
}

TEST_F(GameServiceTest, PauseInACallbackHoldsTheRestUntilResume) {
  Service().ConfigureTest();
  Service().RegisterForResponse<SignTosResponse>([this](const std::shared_ptr<SignTosResponse>& r) {
    calls_.push_back("pauser:" + std::to_string(r->Time));
    // The pause takes effect within the running dispatch: "after" is next in line for response 1
    // but has to wait.
    Service().Pause();
  });
  Record<SignTosResponse>("after");
  Record<SignPpResponse>("pp");
  Receive(Make<SignTosResponse>(1));
  Receive(Make<SignPpResponse>(2));
  EXPECT_EQ(calls_, std::vector<std::string>{"pauser:1"});
  // Registered during the pause: still receives the held-back response of its class.
  Record<SignTosResponse>("late");
  // Resume picks up response 1 behind the callback that paused, which isn't run again, and
  // finishes it before starting response 2.
  Service().Resume();
  EXPECT_EQ(calls_, (std::vector<std::string>{"pauser:1", "after:1", "late:1", "pp:2"}));
  EXPECT_TRUE(HasLog(*capture_, "Game Service Paused"));
  EXPECT_TRUE(HasLog(*capture_, "Game Service Resumed"));
}

TEST_F(GameServiceTest, PauseDuringACompositeHoldsTheLaterParts) {
  Service().ConfigureTest();
  Service().RegisterForResponse<SignTosResponse>([this](const std::shared_ptr<SignTosResponse>& r) {
    calls_.push_back("pauser:" + std::to_string(r->Time));
    Service().Pause();
  });
  Record<SignTosResponse>("tos");
  Record<SignPpResponse>("pp");
  auto composite = std::make_shared<protocol::CompositeResponse>();
  composite->Add(Make<SignTosResponse>(1));
  // A null part is skipped and doesn't end the composite.
  composite->Add(nullptr);
  composite->Add(Make<SignPpResponse>(2));
  Receive(composite);
  EXPECT_EQ(calls_, std::vector<std::string>{"pauser:1"});
  // The rest of the first part comes before the second, so tos:1 precedes pp:2, just as with two
  // separate responses.
  Service().Resume();
  EXPECT_EQ(calls_, (std::vector<std::string>{"pauser:1", "tos:1", "pp:2"}));
}

TEST_F(GameServiceTest, ClearDropsWhatIsHeldAndKeepsRegistrations) {
  Service().ConfigureTest();
  Record<SignTosResponse>("a");
  Service().Pause();
  Receive(Make<SignTosResponse>(1));
  // Clear also lifts the pause, so response 2 is delivered at once and the later Resume has
  // nothing to replay.
  Service().Clear();
  EXPECT_FALSE(Service().IsPaused());
  Receive(Make<SignTosResponse>(2));
  Service().Resume();
  EXPECT_EQ(calls_, std::vector<std::string>{"a:2"});
}

TEST_F(GameServiceTest, UnregisterRemovesEveryEqualRegistration) {
  struct Target : ResponseReceiver {
    void On(const std::shared_ptr<SignTosResponse>&) { ++count; }
    int count = 0;
  } target;
  Service().ConfigureTest();
  Service().RegisterForResponse<SignTosResponse>(&target, &Target::On);
  Service().RegisterForResponse<SignTosResponse>(&target, &Target::On);
  // A lambda can't be named again for removal the way a target and method can, so the returned key
  // identifies it.
  const CallbackKey key =
      Service().RegisterForResponse<SignTosResponse>([this](const auto&) { calls_.push_back("keyed"); });
  Receive(Make<SignTosResponse>(1));
  Service().UnregisterForResponse<SignTosResponse>(&target, &Target::On);
  Service().UnregisterForResponse<SignTosResponse>(key);
  Receive(Make<SignTosResponse>(2));
  // Both registrations ran for response 1, giving 2. Had the single unregister call left one
  // behind, response 2 would have made it 3.
  EXPECT_EQ(target.count, 2);
  EXPECT_EQ(calls_, std::vector<std::string>{"keyed"});
}

// Owners destroyed without unregistering: before a response, from inside a dispatch of the same
// response, and while a pause holds the response back. Under AddressSanitizer a call into any of
// them is a use after free.
TEST_F(GameServiceTest, CallbackOfADestroyedOwnerIsNeverCalled) {
  struct Target : ResponseReceiver {
    explicit Target(std::vector<std::string>& calls, std::string name)
        : calls(calls), name(std::move(name)) {}
    // Reads members of the target, so a call after its destruction touches freed memory instead of
    // passing unnoticed.
    void On(const std::shared_ptr<SignTosResponse>& r) {
      calls.push_back(name + ":" + std::to_string(r->Time));
    }
    std::vector<std::string>& calls;
    std::string name;
  };
  Service().ConfigureTest();
  auto gone = std::make_unique<Target>(calls_, "gone");
  auto dropped = std::make_unique<Target>(calls_, "dropped");
  auto held = std::make_unique<Target>(calls_, "held");
  auto kept = std::make_unique<Target>(calls_, "kept");
  Service().RegisterForResponse<SignTosResponse>(gone.get(), &Target::On);
  // Runs just ahead of the callback of "dropped" in the same dispatch, so the owner has to be
  // checked right before each call, not once at the start. For response 2 the reset finds an empty
  // pointer and does nothing.
  Service().RegisterForResponse<SignTosResponse>([&](const auto&) { dropped.reset(); });
  Service().RegisterForResponse<SignTosResponse>(dropped.get(), &Target::On);
  bool pauseOnce = true;
  Service().RegisterForResponse<SignTosResponse>([&](const auto&) {
    // Pauses for response 1 only. A second pause would hold back response 2 and kept:2 would be
    // missing.
    if (std::exchange(pauseOnce, false)) Service().Pause();
  });
  Service().RegisterForResponse<SignTosResponse>(held.get(), &Target::On);
  Service().RegisterForResponse<SignTosResponse>(kept.get(), &Target::On);
  gone.reset();
  Receive(Make<SignTosResponse>(1));
  // The callback of "held" is still waiting for response 1 here, so Resume must pass over it and
  // go on to "kept".
  held.reset();
  Service().Resume();
  Receive(Make<SignTosResponse>(2));
  EXPECT_EQ(calls_, (std::vector<std::string>{"kept:1", "kept:2"}));
}

// Three losses are played. The one before any connection gives ConnectionFailed, the one after
// OnLoggedIn gives Disconnected. The one between, connected but not logged in, adds no event,
// hence two Connected entries in a row.
TEST_F(GameServiceTest, LossRaisesDisconnectedOnlyAfterLoginAndFailedOtherwise) {
  std::vector<std::string> events;
  Service().OnDisconnected().Subscribe([&] { events.push_back("Disconnected"); });
  Service().OnConnectionFailed().Subscribe([&] { events.push_back("ConnectionFailed"); });
  Service().OnConnected().Subscribe([&] { events.push_back("Connected"); });
  socket_->listener->OnServiceDisconnected();
  socket_->listener->OnServiceConnected();
  socket_->listener->OnServiceDisconnected();
  socket_->listener->OnServiceConnected();
  Service().OnLoggedIn();
  socket_->listener->OnServiceDisconnected();
  EXPECT_EQ(events, (std::vector<std::string>{"ConnectionFailed", "Connected", "Connected", "Disconnected"}));
}

TEST_F(GameServiceTest, SlowPingAnswerWarnsAtTheTimerAndAgainOnArrival) {
  int slow = 0;
  Service().OnSlowConnection().Subscribe([&] { ++slow; });
  socket_->listener->OnServiceConnected();
  socket_->listener->OnPingSent(clock_.Now());
  // The dispatcher's timers and clock_ move independently. The timers reach 4.9 s without a
  // warning and 5.1 s with one, which places the limit between them.
  dispatcher_->Timers().Advance(4900ms);
  EXPECT_EQ(slow, 0);
  dispatcher_->Timers().Advance(200ms);
  EXPECT_EQ(slow, 1);
  EXPECT_TRUE(Service().SlowConnection());
  // Only now does the clock used to measure the answer move, so the logged delay is 6 and not the
  // sum with the timer steps. The late arrival counts as a second warning.
  clock_.Advance(6s);
  Receive(Make<PingResponse>(1));
  EXPECT_EQ(slow, 2);
  EXPECT_TRUE(HasLog(*capture_, "[GameService]::OnPingTimeOut"));
  EXPECT_TRUE(HasLog(*capture_, "[GameService]::OnPingReceived - exceeded slow connection threshold: 6"));
  // A prompt answer clears the warning.
  socket_->listener->OnPingSent(clock_.Now());
  clock_.Advance(1s);
  Receive(Make<PingResponse>(2));
  EXPECT_FALSE(Service().SlowConnection());
  EXPECT_EQ(slow, 2);
}

// The timeout is 60 in a game and 180 outside it, and each switch also reports its phase to
// analytics.
TEST_F(GameServiceTest, UserInGameSetsTheBackgroundTimeoutAndGamePhase) {
  Service().SetUserInGame(true);
  EXPECT_EQ(Service().BgTimeoutDuration(), 60.0F);
  Service().SetUserInGame(false);
  EXPECT_EQ(Service().BgTimeoutDuration(), 180.0F);
  EXPECT_EQ(analytics_->phases, (std::vector<GamePhase>{GamePhase::InGame, GamePhase::InMainMenu}));
}

TEST_F(GameServiceTest, CallsPassToTheSocketService) {
  Service().SetAvailableServers({GameServer{"h", 1}});
  Service().Connect();
  // Passed on even though no connection was reported, unlike the plain Disconnect below.
  Service().ForceDisconnect();
  Service().SendRequest(protocol::PingRequest());
  Service().OnApplicationPause(true);
  Service().Disconnect();  // not connected: nothing
  EXPECT_EQ(socket_->servers.size(), 1u);
  EXPECT_EQ(socket_->connects, 1);
  EXPECT_EQ(socket_->forced, 1);
  EXPECT_EQ(socket_->sent, 1);
  EXPECT_EQ(socket_->pauses, std::vector<bool>{true});
  EXPECT_EQ(socket_->disconnects, 0);
  EXPECT_TRUE(HasLog(*capture_, "[GameService]::OnApplicationPause True"));
}

}  // namespace
}  // namespace kavrik::net::socket
