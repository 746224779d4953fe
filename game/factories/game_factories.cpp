/*
 * Takes one online table from unloaded views to an opened screen. CreateGameController runs the
 * chain: LoadViews fills the view members, BuildModels constructs the models over those members,
 * and OnGameCreated makes the controller and opens it. The steps share the views through members
 * rather than parameters, so each relies on the one before having finished. The virtual hooks are
 * called from inside these steps, so an override swaps one part while the order stays the same.
 * Callbacks that wait for loading hold the factory strongly; the one that waits for the screen to
 * open holds it weakly.
 */
#include "game/factories/game_factories.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "app/views/ui_view_factory.h"
#include "core/util/exception.h"
#include "game/controllers/decision_controller_factory.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/game_screen_controller_factory.h"
#include "game/factories/table_view_set.h"
#include "game/factories/view_factory.h"
#include "game/factories/view_loading.h"
#include "game/model/basic_game.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/deck.h"
#include "game/model/decks_model.h"
#include "game/model/game_users_positioner.h"
#include "game/model/in_game_chat_controller.h"
#include "game/model/jackpot.h"
#include "game/model/player.h"
#include "game/model/player_deck.h"
#include "game/model/table.h"

namespace kavrik::game::factories {

namespace {

using app::reporting::Logger;
using app::views::UiViewFactory;
using app::views::UiViewOperation;

}  // namespace

void ConnectTableViews(const std::shared_ptr<tables::ITableView>& tableView,
                       const std::shared_ptr<tables::IJackpotView>& jackpotView,
                       const std::vector<std::shared_ptr<tables::IPlayerUiView>>& playerViews,
                       const std::vector<std::shared_ptr<tables::IDeckView>>& deckViews) {
  tableView->SetPlayerViews(playerViews);
  tableView->SetJackpotView(jackpotView);
  tableView->SetDeckViews(deckViews);
  // There may be more seat views than decks but not fewer: at(k) throws std::out_of_range for a
  // deck without a seat. With eight of each, deck 0 gets seat view 0 and deck 7 gets seat view 7.
  for (std::size_t k = 0; k < deckViews.size(); ++k) deckViews[k]->SetPlayerView(playerViews.at(k));
  for (const auto& view : deckViews) view->SetDeckViews(deckViews);
  for (const auto& view : deckViews) view->SetTableView(tableView);
}

BasicGameFactory::BasicGameFactory() : BasicGameFactory(true) {}

BasicGameFactory::BasicGameFactory(bool withSideGames) : withSideGames_(withSideGames) {
  // Made at construction, so it exists before BuildModels registers it with the seating and
  // OnGameCreated passes it to the game controller. Without side games it stays null, and
  // BuildModels tests for that before registering it.
  if (withSideGames_) highLowController_ = controllers::GameControllerFactory::CreateHighLowController();
}

platform::Task<tables::ITableView*> BasicGameFactory::LoadTableView() { return Views().CreateTableView(); }

platform::Task<tables::IBasicGameUiView*> BasicGameFactory::LoadGameUiView() {
  return UiViews().CreateAsync<tables::IBasicGameUiView>(UiViewOperation::CreateBasicGameUiView);
}

platform::Task<tables::IPlayerDeckView*> BasicGameFactory::LoadPlayerDeckView() {
  return Views().CreatePlayerDeckView();
}

// Reads tableView_, so it gives a usable table only after LoadViews has stored the view.
std::shared_ptr<model::Table> BasicGameFactory::MakeTable() {
  return std::make_shared<model::Table>(tableView_);
}

// The deck view and its skin come from members set by LoadViews, while the player and both
// decision controllers are handed over by the caller, which keeps none of them.
std::shared_ptr<model::PlayerDeck> BasicGameFactory::MakePlayerDeck(
    std::unique_ptr<model::Player> myPlayer, std::shared_ptr<controllers::ICheckOrFoldController> checkOrFold,
    std::shared_ptr<controllers::IStandOrDiscardController> standOrDiscard) {
  return std::make_shared<model::PlayerDeck>(playerDeckView_, playerDeckSkinView_, std::move(myPlayer),
                                             std::move(checkOrFold), std::move(standOrDiscard));
}

std::shared_ptr<model::BasicGame> BasicGameFactory::MakeGame(
    std::shared_ptr<model::DecksModel> decks, std::shared_ptr<model::Table> table,
    std::shared_ptr<model::Jackpot> jackpot, std::shared_ptr<model::GameUsersPositioner> positioner) {
  return std::make_shared<model::BasicGame>(std::move(decks), std::move(table), std::move(jackpot),
                                            std::move(positioner));
}

std::shared_ptr<controllers::IInGameOptionsController> BasicGameFactory::MakeInGameOptionsController() {
  return controllers::GameScreenControllerFactory::CreateInGameOptionsController();
}

std::shared_ptr<model::IBasicGameController> BasicGameFactory::MakeGameController(
    std::shared_ptr<model::BasicGame> game, controllers::BasicGameControllers sub) {
  return controllers::GameControllerFactory::CreateBasicGameController(std::move(game), std::move(sub));
}

// An empty onCreated is allowed, and the opening then ends here. An override that delays the
// hand-over must keep its own copy of onCreated, since it is passed by reference.
void BasicGameFactory::OnGameControllerOpened(const std::shared_ptr<model::IBasicGameController>& controller,
                                              const OnCreated& onCreated) {
  if (onCreated) onCreated(controller);
}

// BuildModels reaches this and CheckOrFoldController through virtual dispatch, which is how a
// derived factory changes the local hand's decisions without touching the assembly.
std::shared_ptr<controllers::IStandOrDiscardController> BasicGameFactory::StandOrDiscardController() {
  return controllers::DecisionControllerFactory::CreateDiscardCardController();
}

std::shared_ptr<controllers::ICheckOrFoldController> BasicGameFactory::CheckOrFoldController() {
  return controllers::DecisionControllerFactory::CreateCheckOrFoldController();
}

// Used as the seat source in LoadViews, so it runs once per seat: eight calls for a DeckCount of
// 8.
platform::Task<tables::IPlayerUiView*> BasicGameFactory::CreatePlayerView() {
  return UiViews().CreateAsync<tables::IPlayerUiView>(UiViewOperation::CreatePlayerView);
}

platform::Task<void> BasicGameFactory::LoadViews() {
  // Keeps the factory alive across the co_await below; the loader's lambdas capture a bare this
  // and depend on it.
  const std::shared_ptr<BasicGameFactory> self = shared_from_this();
  // The lambdas call the virtual hooks, so a derived factory's own views are loaded. A seatCount
  // of 8 gives eight HUDs, one local deck view with its skin for seat 0, and seven remote decks
  // for seats 1 to 7.
  TableViewSetLoader<tables::IDeckView> loader({
      .table = [this] { return LoadTableView(); },
      .seat = [this] { return CreatePlayerView(); },
      .playerDeck = [this] { return LoadPlayerDeckView(); },
      .remoteDeck = [] { return Views().CreateDeckView(); },
      .seatCount = DeckCount,
  });
  loader.StartTable();
  // The panel is not part of the shared set, so its task is kept here and read after the wait. It
  // goes through StartReleased because a UI view is undone with Release, not Clear.
  platform::Task<tables::IBasicGameUiView*> panel =
      loader.StartReleased<tables::IBasicGameUiView>([this] { return LoadGameUiView(); });
  loader.StartHand();
  loader.StartPlain([this] { return LoadExtraViews(); });
  loader.StartSeats();
  // Rethrows the first failure, so when a load fails no member below is assigned. Take and
  // panel.Result() must stay after this line, since they read the finished tasks.
  co_await loader.Loaded();

  auto set = loader.Take();
  tableView_ = set.table;
  OnTableViewLoaded(*tableView_);
  basicGameUiView_ = SceneOwned(panel.Result());
  jackpotView_ = set.jackpot;
  jackpotView_->SetBasicGameUiView(basicGameUiView_);
  playerViews_ = set.seats;
  remoteDeckViews_ = set.remoteDecks;
  // On a repeated load the hand from the first one stays in use and the newly loaded one is
  // cleared, so two hands never remain. The set carries the hand as a raw pointer, hence the null
  // test before Clear.
  if (handView_ != nullptr) {
    if (set.hand != nullptr) set.hand->Clear();
  } else {
    handView_ = SceneOwned(set.hand);
  }
  playerDeckView_ = set.playerDeck;
  playerDeckSkinView_ = set.playerDeckSkin;
  // Comes last, after the table hook has run and the jackpot has its panel; it links the same view
  // objects the members now hold.
  set.Connect();
}

platform::Task<std::shared_ptr<model::BasicGame>> BasicGameFactory::CreateBasicGame() {
  const std::shared_ptr<BasicGameFactory> self = shared_from_this();
  // Both lambdas hold self, so the factory outlives its caller's reference until loading and
  // building are over. BuildModels takes nothing from LoadViews directly and reads the members it
  // filled.
  return LoadThenBuild<std::shared_ptr<model::BasicGame>>([self] { return self->LoadViews(); },
                                                          [self] { return self->BuildModels(); }, LogName(),
                                                          "CreateBasicGame");
}

std::shared_ptr<model::BasicGame> BasicGameFactory::BuildModels() {
  auto jackpot = std::make_shared<model::Jackpot>(jackpotView_);
  auto table = MakeTable();
  // Seat view 0 belongs to the local player; at(0) throws if no seats were loaded.
  auto myPlayer = std::make_unique<model::Player>(playerViews_.at(0));
  playerDeckView_->SetHandView(handView_);
  std::shared_ptr<controllers::ICheckOrFoldController> checkOrFold = CheckOrFoldController();
  std::shared_ptr<controllers::IStandOrDiscardController> standOrDiscard = StandOrDiscardController();
  std::shared_ptr<model::PlayerDeck> playerDeck =
      MakePlayerDeck(std::move(myPlayer), std::move(checkOrFold), std::move(standOrDiscard));
  // The local deck goes in first, so a deck's index in this vector equals its seat index. Code
  // that relies on seat order breaks if anything is inserted before it.
  auto decks = std::make_shared<std::vector<std::shared_ptr<model::Deck>>>();
  decks->push_back(playerDeck);
  for (std::size_t k = 0; k < remoteDeckViews_.size(); ++k) {
    // Remote deck k sits one seat further on, because seat 0 is taken: remote deck 0 uses seat
    // view 1, and remote deck 6 uses seat view 7.
    auto player = std::make_unique<model::Player>(playerViews_.at(k + 1));
    decks->push_back(std::make_shared<model::RemoteDeck>(remoteDeckViews_[k], std::move(player)));
  }
  auto decksModel = std::make_shared<model::DecksModel>(decks);
  // The decks need the model and the model needs the complete list, so these links can be set only
  // once every deck exists.
  for (const auto& deck : *decks) deck->SetDecks(decksModel);
  for (const auto& deck : *decks) deck->SetTable(table);
  table->SetDecks(decksModel);
  table->SetJackpot(jackpot);
  jackpot->SetDecks(decksModel);
  if (withSideGames_) inGameChatController_ = std::make_shared<model::InGameChatController>(decksModel);
  auto positioner = std::make_shared<model::GameUsersPositioner>(table, decksModel);
  // Listeners are registered as raw pointers, so their owners matter: the deck list holds the
  // local deck, and the factory's members hold the high-low controller and the chat model.
  positioner->RegisterListener(playerDeck.get());
  if (highLowController_) positioner->RegisterListener(highLowController_.get());
  if (inGameChatController_) positioner->RegisterListener(inGameChatController_.get());
  return MakeGame(decksModel, table, jackpot, positioner);
}

void BasicGameFactory::CreateGameController(std::shared_ptr<model::IGameResultListener> gameResultListener,
                                            OnCreated onCreated) {
  // Throws std::bad_weak_ptr if no shared_ptr owns the factory. The copy captured below keeps it
  // alive until the outcome has been handled, even if the opener lets go.
  const std::shared_ptr<BasicGameFactory> self = shared_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)CreateBasicGame().ContinueWith(
      [self, gameResultListener = std::move(gameResultListener), onCreated = std::move(onCreated)](
          const platform::Task<std::shared_ptr<model::BasicGame>>& task) mutable {
        // A failed table was logged where it failed; it gets no controller.
        if (!task.IsCompletedSuccessfully()) {
          (void)task.Exception();
          // The failure callback is moved out before it is called, so a second report would do
          // nothing.
          self->ReportFailed();
          return;
        }
        self->OnGameCreated(task.Result(), std::move(gameResultListener), std::move(onCreated));
      });
}

