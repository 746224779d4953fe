/*
 * Loads the tutorial's views, builds the offline model over them and opens a controller on the
 * result. CreateGameController starts CreateBasicTutorial, which runs LoadViews and then
 * BuildModel; a continuation passes the finished holder to OnTutorialCreated or reports the
 * failure. LoadViews leaves the views in members that BuildModel reads, so the order of those two
 * steps is fixed. The basic and the variant tutorial share this whole path, and the traits decide
 * which views and controllers it asks for.
 */
#include "tutorial/factories/tutorial_factory.h"

#include <stdexcept>
#include <utility>

#include "app/reporting/logger.h"
#include "game/controllers/decision_controller_factory.h"
#include "game/factories/game_funnels.h"
#include "game/factories/table_view_set.h"
#include "game/factories/view_factory.h"
#include "game/factories/view_loading.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/decks_model.h"
#include "game/model/jackpot.h"
#include "game/model/player.h"
#include "platform/tasks/task_combinators.h"
#include "platform/tasks/task_coroutine.h"
#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/controllers/tutorial_controller_factory.h"

namespace kavrik::tutorial::factories {

namespace {

using app::reporting::Logger;
using app::views::UiViewOperation;
using game::factories::SceneOwned;
using game::factories::UiViews;
using game::factories::ViewFactory;
using game::factories::Views;
using platform::Task;

}  // namespace

// The function-local static lives until the program ends. TutorialFactory relies on that, because
// it stores a reference to the traits and not a copy.
const TutorialFactoryTraits& TutorialFactoryTraits::Basic() {
  static const TutorialFactoryTraits traits{
      .logName = "BasicTutorialFactory",
      .overlay = UiViewOperation::CreateBasicTutorialUiView,
      .seatView = UiViewOperation::CreatePlayerViewForBasicTutorial,
      .smallBubble = UiViewOperation::CreateSmallWomanBubble,
      .bigBubble = UiViewOperation::CreateBigWomanBubble,
      .variantControllers = false,
  };
  return traits;
}

const TutorialFactoryTraits& TutorialFactoryTraits::Variant() {
  static const TutorialFactoryTraits traits{
      .logName = "VariantTutorialFactory",
      .overlay = UiViewOperation::CreateVariantTutorialUiView,
      .seatView = UiViewOperation::CreatePlayerViewForVariantBasicTutorial,
      .smallBubble = UiViewOperation::CreateVariantSmallWomanBubble,
      .bigBubble = UiViewOperation::CreateVariantBigWomanBubble,
      .variantControllers = true,
  };
  return traits;
}

// LoadViews passes this to the loader as its source of seat views, so the traits choose the seat's
// look in one place.
Task<game::tables::IPlayerUiView*> TutorialFactory::CreatePlayerView() {
  return UiViews().CreateAsync<game::tables::IPlayerUiView>(traits_.seatView);
}

Task<void> TutorialFactory::LoadViews() {
  using namespace game::tables;
  // Keeps the factory alive across the co_await: the lambdas below capture a bare this, and the
  // code after the await writes members. shared_from_this throws std::bad_weak_ptr if no
  // shared_ptr owns the factory.
  const std::shared_ptr<TutorialFactory> self = shared_from_this();
  game::factories::TableViewSetLoader<IBasicTutorialRemoteDeckView> loader({
      .table = [] { return Views().CreateTableViewForTutorial(); },
      .seat = [this] { return CreatePlayerView(); },
      .playerDeck = [] { return Views().CreateTutorialPlayerDeckView(); },
      .remoteDeck = [] { return Views().CreateTutorialDeckView(); },
      .seatCount = DeckCount,
  });
  loader.StartTable();
  Task<views::IBasicTutorialUiView*> overlay = loader.StartReleased<views::IBasicTutorialUiView>(
      [this] { return UiViews().CreateAsync<views::IBasicTutorialUiView>(traits_.overlay); });
  loader.StartSeats();
  Task<views::ISmallWomanUiView*> small = loader.StartCleared<views::ISmallWomanUiView>(
      [this] { return UiViews().CreateAsync<views::ISmallWomanUiView>(traits_.smallBubble); });
  Task<views::IBigWomanBubbleUiView*> big = loader.StartCleared<views::IBigWomanBubbleUiView>(
      [this] { return UiViews().CreateAsync<views::IBigWomanBubbleUiView>(traits_.bigBubble); });
  loader.StartHand();
  // The loads were started above without waiting for one another; their Result calls below depend
  // on this await having finished.
  co_await loader.Loaded();

  basicTutorialUiView_ = overlay.Result();
  // A load can finish and still deliver null. Throwing here fails the task, so BuildModel does not
  // run and OnTutorialCreated never opens a controller on a null overlay.
  if (basicTutorialUiView_ == nullptr) throw std::runtime_error("a view load delivered no view");
  smallWomanBubbleUiView_ = SceneOwned(small.Result());
  bigWomanBubbleUiView_ = SceneOwned(big.Result());
  // The big bubble starts hidden: page 1 opens it only on a first install.
  bigWomanBubbleUiView_->Close(nullptr);
  auto set = loader.Take();
  handView_ = SceneOwned(set.hand);
  playerViews_ = set.seats;
  remoteDeckViews_ = set.remoteDecks;
  tableView_ = set.table;
  jackpotView_ = set.jackpot;
  playerDeckView_ = set.playerDeck;
  playerDeckSkinView_ = set.playerDeckSkin;
  // No users positioner seats the offline table: deck and seat k sit at table position k.
  const auto deckViews = set.DeckViews();
  // The same index addresses a deck view and its seat view, so both get the same position. at()
  // throws std::out_of_range if there are fewer seat views than deck views, which fails the load
  // instead of reading past the end.
  for (std::size_t k = 0; k < deckViews.size(); ++k) {
    deckViews[k]->SetTablePosition(static_cast<int>(k));
    playerViews_.at(k)->SetTablePosition(static_cast<int>(k));
  }
  // The members above were copied out of the set, not moved, so its fields still hold their views
  // when Connect runs.
  set.Connect();
}

Task<std::shared_ptr<model::BasicTutorialReferencesHolder>> TutorialFactory::CreateBasicTutorial() {
  // Both steps capture this pointer by value, so the factory lives for as long as either of them
  // is held.
  const std::shared_ptr<TutorialFactory> self = shared_from_this();
  return game::factories::LoadThenBuild<std::shared_ptr<model::BasicTutorialReferencesHolder>>(
      [self] { return self->LoadViews(); }, [self] { return self->BuildModel(); },
      std::string(traits_.logName), "CreateBasicTutorial");
}

// Creates the models first and links them afterwards, because the decks, the table and the jackpot
// all need a DecksModel that can only be made from the finished deck list. The view members must
// already be filled by LoadViews.
std::shared_ptr<model::BasicTutorialReferencesHolder> TutorialFactory::BuildModel() {
  using game::controllers::DecisionControllerFactory;
  auto jackpot = std::make_shared<game::model::Jackpot>(jackpotView_);
  auto table = std::make_shared<model::BasicTutorialTable>(tableView_);
  auto myPlayer = std::make_unique<game::model::Player>(playerViews_.at(0));
  // They only satisfy the player deck: the overlay's own panels answer to the tutorial controller.
  std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFold =
      DecisionControllerFactory::CreateCheckOrFoldController();
  std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscard =
      traits_.variantControllers ? DecisionControllerFactory::CreateVariantDiscardCardController()
                                 : DecisionControllerFactory::CreateDiscardCardController();
  auto playerDeck = std::make_shared<model::BasicTutorialPlayerDeck>(
      playerDeckView_, playerDeckSkinView_, std::move(myPlayer), std::move(checkOrFold),
      std::move(standOrDiscard));
  // The order of this list is the seat order: the player deck goes in first, then the remote decks
  // in the order of their views.
  auto decks = std::make_shared<std::vector<std::shared_ptr<game::model::Deck>>>();
  decks->push_back(playerDeck);
  for (std::size_t k = 0; k < remoteDeckViews_.size(); ++k) {
    // Seat view 0 already went to the player, so remote deck view k takes seat view k + 1. With
    // seven remote views, k = 0 takes seat view 1 and k = 6 takes seat view 7, and that last deck
    // lands at index 7 of the list.
    auto player = std::make_unique<game::model::Player>(playerViews_.at(k + 1));
    decks->push_back(
        std::make_shared<model::BasicTutorialRemoteDeck>(remoteDeckViews_[k], std::move(player)));
  }
  auto decksModel = std::make_shared<game::model::DecksModel>(decks);
  // The list index becomes the model's table position, matching the position LoadViews gave to the
  // view with the same index.
  for (std::size_t k = 0; k < decks->size(); ++k) (*decks)[k]->SetTablePosition(static_cast<int>(k));
  for (const auto& deck : *decks) {
    deck->SetDecks(decksModel);
    deck->SetTable(table);
  }
  table->SetDecks(decksModel);
  table->SetJackpot(jackpot);
  jackpot->SetDecks(decksModel);
  auto animations = std::make_shared<model::BasicTutorialAnimations>();
  auto holder = std::make_shared<model::BasicTutorialReferencesHolder>(
      bigWomanBubbleUiView_, smallWomanBubbleUiView_, handView_, decksModel, table, jackpot,
      std::move(animations));
  // Stored weakly, so the factory does not prolong the model's life; Holder() returns null once
  // the last owner has let go.
  referencesHolder_ = holder;
  return holder;
}

// The result may be nullptr, since the controller factory's operations return that when they find
// no factory to build with.
std::shared_ptr<controllers::ITutorialController> TutorialFactory::MakeController(
    std::shared_ptr<model::BasicTutorialReferencesHolder> holder) const {
  if (traits_.variantControllers)
    return controllers::TutorialControllerFactory::CreateVariantTutorialController(std::move(holder));
  return controllers::TutorialControllerFactory::CreateBasicTutorialController(std::move(holder));
}

void TutorialFactory::CreateGameController(
    std::shared_ptr<game::model::IGameResultListener> gameResultListener, OnCreated onCreated) {
  // Captured by the continuation, so the factory survives until the outcome is handled even if the
  // caller drops it at once.
  const std::shared_ptr<TutorialFactory> self = shared_from_this();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)CreateBasicTutorial().ContinueWith(
      [self, gameResultListener = std::move(gameResultListener), onCreated = std::move(onCreated)](
          const Task<std::shared_ptr<model::BasicTutorialReferencesHolder>>& task) mutable {
        // A failed tutorial was logged where it failed; it gets no controller.
        if (!task.IsCompletedSuccessfully()) {
          (void)task.Exception();
          self->ReportFailed();
          return;
        }
        self->OnTutorialCreated(task.Result(), std::move(gameResultListener), std::move(onCreated));
      });
}

