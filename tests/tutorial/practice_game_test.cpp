// The plain practice table: assembled like the online table without its side games, greeting the
// installation's first practice player with the welcome-bonus popup before the controller is
// handed over, and keeping that popup in step with the server's first-time gameplay message (on a
// loopback game server) or closing it with one report after 20 s on the engine's test clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/prefs_model_registry.h"
#include "app/startup/package_provider.h"
#include "app/views/ui_view_factory.h"
#include "game/controllers/game_controller_factory.h"
#include "game/factories/game_funnels.h"
#include "game/model/game_users_positioner.h"
#include "game/model/table.h"
#include "tests/core/temp_folder.h"
#include "tests/game/game_factories_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tutorial/practice/practice_game.h"
#include "tutorial/practice/practice_game_factory.h"
#include "tutorial/practice/practice_game_player_deck.h"
#include "tutorial/practice/practice_games.h"

namespace kavrik::tutorial::practice {
namespace {

using game::factories::testing::FakePanels;
using game::factories::testing::FakeViews;
using game::factories::testing::ReadyCardPool;
using game::model::testing::Journal;

// Builds practice tables through the default funnel while fake views, panels, lobby and popups
// write their calls into one journal, which the tests query by call name. The first fixture sets
// up the process-wide factories, provider and preferences, opens tables and counts hand-overs,
// which for a first table wait until the test finishes the popup's opening. The second adds a
// loopback server and short engine frames, so that a wallet answer and the popup's 20 s limit can
// be played against each other. Reports gathered by a fake reporter show whether that limit
// struck.
class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

class NotedReports final : public app::reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const app::reporting::UserData&) override {}
  void Trace(std::string_view, const app::reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception&) override {}
  void Notify(std::string_view name, std::optional<std::string_view> message) override {
    // A report without a message is kept with an empty text, so it still counts in `notes`.
    notes.emplace_back(std::string(name), std::string(message.value_or("")));
  }
  std::vector<std::pair<std::string, std::string>> notes;
};

// The popup as its owner and the seat see it; its opening is finished by the test (`FinishOpen`)
// so that what waits for it can be seen waiting.
class FakeWelcomeBonusPopUp final
    : public game::controllers::testing::SubController<game::controllers::IWelcomeBonusPopUpController> {
 public:
  using SubController::SubController;
  void Open(app::controllers::Action onOpened) override {
    active = true;
    Write("Open");
    onOpened_ = std::move(onOpened);
  }
  void Close(app::controllers::Action onClosed) override {
    // The base gets an empty action, so the caller's callback runs from here alone, once, after
    // the base has done its part. Unlike Open, a close is finished within the call.
    SubController::Close({});
    if (onClosed) onClosed();
  }
  void FinishOpen() {
    // The callback is moved to a local before it runs, so one that opens the popup again can store
    // its successor without destroying the function being executed. With nothing stored the call
    // does nothing.
    if (auto onOpened = std::move(onOpened_)) onOpened();
  }
  void SetWalletAndTarget(std::int64_t userWallet,
                          std::shared_ptr<game::tables::IPlayerUiView> target) override {
    // The amount goes into the journal line to be compared as text; the target is kept as a
    // pointer, to be compared by identity with a seat's view.
    Write("SetWalletAndTarget(" + std::to_string(userWallet) + ")");
    this->target = std::move(target);
  }
  std::shared_ptr<game::tables::IPlayerUiView> target;

 private:
  app::controllers::Action onOpened_;
};

