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
#include "tests/game/game_screen_test_support.h"

namespace kavrik::game::factories {
namespace {

using model::testing::FakeDeckView;
using model::testing::FakeHud;
using model::testing::Journal;
using namespace controllers::testing;

class FakeHand final : public tables::IHandView, public model::testing::Recorder {
 public:
  using Recorder::Recorder;
  void SetPosition(platform::Vector3) override {}
  void SetRotation(float) override {}
  void SetDragPosition(platform::Vector3, platform::Vector3) override {}
  void SetDragPosition(platform::Vector3, platform::Vector3, float, float, platform::LoopType) override {}
  void SetDragPositionWithBtnMargin(platform::Vector3, platform::Vector3, float, float, platform::LoopType) override {}
  void SetScale(float) override {}
  void Show(tables::HandAnimType) override {}
  void Hide() override {}
  void Clear() override { Write("Clear"); }
};

class ReadyCardPool final : public model::CardViewPoolHandler {
 public:
  platform::Task<void> InitializePool() override { return platform::Task<void>::CompletedTask(); }
  void Release() override {}
};

template <typename T>
platform::Task<T*> Ready(T* view) {
  return platform::Task<T*>::FromResult(view);
}

// Delivers new recording views at once and keeps them; `failJackpot` faults the jackpot's load.
class FakeViews final : public ViewFactory {
 public:
  explicit FakeViews(Journal& journal) : journal_(journal) {}
  platform::Task<tables::ITableView*> CreateTableView() override {
    return Ready<tables::ITableView>(Keep(std::make_shared<model::testing::FakeTableView>("table", journal_)));
  }
  platform::Task<tables::ITableView*> CreateTableViewForTutorial() override { return CreateTableView(); }
  platform::Task<tables::IDeckView*> CreateDeckView() override {
    return Ready<tables::IDeckView>(NewDeck());
  }
  platform::Task<tables::IPlayerDeckView*> CreatePlayerDeckView() override {
    return Ready<tables::IPlayerDeckView>(NewDeck());
  }
  platform::Task<tables::IPlayerDeckSkinView*> CreatePlayerDeckSkinView() override {
    return Ready<tables::IPlayerDeckSkinView>(Keep(std::make_shared<model::testing::FakeSkin>("skin", journal_)));
  }
  platform::Task<tables::IPlayerDeckView*> CreateTutorialPlayerDeckView() override { return CreatePlayerDeckView(); }
  platform::Task<tables::IBasicTutorialRemoteDeckView*> CreateTutorialDeckView() override { return Fail<tables::IBasicTutorialRemoteDeckView>(); }
  platform::Task<tables::IJackpotView*> CreateJackpotView() override {
    if (failJackpot) return Fail<tables::IJackpotView>();
    return Ready<tables::IJackpotView>(Keep(std::make_shared<model::testing::FakeJackpotView>("jackpot", journal_)));
  }
  platform::Task<tables::IHandView*> CreateHand() override {
    return Ready<tables::IHandView>(Keep(std::make_shared<FakeHand>("hand", journal_)));
  }
  platform::Task<tables::IVariantPracticeGameTableView*> CreateVariantPracticeGameTableView() override {
    return Fail<tables::IVariantPracticeGameTableView>();
  }
  platform::Task<tables::IVariantPracticeGamePlayerDeckView*> CreateVariantPracticeGamePlayerDeckView() override {
    return Fail<tables::IVariantPracticeGamePlayerDeckView>();
  }
  platform::Task<tables::IDarkView*> CreateVariantPracticeGameDarkView() override {
    return Fail<tables::IDarkView>();
  }

  std::vector<FakeDeckView*> decks;  // in load order
  bool failJackpot = false;

 private:
  template <typename T>
  T* Keep(std::shared_ptr<T> view) {
    kept_.push_back(view);
    return view.get();
  }
  FakeDeckView* NewDeck() {
    auto* deck = Keep(std::make_shared<FakeDeckView>("deck" + std::to_string(decks.size()), journal_, nullptr));
    decks.push_back(deck);
    return deck;
  }
  template <typename T>
  static platform::Task<T*> Fail() {
    return platform::Task<T*>::FromException(std::make_exception_ptr(std::runtime_error("no such asset")));
  }
  Journal& journal_;
  std::vector<std::shared_ptr<void>> kept_;
};

// The seat HUDs and the game screen's panel, delivered at once; the operations asked are listed.
class FakePanels final : public app::views::UiViewFactory {
 public:
  explicit FakePanels(Journal& journal) : journal_(journal) {}
  std::vector<app::views::UiViewOperation> asked;
  std::vector<FakeHud*> huds;
  FakePanel* panel = nullptr;

 protected:
  void CreateUiView(app::views::UiViewOperation, std::function<void(app::views::IUiView*)>) override {}
  platform::Task<app::views::IUiView*> CreateUiViewAsync(app::views::UiViewOperation operation) override {
    asked.push_back(operation);
    if (operation == app::views::UiViewOperation::CreateBasicGameUiView) {
      auto view = std::make_shared<FakePanel>("panel", journal_);
      panel = view.get();
      kept_.push_back(view);
      return platform::Task<app::views::IUiView*>::FromResult(view.get());
    }
    auto hud = std::make_shared<FakeHud>("hud" + std::to_string(huds.size()), journal_);
    huds.push_back(hud.get());
    kept_.push_back(hud);
    return platform::Task<app::views::IUiView*>::FromResult(hud.get());
  }

