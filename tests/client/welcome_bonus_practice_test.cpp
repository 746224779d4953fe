// The first practice table of an installation with the real welcome bonus popup: a game server on
// 127.0.0.1, the real socket and game service, the default funnel's practice factory, the table's
// scene and panel views, the popup's own asset and a preferences file in a temporary folder. The
// popup opens before the table is handed over; the server's first-time answer counts my seat up
// from nothing to the wallet and the popup closes; after a restart the flag is still set and the
// next table is handed over at once, without the popup.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/prefs_model_registry.h"
#include "app/views/ui_view_loader.h"
#include "game/controllers/game_controller_factory.h"
#include "game/factories/game_funnels.h"
#include "game/model/card_view_pool_handlers.h"
#include "meta/views/welcome_bonus_ui_view.h"
#include "meta/welcome_bonus/welcome_bonus_popup_controller.h"
#include "meta/welcome_bonus/welcome_bonus_registration.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"
#include "platform/assets/asset_loader.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tests/views/table_test_support.h"
#include "tutorial/practice/practice_game_factory.h"
#include "tutorial/practice/practice_games.h"
#include "views/mono_view_factory.h"

namespace kavrik::client::testing {
namespace {

namespace model = game::model;
namespace sockets = net::socket;
using tutorial::practice::PracticeGameFactory;
using tutorial::practice::PrefsKeyPracticeGameShowWelcomeBonus;

constexpr std::int64_t kWallet = 1'500'000;

class NoFileSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

class TermsAsTheyStand final : public app::controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override { return term; }
};

// The lobby's part: asks the funnel for the practice table and notes what it has when the table is
// handed over.
class PracticeLobby final : public model::IGameResultListener,
                            public std::enable_shared_from_this<PracticeLobby> {
 public:
  struct HandOver {
    bool popupActive = false;
    bool popupShown = false;
  };

  void OpenPracticeTable() {
    factory = std::dynamic_pointer_cast<PracticeGameFactory>(
        game::factories::GameFunnelFactory::Instance()->GetPracticeGame());
    if (factory == nullptr) return;
    const std::weak_ptr<PracticeLobby> self = weak_from_this();
    factory->CreateGameController(
        shared_from_this(), [self](std::shared_ptr<model::IGameController> created) {
          auto lobby = self.lock();
          if (lobby == nullptr) return;
          auto popup = std::dynamic_pointer_cast<meta::WelcomeBonusPopUpController>(
              lobby->factory->WelcomeBonusPopUpController());
          HandOver seen;
          seen.popupActive = popup != nullptr && popup->IsActive();
          seen.popupShown = popup != nullptr && popup->ViewLoaded() && popup->UiView() != nullptr;
          lobby->handOvers.push_back(seen);
          lobby->controller = std::move(created);
        });
  }
  void CloseTable() {
    if (controller == nullptr) return;
    const std::shared_ptr<model::IGameController> closing = std::move(controller);
    closing->Close({});
  }
  void ExitGame(std::function<void()> onCompleted, model::LeaveTableReason) override {
    CloseTable();
    if (onCompleted) onCompleted();
  }

  std::shared_ptr<PracticeGameFactory> factory;
  std::shared_ptr<model::IGameController> controller;
  std::vector<HandOver> handOvers;
};

class WelcomeBonusPracticeTest : public views::testing::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    services_ = std::make_unique<views::testing::TableServices>();
    model::GameServices::Instance() = {};
    model::GameServices::Instance().userData = std::make_shared<model::testing::FakeUserData>();
    gameData_->stats = stats_;
    model::GameServices::Instance().gameData = gameData_;
    app::controllers::ControllerServices::Instance().localizer = std::make_shared<TermsAsTheyStand>();
    socket_ = sockets::testing::ConnectGameService(server_, dispatcher_);
    game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::Default);
    tutorial::practice::RegisterPracticeGames();
    meta::RegisterWelcomeBonusPopUp(platform::AssetLoader::Instance(), app::views::UiViewLoader::Instance());
    for (const auto& task : {model::ChipViewPoolHandler::Instance()->InitializePool(),
                             model::ChatViewPoolHandler::Instance()->InitializePool(),
                             model::CollectItemViewPoolHandler::Instance()->InitializePool()}) {
      Pump();
      ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    OpenPrefs();
  }
  void TearDown() override {
    if (lobby_->controller != nullptr) lobby_->CloseTable();
    Pump(5);
    // The table's controller holds the lobby as its result listener: the factory goes first.
    lobby_->factory.reset();
    lobby_.reset();
    sockets::GameService::Instance().Disconnect();
    sockets::GameService::ResetInstance();
    socket_.reset();
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    game::controllers::GameControllerFactory::ResetForTests();
    game::factories::GameFunnelFactory::ResetForTests();
    game::factories::GameFunnelSelector::ResetForTests();
    app::controllers::ControllerServices::Instance() = {};
    model::GameServices::Instance() = {};
    services_.reset();
    ViewsTest::TearDown();
  }

  // As a new process would: the store goes first and the new one reads the file the last save left.
  void OpenPrefs() {
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    prefs_ =
        std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoFileSync>());
  }
  // One turn of the socket, then an engine frame.
  void Pump(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      sockets::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(5));
      Frames(1, 1.0 / 60);
    }
  }
  template <typename Done>
  bool PumpUntil(Done done, int frames = 300) {
    for (int i = 0; i < frames && !done(); ++i) Pump(1);
    return done();
  }
  std::shared_ptr<meta::WelcomeBonusPopUpController> Popup() const {
    return lobby_->factory != nullptr ? std::dynamic_pointer_cast<meta::WelcomeBonusPopUpController>(
                                            lobby_->factory->WelcomeBonusPopUpController())
                                      : nullptr;
  }

  std::unique_ptr<views::testing::TableServices> services_;
  model::testing::Journal journal_;
  std::shared_ptr<model::testing::FakeGameStats> stats_ =
      std::make_shared<model::testing::FakeGameStats>("stats", journal_);
  std::shared_ptr<model::testing::FakeGameData> gameData_ =
      std::make_shared<model::testing::FakeGameData>("gameData", journal_);
  sockets::testing::TestServer server_;
  std::shared_ptr<sockets::testing::TestDispatcher> dispatcher_ =
      std::make_shared<sockets::testing::TestDispatcher>();
  std::shared_ptr<sockets::SocketService> socket_;
  views::MonoViewFactory viewFactory_;
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<PracticeLobby> lobby_ = std::make_shared<PracticeLobby>();
};