void TutorialFactory::OnTutorialCreated(const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder,
                                        std::shared_ptr<game::model::IGameResultListener> gameResultListener,
                                        OnCreated onCreated) {
  // The factory keeps an owning reference to the controller, while the callback given to Open
  // below holds a weak one.
  tutorialController_ = MakeController(holder);
  if (!tutorialController_) {
    Logger::Error("[{0}]::CreateGameController: the tutorial's controller could not be made.",
                  traits_.logName);
    // MakeController received its own copy of the pointer, so the holder is still valid here and
    // can be cleared. The overlay is a raw pointer with no owner to free it, hence the explicit
    // Release; setting it to null keeps BasicTutorialUiView() from returning a released view.
    holder->Clear();
    if (basicTutorialUiView_ != nullptr) basicTutorialUiView_->Release();
    basicTutorialUiView_ = nullptr;
    ReportFailed();
    return;
  }
  // Set before Open, so the listener is in place for anything that happens while the controller
  // opens.
  tutorialController_->SetGameResultListener(std::move(gameResultListener));
  // A strong capture would form a cycle if the controller stored the callback. If the controller
  // is gone when the callback runs, or onCreated is empty, nothing is called.
  const std::weak_ptr<controllers::ITutorialController> controller = tutorialController_;
  tutorialController_->Open(basicTutorialUiView_, [controller, onCreated = std::move(onCreated)] {
    if (const auto opened = controller.lock(); opened && onCreated) onCreated(opened);
  });
}

// The flag selects the variant: false yields the basic factory, true the variant one. The lambdas
// use make_shared because the factories call shared_from_this, which needs an owning shared_ptr.
void RegisterTutorialFactories() {
  using game::factories::GameFunnelFactory;
  GameFunnelFactory::RegisterTutorial(false, [] { return std::make_shared<BasicTutorialFactory>(); });
  GameFunnelFactory::RegisterTutorial(true, [] { return std::make_shared<VariantTutorialFactory>(); });
}

}  // namespace kavrik::tutorial::factories
