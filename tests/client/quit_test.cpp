// A signed-in client on the loopback servers quits at the moments a player may end the app: at
// start-up, in its first frames, during its sign-in, in the lobby and the screens it opens, while
// it waits for an answer or an animation plays, at a table. The quit is the application's: the
// engine's quit notice reaches the start-up through its scene component, and the scene goes. The
// client's timers run on a test clock that keeps real time until the quit and then moves a day on,
// so that every delay, time-out and timer the client left behind comes due: from the quit on
// nothing may be logged at Error (no "Precondition Failed" of a disposed dispatcher among them).
// Each moment runs in a process of its own, whose exit the sanitizers check too.
//
// Past start-up, the quit comes once the loopback servers have answered every web request the
// client sent: the engine's quit ends a transfer still in flight with "Request aborted" before the
// shell quits, and the part that sent it reports that as the request's failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/config.h"
#include "meta/views/free_spin_ui_views.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_time.h"
#include "platform/tasks/manual_timer_service.h"
#include "platform/web/http_pump.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/core/log_capture.h"
#include "views/table/table_view.h"

namespace kavrik::client {
namespace {

using namespace std::chrono_literals;
using testing::OnScreen;
using testing::Shown;

// The process's default timer service for the test: a manual one that a thread keeps at real time,
// so the client's timers fire as they would, until Halt; from then on only the test moves it.
class TestClock {
 public:
  TestClock() : thread_([this] { KeepRealTime(); }) {}
  ~TestClock() { Halt(); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  void Halt() {
    running_.store(false);
    if (thread_.joinable()) thread_.join();
  }
  platform::ManualTimerService& Timers() { return *timers_; }

 private:
  void KeepRealTime() {
    auto last = std::chrono::steady_clock::now();
    while (running_.load()) {
      // The pace of the clock's steps, not a wait for anything: each step catches up with real time.
      std::this_thread::sleep_for(1ms);
      const auto now = std::chrono::steady_clock::now();
      timers_->AdvanceBy(now - last);
      last = now;
    }
  }

  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  platform::ScopedDefaultTimerService installed_{timers_};
  std::atomic<bool> running_{true};
  std::thread thread_;
};

// The start-up as the executable holds it: the first scene object's component, which hears the
// engine's frames and quit notice and goes with the scene.
class StartUpComponent final : public platform::Component {
 public:
  explicit StartUpComponent(std::unique_ptr<app::GameInitializer> game) : game_(std::move(game)) {}
  void Update() override { game_->Update(static_cast<float>(platform::Time::Instance().DeltaTime())); }
  void OnApplicationQuit() override { game_->OnApplicationQuit(); }
  void OnDestroy() override { game_->Dispose(); }

 private:
  std::unique_ptr<app::GameInitializer> game_;
};

class ClientQuits : public testing::ClientInTheLobby {
 protected:
  void TearDown() override {
    clock_.Halt();
    core::logging::Config::UnRegisterAppender("errors");
    ClientInTheLobby::TearDown();
  }

  // Starts the client on the first scene object, as the executable does, with every logger's Error
  // lines also kept apart.
  void StartTheClient() {
    platform::SceneObject& first = platform::Engine::Instance().CreateSceneObject("GameInitializer");
    Start();
    first.AddComponent<StartUpComponent>(std::move(ClientStartUp::game_));
    core::logging::Config::RegisterAppender("errors", errors_);
    auto rules = core::logging::Config::Current()->LogConfigs();
    rules.push_back(core::logging::LogConfig::Create(true, core::logging::LogLevel::Error, ".*", {"errors"}));
    core::logging::Config::SetCurrent(std::make_shared<core::logging::Config>(rules));
  }
  void SignIn() {
    StartTheClient();
    AcceptLoginWithTheChallengeStarted(71 * testing::kHourMs, testing::kChips);
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::LobbyUiView>(); }));
    ASSERT_TRUE(ServeUntil([this] { return Answered<net::protocol::FetchUserProfileRequest>() > 0; }));
  }
  bool Requested(const std::string& path) const {
    for (const auto& request : server_.Requests())
      if (request.target.substr(0, request.target.find('?')) == path) return true;
    return false;
  }
  static platform::SceneObject* FreeSpin() {
    const auto views = Shown<meta::FreeSpinUiView>();
    return views.empty() ? nullptr : &views[0]->GetSceneObject();
  }
  static views::TableView* Table() {
    const auto tables = Shown<views::TableView>();
    return tables.empty() ? nullptr : tables[0];
  }