TEST_F(WelcomeBonusPracticeTest, TheFirstTableShowsThePopupBeforeTheHandOverAndTheNextOneHandsOverAtOnce) {
  lobby_->OpenPracticeTable();
  ASSERT_NE(lobby_->factory, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !lobby_->handOvers.empty(); }));
  ASSERT_EQ(lobby_->handOvers.size(), 1U);
  EXPECT_TRUE(lobby_->handOvers[0].popupActive);
  EXPECT_TRUE(lobby_->handOvers[0].popupShown) << "the table is handed over once the popup has opened";
  EXPECT_TRUE(prefs_->GetBool(PrefsKeyPracticeGameShowWelcomeBonus, false));
  const auto popup = Popup();
  ASSERT_NE(popup, nullptr);

  // The server's answer: my seat shows nothing, then counts up to the wallet as the popup plays.
  auto answer = std::make_shared<net::protocol::FirstTimeGameplayResponse>();
  answer->UserWallet = kWallet;
  server_.Send(sockets::testing::ResponseFrames({answer}));
  const std::shared_ptr<game::tables::IPlayerUiView> mySeat = lobby_->factory->PlayerViews().at(0);
  ASSERT_TRUE(PumpUntil([&] { return mySeat->GetCurrentChips() == 0; }));
  auto* view = dynamic_cast<meta::WelcomeBonusUiPopUiView*>(popup->UiView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->welcomeBonusWalletText->Text(), "1,500,000");
  ASSERT_TRUE(PumpUntil([&] { return !popup->IsActive(); }));
  EXPECT_EQ(mySeat->GetCurrentChips(), kWallet) << "the popup closes once the seat has counted up";

  // A restart reads the flag from the file; the next table skips the popup.
  lobby_->CloseTable();
  Pump(5);
  OpenPrefs();
  EXPECT_TRUE(prefs_->GetBool(PrefsKeyPracticeGameShowWelcomeBonus, false));
  lobby_->OpenPracticeTable();
  ASSERT_TRUE(PumpUntil([&] { return lobby_->handOvers.size() == 2U; }));
  EXPECT_FALSE(lobby_->handOvers[1].popupActive);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->IsActive()) << "never opened";
}

}  // namespace
}  // namespace kavrik::client::testing
