// Opening a table: the game factory loads every view at once, pairs deck view k with seat HUD k
// (the local hand view with HUD 0), registers the seating's listeners in the order the server's
// shared responses must reach them, creates the screen's controller and hands it on only once the
// screen has opened; a failed load creates nothing. The variant factory differs only in its
// decision controllers and seat HUDs; the funnel selector makes the funnel of the type asked.
// Views are recording stand-ins from test view factories that deliver at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/views/ui_view_factory.h"
#include "game/controllers/check_or_fold_controller.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/stand_or_discard_controller.h"
#include "game/factories/game_funnels.h"
#include "game/factories/view_factory.h"
#include "game/model/basic_game.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/game_users_positioner.h"
#include "game/model/in_game_chat_controller.h"
#include "tests/game/game_factories_test_support.h"
#include "tests/game/game_screen_test_support.h"

namespace kavrik::game::factories {
namespace {

using model::testing::FakeDeckView;
using model::testing::FakeHud;
using model::testing::Journal;
using namespace controllers::testing;
using namespace factories::testing;

class GameAssemblyTest : public model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    // The address of a fixture member is registered here, so TearDown must put nullptr back before
    // panels_ is destroyed.
    app::views::UiViewFactory::SetInstance(&panels_);
    // Hands out the same highLow_ on each request, which lets a test find it among the listeners
    // by pointer. The lambda captures the fixture, so the registration must not outlive it.
    controllers::GameControllerFactory::RegisterHighLowController(
        [this](app::controllers::IControllerListener*) { return highLow_; });
  }
  // Undoes SetUp from the top down: the controller closes while its views and registrations still
  // exist, then the registrations go, and the base's services go last.
  void TearDown() override {
    // Null unless a test stored the controller it was handed; the tests that only build a
    // BasicGame clear that themselves.
    if (created_) created_->Close({});
    created_.reset();
    controllers::GameControllerFactory::ResetForTests();
    GameFunnelFactory::ResetForTests();
    GameFunnelSelector::ResetForTests();
    app::views::UiViewFactory::SetInstance(nullptr);
    SeatsTest::TearDown();
  }

  ReadyCardPool cardPool_;
  FakeViews views_{journal_};
  FakePanels panels_{journal_};
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<FakeHighLow> highLow_ = std::make_shared<FakeHighLow>("highLow", journal_);
  std::shared_ptr<FakeLobby> lobby_ = std::make_shared<FakeLobby>("lobby", journal_);
  // The controller handed to the creation callback, kept here so that TearDown closes it even when
  // an assertion ends the test early.
  std::shared_ptr<model::IGameController> created_;
};

TEST_F(GameAssemblyTest, EveryViewLoadsAndDeckViewKGoesWithSeatHudK) {
  auto factory = std::make_shared<BasicGameFactory>();
  auto game = factory->CreateBasicGame();
  // No frame has run: with each load delivered at once, the whole chain of awaits finishes inside
  // CreateBasicGame.
  ASSERT_TRUE(game.IsCompletedSuccessfully());
  ASSERT_EQ(panels_.huds.size(), 8U);
  ASSERT_EQ(views_.decks.size(), 8U) << "the local hand view and seven remote deck views";
  EXPECT_EQ(factory->PlayerDeckView().get(), views_.decks[0]) << "requested with seat 0";
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(views_.decks[k]->playerView.get(), panels_.huds[k]);
    EXPECT_EQ(factory->PlayerViews()[k].get(), panels_.huds[k]);
  }

  // The position in this list is the order in which a shared response is passed on, so adding or
  // moving a listener changes the game's behaviour and these indexes. Objects the test can reach
  // are compared by pointer, the others by type.
  const auto& listeners = game.Result()->GetGameUsersPositioner()->Listeners();
  ASSERT_EQ(listeners.size(), 5U);
  EXPECT_NE(dynamic_cast<model::PlayerDeck*>(listeners[0]), nullptr);
  EXPECT_EQ(listeners[1], highLow_.get());
  EXPECT_EQ(listeners[2], factory->InGameChat().get());
  EXPECT_NE(dynamic_cast<model::Table*>(listeners[3]), nullptr);
  EXPECT_EQ(listeners[4], game.Result().get());
  // created_ is empty in this test, so TearDown has nothing to close and the game is cleared here.
  game.Result()->Clear();
}

