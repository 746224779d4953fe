// The post-login steps against a loopback game server, the game's preferences in a real file and a
// pinned time zone: the migration notice's window and its once-per-installation flag, the bounded
// experiment wait, the funnel declaration's answer, timeout and reconnection, and the legal step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/controllers/popups/legal_popup_controller.h"
#include "app/prefs/binary_prefs.h"
#include "app/reporting/empty_file_system_syncer.h"
#include "core/util/environment.h"
#include "core/util/time_util.h"
#include "game/factories/game_funnels.h"
#include "login/game/post_login_steps.h"
#include "login/legal/legal_popup_service.h"
#include "tests/core/temp_folder.h"
#include "tests/login/login_chain_fixture.h"

namespace kavrik::login {
namespace {

using app::experiments::GameFunnelType;
using game::factories::GameFunnelSelector;

// One object plays the manager and its four experiments: the accessors return the object itself. A
// test steers it through the three public fields, which are read at each call, so a change takes
// effect on the next question.
class FakeExperiments final : public app::experiments::IVexpExperimentManager,
                              public app::experiments::ICcpaExperiment,
                              public app::experiments::IFtueFunnelExperiment,
                              public app::experiments::IRegionalAgeGateExperiment,
                              public app::experiments::IGameConfigExperiment {
 public:
  bool ExperimentsReady() const override { return ready; }
  const ICcpaExperiment& CcpaExperiment() const override { return *this; }
  const IFtueFunnelExperiment& FtueFunnelExperiment() const override { return *this; }
  const IRegionalAgeGateExperiment& RegionalAgeGateExperiment() const override { return *this; }
  const IGameConfigExperiment& GameConfigExperiment() const override { return *this; }
  void FetchExperiments() override {}
  void SetCCPATrigger() override {}
  void OnAppPause(bool) override {}
  app::experiments::ExperimentDetails::PlayerCCPAStatus PlayerCCPAStatus() const override {
    return app::experiments::ExperimentDetails::PlayerCCPAStatus::None;
  }
  bool ShouldOptOut() const override { return false; }
  GameFunnelType FunnelType() const override { return funnel; }
  bool RequiresAgeVerification() const override { return false; }
  bool IsPolicyUpdateNoticeAvailable() const override { return policyNotice; }

  // Not ready by default, so a test that wants the experiment step to pass without waiting has to
  // set this.
  bool ready = false;
  GameFunnelType funnel = GameFunnelType::Default;
  bool policyNotice = false;
};

// Adds to the login chain fixture what the post-login steps read: a fixed time zone, a preferences
// file in a temporary folder, scripted experiments and a legal service. Much of this is
// process-wide state, which SetUp replaces and TearDown puts back or clears.
class PostLoginStepsTest : public testing::LoginChainTest {
 protected:
  void SetUp() override {
    // Kept as an optional so that TearDown can hand back the earlier value, or its absence.
    previousTz_ = core::EnvironmentVariable("TZ");
    core::SetEnvironmentVariable("TZ", "Europe/Istanbul");  // UTC+3 all year
    tzset();  // NOLINT(concurrency-mt-unsafe): no thread of the fixture runs yet
    LoginChainTest::SetUp();
    // The selector is a singleton, and a funnel chosen by an earlier test would otherwise be the
    // starting point of this one.
    GameFunnelSelector::ResetForTests();
    OpenPrefs();
    // Reads experiments_ when called, so the steps see the object that the test is steering.
    services_->ExperimentManager = [this] { return experiments_; };
    app::controllers::PopupServices::Instance().legalService = std::make_shared<LegalPopupService>();
  }
  void TearDown() override {
    // The pinned clock is static and would otherwise carry over into later tests.
    core::TimeUtil::ClearOverrideDateTimeUtc();
    app::controllers::PopupServices::Instance().legalService = nullptr;
    prefs_.reset();
    GameFunnelSelector::ResetForTests();
    LoginChainTest::TearDown();
    core::SetEnvironmentVariable("TZ", previousTz_);
    tzset();  // NOLINT(concurrency-mt-unsafe): the fixture's threads have stopped
  }
  // The game's preferences from their file, as a start of the game reads them.
  void OpenPrefs() {
    // The old object is destroyed before the new one opens the same path, so whatever the new one
    // knows has been read from the file and not left over in memory.
    prefs_.reset();
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(
        (folder_.Path() / "data").string(), std::make_shared<app::reporting::EmptyFileSystemSyncer>());
    // The global instance is a plain pointer; the fixture keeps the ownership in prefs_.
    app::prefs::Prefs::SetInstance(prefs_.get());
  }
  void ConnectToGameServer() {
    auto& service = net::socket::GameService::Instance();
    service.SetAvailableServers({net::socket::GameServer{"127.0.0.1", game_.Port()}});
    bool connected = false;
    // Subscribed before Connect, so that the connection event cannot be missed.
    const auto token = service.OnConnected().Subscribe([&] { connected = true; });
    service.Connect();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    service.OnConnected().Unsubscribe(token);
  }
  // Runs `command` and the frames and 20 ms timer steps it waits for, at most `steps` of them.
  int RunTimed(const std::shared_ptr<game::commands::QueueableCommand>& command, int steps) {
    command->Execute();
    int taken = 0;
    // The result is the number of timer steps taken: 0 means the command completed inside Execute,
    // and a result equal to `steps` can mean that it never completed.
    while (!command->IsCompleted() && taken < steps) {
      timers_->AdvanceBy(std::chrono::milliseconds(20));
      ++taken;
      // Several frames per timer step let work started by the timer pass through the engine and
      // the socket queue before completion is looked at again.
      for (int i = 0; i < 3; ++i) {
        platform::Engine::Instance().Step(1.0 / 60);
        socketDispatcher_->ProcessQueue();
      }
    }
    return taken;
  }
  // The wall-clock instant `hours:minutes` local time (UTC+3) of a day.
  static core::DateTime LocalAt(int year, unsigned month, unsigned day, int hour, int minute) {
    // The parts are read as UTC and moved back by the zone's offset: midnight on 29 January
    // becomes 21:00 UTC on 28 January.
    return core::MakeDateTime(year, month, day, hour, minute) - std::chrono::hours(3);
  }