// Owns the fakes and installs them in process-wide singletons. Whatever SetUp installs there,
// TearDown has to take out again, or the next test would reach objects of a fixture already
// destroyed.
class PracticeGameTest : public game::model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    app::views::UiViewFactory::SetInstance(&panels_);
    game::controllers::GameControllerFactory::RegisterWelcomeBonusPopUpController(
        [this](app::controllers::IControllerListener*) {
          // The name takes the count before the insertion: the first table's popup is "popup0" in
          // the journal and popups_[0] here, the second "popup1" and popups_[1].
          popups_.push_back(
              std::make_shared<FakeWelcomeBonusPopUp>("popup" + std::to_string(popups_.size()), journal_));
          return popups_.back();
        });
    OpenPrefs();
    provider_ = std::make_shared<app::KavrikPackageProvider>(app::ProviderEnvironment::Production, reports_);
    app::PackageProvider::SetInstance(provider_);
  }
  void TearDown() override {
    for (auto& created : created_) created->Close({});
    created_.clear();
    // A table still waiting for its popup was never handed over, so it is missing from `created_`
    // and is reached only through its factory. A table that was handed over can be closed by both
    // loops, so Close has to bear a repeat.
    for (auto& factory : factories_)
      if (auto controller = factory->GameController()) controller->Close({});
    factories_.clear();
    // The provider is taken out of the global slot before it is disposed, so nobody can fetch a
    // disposed one from there.
    app::PackageProvider::SetInstance(nullptr);
    provider_->Dispose();
    provider_.reset();
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    game::controllers::GameControllerFactory::ResetForTests();
    game::factories::GameFunnelFactory::ResetForTests();
    game::factories::GameFunnelSelector::ResetForTests();
    app::views::UiViewFactory::SetInstance(nullptr);
    SeatsTest::TearDown();
  }

  // As a new process would: the store goes first and the new one reads the file the last Save left.
  void OpenPrefs() {
    // Assigning the new store straight away would build it while the old one still existed,
    // because make_unique runs before the assignment frees the old object.
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
  }

  // A practice table from the default funnel; `onCreated` counts into `handedOver`.
  std::shared_ptr<PracticeGameFactory> OpenTable(int& handedOver) {
    game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::Default);
    auto factory = std::dynamic_pointer_cast<PracticeGameFactory>(
        game::factories::GameFunnelFactory::Instance()->GetPracticeGame());
    EXPECT_NE(factory, nullptr);
    if (factory == nullptr) return nullptr;
    // Stored before the controller is requested, so TearDown can close the table even if the
    // hand-over never comes.
    factories_.push_back(factory);
    // The callback may run inside this call, as for a later table, or only at FinishOpen, as for
    // the first. It holds `handedOver` by reference, so the caller's counter must live until then.
    factory->CreateGameController(lobby_,
                                  [this, &handedOver](std::shared_ptr<game::model::IGameController> c) {
                                    ++handedOver;
                                    created_.push_back(std::move(c));
                                  });
    return factory;
  }

  // Each test gets its own fixture and folder, so its first table is the installation's first.
  // Declared before `prefs_`, the folder also outlives the store that uses it.
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<NotedReports> reports_ = std::make_shared<NotedReports>();
  std::shared_ptr<app::KavrikPackageProvider> provider_;
  ReadyCardPool cardPool_;
  FakeViews views_{journal_};
  FakePanels panels_{journal_};
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<game::controllers::testing::FakeLobby> lobby_ =
      std::make_shared<game::controllers::testing::FakeLobby>("lobby", journal_);
  std::vector<std::shared_ptr<FakeWelcomeBonusPopUp>> popups_;
  std::vector<std::shared_ptr<PracticeGameFactory>> factories_;
  std::vector<std::shared_ptr<game::model::IGameController>> created_;
};

TEST_F(PracticeGameTest, TheTableHasNoSideGamesTellsOnlyMySeatAndKeepsTheFirstPointingHand) {
  RegisterPracticeGames();
  // The registered creator returns null on purpose: the test only needs to know whether the build
  // asked for this side game at all.
  bool highLowAsked = false;
  game::controllers::GameControllerFactory::RegisterHighLowController(
      [&](app::controllers::IControllerListener*) {
        highLowAsked = true;
        return std::shared_ptr<game::controllers::IHighLowController>();
      });
  game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::Default);
  auto factory = std::dynamic_pointer_cast<PracticeGameFactory>(
      game::factories::GameFunnelFactory::Instance()->GetPracticeGame());
  ASSERT_NE(factory, nullptr);
  // `factory` keeps the first object alive, so a second one cannot reuse its address and the
  // inequality really means two objects.
  EXPECT_NE(game::factories::GameFunnelFactory::Instance()->GetPracticeGame(), factory)
      << "a new factory per call";
  auto game = factory->CreateBasicGame();
  ASSERT_TRUE(game.IsCompletedSuccessfully());
  EXPECT_FALSE(highLowAsked);
  EXPECT_EQ(factory->InGameChat(), nullptr);
  EXPECT_NE(dynamic_cast<PracticeGame*>(game.Result().get()), nullptr);
  EXPECT_EQ(panels_.huds.size(), 8U);
  EXPECT_EQ(
      std::count(panels_.asked.begin(), panels_.asked.end(), app::views::UiViewOperation::CreatePlayerView),
      8);
  EXPECT_EQ(Calls("table.DisableWaitingOpponentText").size(), 1U);

  // Besides my seat, only the table and the game itself follow the seating.
  const auto& listeners = game.Result()->GetGameUsersPositioner()->Listeners();
  // Fatal on a wrong size, because the next lines index the list.
  ASSERT_EQ(listeners.size(), 3U);
  EXPECT_NE(dynamic_cast<PracticeGamePlayerDeck*>(listeners[0]), nullptr);
  EXPECT_NE(dynamic_cast<game::model::Table*>(listeners[1]), nullptr);
  EXPECT_EQ(listeners[2], game.Result().get());

  // A second load keeps the hand already held and releases the new one.
  ASSERT_EQ(views_.hands.size(), 1U);
  // The first load took place inside CreateBasicGame, which is why one hand exists already; this
  // call makes "hand1".
  auto reload = factory->LoadViews();
  ASSERT_TRUE(reload.IsCompletedSuccessfully());
  ASSERT_EQ(views_.hands.size(), 2U);
  EXPECT_EQ(factory->HandView().get(), views_.hands[0]);
  EXPECT_EQ(Calls("hand1.Clear").size(), 1U);
  EXPECT_TRUE(Calls("hand0.Clear").empty());
  // This table came from CreateBasicGame and is in neither `created_` nor `factories_`, so
  // TearDown would not reach it.
  game.Result()->Clear();
}