TEST_F(GameAssemblyTest, TheControllerIsHandedOnOnceTheScreenHasOpenedAndEverySeatHudKnowsIt) {
  auto factory = std::make_shared<BasicGameFactory>();
  int calls = 0;
  factory->CreateGameController(lobby_, [&](std::shared_ptr<model::IGameController> controller) {
    ++calls;
    created_ = std::move(controller);
  });
  ASSERT_EQ(calls, 1);
  ASSERT_NE(created_, nullptr);
  // The factory returns its own controller type; the cast brings it to the interface so that both
  // sides compare as the same pointer type.
  EXPECT_EQ(created_, std::static_pointer_cast<model::IGameController>(factory->GameController()));
  ASSERT_NE(panels_.panel, nullptr);
  EXPECT_EQ(Calls("panel.Show").size(), 1U);
  EXPECT_EQ(Calls("panel.MiniGameButton(true)").size(), 1U);
  factory->GameController()->OnLeaveGameButtonPressed();
  // FakeLobby writes the reason and keeps the completion without running it, so the journal holds
  // just the request to leave.
  EXPECT_EQ(Calls("lobby."), Journal{"lobby.ExitGame(GameToLobby)"}) << "the lobby is the result listener";
}

TEST_F(GameAssemblyTest, AFailedViewLoadCreatesNoControllerAndNeverCallsOnCreated) {
  views_.failJackpot = true;
  auto factory = std::make_shared<BasicGameFactory>();
  bool called = false;
  factory->CreateGameController(lobby_,
                                [&](const std::shared_ptr<model::IGameController>&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(factory->GameController(), nullptr);
  // The text after the colon is the message of the exception FakeViews puts in the failed task, so
  // this also shows that the cause reaches the log.
  EXPECT_TRUE(
      log_.HasAt(core::logging::LogLevel::Error, "[BasicGameFactory]::CreateBasicGame: no such asset"));
}

// Every load starts and is awaited together, so a failed one leaves nothing of the table behind:
// each view that arrived is cleared, the game screen's panel released.
TEST_F(GameAssemblyTest, AFailedViewLoadLeavesNoDeliveredViewInTheScene) {
  views_.failJackpot = true;
  auto factory = std::make_shared<BasicGameFactory>();
  factory->CreateGameController(lobby_, [](const std::shared_ptr<model::IGameController>&) {});
  ASSERT_EQ(factory->GameController(), nullptr);
  Journal undone;
  for (const auto& line : journal_) {
    // Both ways of undoing a view count: Clear for the table's views and HUDs, Release for the
    // screen's panel.
    if (line.ends_with(".Clear") || line.ends_with(".Release")) undone.push_back(line);
  }
  // The order of the clean-up is left open, so both lists are sorted. Duplicates stay in, so a
  // view cleared twice fails just as one left behind does.
  std::sort(undone.begin(), undone.end());
  // The jackpot is absent because its load failed and there is no view to clear.
  Journal expected{"hand0.Clear", "panel.Release", "skin.Clear", "table.Clear"};
  for (int k = 0; k < BasicGameFactory::DeckCount; ++k) {
    expected.push_back("deck" + std::to_string(k) + ".Clear");
    expected.push_back("hud" + std::to_string(k) + ".Clear");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(undone, expected);
}

TEST_F(GameAssemblyTest, TheVariantFactoryGivesTheVariantDecisionControllersAndSeatHuds) {
  struct Case {
    const char* name;
    std::shared_ptr<BasicGameFactory> factory;
    bool variant;
  };
  for (const Case& test : {Case{"basic", std::make_shared<BasicGameFactory>(), false},
                           Case{"variant", std::make_shared<VariantBasicGameFactory>(), true}}) {
    SCOPED_TRACE(test.name);
    // The list grows for as long as panels_ lives, so it is emptied to count this case's loads
    // alone.
    panels_.asked.clear();
    auto standOrDiscard = test.factory->StandOrDiscardController();
    auto checkOrFold = test.factory->CheckOrFoldController();
    // Comparing two booleans checks both directions: the variant factory must give the variant
    // type, and the basic one must not.
    EXPECT_EQ(dynamic_cast<controllers::VariantStandOrDiscardController*>(standOrDiscard.get()) != nullptr,
              test.variant);
    EXPECT_EQ(dynamic_cast<controllers::VariantCheckOrFoldController*>(checkOrFold.get()) != nullptr,
              test.variant);
    EXPECT_NE(test.factory->StandOrDiscardController(), standOrDiscard) << "a new controller on every read";
    auto game = test.factory->CreateBasicGame();
    ASSERT_TRUE(game.IsCompletedSuccessfully());
    // FakePanels answers either operation with the same FakeHud, so only the list of operations
    // asked tells the two kinds of HUD apart.
    const auto hudOperation = test.variant ? app::views::UiViewOperation::CreateVariantPlayerView
                                           : app::views::UiViewOperation::CreatePlayerView;
    EXPECT_EQ(std::count(panels_.asked.begin(), panels_.asked.end(), hudOperation), 8);
    game.Result()->Clear();
  }
}

TEST_F(GameAssemblyTest, TheSelectorMakesTheFunnelOfTheTypeAndDefaultForAnyOther) {
  struct Case {
    const char* name;
    GameFunnelType type;
    // A type_info cannot be copied, so the case holds a reference; the object behind typeid lives
    // until the program ends.
    const std::type_info& funnel;
    bool variantGame;
  };
  const Case cases[] = {
      {"Default", GameFunnelType::Default, typeid(DefaultGameFunnel), false},
      {"VariantB", GameFunnelType::VariantB, typeid(VariantBGameFunnel), true},
      {"VariantC", GameFunnelType::VariantC, typeid(VariantCGameFunnel), true},
      {"7", static_cast<GameFunnelType>(7), typeid(DefaultGameFunnel), false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameFunnelSelector::Instance().SetGameFunnel(test.type);
    // The selector keeps the type exactly as asked: for 7 it reports 7, though the funnel it makes
    // is the default one.
    EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), test.type);
    ASSERT_NE(GameFunnelFactory::Instance(), nullptr);
    // Binding the object to a reference gives typeid the funnel's dynamic type; typeid of the
    // pointer would give only the declared one.
    const auto& factory = *GameFunnelFactory::Instance();
    EXPECT_EQ(typeid(factory), test.funnel);
    auto game = GameFunnelFactory::Instance()->GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(dynamic_cast<VariantBasicGameFactory*>(game.get()) != nullptr, test.variantGame);
  }
}

TEST_F(GameAssemblyTest, PracticeAndTutorialFactoriesComeFromWhatTheTutorialRegistered) {
  GameFunnelSelector::Instance().SetGameFunnel(GameFunnelType::VariantB);
  // Nothing is registered yet, so the answer is null and an Error line, not an exception.
  EXPECT_EQ(GameFunnelFactory::Instance()->GetPracticeGame(), nullptr);
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Error, "[VariantBGameFunnel]::GetPracticeGame"));
  auto practice = std::make_shared<BasicGameFactory>();
  // The lambda holds one factory and returns it on each call, so the next line can compare
  // pointers.
  GameFunnelFactory::RegisterPracticeGame(true, [practice] { return practice; });
  EXPECT_EQ(GameFunnelFactory::Instance()->GetPracticeGame(), practice);
  // The registration made with true stays in place, yet the default funnel does not serve it and
  // still answers null.
  GameFunnelSelector::Instance().SetGameFunnel(GameFunnelType::Default);
  EXPECT_EQ(GameFunnelFactory::Instance()->GetPracticeGame(), nullptr) << "the default funnel's own form";
}

}  // namespace
}  // namespace kavrik::game::factories
