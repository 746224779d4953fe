// The coached practice table of the variant funnels as the lobby opens it: the funnel's factory
// builds it over the running client's real views in the headless engine (the coached table, hand,
// bar and seats, the game's own pointing hand, the dark overlay and the small tutor bubble), and a
// game server on 127.0.0.1 plays its opening: the recommended cards bounce in my real hand and
// light the coaching when selected, and the last practice round's end darkens the table, opens the
// bubble and points at the options button until the overlay's close button is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "game/controllers/game_controller_factory.h"
#include "game/factories/game_funnels.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/game_events_handler.h"
#include "game/model/game_services.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/object.h"
#include "tests/game/game_screen_test_support.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tests/tutorial/tutorial_views_fixture.h"
#include "tests/views/recorded_round.h"
#include "tutorial/practice/practice_games.h"
#include "tutorial/practice/variant_practice_game.h"
#include "tutorial/practice/variant_practice_game_factory.h"
#include "tutorial/practice/variant_practice_game_player_deck.h"
#include "tutorial/views/bubble_ui_views.h"
#include "views/cards/card_view.h"
#include "views/mono_view_factory.h"
#include "views/practice/practice_views.h"
#include "views/seats/hand_view.h"

namespace kavrik::tutorial::practice {
namespace {

namespace protocol = net::protocol;
namespace sockets = net::socket;
using game::model::Card;
using kavrik::views::testing::round_detail::CardOf;
using kavrik::views::testing::round_detail::Info;
using kavrik::views::testing::round_detail::kMyHand;
using kavrik::views::testing::round_detail::kMyUserId;
using kavrik::views::testing::round_detail::ServerCards;

// Runs the client against a loopback server. SetUp puts fakes into the process-wide services,
// connects the socket and has variant B's practice factory build the controller; the tests then
// push server responses through Serve and look at the views. The client advances through Pump and
// PumpUntil, so a result that takes frames must be waited for with one of them. TearDown resets
// the singletons so that the next test does not inherit them.
class CoachedTableTest : public views::testing::TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    game::controllers::GameControllerFactory::ResetForTests();
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<game::model::testing::FakeUserData>();
    socket_ = sockets::testing::ConnectGameService(server_, dispatcher_);
    RegisterPracticeGames();
    game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::VariantB);
    // The cast gives null if the funnel hands out another kind of factory; the check after it then
    // ends SetUp before the pointer is used.
    factory = std::dynamic_pointer_cast<VariantPracticeGameFactory>(
        game::factories::GameFunnelFactory::Instance()->GetPracticeGame());
    ASSERT_NE(factory, nullptr);
    // The controller arrives through the callback, which may need further frames, so SetUp pumps
    // until created is set.
    factory->CreateGameController(lobby_, [this](std::shared_ptr<game::model::IGameController> controller) {
      created = std::move(controller);
    });
    // The result is kept so that the log can be written out before ASSERT_TRUE returns from SetUp.
    const bool built = PumpUntil([this] { return created != nullptr; });
    if (!built)
      for (const std::string& line : log_->Texts()) ADD_FAILURE() << line;  // what stopped the build
    ASSERT_TRUE(built);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so created can still be null
    // here.
    if (created) created->Close({});
    // Two passes give work started by Close time to run while the controller, the factory and the
    // socket still exist.
    Pump(2);
    created.reset();
    factory.reset();
    sockets::GameService::Instance().Disconnect();
    sockets::GameService::ResetInstance();
    socket_.reset();
    game::factories::GameFunnelFactory::ResetForTests();
    game::factories::GameFunnelSelector::ResetForTests();
    game::controllers::GameControllerFactory::ResetForTests();
    game::model::GameServices::Instance() = {};
    TutorialViewsTest::TearDown();
  }

  // One short frame of the socket, then of the engine.
  void Pump(int frames = 1) {
    // The socket goes first, so a response received in this pass can take effect in the engine
    // frame that follows it.
    for (int i = 0; i < frames; ++i) {
      sockets::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(5));
      Frames(1, 0.05);
    }
  }
  template <typename Done>
  bool PumpUntil(Done done, int frames = 200) {
    // The condition is tested before each pass, so one that already holds costs none, and once
    // more at the end, so a change made by the last pass still counts. The default 200 passes give
    // the socket 200 x 5 ms, about one second.
    for (int i = 0; i < frames && !done(); ++i) Pump();
    return done();
  }
  void Serve(const std::vector<std::shared_ptr<protocol::GameResponse>>& responses) {
    server_.Send(sockets::testing::ResponseFrames(responses));
  }

  // The join of the practice's last round (the total round count is 1), the antes of round 1 and
  // my five cards.
  void ServeOpening() {
    auto join = std::make_shared<protocol::JoinTableResponse>();
    join->TableInfo = Info(0, 10'000);
    join->IsFirstTimeUser = true;
    // With a total of 1, the round started below is both the first and the last, so its end
    // completes the practice.
    join->FirstTimeUserTotalRoundCount = 1;
    join->FirstTimeUserTrialNo = 1;
    auto antes = std::make_shared<protocol::UserInfoUpdateResponse>();
    antes->TableInfo = Info(300, 9'900);
    // The number after the last dash is the round, so this id means round 1, one of the rounds in
    // which selections are coached.
    antes->TableInfo->RoundId = std::string("t-9-1");
    auto hand = std::make_shared<protocol::PlayerHandResponse>();
    hand->Uid = kMyUserId;
    hand->ServerHand = std::make_shared<protocol::ServerHand>();
    hand->ServerHand->serverCards = ServerCards(kMyHand);
    Serve({join, antes, hand});
    // The tests need the whole hand on the table before they go on; the limit is twice the default
    // number of passes.
    ASSERT_TRUE(PumpUntil([this] { return MyHand()->CardViews().size() == 5U; }, 400));
  }

  // The casts in this and the next two accessors give null when the factory's view is of another
  // class. The raw pointers do not keep the views alive, so they are fetched anew where needed.
  kavrik::views::VariantPracticeGamePlayerDeckView* MyHand() const {
    return dynamic_cast<kavrik::views::VariantPracticeGamePlayerDeckView*>(factory->PlayerDeckView().get());
  }
  kavrik::views::HandView* GamePointer() const {
    return dynamic_cast<kavrik::views::HandView*>(factory->HandViewForGame().get());
  }
  kavrik::views::DarkView* Dark() const {
    return dynamic_cast<kavrik::views::DarkView*>(factory->DarkView().get());
  }
  // Ids come in the order of the hand's card views, not in the order in which the server
  // recommended them.
  std::vector<int> Bouncing() const {
    std::vector<int> ids;
    for (kavrik::views::CardView* view : MyHand()->CardViews())
      if (view->IsPlayingYoyoAnimation()) ids.push_back(view->Card()->Id());
    return ids;
  }
  // Returns the first T found under the scene's root objects, or null. The tests reach the tutor
  // bubble this way.
  template <typename T>
  static T* InScene() {
    for (platform::SceneObject* root : platform::Engine::Instance().RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
  }

  std::shared_ptr<VariantPracticeGameFactory> factory;
  std::shared_ptr<game::model::IGameController> created;

 private:
  kavrik::views::MonoViewFactory sceneViews_;
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  // Declared ahead of lobby_, whose initializer uses it; members are initialized in the order of
  // their declaration.
  game::model::testing::Journal journal_;
  std::shared_ptr<game::controllers::testing::FakeLobby> lobby_ =
      std::make_shared<game::controllers::testing::FakeLobby>("lobby", journal_);
  sockets::testing::TestServer server_;
  std::shared_ptr<sockets::testing::TestDispatcher> dispatcher_ =
      std::make_shared<sockets::testing::TestDispatcher>();
  std::shared_ptr<sockets::SocketService> socket_;
};

// Checks the table as SetUp leaves it, before the opening is served. Each downcast shows that the
// factory used the coached class and not merely something with the same interface.
TEST_F(CoachedTableTest, TheFunnelBuildsTheCoachedTableOverTheRealViews) {
  EXPECT_NE(dynamic_cast<kavrik::views::VariantPracticeGameTableView*>(factory->TableView().get()), nullptr);
  ASSERT_NE(MyHand(), nullptr);
  EXPECT_NE(dynamic_cast<kavrik::views::VariantPracticeGameUiView*>(factory->BasicGameUiView()), nullptr);
  ASSERT_EQ(factory->PlayerViews().size(), 8U);
  for (const auto& seat : factory->PlayerViews())
    EXPECT_NE(dynamic_cast<kavrik::views::VariantPracticeGamePlayerUiView*>(seat.get()), nullptr);
  ASSERT_NE(GamePointer(), nullptr);
  ASSERT_NE(factory->HandView(), nullptr);
  EXPECT_NE(static_cast<game::tables::IHandView*>(GamePointer()), factory->HandView().get())
      << "the game's own hand is not my deck's";
  ASSERT_NE(Dark(), nullptr);
  EXPECT_FALSE(Dark()->GetSceneObject().ActiveSelf()) << "the coached game hides the overlay";
  EXPECT_NE(InScene<views::SmallWomanBubbleUiView>(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<game::model::IVariantPracticeGameController>(created), nullptr);
}

TEST_F(CoachedTableTest, TheServersRecommendationBouncesInMyHandAndLightsTheCoachingWhenSelected) {
  ServeOpening();
  auto recommended = std::make_shared<protocol::RecommendedCardsToDiscardResponse>();
  recommended->RecommendedCards = std::make_shared<protocol::ServerHand>();
  // The pair is sent in reverse hand order, so the comparison below also shows that the result
  // follows the hand.
  recommended->RecommendedCards->serverCards = ServerCards({kMyHand[3], kMyHand[1]});
  Serve({recommended});
  ASSERT_TRUE(PumpUntil([this] { return !Bouncing().empty(); }));
  EXPECT_EQ(Bouncing(), (std::vector<int>{kMyHand[1], kMyHand[3]}));

  // The selection the exchange reports, in another order: the game's own hand moves to the change
  // button; one card more hides it.
  const platform::ObjectRef<platform::SceneObject> pointer(&GamePointer()->GetSceneObject());
  auto& events = game::model::GameEventsHandler::Instance();
  events.OnUpdateSelectedCards({Card(kMyHand[1]), Card(kMyHand[3])});
  EXPECT_TRUE(pointer->ActiveSelf());
  // Pointing at the change button uses scale 11, while the options button at the end of the
  // practice gets 10.
  EXPECT_NEAR(GamePointer()->LocalScale().x, 11.0f, 1e-5f);
  events.OnUpdateSelectedCards({Card(kMyHand[1]), Card(kMyHand[3]), Card(kMyHand[0])});
  EXPECT_FALSE(pointer->ActiveSelf());
}

TEST_F(CoachedTableTest, TheLastPracticeRoundsEndPointsAtTheOptionsButtonUntilTheOverlayCloses) {
  ServeOpening();
  auto* bar = dynamic_cast<kavrik::views::VariantPracticeGameUiView*>(factory->BasicGameUiView());
  ASSERT_NE(bar, nullptr);
  auto* bubble = InScene<views::SmallWomanBubbleUiView>();
  ASSERT_NE(bubble, nullptr);
  const platform::ObjectRef<platform::SceneObject> pointer(&GamePointer()->GetSceneObject());
  const platform::ObjectRef<platform::SceneObject> dark(&Dark()->GetSceneObject());

  // The overlay appears first and the pointer follows once the bubble has opened, so the two are
  // waited for in that order.
  Serve({std::make_shared<protocol::RoundEndResponse>()});
  ASSERT_TRUE(PumpUntil([&] { return dark->ActiveSelf(); }));
  ASSERT_TRUE(PumpUntil([&] { return pointer->ActiveSelf(); })) << "once the bubble has opened";
  EXPECT_EQ(bubble->GetBubbleState(), views::BubbleState::Opened);
  EXPECT_EQ(bubble->txtBubble->Text(), VariantPracticeGame::TextBubbleForPracticeGameCompleted);
  const platform::Vector3 options = bar->GetButtonOptionMenuPosition();
  EXPECT_NEAR(GamePointer()->Position().x, options.x + 6.0f, 1e-4f) << "the options button + (6, 0, 0)";
  EXPECT_NEAR(GamePointer()->Position().y, options.y, 1e-4f);
  EXPECT_NEAR(GamePointer()->LocalScale().x, 10.0f, 1e-5f);

  // The handler acts at once: overlay and pointer are gone without another frame, while the bubble
  // is given some frames to finish closing.
  Dark()->OnCloseButtonPressed();
  EXPECT_FALSE(dark->ActiveSelf());
  EXPECT_FALSE(pointer->ActiveSelf());
  Pump(10);
  EXPECT_EQ(bubble->GetBubbleState(), views::BubbleState::Closed);

  // Once only: the next round end changes nothing.
  Serve({std::make_shared<protocol::RoundEndResponse>()});
  // An absence has no condition to wait for, so a fixed 20 passes give the response time to arrive
  // and be handled.
  Pump(20);
  EXPECT_FALSE(dark->ActiveSelf());
}

}  // namespace
}  // namespace kavrik::tutorial::practice
