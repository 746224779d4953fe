// VariantPracticeGameFactory: the coached practice table of the variant funnels. It is the plain
// practice table (PracticeGameFactory: no side games, my seat alone on the seating, the welcome
// bonus on the first table) with the coached kinds of the table view, game UI view, seat views, my
// hand's view, the decision controllers and the in-game options, and three views of the coaching:
// a second pointing hand (the game's own), the dark overlay and the small tutor bubble.
// A factory serves one table and must be held by shared_ptr. Main thread only.
#pragma once

#include <memory>

#include "game/factories/view_factory.h"
#include "tutorial/practice/practice_game_factory.h"
#include "tutorial/views/bubble_views.h"

namespace kavrik::tutorial::practice {

class VariantPracticeGamePlayerDeck;

class VariantPracticeGameFactory final : public PracticeGameFactory {
 public:
  platform::Task<game::tables::IPlayerUiView*> CreatePlayerView() override;
  std::shared_ptr<game::controllers::IStandOrDiscardController> StandOrDiscardController() override;
  std::shared_ptr<game::controllers::ICheckOrFoldController> CheckOrFoldController() override;

  const std::shared_ptr<VariantPracticeGamePlayerDeck>& PlayerDeck() const { return playerDeck_; }
  const std::shared_ptr<game::tables::IHandView>& HandViewForGame() const { return handViewForGame_; }
  const std::shared_ptr<game::tables::IDarkView>& DarkView() const { return darkView_; }

 protected:
  platform::Task<game::tables::ITableView*> LoadTableView() override;
  platform::Task<game::tables::IBasicGameUiView*> LoadGameUiView() override;
  platform::Task<game::tables::IPlayerDeckView*> LoadPlayerDeckView() override;
  platform::Task<void> LoadExtraViews() override;
  std::shared_ptr<game::model::Table> MakeTable() override;
  std::shared_ptr<game::model::PlayerDeck> MakePlayerDeck(
      std::unique_ptr<game::model::Player> myPlayer,
      std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFold,
      std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscard) override;
  std::shared_ptr<game::model::BasicGame> MakeGame(
      std::shared_ptr<game::model::DecksModel> decks, std::shared_ptr<game::model::Table> table,
      std::shared_ptr<game::model::Jackpot> jackpot,
      std::shared_ptr<game::model::GameUsersPositioner> positioner) override;
  std::shared_ptr<game::controllers::IInGameOptionsController> MakeInGameOptionsController() override;
  std::shared_ptr<game::model::IBasicGameController> MakeGameController(
      std::shared_ptr<game::model::BasicGame> game, game::controllers::BasicGameControllers sub) override;
  const char* LogName() const override { return "VariantPracticeGameFactory"; }

 private:
  std::shared_ptr<game::tables::IHandView> handViewForGame_;
  std::shared_ptr<game::tables::IDarkView> darkView_;
  std::shared_ptr<views::ISmallWomanUiView> smallWomanBubbleUiView_;
  std::shared_ptr<game::controllers::IVariantStandOrDiscardController> standOrDiscard_;
  std::shared_ptr<VariantPracticeGamePlayerDeck> playerDeck_;
};

}  // namespace kavrik::tutorial::practice