void BasicGameFactory::OnGameCreated(const std::shared_ptr<model::BasicGame>& game,
                                     std::shared_ptr<model::IGameResultListener> gameResultListener,
                                     OnCreated onCreated) {
  using controllers::GameScreenControllerFactory;
  controllers::BasicGameControllers sub;
  sub.inGameOptions = MakeInGameOptionsController();
  sub.jackpotInfo = GameScreenControllerFactory::CreateJackpotInfoController();
  sub.buyIn = GameScreenControllerFactory::CreateBuyInController();
  sub.gift = controllers::GameControllerFactory::CreateGiftController();
  sub.chatUi = controllers::GameControllerFactory::CreateChatController();
  // Null for a table without side games.
  sub.highLow = highLowController_;
  basicGameController_ = MakeGameController(game, std::move(sub));
  // The models already exist at this point, so the game is cleared before the failure is reported.
  // Neither the listener nor onCreated is used on this path.
  if (basicGameController_ == nullptr) {
    Logger::Error("[{0}]::CreateGameController: the game screen's controller could not be made.", LogName());
    game->Clear();
    ReportFailed();
    return;
  }
  // The chat model and the controller refer to each other, so the link is made from both sides,
  // and before Open, so that chat is in place when the screen opens.
  if (inGameChatController_) {
    basicGameController_->SetInGameChatController(inGameChatController_);
    inGameChatController_->SetBasicGameController(basicGameController_);
  }
  basicGameController_->SetGameResultListener(std::move(gameResultListener));
  // The callback handed to Open holds both objects weakly, so it does not keep either alive. If
  // the controller is gone by the time the screen opens, nothing is handed over and onCreated is
  // not called.
  const std::weak_ptr<model::IBasicGameController> controller = basicGameController_;
  const std::weak_ptr<BasicGameFactory> weakSelf = weak_from_this();
  basicGameController_->Open(basicGameUiView_.get(),
                             [weakSelf, controller, onCreated = std::move(onCreated)] {
                               const auto opened = controller.lock();
                               if (!opened) return;
                               // A factory that nobody holds any more has nothing left to add before the
                               // hand-over.
                               if (const auto self = weakSelf.lock()) {
                                 self->OnGameControllerOpened(opened, onCreated);
                               } else if (onCreated) {
                                 onCreated(opened);
                               }
                             });
  for (const auto& hud : playerViews_) hud->SetBasicGameController(basicGameController_);
}

std::shared_ptr<controllers::IStandOrDiscardController> VariantBasicGameFactory::StandOrDiscardController() {
  return controllers::DecisionControllerFactory::CreateVariantDiscardCardController();
}

std::shared_ptr<controllers::ICheckOrFoldController> VariantBasicGameFactory::CheckOrFoldController() {
  return controllers::DecisionControllerFactory::CreateVariantCheckOrFoldController();
}

platform::Task<tables::IPlayerUiView*> VariantBasicGameFactory::CreatePlayerView() {
  return UiViews().CreateAsync<tables::IPlayerUiView>(UiViewOperation::CreateVariantPlayerView);
}

}  // namespace kavrik::game::factories