  std::optional<std::string> previousTz_;
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<FakeExperiments> experiments_ = std::make_shared<FakeExperiments>();
};

TEST_F(PostLoginStepsTest, TheMigrationNoticeShowsOnlyInItsLocalWindowAndOncePerInstallation) {
  struct Case {
    const char* name;
    core::DateTime at;
    bool shown;
  };
  // The window runs from 29 January 00:00, included, to 28 February 00:00, excluded. Order
  // matters: both outside cases come before the showing one, since afterwards the stored flag
  // would hide the notice anyway. The last case lies inside the window, so only the flag can hold
  // it back.
  const Case cases[] = {{"a minute before", LocalAt(2024, 1, 28, 23, 59), false},
                        {"the end", LocalAt(2024, 2, 28, 0, 0), false},
                        {"the start", LocalAt(2024, 1, 29, 0, 0), true},
                        {"again, after a restart", LocalAt(2024, 2, 10, 12, 0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::TimeUtil::SetOverrideDateTimeUtc(c.at);
    const int before = PopupCount();
    auto step = std::make_shared<TosMigrationCommand>(services_);
    step->Execute();
    PumpFor(std::chrono::milliseconds(20));
    ASSERT_EQ(PopupCount(), before + (c.shown ? 1 : 0));
    // With nothing to show the step completes at once; otherwise it stays open until the popup is
    // closed.
    EXPECT_EQ(step->IsCompleted(), !c.shown);
    if (c.shown) {
      EXPECT_EQ(app::testing::TestDecisionView::last->message,
                "tos_migration_popup_body_line_1\ntos_migration_popup_body_line_2");
      auto popup = std::dynamic_pointer_cast<app::controllers::BasicPopupController>(listener_.kept.back());
      popup->OnCallToActionButtonPressed();  // opens the link, stays
      EXPECT_FALSE(step->IsCompleted());
      popup->OnCloseRequested();
      EXPECT_TRUE(step->IsCompleted());
      // Plays a restart: the next case has to find the flag in the file.
      OpenPrefs();
    }
  }
  // The fallback is false, so a true answer can only come from a stored value.
  EXPECT_TRUE(prefs_->GetBool(TosMigrationPopupShownKey, false));
}

TEST_F(PostLoginStepsTest, ExperimentsThatNeverBecomeReadyAreLeftAfterTenSecondsWithTheirCurrentFunnel) {
  experiments_->funnel = GameFunnelType::VariantB;
  auto step = std::make_shared<AwaitVexpExperimentsCommand>(services_);
  // Ten seconds in steps of 20 ms make 500 waits. The limit of 1000 leaves room to notice a step
  // that waits too long, and the bounds below allow one step either way.
  const int waits = RunTimed(step, 1000);
  EXPECT_TRUE(step->IsCompleted());
  EXPECT_GE(waits, 499);
  EXPECT_LE(waits, 501);
  // Two enumerations share this name: the experiments' value has been translated into the game's
  // own. Although the experiments never became ready, their current value is still taken.
  EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), game::factories::GameFunnelType::VariantB);

  // Ready experiments: no wait at all; no manager: the step passes at once and changes nothing.
  experiments_->ready = true;
  // The selector still holds VariantB from the first part, so reading Default afterwards shows
  // that the ready step really set it.
  experiments_->funnel = GameFunnelType::Default;
  auto ready = std::make_shared<AwaitVexpExperimentsCommand>(services_);
  EXPECT_EQ(RunTimed(ready, 10), 0);
  EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), game::factories::GameFunnelType::Default);
  // Leaves the provider function itself empty, which is a different case from a manager that is
  // not ready.
  services_->ExperimentManager = nullptr;
  auto none = std::make_shared<AwaitVexpExperimentsCommand>(services_);
  EXPECT_EQ(RunTimed(none, 10), 0);
}