TEST_F(PracticeGameTest, AFailedBuildCreatesNoControllerAndNeverHandsOver) {
  RegisterPracticeGames();
  views_.failJackpot = true;
  int handedOver = 0;
  auto factory = OpenTable(handedOver);
  ASSERT_NE(factory, nullptr);
  // A count of 0 alone proves little, since a good first table also stands at 0 while its popup
  // opens. The null controller and the missing popup tell a failed build from a waiting one.
  EXPECT_EQ(handedOver, 0);
  EXPECT_EQ(factory->GameController(), nullptr);
  EXPECT_TRUE(popups_.empty()) << "the popup is made with my seat";
  EXPECT_TRUE(
      log_.HasAt(core::logging::LogLevel::Error, "[PracticeGameFactory]::CreateBasicGame: no such asset"));
}

TEST_F(PracticeGameTest, TheFirstTableWaitsForThePopupAndLaterTablesHandOverAtOnce) {
  RegisterPracticeGames();
  int first = 0;
  auto factory = OpenTable(first);
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(factory->PracticeGameController(), nullptr);
  ASSERT_EQ(popups_.size(), 1U);
  EXPECT_EQ(factory->WelcomeBonusPopUpController(), popups_[0]);
  EXPECT_EQ(Calls("popup0.Open").size(), 1U);
  EXPECT_EQ(first, 0) << "the controller waits for the popup to show";
  // The flag is still unset while the popup is opening and is found set after FinishOpen, so a
  // process ending in between would leave no sign of a greeting.
  EXPECT_FALSE(prefs_->GetBool(PrefsKeyPracticeGameShowWelcomeBonus, false));
  popups_[0]->FinishOpen();
  EXPECT_EQ(first, 1);
  ASSERT_EQ(created_.size(), 1U);
  EXPECT_EQ(created_[0],
            std::static_pointer_cast<game::model::IGameController>(factory->PracticeGameController()));

  OpenPrefs();
  EXPECT_TRUE(prefs_->GetBool(PrefsKeyPracticeGameShowWelcomeBonus, false)) << "kept across a restart";
  int second = 0;
  ASSERT_NE(OpenTable(second), nullptr);
  EXPECT_EQ(second, 1);
  // The second seat still gets its popup object; only the opening is left out.
  ASSERT_EQ(popups_.size(), 2U);
  EXPECT_TRUE(Calls("popup1.Open").empty());
}

class PracticeSeatTest : public PracticeGameTest {
 protected:
  void SetUp() override {
    PracticeGameTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    RegisterPracticeGames();
  }
  void TearDown() override {
    // Tables are closed while the game service is still connected. Emptying both lists afterwards
    // leaves the base TearDown nothing to close a second time.
    for (auto& factory : factories_)
      if (auto controller = factory->GameController()) controller->Close({});
    factories_.clear();
    created_.clear();
    net::socket::GameService::Instance().Disconnect();
    PracticeGameTest::TearDown();
    socket_.reset();
  }
  void Serve(std::shared_ptr<net::protocol::GameResponse> response, const std::string& expectLine) {
    server_.Send(net::socket::testing::ResponseFrames({std::move(response)}));
    // A matching line already in the journal ends the wait at once, so clear the journal first if
    // an earlier step may have written the same call.
    EXPECT_TRUE(PumpUntil([&] { return !Calls(expectLine).empty(); }));
  }
  // The socket's deliveries reach the models between short engine frames.
  template <typename Done>
  bool PumpUntil(Done done, int frames = 120) {
    // The default 120 rounds move the engine clock by at most 120 / 60 = 2 s, far below the
    // popup's 20 s limit, so waiting for an answer does not set it off.
    for (int i = 0; i < frames && !done(); ++i) {
      net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(5));
      Frame(1.0 / 60);
    }
    return done();
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
};

