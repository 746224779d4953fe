/*
 * Turns seat events into calls on the pool, HUD and table, and into card flights queued with
 * EnqueueTableCommand. A card view starts in the pool, passes from the dealing view to the target
 * seat, and leaves that seat through the table view or through a flight that ends in BackToPool.
 * Neighbouring views are held weakly and resolved when needed, so a missing table or HUD selects a
 * fallback or skips the step. SetDeckViews must run before cards are dealt, because the target
 * seat is looked up in that list.
 */
#include "views/seats/deck_view.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/commands/card_motion_composites.h"
#include "game/commands/chain_command.h"
#include "game/commands/queueable_action_command.h"
#include "game/model/game_events_handler.h"
#include "platform/assets/asset_loader.h"
#include "views/cards/card_view_pool.h"
#include "views/seats/player_ui_view.h"
#include "views/seats/trick_animation_command.h"
#include "views/table/table_animation_controller.h"
#include "views/table/table_view.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using game::commands::CardTransform;

constexpr float kTrickStillSeconds = 0.75f;

game::commands::CardViews AsModelViews(const std::vector<CardView*>& views) {
  return {views.begin(), views.end()};
}

// Flights know their cards as ICardView while the pool takes CardView, so the type is checked here
// and a view of another kind is left alone.
void BackToPool(game::model::ICardView* view) {
  if (auto* card = dynamic_cast<CardView*>(view)) CardViewPool::Instance().AddToPool(*card);
}

}  // namespace

// The fallback is static so that the returned reference stays valid after the call; a reference to
// a set profile lasts only while something still owns that profile.
const game::model::HandProfile& DeckView::HandProfile() const {
  static const game::model::HandProfile kDefault{};
  return handProfile_ != nullptr ? *handProfile_ : kDefault;
}

void DeckView::SetDeckViews(const std::vector<std::shared_ptr<game::tables::IDeckView>>& deckViews) {
  deckViews_.assign(deckViews.begin(), deckViews.end());
}

void DeckView::SetTableView(std::shared_ptr<game::tables::ITableView> tableView) {
  // Only the table view of this layer can take thrown cards; another one is kept as none.
  if (std::dynamic_pointer_cast<TableView>(tableView) != nullptr) {
    tableView_ = tableView;
  } else {
    tableView_.reset();
  }
}

void DeckView::SetPlayerView(std::shared_ptr<game::tables::IPlayerUiView> playerUiView) {
  // Only this layer's HUD hands over the trick counter's pop; another one is kept as none.
  if (std::dynamic_pointer_cast<PlayerUiView>(playerUiView) != nullptr) {
    playerUiView_ = playerUiView;
  } else {
    playerUiView_.reset();
  }
}

// The shared pointer from lock is gone when this returns, so the raw result keeps nothing alive
// and is meant for immediate use, not for storing.
PlayerUiView* DeckView::GetPlayerUiViewImpl() const {
  return dynamic_cast<PlayerUiView*>(playerUiView_.lock().get());
}

TableView* DeckView::GetTableView() const { return dynamic_cast<TableView*>(tableView_.lock().get()); }

CardView* DeckView::NewCardView(const game::model::Card& card) {
  CardView* view = CardViewPool::Instance().GetView(true);
  if (view == nullptr) {
    Logger::Error("[DeckView]: the card pool gave no card view for card {0}.", card.Id());
    return nullptr;
  }
  view->SetCard(card);
  view->SetPosition(Position());
  view->SetBack(true);
  view->SetHide(true);
  return view;
}

// A card the pool can't serve is skipped, so the result can be shorter than the input and its
// indexes need not match: with cards A, B, C and no view for B, the view of C is at index 1.
std::vector<CardView*> DeckView::CreateCardViews(const std::vector<game::model::Card>& cards) {
  std::vector<CardView*> views;
  for (const game::model::Card& card : cards) {
    CardView* view = NewCardView(card);
    if (view == nullptr) continue;
    views.push_back(view);
    Logger::Debug("[DeckView]::CreateCardViews:: Card={0}", card.Id());
  }
  return views;
}

void DeckView::OnCardsDealtTo(
    const std::vector<game::model::Card>& cards, int deckPosition, bool withAnimation,
    std::shared_ptr<game::commands::WaitForActionCommand> waitForReconnectTableAction, bool isDealer) {
  // The views are made before the target seat is known, which is why the path without a target has
  // to hand each of them back to the pool.
  const std::vector<CardView*> views = CreateCardViews(cards);
  for (const auto& weak : deckViews_) {
    const auto deckView = weak.lock();
    if (deckView == nullptr || deckView->TablePosition() != deckPosition) continue;
    if (auto* target = dynamic_cast<DeckView*>(deckView.get())) {
      target->SetInitialCards(views, withAnimation, std::move(waitForReconnectTableAction), isDealer);
      return;
    }
    break;
  }
  Logger::Error("[DeckView]::OnCardsDealtTo: no deck view at table position {0}.", deckPosition);
  for (CardView* view : views) CardViewPool::Instance().AddToPool(*view);
}