  // The moments, each reached as a player does.
 public:
  void AtStartUp() { StartTheClient(); }
  void InTheFirstFrames() {
    StartTheClient();
    platform::Engine::Instance().Step(1.0 / 60.0);
  }
  void WhileTheSignInWaitsForTheGameServer() {
    StartTheClient();
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::AuthenticateRequest>().empty(); }));
  }
  void InTheLobby() { SignIn(); }
  void AsTheStoreOpensAndAsksForItsProducts() {
    SignIn();
    ASSERT_TRUE(TapWhenShown("StoreButton"));
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::StoreUiView>(); }));
  }
  void InTheStore() {
    AsTheStoreOpensAndAsksForItsProducts();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapWhenShown("CloseButton", &Shown<meta::StoreUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([] { return !OnScreen<meta::StoreUiView>(); }));
    ASSERT_TRUE(TapWhenShown("StoreButton"));
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::StoreUiView>(); }));
  }
  void WhileTheFreeSpinWheelTurns() {
    std::string collected = testing::FreeSpinInfoJson("not_available", 60);
    collected.insert(collected.size() - 1,
                     R"(,"spin_result_prize":{"idx":12,"type":"chips","amount":2000000})");
    restRoutes_["/free_spin/collect"] =
        tests::TestReply{200, R"({"free_spin_info":)" + collected + "}", {}, {}, false};
    SignIn();
    ASSERT_TRUE(TapWhenShown("FreeSpinButton"));
    ASSERT_TRUE(ServeUntil([] { return FreeSpin() != nullptr; }));
    ASSERT_TRUE(TapWhenShown("SpinButton", FreeSpin()));
    ASSERT_TRUE(ServeUntil([this] { return Requested("/free_spin/collect"); }));
  }
  void WhileQuickPlayWaitsForATable() {
    quickPlay_ = [] { return std::vector<std::shared_ptr<net::protocol::GameResponse>>{}; };
    SignIn();
    ASSERT_TRUE(TapWhenShown("PlayNowCard"));
    ASSERT_TRUE(ServeUntil([this] { return Sent<net::protocol::QuickPlayRequest>() > 0; }));
  }
  void AtATable() {
    SignIn();
    if (HasFatalFailure()) return;
    SeatAtATable();
  }
  void DuringTheTablesCountDown() {
    AtATable();
    if (HasFatalFailure()) return;
    auto countDown = std::make_shared<net::protocol::GameCountDownResponse>();
    countDown->CountDownDuration = 5;
    game_.Send(net::socket::testing::ResponseFrames({countDown}));
    ASSERT_TRUE(ServeUntil([] {
      return Table() != nullptr &&
             Table()->Parts().animationController->NewRoundAnimationData().parent->ActiveInHierarchy();
    })) << "the count-down never started";
  }

 protected:
  // Serves the client until no web request of it is in flight. A request that the quit ends is
  // reported as failed by the part that sent it (see the header), which is no part of these checks.
  bool AnswerEveryWebRequest() {
    return ServeUntil([] { return platform::HttpPump::Instance().ActiveCount() == 0; });
  }

  // Quits as the application does, then lets every timer the client left come due. The Error lines
  // written from the quit on, in the game's log and by any logger.
  std::vector<std::string> QuitAndLetEverythingComeDue() {
    const std::size_t lines = Lines().size();
    const std::size_t errors = errors_->Entries().size();
    platform::Engine::Instance().NotifyApplicationQuit();
    clock_.Halt();
    for (int hour = 0; hour < 24; ++hour) clock_.Timers().AdvanceBy(1h);
    std::vector<std::string> found;
    const auto all = Lines();
    for (std::size_t i = lines; i < all.size(); ++i)
      if (all[i].find("| ERROR |") != std::string::npos) found.push_back(all[i]);
    // A logger's line is in the game's log too while the log stands; after it, only in errors_.
    const auto entries = errors_->Entries();
    for (std::size_t i = errors; i < entries.size(); ++i) {
      const std::string line = "[" + entries[i].name + "]: " + entries[i].message;
      const bool seen = std::any_of(found.begin(), found.end(),
                                    [&](const std::string& known) { return known.ends_with(line); });
      if (!seen) found.push_back(line);
    }
    return found;
  }

  TestClock clock_;
  std::shared_ptr<core::testing::CaptureAppender> errors_ =
      std::make_shared<core::testing::CaptureAppender>();
};

struct Moment {
  const char* name;
  void (ClientQuits::*reach)();
  // Whether the quit waits until the client's web requests are answered.
  bool answered = true;
  friend void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }
};

class ClientQuitsAt : public ClientQuits, public ::testing::WithParamInterface<Moment> {};

TEST_P(ClientQuitsAt, LogsNoErrorAndNothingItLeftPendingReachesItOnceAllComesDue) {
  (this->*GetParam().reach)();
  ASSERT_FALSE(HasFatalFailure()) << "the moment was not reached";
  if (GetParam().answered) {
    ASSERT_TRUE(AnswerEveryWebRequest());
  }
  EXPECT_EQ(QuitAndLetEverythingComeDue(), std::vector<std::string>{});
  EXPECT_EQ(Provider(), nullptr) << "the kit outlived the quit";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ClientQuitsAt,
    ::testing::Values(
        Moment{"AtStartUp", &ClientQuits::AtStartUp, false},
        Moment{"InTheFirstFrames", &ClientQuits::InTheFirstFrames},
        Moment{"WhileTheSignInWaitsForTheGameServer", &ClientQuits::WhileTheSignInWaitsForTheGameServer},
        Moment{"InTheLobby", &ClientQuits::InTheLobby},
        Moment{"AsTheStoreOpensAndAsksForItsProducts", &ClientQuits::AsTheStoreOpensAndAsksForItsProducts},
        Moment{"InTheStore", &ClientQuits::InTheStore},
        Moment{"WhileTheFreeSpinWheelTurns", &ClientQuits::WhileTheFreeSpinWheelTurns},
        Moment{"WhileQuickPlayWaitsForATable", &ClientQuits::WhileQuickPlayWaitsForATable},
        Moment{"AtATable", &ClientQuits::AtATable},
        Moment{"DuringTheTablesCountDown", &ClientQuits::DuringTheTablesCountDown}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavrik::client