TEST_F(PostLoginStepsTest, AnUnansweredFunnelDeclarationFallsBackToVariantCAfterTenSeconds) {
  ConnectToGameServer();
  // Paused on purpose: the step has to resume the service itself, or the answer it waits for would
  // stay undelivered.
  net::socket::GameService::Instance().Pause();
  auto step = std::make_shared<GameFunnelDeclareCommand>(services_, false);
  step->Execute();
  EXPECT_FALSE(net::socket::GameService::Instance().IsPaused()) << "the answer must be delivered";
  ASSERT_TRUE(WaitForServerRequest<net::protocol::SetVariantRequest>());
  // SetUp reset the selector, so the funnel declared is Default, sent as 0.
  EXPECT_EQ(ServerRequestsOf<net::protocol::SetVariantRequest>()[0]->VariantGameFunnel, 0);
  EXPECT_FALSE(step->IsCompleted());
  timers_->AdvanceBy(std::chrono::seconds(GameFunnelDeclareCommand::TimeoutInSeconds));
  ASSERT_TRUE(PumpUntil([&] { return step->IsCompleted(); }));
  // A timeout does not keep the declared Default: the step switches the client to VariantC and
  // leaves one note about it.
  EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), game::factories::GameFunnelType::VariantC);
  EXPECT_EQ(notes_->notes,
            std::vector<std::string>{"Vexp Game Server Error: Time Out so set default (VariantC) variant."});
  // A late answer finds no listener: the funnel stays VariantC.
  auto late = std::make_shared<net::protocol::SetVariantResponse>();
  // A variant other than the fallback, so that a listener still attached would have something
  // different to act on.
  late->VariantGameFunnel = 1;
  ServerAnswers(late);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), game::factories::GameFunnelType::VariantC);
}

TEST_F(PostLoginStepsTest, AnAnswerEndsTheDeclarationAndADifferentServerVariantIsOnlyReported) {
  ConnectToGameServer();
  auto step = std::make_shared<GameFunnelDeclareCommand>(services_, false);
  step->Execute();
  ASSERT_TRUE(WaitForServerRequest<net::protocol::SetVariantRequest>());
  auto answer = std::make_shared<net::protocol::SetVariantResponse>();
  // The client declared 0 and the server answers 1. The answer ends the wait, but the client keeps
  // its own funnel and the difference is only noted.
  answer->VariantGameFunnel = 1;
  ServerAnswers(answer);
  ASSERT_TRUE(PumpUntil([&] { return step->IsCompleted(); }));
  EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), game::factories::GameFunnelType::Default);
  EXPECT_EQ(notes_->notes,
            std::vector<std::string>{
                "Vexp Game Server Diff Variant Error: Variant Diff => GameServer=1 - Client=0"});
}