TEST_F(PracticeSeatTest, AnAnswerInTimeCountsMySeatUpFromNothing) {
  int handedOver = 0;
  ASSERT_NE(OpenTable(handedOver), nullptr);
  ASSERT_EQ(popups_.size(), 1U);
  popups_[0]->FinishOpen();
  journal_.clear();

  auto failed = std::make_shared<net::protocol::FirstTimeGameplayResponse>();
  failed->ErrorCode = 5;
  failed->UserWallet = 7;
  auto answer = std::make_shared<net::protocol::FirstTimeGameplayResponse>();
  answer->UserWallet = 1500000;
  // The failed answer goes first on the same connection. Once the good one has arrived the failed
  // one has been delivered too, so a single journal line shows that wallet 7 was dropped.
  server_.Send(net::socket::testing::ResponseFrames({failed}));
  Serve(answer, "popup0.SetWalletAndTarget");
  EXPECT_EQ(Calls("popup0.SetWalletAndTarget"), Journal{"popup0.SetWalletAndTarget(1500000)"})
      << "a failed answer is ignored";
  EXPECT_EQ(popups_[0]->target.get(), panels_.huds[0]);
  // My seat shows nothing before the chips fly to it.
  const Journal seat = Calls("hud0.SetUserChips");
  ASSERT_FALSE(seat.empty());
  EXPECT_EQ(seat.back(), "hud0.SetUserChips(0)");

  // Longer than the 20 s limit even when counted from the answer, so a watchdog still running
  // would have reported by now.
  Frames(21);
  EXPECT_TRUE(reports_->notes.empty());
  EXPECT_TRUE(Calls("popup0.Close").empty());
}

TEST_F(PracticeSeatTest, NoAnswerWithin20SecondsClosesTheOpenPopupWithOneReport) {
  int handedOver = 0;
  ASSERT_NE(OpenTable(handedOver), nullptr);
  popups_[0]->FinishOpen();
  // The two steps bracket the limit: 19.5 s is still quiet, and 20.5 s is past it.
  Frames(19.5);
  EXPECT_TRUE(reports_->notes.empty());
  Frames(1);
  EXPECT_EQ(Calls("popup0.Close").size(), 1U);
  using Note = std::pair<std::string, std::string>;
  EXPECT_EQ(reports_->notes,
            (std::vector<Note>{{"WelcomeBonus Popup Sync Error",
                                "FirstTimePlayerDeck: Closed WelcomeBonusPopUpController"}}));
  // Reaches 45.5 s in total, beyond 40 s, where a repeating 20 s watchdog would have struck again.
  Frames(25);
  EXPECT_EQ(reports_->notes.size(), 1U) << "the watchdog runs once";

  // An answer after the popup closed reaches no popup.
  auto late = std::make_shared<net::protocol::FirstTimeGameplayResponse>();
  late->UserWallet = 10;
  server_.Send(net::socket::testing::ResponseFrames({late}));
  // No event marks an ignored answer, so the condition is never true and all 20 rounds run, giving
  // the message time to arrive.
  PumpUntil([] { return false; }, 20);
  EXPECT_TRUE(Calls("popup0.SetWalletAndTarget").empty());
}

TEST_F(PracticeSeatTest, ATableWhosePopupNeverOpenedReportsNothing) {
  // Set before the table is opened, the flag makes this a later table: it hands over at once and
  // its popup stays closed.
  prefs_->SetBool(PrefsKeyPracticeGameShowWelcomeBonus, true);
  int handedOver = 0;
  ASSERT_NE(OpenTable(handedOver), nullptr);
  EXPECT_EQ(handedOver, 1);
  Frames(21);
  EXPECT_TRUE(reports_->notes.empty());
  EXPECT_TRUE(Calls("popup0.Close").empty());
}

}  // namespace
}  // namespace kavrik::tutorial::practice
