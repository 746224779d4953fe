// Opening a table. A game factory loads every view of the table screen at once, builds the models
// over them and creates the game screen's controller, which owns the whole from then on.
//
// GameFactoryBase is what the lobby holds: CreateGameController builds the table and calls
// `onCreated` with its controller once the screen has opened; when a view load or the model
// building fails, no controller is created, `onCreated` is never called (the failure is logged
// at Error) and the failure callback set with SetOnFailed runs instead, so the opener can uncover
// the screen. The tutorial subsystem's practice and tutorial factories derive from it too. Every
// factory loads its views through TableViewSetLoader, so a failed load leaves none of them behind.
//
// BasicGameFactory is the online game's: the views come from the process-wide ViewFactory and
// UiViewFactory, the card pool is filled with them, and the models are built in the order the
// server's shared responses must reach them (jackpot, table, the eight seat decks with the local
// hand first, the chat model, the seating, the online game). Seat HUD k goes with deck view k (the
// local hand view is deck view 0). The seating's listeners are the local hand deck, the high-low
// controller and the chat model, then the table and the online game. VariantBasicGameFactory
// differs only in the decision controllers and the seat HUD it asks for.
//
// The first-time practice tables (built by the tutorial subsystem) are assembled the same way and
// differ only at the steps the protected hooks below name: which views they load, which table,
// seat, game and controller they make, whether a high-low controller and the chat model exist,
// and what happens between the screen's opening and the hand-over of its controller.
//
// A factory serves one opening of a table and must be held by shared_ptr (it keeps itself alive
// while it loads). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/controllers/basic_game_controller.h"
#include "game/controllers/decision_controllers.h"
#include "game/controllers/table_controllers.h"
#include "game/model/basic_game_controller.h"
#include "game/model/game_result_listener.h"
#include "game/tables/basic_game_ui_view.h"
#include "game/tables/deck_view.h"
#include "game/tables/hand_view.h"
#include "game/tables/jackpot_view.h"
#include "game/tables/player_deck_view.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/table_view.h"
#include "platform/tasks/task.h"

namespace kavrik::game::model {
class BasicGame;
class DecksModel;
class GameUsersPositioner;
class InGameChatController;
class Jackpot;
class Player;
class PlayerDeck;
class Table;
}  // namespace kavrik::game::model

namespace kavrik::game::factories {

// Wires a loaded table's views to each other: the table knows its seat views, jackpot and decks;
// deck k (mine first) shows seat view k and knows the other decks and the table.
void ConnectTableViews(const std::shared_ptr<tables::ITableView>& tableView,
                       const std::shared_ptr<tables::IJackpotView>& jackpotView,
                       const std::vector<std::shared_ptr<tables::IPlayerUiView>>& playerViews,
                       const std::vector<std::shared_ptr<tables::IDeckView>>& deckViews);

class GameFactoryBase {
 public:
  using OnCreated = std::function<void(std::shared_ptr<model::IGameController> controller)>;
  using OnFailed = std::function<void()>;

  virtual ~GameFactoryBase() = default;
  // Runs (once) when a build fails; may be empty.
  void SetOnFailed(OnFailed onFailed) { onFailed_ = std::move(onFailed); }
  virtual void CreateGameController(std::shared_ptr<model::IGameResultListener> gameResultListener,
                                    OnCreated onCreated) = 0;
  // A seat HUD of this kind of table.
  virtual platform::Task<tables::IPlayerUiView*> CreatePlayerView() = 0;

 protected:
  void ReportFailed() {
    if (OnFailed onFailed = std::move(onFailed_)) onFailed();
  }

 private:
  OnFailed onFailed_;
};

class BasicGameFactory : public GameFactoryBase, public std::enable_shared_from_this<BasicGameFactory> {
 public:
  static constexpr int DeckCount = 8;

  BasicGameFactory();

  void CreateGameController(std::shared_ptr<model::IGameResultListener> gameResultListener,
                            OnCreated onCreated) override;
  platform::Task<tables::IPlayerUiView*> CreatePlayerView() override;
  // A new controller on every read.
  virtual std::shared_ptr<controllers::IStandOrDiscardController> StandOrDiscardController();
  virtual std::shared_ptr<controllers::ICheckOrFoldController> CheckOrFoldController();

  // Loads the views and builds the models; the result is the online game.
  platform::Task<std::shared_ptr<model::BasicGame>> CreateBasicGame();
  // Loads every view at once and hands them to each other.
  platform::Task<void> LoadViews();