 private:
  Journal& journal_;
  std::vector<std::shared_ptr<app::views::IUiView>> kept_;
};

class GameAssemblyTest : public model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    app::views::UiViewFactory::SetInstance(&panels_);
    controllers::GameControllerFactory::RegisterHighLowController(
        [this](app::controllers::IControllerListener*) { return highLow_; });
  }
  void TearDown() override {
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
  std::shared_ptr<model::IGameController> created_;
};

TEST_F(GameAssemblyTest, EveryViewLoadsAndDeckViewKGoesWithSeatHudK) {
  auto factory = std::make_shared<BasicGameFactory>();
  auto game = factory->CreateBasicGame();
  ASSERT_TRUE(game.IsCompletedSuccessfully());
  ASSERT_EQ(panels_.huds.size(), 8U);
  ASSERT_EQ(views_.decks.size(), 8U) << "the local hand view and seven remote deck views";
  EXPECT_EQ(factory->PlayerDeckView().get(), views_.decks[0]) << "requested with seat 0";
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(views_.decks[k]->playerView.get(), panels_.huds[k]);
    EXPECT_EQ(factory->PlayerViews()[k].get(), panels_.huds[k]);
  }

  const auto& listeners = game.Result()->GetGameUsersPositioner()->Listeners();
  ASSERT_EQ(listeners.size(), 5U);
  EXPECT_NE(dynamic_cast<model::PlayerDeck*>(listeners[0]), nullptr);
  EXPECT_EQ(listeners[1], highLow_.get());
  EXPECT_EQ(listeners[2], factory->InGameChat().get());
  EXPECT_NE(dynamic_cast<model::Table*>(listeners[3]), nullptr);
  EXPECT_EQ(listeners[4], game.Result().get());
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
  EXPECT_EQ(created_, std::static_pointer_cast<model::IGameController>(factory->GameController()));
  ASSERT_NE(panels_.panel, nullptr);
  EXPECT_EQ(Calls("panel.Show").size(), 1U);
  EXPECT_EQ(Calls("panel.MiniGameButton(true)").size(), 1U);
  factory->GameController()->OnLeaveGameButtonPressed();
  EXPECT_EQ(Calls("lobby."), Journal{"lobby.ExitGame(GameToLobby)"}) << "the lobby is the result listener";
}

TEST_F(GameAssemblyTest, AFailedViewLoadCreatesNoControllerAndNeverCallsOnCreated) {
  views_.failJackpot = true;
  auto factory = std::make_shared<BasicGameFactory>();
  bool called = false;
  factory->CreateGameController(lobby_, [&](std::shared_ptr<model::IGameController>) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(factory->GameController(), nullptr);
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Error, "[BasicGameFactory]::CreateBasicGame: no such asset"));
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
    panels_.asked.clear();
    auto standOrDiscard = test.factory->StandOrDiscardController();
    auto checkOrFold = test.factory->CheckOrFoldController();
    EXPECT_EQ(dynamic_cast<controllers::VariantStandOrDiscardController*>(standOrDiscard.get()) != nullptr,
              test.variant);
    EXPECT_EQ(dynamic_cast<controllers::VariantCheckOrFoldController*>(checkOrFold.get()) != nullptr, test.variant);
    EXPECT_NE(test.factory->StandOrDiscardController(), standOrDiscard) << "a new controller on every read";
    auto game = test.factory->CreateBasicGame();
    ASSERT_TRUE(game.IsCompletedSuccessfully());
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
    EXPECT_EQ(GameFunnelSelector::Instance().GetGameFunnelType(), test.type);
    ASSERT_NE(GameFunnelFactory::Instance(), nullptr);
    EXPECT_EQ(typeid(*GameFunnelFactory::Instance()), test.funnel);
    auto game = GameFunnelFactory::Instance()->GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(dynamic_cast<VariantBasicGameFactory*>(game.get()) != nullptr, test.variantGame);
  }
}

TEST_F(GameAssemblyTest, PracticeAndTutorialFactoriesComeFromWhatTheTutorialRegistered) {
  GameFunnelSelector::Instance().SetGameFunnel(GameFunnelType::VariantB);
  EXPECT_EQ(GameFunnelFactory::Instance()->GetPracticeGame(), nullptr);
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Error, "[VariantBGameFunnel]::GetPracticeGame"));
  auto practice = std::make_shared<BasicGameFactory>();
  GameFunnelFactory::RegisterPracticeGame(true, [practice] { return practice; });
  EXPECT_EQ(GameFunnelFactory::Instance()->GetPracticeGame(), practice);
  GameFunnelSelector::Instance().SetGameFunnel(GameFunnelType::Default);
  EXPECT_EQ(GameFunnelFactory::Instance()->GetPracticeGame(), nullptr) << "the default funnel's own form";
}

}  // namespace
}  // namespace kavrik::game::factories
