/*
 * Supplies the coached parts of one practice table by overriding the steps of the base factory.
 * The Load steps fetch views asynchronously under general types, and the Make steps build the
 * model objects from them, casting back to the coached types where these are needed. Fields carry
 * results from step to step: LoadExtraViews fills the three coaching views, MakePlayerDeck stores
 * the decision controller and the deck, and MakeGame reads all five, so it has to run after both.
 */
#include "tutorial/practice/variant_practice_game_factory.h"

#include <stdexcept>
#include <utility>

#include "app/views/ui_view_factory.h"
#include "core/util/weak_self.h"
#include "game/controllers/decision_controller_factory.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/game_screen_controller_factory.h"
#include "game/factories/view_factory.h"
#include "game/factories/view_loading.h"
#include "game/model/player.h"
#include "tutorial/practice/variant_practice_game.h"
#include "tutorial/practice/variant_practice_game_player_deck.h"
#include "tutorial/practice/variant_practice_game_table.h"

namespace kavrik::tutorial::practice {

namespace {

using app::views::UiViewOperation;
using game::factories::SceneOwned;
using game::factories::UiViews;
using game::factories::Views;

// A load of a coached kind, seen as the kind the assembly hands on.
template <typename Base, typename Derived>
platform::Task<Base*> As(platform::Task<Derived*> load) {
  // A Task<Derived*> does not convert to a Task<Base*> even though the pointers do, so this
  // coroutine awaits the one and returns its result as the other. The load is taken by value,
  // which keeps it in the coroutine's own frame until it has finished.
  co_return co_await load;
}

}  // namespace

platform::Task<game::tables::IPlayerUiView*> VariantPracticeGameFactory::CreatePlayerView() {
  return UiViews().CreateAsync<game::tables::IPlayerUiView>(
      UiViewOperation::CreateVariantPracticeGamePlayerView);
}

std::shared_ptr<game::controllers::IStandOrDiscardController>
VariantPracticeGameFactory::StandOrDiscardController() {
  return game::controllers::DecisionControllerFactory::CreateVariantDiscardCardController();
}

std::shared_ptr<game::controllers::ICheckOrFoldController>
VariantPracticeGameFactory::CheckOrFoldController() {
  return game::controllers::DecisionControllerFactory::CreateVariantPracticeGameCheckOrFoldController();
}

platform::Task<game::tables::ITableView*> VariantPracticeGameFactory::LoadTableView() {
  return As<game::tables::ITableView>(Views().CreateVariantPracticeGameTableView());
}

platform::Task<game::tables::IBasicGameUiView*> VariantPracticeGameFactory::LoadGameUiView() {
  return As<game::tables::IBasicGameUiView>(UiViews().CreateAsync<game::tables::IVariantPracticeGameUiView>(
      UiViewOperation::CreateVariantPracticeGameUiView));
}

platform::Task<game::tables::IPlayerDeckView*> VariantPracticeGameFactory::LoadPlayerDeckView() {
  return As<game::tables::IPlayerDeckView>(Views().CreateVariantPracticeGamePlayerDeckView());
}

platform::Task<void> VariantPracticeGameFactory::LoadExtraViews() {
  // The shared pointer keeps the factory alive across the awaits below, because the code after
  // them writes its fields.
  const auto self = core::SharedSelf(*this);
  // All three loads are created before the first await, so none is asked for only after another
  // has finished.
  platform::Task<game::tables::IHandView*> hand = Views().CreateHand();
  platform::Task<game::tables::IDarkView*> dark = Views().CreateVariantPracticeGameDarkView();
  platform::Task<views::ISmallWomanUiView*> bubble =
      UiViews().CreateAsync<views::ISmallWomanUiView>(UiViewOperation::CreateSmallWomanBubble);
  game::tables::IHandView* handView = co_await hand;
  game::tables::IDarkView* darkView = co_await dark;
  views::ISmallWomanUiView* bubbleView = co_await bubble;
  // The fields are set only once all three awaits have returned, so a load that throws leaves none
  // of them filled.
  smallWomanBubbleUiView_ = SceneOwned(bubbleView);
  darkView_ = SceneOwned(darkView);
  handViewForGame_ = SceneOwned(handView);
}

std::shared_ptr<game::model::Table> VariantPracticeGameFactory::MakeTable() {
  // A view of another kind, or none at all, ends the set-up here with an exception rather than
  // giving the table a null view.
  auto tableView = std::dynamic_pointer_cast<game::tables::IVariantPracticeGameTableView>(TableView());
  if (tableView == nullptr) throw std::runtime_error("the table view is not the coached practice table's");
  return std::make_shared<VariantPracticeGameTable>(std::move(tableView));
}

std::shared_ptr<game::model::PlayerDeck> VariantPracticeGameFactory::MakePlayerDeck(
    std::unique_ptr<game::model::Player> myPlayer,
    std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFold,
    std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscard) {
  auto deckView =
      std::dynamic_pointer_cast<game::tables::IVariantPracticeGamePlayerDeckView>(PlayerDeckView());
  if (deckView == nullptr) throw std::runtime_error("my hand's view is not the coached practice table's");
  // Kept for MakeGame under the coached interface and shared with the deck. The cast must come
  // before standOrDiscard is moved into the deck, since the pointer is empty afterwards.
  standOrDiscard_ =
      std::dynamic_pointer_cast<game::controllers::IVariantStandOrDiscardController>(standOrDiscard);
  // Stored first, because the deck's construction below reads it back through
  // WelcomeBonusPopUpController().
  SetWelcomeBonusPopUpController(
      game::controllers::GameControllerFactory::CreateWelcomeBonusPopUpController());
  playerDeck_ = std::make_shared<VariantPracticeGamePlayerDeck>(
      std::move(deckView), PlayerDeckSkinView(), std::move(myPlayer), std::move(checkOrFold),
      std::move(standOrDiscard), WelcomeBonusPopUpController());
  return playerDeck_;
}

std::shared_ptr<game::model::BasicGame> VariantPracticeGameFactory::MakeGame(
    std::shared_ptr<game::model::DecksModel> decks, std::shared_ptr<game::model::Table> table,
    std::shared_ptr<game::model::Jackpot> jackpot,
    std::shared_ptr<game::model::GameUsersPositioner> positioner) {
  // The static cast relies on the table being the one MakeTable built. The game keeps only a weak
  // pointer to playerDeck_, so it does not extend the deck's life.
  return std::make_shared<VariantPracticeGame>(
      std::move(decks), std::static_pointer_cast<VariantPracticeGameTable>(std::move(table)),
      std::move(jackpot), std::move(positioner), smallWomanBubbleUiView_, handViewForGame_, darkView_,
      standOrDiscard_, PlayerViews(), playerDeck_);
}

std::shared_ptr<game::controllers::IInGameOptionsController>
VariantPracticeGameFactory::MakeInGameOptionsController() {
  return game::controllers::GameScreenControllerFactory::CreateVariantInPracticeGameOptionsController();
}

std::shared_ptr<game::model::IBasicGameController> VariantPracticeGameFactory::MakeGameController(
    std::shared_ptr<game::model::BasicGame> game, game::controllers::BasicGameControllers sub) {
  // IVariantPracticeGame is reached through a different base than BasicGame, hence the dynamic
  // cast; a game that is not of the coached kind would give an empty pointer.
  return game::controllers::GameControllerFactory::CreateVariantPracticeGameController(
      std::dynamic_pointer_cast<game::model::IVariantPracticeGame>(std::move(game)), std::move(sub));
}

}  // namespace kavrik::tutorial::practice