TEST_F(PostLoginStepsTest, AReconnectionDeclaresTheFunnelWithoutWaitingOrResuming) {
  ConnectToGameServer();
  net::socket::GameService::Instance().Pause();
  // The flag marks a reconnection: the step sends its request and completes inside Execute, and it
  // leaves the pause as it found it.
  auto step = std::make_shared<GameFunnelDeclareCommand>(services_, true);
  step->Execute();
  EXPECT_TRUE(step->IsCompleted());
  EXPECT_TRUE(net::socket::GameService::Instance().IsPaused());
  ASSERT_TRUE(WaitForServerRequest<net::protocol::SetVariantRequest>());
}

TEST_F(PostLoginStepsTest, TheLegalStepCompletesOnlyOnceTheServerAcceptsASignature) {
  ConnectToGameServer();
  // The game server's login asks for the terms to be accepted.
  auto auth = std::make_shared<net::protocol::AuthenticateResponse>();
  auth->Legal = std::make_shared<net::protocol::LegalUserPrint>();
  auth->Legal->LegalTextPrint = std::make_shared<net::protocol::LegalTextPrint>();
  auth->Legal->LegalTextPrint->Message = "Please accept";
  auth->Legal->MandatoryTosVersionUpdated = true;
  // The legal step takes its demand from this singleton, so the server's answer has to be stored
  // before the step runs.
  LegalServiceProviderOnServer::Instance().Set(*auth);
  net::socket::GameService::Instance().Pause();

  auto step = std::make_shared<TosPpVerificationCommand>();
  step->Execute();
  // As with the funnel declaration on a first login, the step must lift the pause, since it
  // depends on answers from the server.
  EXPECT_FALSE(net::socket::GameService::Instance().IsPaused());
  PumpFor(std::chrono::milliseconds(20));
  std::shared_ptr<app::controllers::LegalPopupController> popup;
  for (const auto& kept : listener_.kept)
    if (auto legal = std::dynamic_pointer_cast<app::controllers::LegalPopupController>(kept)) popup = legal;
  ASSERT_NE(popup, nullptr);

  struct Attempt {
    const char* name;
    int errorCode;
    bool completes;
  };
  // The refusal comes first because an acceptance ends the step. Both attempts press the button of
  // the same popup, so a refusal must leave it usable.
  const Attempt attempts[] = {{"refused", 3, false}, {"accepted", 0, true}};
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.name);
    // The count of terms signatures so far also serves as the base for the policy signatures
    // awaited below, as the two advance together: the first press waits for request 1, the second
    // for request 2.
    const std::size_t signs = ServerRequestsOf<net::protocol::SignTosRequest>().size();
    popup->OnAcceptButtonPressed();
    ASSERT_TRUE(WaitForServerRequest<net::protocol::SignPpRequest>(signs + 1));
    // Only the terms signature is answered. An error code of 0 completes the step without an
    // answer to the policy request.
    auto tos = std::make_shared<net::protocol::SignTosResponse>();
    tos->ErrorCode = a.errorCode;
    ServerAnswers(tos);
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(step->IsCompleted(), a.completes);
  }
  EXPECT_FALSE(LegalServiceProviderOnServer::Instance().ShouldShowLegalPopup());
}

TEST_F(PostLoginStepsTest, TheWholeChainRunsThroughToTheDeclarationOnAReconnection) {
  ConnectToGameServer();
  experiments_->ready = true;
  experiments_->funnel = GameFunnelType::VariantB;
  // Well past the migration notice's window, so that step has nothing to show and cannot hold up
  // the chain.
  core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(2026, 5, 1));
  int enabled = 0;
  // A function that returns a function: the chain first fetches the enabling action and then calls
  // it, and only that second call counts.
  services_->UserAcquisition = [&enabled]() -> EnableUserAcquisition { return [&enabled] { ++enabled; }; };
  auto chain = std::make_shared<PostLoginStepsCommand>(services_, true);
  chain->Execute();
  // No frame is pumped between Execute and this check. With ready experiments, no popup and a
  // reconnection, every step has to complete synchronously.
  EXPECT_TRUE(chain->IsCompleted());
  EXPECT_EQ(enabled, 1);
  ASSERT_TRUE(WaitForServerRequest<net::protocol::SetVariantRequest>());
  // VariantB is sent as 1. The selector started at its reset value, so the experiment step must
  // have run before the declaration.
  EXPECT_EQ(ServerRequestsOf<net::protocol::SetVariantRequest>()[0]->VariantGameFunnel, 1);
  EXPECT_EQ(PopupCount(), 0);
}

}  // namespace
}  // namespace kavrik::login