  // What the factory built, for the screen that holds it (and tests).
  const std::vector<std::shared_ptr<tables::IPlayerUiView>>& PlayerViews() const { return playerViews_; }
  const std::vector<std::shared_ptr<tables::IDeckView>>& RemoteDeckViews() const { return remoteDeckViews_; }
  const std::shared_ptr<tables::IPlayerDeckView>& PlayerDeckView() const { return playerDeckView_; }
  const std::shared_ptr<tables::ITableView>& TableView() const { return tableView_; }
  tables::IBasicGameUiView* BasicGameUiView() const { return basicGameUiView_.get(); }
  const std::shared_ptr<model::IBasicGameController>& GameController() const { return basicGameController_; }
  const std::shared_ptr<model::InGameChatController>& InGameChat() const { return inGameChatController_; }
  const std::shared_ptr<tables::IHandView>& HandView() const { return handView_; }
  const std::shared_ptr<tables::IPlayerDeckSkinView>& PlayerDeckSkinView() const {
    return playerDeckSkinView_;
  }

 protected:
  // `withSideGames` false: no high-low controller and no in-game chat model (the practice tables).
  explicit BasicGameFactory(bool withSideGames);

  // Started in LoadViews, in this order, before anything is awaited.
  virtual platform::Task<tables::ITableView*> LoadTableView();
  virtual platform::Task<tables::IBasicGameUiView*> LoadGameUiView();
  virtual platform::Task<tables::IPlayerDeckView*> LoadPlayerDeckView();
  // Further views of a table kind, started right after the pointing hand and awaited with the rest.
  virtual platform::Task<void> LoadExtraViews() { return platform::Task<void>::CompletedTask(); }
  // The table view has been taken, before any view is handed to another.
  virtual void OnTableViewLoaded(tables::ITableView& /*tableView*/) {}
  virtual std::shared_ptr<model::Table> MakeTable();
  virtual std::shared_ptr<model::PlayerDeck> MakePlayerDeck(
      std::unique_ptr<model::Player> myPlayer,
      std::shared_ptr<controllers::ICheckOrFoldController> checkOrFold,
      std::shared_ptr<controllers::IStandOrDiscardController> standOrDiscard);
  virtual std::shared_ptr<model::BasicGame> MakeGame(std::shared_ptr<model::DecksModel> decks,
                                                     std::shared_ptr<model::Table> table,
                                                     std::shared_ptr<model::Jackpot> jackpot,
                                                     std::shared_ptr<model::GameUsersPositioner> positioner);
  virtual std::shared_ptr<controllers::IInGameOptionsController> MakeInGameOptionsController();
  virtual std::shared_ptr<model::IBasicGameController> MakeGameController(
      std::shared_ptr<model::BasicGame> game, controllers::BasicGameControllers sub);
  // The screen has opened: the ordinary table hands the controller over at once.
  virtual void OnGameControllerOpened(const std::shared_ptr<model::IBasicGameController>& controller,
                                      const OnCreated& onCreated);
  // The name failures are logged under.
  virtual const char* LogName() const { return "BasicGameFactory"; }

 private:
  std::shared_ptr<model::BasicGame> BuildModels();
  void OnGameCreated(const std::shared_ptr<model::BasicGame>& game,
                     std::shared_ptr<model::IGameResultListener> gameResultListener, OnCreated onCreated);

  std::vector<std::shared_ptr<tables::IPlayerUiView>> playerViews_;
  std::vector<std::shared_ptr<tables::IDeckView>> remoteDeckViews_;
  std::shared_ptr<tables::IPlayerDeckView> playerDeckView_;
  std::shared_ptr<tables::IPlayerDeckSkinView> playerDeckSkinView_;
  std::shared_ptr<tables::ITableView> tableView_;
  std::shared_ptr<tables::IBasicGameUiView> basicGameUiView_;
  std::shared_ptr<tables::IJackpotView> jackpotView_;
  std::shared_ptr<model::IBasicGameController> basicGameController_;
  std::shared_ptr<tables::IHandView> handView_;
  std::shared_ptr<controllers::IHighLowController> highLowController_;
  std::shared_ptr<model::InGameChatController> inGameChatController_;
  bool withSideGames_ = true;
};

class VariantBasicGameFactory final : public BasicGameFactory {
 public:
  std::shared_ptr<controllers::IStandOrDiscardController> StandOrDiscardController() override;
  std::shared_ptr<controllers::ICheckOrFoldController> CheckOrFoldController() override;
  platform::Task<tables::IPlayerUiView*> CreatePlayerView() override;
};

}  // namespace kavrik::game::factories