void DeckView::StartTimer(std::shared_ptr<app::util::Timer> timer) {
  if (const auto hud = GetPlayerUiView()) hud->StartTimer(std::move(timer));
}

void DeckView::EndTimer() {
  if (const auto hud = GetPlayerUiView()) hud->EndTimer();
}

void DeckView::OnCardThrownToTable(const game::model::Card& card) {
  CardView* view = GetCardView(card);
  if (view == nullptr) {
    Logger::Error("[DeckView]::OnCardThrownToTable: CardView is null! CardId={0}", card.Id());
    return;
  }
  view->RemoveEventListener();
  if (TableView* table = GetTableView()) {
    table->ThrowCardView(view, *this);
  } else {
    Logger::Error("[DeckView]::OnCardThrownToTable: no table view, so card {0} goes back to the pool.",
                  card.Id());
    CardViewPool::Instance().AddToPool(*view);
  }
  // Comes last and after both branches, because the lookup above needs the seat's list and the
  // seat must not keep a view that now belongs elsewhere.
  RemoveCardViews({view});
}

void DeckView::OnCardsAreFolded(const std::vector<game::model::Card>& cards, bool) {
  const std::vector<CardView*> views = GetCardViews(cards);
  // Without a table the cards shrink away at this view's own position; with one, only place and
  // rotation come from the trump transform, since its scale is replaced by zero.
  CardTransform target{Position(), platform::Quaternion::Identity(), platform::Vector3::Zero()};
  if (TableView* table = GetTableView()) {
    target = table->GetTrumpCardTransform();
    target.Scale = platform::Vector3::Zero();
  }
  EnqueueTableCommand(
      std::make_shared<game::commands::MoveCardsCommand>(AsModelViews(views), target, &BackToPool));
  // The seat forgets the views as soon as the flight is queued; AsModelViews gave the command its
  // own list, so this doesn't shorten the flight.
  RemoveCardViews(views);
}

void DeckView::OnCardsAreDiscarded(const std::vector<game::model::Card>& cards, const std::vector<int>&,
                                   std::function<void()>) {
  OnCardsAreFolded(cards, false);
}

void DeckView::SetNumberOfDiscardedCards(int numberOfDiscardedCards) {
  const auto hud = GetPlayerUiView();
  if (hud == nullptr) return;
  if (auto command = hud->SetNumberOfDiscardedCards(numberOfDiscardedCards))
    EnqueueTableCommand(std::move(command));
}

// The check waits its turn in the queue, unlike the fold, which reaches the HUD at once. The
// command holds the HUD weakly, so one that goes away in the meantime is skipped.
void DeckView::SetChecked() {
  const std::weak_ptr<game::tables::IPlayerUiView> weak = playerUiView_;
  if (weak.expired()) return;
  EnqueueTableCommand(std::make_shared<game::commands::QueueableActionCommand>([weak] {
    if (const auto hud = weak.lock()) hud->SetChecked();
  }));
}

void DeckView::SetFolded() {
  if (const auto hud = GetPlayerUiView()) hud->SetFolded();
}

void DeckView::AddTrick(const std::vector<game::model::ICardView*>& cardViews) {
  if (cardViews.empty()) {
    Logger::Error("[DeckView]::AddTrick: CardViews is null or count = 0 On Table.");
    return;
  }
  const std::size_t count = cardViews.size();
  // All cards end at the first card's scale, which keeps the flight from resizing that card; a
  // first view of another type gives a scale of one.
  const auto* first = dynamic_cast<const CardView*>(cardViews.front());
  const platform::Vector3 scale = first != nullptr ? first->LocalScale() : platform::Vector3::One();
  auto chain = std::make_shared<game::commands::ChainCommand>();
  chain->Enqueue(std::make_shared<game::commands::QueueableActionCommand>([count] {
    Logger::Debug("[DeckView]::AddTrick: Execute Chain Command. CardViewsCount = {0}", count);
  }));
  chain->Enqueue(std::make_shared<game::commands::WaitForDurationCommand>(kTrickStillSeconds));
  chain->Enqueue(std::make_shared<game::commands::MoveCardsForTrickCommand>(
      cardViews, CardTransform{Position(), platform::Quaternion::Identity(), scale}, &BackToPool));
  if (const PlayerUiView* hud = GetPlayerUiViewImpl(); hud != nullptr && hud->GetTrickAnimationData()) {
    chain->Enqueue(std::make_shared<TrickAnimationCommand>(*hud->GetTrickAnimationData()));
  }
  chain->Enqueue(std::make_shared<game::commands::QueueableActionCommand>([count] {
    Logger::Debug("[DeckView]::AddTrick: Chain Command Completed. CardViewsCount = {0}", count);
  }));
  // The position is copied so that the callback doesn't depend on this view still existing, and
  // the subscription is made before queueing so that completion can't be missed.
  const int position = TablePosition();
  chain->OnCompleted().Subscribe(
      [position] { game::model::GameEventsHandler::Instance().OnAddedTrick(position); });
  EnqueueTableCommand(chain);
}

void DeckView::Clear() { platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject()); }

}  // namespace kavrik::views
