// A table opened, played at and left end to end: a game server on 127.0.0.1, the real socket, game
// service, funnel, game factory, scene and panel views, models and controllers. A lobby stand-in
// pauses the game service, opens the table through the funnel's GetGame and CreateGameController
// and resumes once the controller exists; the server's join snapshot then seats the players. The
// options menu's exit sends the leave request; the server's own leave response (sent twice) exits
// once, the lobby closes the screen and every view of the table is released. The software
// renderer's capture of the game screen is a JPEG a person can open.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "game/factories/game_funnels.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/in_game_chat_controller.h"
#include "jpeg_capture.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/engine.h"
#include "recorded_round.h"
#include "table_test_support.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/mono_view_factory.h"
#include "views/seats/player_ui_view.h"

namespace kavrik::views::testing {
namespace {

namespace model = game::model;
namespace sockets = net::socket;
using net::socket::testing::Bytes;

// The lobby's part in opening and leaving a table.
class LobbyStandIn final : public model::IGameResultListener,
                           public std::enable_shared_from_this<LobbyStandIn> {
 public:
  void OpenTable() {
    sockets::GameService::Instance().Pause();
    factory = game::factories::GameFunnelFactory::Instance()->GetGame();
    const std::weak_ptr<LobbyStandIn> self = weak_from_this();
    factory->CreateGameController(shared_from_this(),
                                  [self](std::shared_ptr<model::IGameController> created) {
                                    auto lobby = self.lock();
                                    if (lobby == nullptr) return;
                                    lobby->pausedUntilCreated = sockets::GameService::Instance().IsPaused();
                                    lobby->controller = std::move(created);
                                    sockets::GameService::Instance().Resume();
                                  });
  }
  void ExitGame(std::function<void()> onCompleted, model::LeaveTableReason reason) override {
    exits.push_back(reason);
    // The lobby's screen takes over: the game screen closes, then the exit is complete.
    const std::shared_ptr<model::IGameController> closing = controller;
    closing->Close([this, onCompleted = std::move(onCompleted)] {
      controller.reset();
      onCompleted();
    });
  }

  std::shared_ptr<game::factories::GameFactoryBase> factory;
  std::shared_ptr<model::IGameController> controller;
  std::vector<model::LeaveTableReason> exits;
  bool pausedUntilCreated = false;
};

class Localizer final : public app::controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override { return term; }
};

class GameScreenEndToEndTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    services_ = std::make_unique<TableServices>();
    model::GameServices::Instance() = {};
    model::GameServices::Instance().userData = std::make_shared<model::testing::FakeUserData>();
    gameData_->stats = stats_;
    model::GameServices::Instance().gameData = gameData_;
    app::controllers::ControllerServices::Instance().localizer = std::make_shared<Localizer>();
    socket_ = sockets::testing::ConnectGameService(server_, dispatcher_);
    game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::Default);
    // As the lobby does when it is created: the pools that live beside the tables.
    for (const auto& task : {model::ChipViewPoolHandler::Instance()->InitializePool(),
                             model::ChatViewPoolHandler::Instance()->InitializePool()}) {
      Pump();
      ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
  }
  void TearDown() override {
    lobby_.reset();
    sockets::GameService::Instance().Disconnect();
    sockets::GameService::ResetInstance();
    socket_.reset();
    game::factories::GameFunnelFactory::ResetForTests();
    game::factories::GameFunnelSelector::ResetForTests();
    app::controllers::ControllerServices::Instance() = {};
    model::GameServices::Instance() = {};
    services_.reset();
    ViewsTest::TearDown();
  }

  // One frame of the socket, then of the engine.
  void Pump(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      sockets::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(5));
      Frames(1, 0.05);
    }
  }
  template <typename Done>
  bool PumpUntil(Done done, int frames = 200) {
    for (int i = 0; i < frames && !done(); ++i) Pump(1);
    return done();
  }
  Bytes Received(std::size_t expected) {
    server_.WaitForReceived(expected);
    Pump();
    Bytes bytes = server_.Received();
    server_.ClearReceived();
    return bytes;
  }
  template <typename T>
  static T* InScene() {
    for (platform::SceneObject* root : platform::Engine::Instance().RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  game::factories::BasicGameFactory& Factory() const {
    return dynamic_cast<game::factories::BasicGameFactory&>(*lobby_->factory);
  }

  std::unique_ptr<TableServices> services_;
  model::testing::Journal journal_;
  std::shared_ptr<model::testing::FakeGameStats> stats_ =
      std::make_shared<model::testing::FakeGameStats>("stats", journal_);
  std::shared_ptr<model::testing::FakeGameData> gameData_ =
      std::make_shared<model::testing::FakeGameData>("gameData", journal_);
  sockets::testing::TestServer server_;
  std::shared_ptr<sockets::testing::TestDispatcher> dispatcher_ =
      std::make_shared<sockets::testing::TestDispatcher>();
  std::shared_ptr<sockets::SocketService> socket_;
  MonoViewFactory viewFactory_;
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<LobbyStandIn> lobby_ = std::make_shared<LobbyStandIn>();
};

const Bytes kLeaveTable{0x00, 0x00, 0x00, 0x07, 0x92, 0xA4, 0x31, 0x30, 0x31, 0x37, 0x90};

TEST_F(GameScreenEndToEndTest, ATableOpensSeatsItsPlayersAndIsLeftExactlyOnceWithEveryViewReleased) {
  lobby_->OpenTable();
  EXPECT_TRUE(sockets::GameService::Instance().IsPaused());
  ASSERT_TRUE(PumpUntil([&] { return lobby_->controller != nullptr; }));
  EXPECT_TRUE(lobby_->pausedUntilCreated) << "the service stays paused while the table opens";
  EXPECT_FALSE(sockets::GameService::Instance().IsPaused());

  // The join snapshot seats the players around the local user.
  auto join = std::make_shared<net::protocol::JoinTableResponse>();
  join->TableInfo = round_detail::Info(0, 10'000);
  server_.Send(sockets::testing::ResponseFrames({join}));
  const auto& huds = Factory().PlayerViews();
  ASSERT_EQ(huds.size(), 8U);
  ASSERT_TRUE(PumpUntil([&] { return huds[3]->HasUser(); }));
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    EXPECT_EQ(huds[static_cast<std::size_t>(seat)]->GetUserId(),
              round_detail::kPlayers[static_cast<std::size_t>(seat)]);
  }
  EXPECT_FALSE(huds[4]->HasUser());
  Pump(20);
  const auto screen = CaptureScreenAsJpeg("game_screen.jpg");
  ASSERT_TRUE(screen.has_value());
  EXPECT_GT(screen->Width(), 0);

  // Every view of the table, to see it released.
  std::vector<platform::ObjectRef<platform::SceneObject>> views;
  views.reserve(huds.size());

  for (const auto& hud : huds) views.emplace_back(&dynamic_cast<PlayerUiView&>(*hud).GetSceneObject());
  for (const auto& deck : Factory().RemoteDeckViews())
    views.emplace_back(&dynamic_cast<app::views::MonoView&>(*deck).GetSceneObject());
  views.emplace_back(&dynamic_cast<app::views::MonoView&>(*Factory().PlayerDeckView()).GetSceneObject());
  views.emplace_back(&dynamic_cast<app::views::MonoView&>(*Factory().TableView()).GetSceneObject());
  views.emplace_back(&dynamic_cast<BasicGameUiView&>(*Factory().BasicGameUiView()).GetSceneObject());

  // The options menu asks for the table's state; the player may leave freely, so its exit asks
  // the server to leave at once.
  server_.ClearReceived();
  Factory().GameController()->OnOptionsRequested();
  ASSERT_TRUE(PumpUntil([] { return InScene<InGameOptionsUiView>() != nullptr; }));
  Received(1);
  auto state = std::make_shared<net::protocol::FetchGameStateResponse>();
  state->CanLeave = true;
  state->IsOnPosition = true;
  server_.Send(sockets::testing::ResponseFrames({state}));
  Pump(5);
  InScene<InGameOptionsUiView>()->OnExitButtonPressed();
  const Bytes sent = Received(kLeaveTable.size());
  EXPECT_NE(std::search(sent.begin(), sent.end(), kLeaveTable.begin(), kLeaveTable.end()), sent.end());

  // The server answers twice; the table is left once.
  auto leave = std::make_shared<net::protocol::LeaveTableResponse>();
  leave->UserId = round_detail::kMyUserId;
  leave->Position = 0;
  server_.Send(sockets::testing::ResponseFrames({leave, leave}));
  ASSERT_TRUE(PumpUntil([&] { return lobby_->controller == nullptr; }));
  Pump(10);
  EXPECT_EQ(lobby_->exits, std::vector<model::LeaveTableReason>{model::LeaveTableReason::GameToLobby});
  for (std::size_t i = 0; i < views.size(); ++i) EXPECT_FALSE(views[i].IsAlive()) << "view " << i;
  EXPECT_FALSE(sockets::GameService::Instance().UserInGame());
}

}  // namespace
}  // namespace kavrik::views::testing
