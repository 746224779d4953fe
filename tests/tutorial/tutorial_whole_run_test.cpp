// The whole tutorial from the lobby's how-to-play, headless: the real lobby controller over its
// real views and covers, the default funnel and the basic tutorial factory, the tutorial's real
// views, controller and 26 pages, and a loopback game server. A scripted player goes through it
// by touch: once pressing Back and Replay on every page that offers them, leaving through the
// closing bubble's exit button, then straight through, ending with "PLAY NOW". Both runs end on
// the same table with as many live scene objects and tweens; the straight run is seen page by
// page and its "PLAY NOW" leaves into a game with one quick-play request, sent once the tutorial
// has closed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <span>
#include <thread>
#include <vector>

#include "game/factories/game_funnels.h"
#include "meta/lobby/lobby_controller.h"
#include "meta/views/meta_view_assets.h"
#include "net/protocol/byte_serializer.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/tutorial/scripted_tutorial_player.h"
#include "tests/tutorial/tutorial_run_fixture.h"
#include "tutorial/factories/tutorial_factory.h"
#include "views/mono_view_factory.h"

namespace kavrik::tutorial::testing {
namespace {

using game::model::LeaveTableReason;

// The state a run leaves, read through the tutorial's own references holder.
TableState StateOf(const model::BasicTutorialReferencesHolder& holder) {
  TableState s;
  if (const auto& view = holder.MyPlayerDeckView()) {
    for (auto* card : dynamic_cast<views::BasicTutorialPlayerDeckView&>(*view).CardViews())
      s.hand.push_back(card->GetCard() ? card->GetCard()->Id() : -1);
  }
  const auto& tableView = holder.Table()->TableView();
  for (int seat = 0; seat < 4; ++seat) {
    s.tricks.push_back(holder.DecksModel()->Get(seat)->TrickCount());
    const auto* hud =
        dynamic_cast<const views::BasicTutorialPlayerUiView*>(tableView->GetPlayerUiView(seat).get());
    s.trickTexts.push_back(hud != nullptr ? hud->GetParts().trickText->Text() : "?");
    s.chips.push_back(hud != nullptr ? hud->GetCurrentChips() : -2);
  }
  s.pot = dynamic_cast<const kavrik::views::TableView&>(*tableView).Parts().potText->Text();
  s.jackpot = holder.Jackpot()->Amount();
  s.thrown = IdsOf(holder.Table()->ThrownCards());
  s.sceneObjects = platform::Engine::Instance().SceneObjectCount();
  s.tweens = platform::TweenManager::Instance().ActiveCount();
  return s;
}

class TutorialWholeRunTest : public views::testing::TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    meta::RegisterMetaViews(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
    app::controllers::DefaultControllerFactory::RegisterTileTransitionController(
        [] { return app::controllers::Controller::Make<login::TileTransitionController>(nullptr); });
    app::controllers::DefaultControllerFactory::RegisterImageTransitionController(
        [] { return app::controllers::Controller::Make<login::ImageTransitionController>(nullptr); });
    auto& shell = app::controllers::ControllerServices::Instance();
    shell.loadingOverlay = overlay_;
    shell.topMessages = top_;
    shell.crashNotifier = crash_;
    shell.localizer = std::make_shared<meta::testing::IdentityLocalizer>();
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<meta::testing::MyUser>();
    game::model::GameServices::Instance().eventTracker = tracker_;
    meta::LobbyParts::ResetForTests();
    meta::LobbyParts::Registered().store = [this](meta::LobbyParts::Listener) { return store_; };
    game::factories::GameFunnelFactory::ResetForTests();
    factories::RegisterTutorialFactories();
    game::factories::GameFunnelFactory::Install(std::make_unique<game::factories::DefaultGameFunnel>());
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    app::prefs::Prefs::SetInstance(prefs_.get());
    wasFirstInstall_ = game::model::Constants::IsFirstInstall();
    game::model::Constants::SetIsFirstInstall(false);
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    lobby_ = meta::LobbyController::Create(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    lobby_->SetMaintenanceController(maintenance_);
  }
  void TearDown() override {
    if (const auto& game = lobby_->GameController()) game->ForceToClose();
    lobby_.reset();
    Frames(2);
    net::socket::GameService::Instance().Disconnect();
    net::socket::GameService::ResetInstance();
    socket_.reset();
    app::prefs::Prefs::SetInstance(nullptr);
    prefs_.reset();
    game::model::Constants::SetIsFirstInstall(wasFirstInstall_);
    game::factories::GameFunnelFactory::ResetForTests();
    meta::LobbyParts::ResetForTests();
    game::model::GameServices::Instance() = {};
    app::controllers::ControllerServices::Instance() = {};
    TutorialViewsTest::TearDown();
  }

  // Frames of 1/60 s with the socket's deliveries between them, until `done` or `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      if (done()) return true;
      dispatcher_->ProcessQueue();
      Frames(1, kFrame);
      if (player_) player_->Step(kFrame);
    }
    return done();
  }
  // RunUntil for what the loopback server reads on its own thread: simulated frames alone can
  // outrun it on a loaded machine, so the frames go on, a millisecond apart, for up to `limit` of
  // real time.
  bool RunUntilReceived(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      RunUntil([] { return false; }, kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::shared_ptr<controllers::TutorialController> Tutorial() const {
    return std::dynamic_pointer_cast<controllers::TutorialController>(lobby_->GameController());
  }
  // From the lobby's how-to-play until the tutorial runs with a scripted player on it.
  std::shared_ptr<controllers::TutorialController> OpenTutorial(bool backAndReplay) {
    tracker_->calls.clear();
    lobby_->OnHowToPlayButtonPressed(nullptr);
    EXPECT_TRUE(RunUntil([this] { return Tutorial() != nullptr; }, 5.0)) << "the tutorial opens";
    auto tutorial = Tutorial();
    if (!tutorial) return nullptr;
    auto* overlay =
        dynamic_cast<views::TutorialUiView*>(tutorial->ReferencesHolder() ? FindOverlay() : nullptr);
    player_ = std::make_unique<ScriptedTutorialPlayer>(tutorial, overlay, backAndReplay);
    EXPECT_TRUE(player_->Ready());
    return tutorial;
  }
  // From the lobby's how-to-play to the closing bubble; the table as the run leaves it.
  TableState PlayThrough(bool backAndReplay) {
    const auto tutorial = OpenTutorial(backAndReplay);
    if (!tutorial) return {};
    EXPECT_TRUE(RunUntil([&] { return tutorial->CommandExecutor().IsCompleted(); }, 240.0))
        << "stuck on page " << tutorial->CommandExecutor().PageId()
        << (Tutorial() ? "" : ", the tutorial closed");
    if (!Tutorial()) {
      for (const auto& line : log_->Texts())
        if (line.find("Exit") != std::string::npos || line.find("rror") != std::string::npos)
          ADD_FAILURE() << line;
      return {};
    }
    RunUntil([] { return false; }, 3.0);
    return StateOf(*tutorial->ReferencesHolder());
  }
  views::TutorialUiView* FindOverlay() const {
    for (auto* root : platform::Engine::Instance().RootObjects())
      if (auto* view = root->GetComponentInChildren<views::TutorialUiView>(true)) return view;
    return nullptr;
  }
  // The pages of the tracked page-seen events, in order.
  std::vector<int> SeenPages() const {
    std::vector<int> pages;
    for (const auto& call : tracker_->calls)
      if (call.starts_with("seen(")) pages.push_back(std::stoi(call.substr(call.rfind(',') + 1)));
    return pages;
  }
  int QuickPlaysReceived() {
    dispatcher_->ProcessQueue();
    const auto bytes = server_.Received();
    int count = 0;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
      const std::size_t n = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                            (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
      if (at + 4 + n > bytes.size()) break;
      const auto request = net::protocol::ByteSerializer::Instance().DeserializeRequest(
          std::span<const std::uint8_t>(bytes.data() + at + 4, n));
      count += std::dynamic_pointer_cast<net::protocol::QuickPlayRequest>(request) != nullptr ? 1 : 0;
      at += 4 + n;
    }
    return count;
  }

  static constexpr double kFrame = 1.0 / 60.0;
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::unique_ptr<ScriptedTutorialPlayer> player_;
  std::shared_ptr<meta::LobbyController> lobby_;
  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();

 private:
  std::shared_ptr<meta::testing::CountingOverlay> overlay_ =
      std::make_shared<meta::testing::CountingOverlay>();
  std::shared_ptr<meta::testing::RecordingTopMessages> top_ =
      std::make_shared<meta::testing::RecordingTopMessages>();
  std::shared_ptr<meta::testing::RecordingCrashNotes> crash_ =
      std::make_shared<meta::testing::RecordingCrashNotes>();
  std::shared_ptr<meta::testing::RecordingStore> store_ = std::make_shared<meta::testing::RecordingStore>();
  std::shared_ptr<meta::testing::RecordingMaintenance> maintenance_ =
      std::make_shared<meta::testing::RecordingMaintenance>();
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  kavrik::views::MonoViewFactory viewFactory_;
  std::shared_ptr<net::socket::SocketService> socket_;
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  bool wasFirstInstall_ = false;
};

TEST_F(TutorialWholeRunTest,
       BackAndReplayEverywhereEndOnTheStraightRunsTableAndPlayNowLeavesIntoOneQuickPlay) {
  bool opened = false;
  lobby_->Open([&opened] { opened = true; });
  ASSERT_TRUE(RunUntil([&] { return opened; }, 5.0));

  const TableState detour = PlayThrough(true);
  ASSERT_NE(player_, nullptr);
  EXPECT_EQ(player_->BackPages(), (std::set<int>{16}))
      << "Back shows for 1.5 s once page 16's payout has played";
  EXPECT_EQ(player_->ReplayPages(), (std::set<int>{5, 10, 15, 16, 26}));
  // The closing bubble's exit button: back to the lobby.
  auto* big =
      dynamic_cast<views::BigWomanBubbleUiView*>(Tutorial()->ReferencesHolder()->BigWomanView().get());
  ASSERT_NE(big, nullptr);
  big->btnExitButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([this] { return Tutorial() == nullptr && lobby_->IsActive(); }, 10.0));
  EXPECT_EQ(lobby_->LastLeaveTableReason(), LeaveTableReason::TutorialToLobby);
  player_.reset();
  EXPECT_EQ(QuickPlaysReceived(), 0);

  const TableState straight = PlayThrough(false);
  std::vector<int> pages(26);
  std::iota(pages.begin(), pages.end(), 1);
  EXPECT_EQ(SeenPages(), pages) << "each page seen once, in order";
  EXPECT_EQ(detour, straight);

  player_->AllowPlayNow();
  ASSERT_TRUE(RunUntil([this] { return player_->PressedPlayNow(); }, 5.0));
  EXPECT_EQ(QuickPlaysReceived(), 0) << "nothing is sent while the tutorial is still open";
  ASSERT_TRUE(RunUntil([this] { return Tutorial() == nullptr; }, 10.0));
  EXPECT_EQ(lobby_->LastLeaveTableReason(), LeaveTableReason::TutorialToGame);
  EXPECT_TRUE(RunUntilReceived([this] { return QuickPlaysReceived() > 0; }));
  RunUntil([] { return false; }, 1.0);
  EXPECT_EQ(QuickPlaysReceived(), 1);
}

// Leaving through the exit button and the question's YES at any moment of a page's script: the
// page's chains and their countdowns end with the tutorial, nothing of it runs in the lobby
// afterwards, and the next how-to-play runs a new tutorial as the first did.
TEST_F(TutorialWholeRunTest, LeavingWhilePagesRunTheirScriptsEndsThemAndTheNextTutorialRunsAsTheFirst) {
  bool opened = false;
  lobby_->Open([&opened] { opened = true; });
  ASSERT_TRUE(RunUntil([&] { return opened; }, 5.0));
  const struct {
    int page;
    double into;  // seconds of the page's script before the exit is pressed
  } cases[] = {{3, 0.1}, {4, 0.5}, {5, 0.2}, {5, 2.0}, {8, 0.2}, {9, 0.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "page " << c.page << ", " << c.into << " s in");
    const auto tutorial = OpenTutorial(false);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(RunUntil([&] { return tutorial->CommandExecutor().PageId() == c.page; }, 120.0));
    RunUntil([] { return false; }, c.into);
    ASSERT_EQ(tutorial->CommandExecutor().PageId(), c.page);
    player_.reset();
    views::TutorialUiView* overlay = FindOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->OnPressedExitButton();
    auto* big =
        dynamic_cast<views::BigWomanBubbleUiView*>(tutorial->ReferencesHolder()->BigWomanView().get());
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(RunUntil([&] { return big->GetBubbleState() == views::BubbleState::Opened; }, 3.0));
    big->btnRight->onClick.Invoke();
    ASSERT_TRUE(RunUntil([this] { return Tutorial() == nullptr && lobby_->IsActive(); }, 10.0));
    RunUntil([] { return false; }, 10.0);
    EXPECT_TRUE(lobby_->IsActive());
    EXPECT_EQ(lobby_->LastLeaveTableReason(), LeaveTableReason::TutorialToLobby);
    for (const char* source : {"Page", "Chain", "CommandSequence", "ReusableCommandExecutor"})
      EXPECT_FALSE(log_->Has(core::logging::LogLevel::Error, source)) << source;
  }
  const auto again = OpenTutorial(false);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(RunUntil([&] { return again->CommandExecutor().PageId() == 7; }, 120.0));
  std::vector<int> pages(7);
  std::iota(pages.begin(), pages.end(), 1);
  EXPECT_EQ(SeenPages(), pages) << "a new tutorial, each page seen once, in order";
}

}  // namespace
}  // namespace kavrik::tutorial::testing
