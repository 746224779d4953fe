#include "views/seats/player_deck_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_services.h"
#include "app/reporting/logger.h"
#include "game/commands/cards_utils.h"
#include "game/commands/chain_command.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_queueable_action_command.h"
#include "game/model/game_events_handler.h"
#include "views/cards/card_view_pool.h"
#include "views/seats/move_discard_card_commands.h"
#include "views/seats/show_my_player_trump_card_command.h"
#include "views/seats/show_trump_command.h"
#include "views/table/table_animation_controller.h"
#include "views/table/table_view.h"

namespace kavrik::views {

namespace {

using app::audio::AudioManager;
using app::audio::SoundType;
using app::reporting::Logger;
using game::commands::AsyncCompositeCommand;
using game::commands::CardTransform;
using game::commands::QueueableActionCommand;
using game::commands::QueueableCommand;
using game::model::Card;
using platform::Quaternion;
using platform::Vector3;

constexpr const char* kCheckAlertKey = "toppopup_checkalert";
constexpr float kHandViewScale = 10.0f;

std::string IdOf(const CardView* card) {
  return card != nullptr && card->Card() ? std::to_string(card->Card()->Id()) : std::string("-1");
}

bool SameCard(const CardView* view, const Card& card) {
  return view != nullptr && view->Card() && *view->Card() == card;
}

void BackToPool(CardView* view) {
  if (view != nullptr) CardViewPool::Instance().AddToPool(*view);
}

std::vector<game::model::ICardView*> AsModelViews(const std::vector<CardView*>& views) {
  return {views.begin(), views.end()};
}

}  // namespace

// --- Set-up and bookkeeping ---------------------------------------------------------------------

void PlayerDeckView::Initialize() {
  DeckView::Initialize();
  checkOrFoldRuleChecker_ = std::make_unique<game::model::CheckOrFoldRuleChecker>();
  if (PlayerDeckAnimationController* controller = AnimationController()) controller->Initialize();
}

void PlayerDeckView::SetAnimationController(PlayerDeckAnimationController* controller) {
  animationController_ = controller;
}

PlayerDeckAnimationController* PlayerDeckView::AnimationController() const {
  return animationController_.Get();
}

void PlayerDeckView::SetPosition(Vector3 position) {
  DeckView::SetPosition(position);
  if (playerDeck_ != nullptr) playerDeck_->OnChangePosition(position);
}

Vector3 PlayerDeckView::ThrowPosition() const {
  Vector3 position = Position();
  position.x = 0.0f;
  return position;
}

const DiscardTargetCardTransformsProfile& PlayerDeckView::DiscardProfile() const {
  static const DiscardTargetCardTransformsProfile kNone;
  return discardTargetCardTransforms_ != nullptr ? *discardTargetCardTransforms_ : kNone;
}

void PlayerDeckView::StartBesideQueue(const std::shared_ptr<QueueableCommand>& command) {
  if (command == nullptr) return;
  std::erase_if(besideQueue_, [](const auto& running) { return running->IsCompleted(); });
  besideQueue_.push_back(command);
  command->Execute();
}

int PlayerDeckView::IndexOf(const CardView* cardView) const {
  const auto found = std::find(cardViews_.begin(), cardViews_.end(), cardView);
  return found != cardViews_.end() ? static_cast<int>(found - cardViews_.begin()) : -1;
}

int PlayerDeckView::IndexOfId(int cardId) const {
  for (std::size_t i = 0; i < cardViews_.size(); ++i) {
    if (cardViews_[i]->Card() && cardViews_[i]->Card()->Id() == cardId) return static_cast<int>(i);
  }
  return -1;
}

CardView* PlayerDeckView::GetCardView(const Card& card) {
  for (CardView* view : cardViews_) {
    if (SameCard(view, card)) return view;
  }
  Logger::Error("[PlayerDeckView]::GetCardView: {0} is not founded.", card.Id());
  return nullptr;
}

std::vector<CardView*> PlayerDeckView::GetCardViews(const std::vector<Card>& cards) {
  std::vector<CardView*> views;
  for (CardView* view : cardViews_) {
    if (std::any_of(cards.begin(), cards.end(), [view](const Card& card) { return SameCard(view, card); })) {
      views.push_back(view);
    }
  }
  return views;
}

void PlayerDeckView::RemoveCardViews(const std::vector<CardView*>& cardViews) {
  Logger::Debug("[PlayerDeckView]::RemoveCardViews: CardViews Count={0}", cardViews.size());
  for (CardView* view : cardViews) {
    if (view != nullptr) view->RemoveEventListener();
  }
  std::erase_if(cardViews_, [&cardViews](CardView* view) {
    return std::find(cardViews.begin(), cardViews.end(), view) != cardViews.end();
  });
  std::erase_if(throwableCardViews_, [&cardViews](CardView* view) {
    return std::find(cardViews.begin(), cardViews.end(), view) != cardViews.end();
  });
}

CardTransform PlayerDeckView::GetCardTransformAt(int index) const {
  const std::vector<CardTransform> poses = GetCardsTransform();
  if (index < 0 || static_cast<std::size_t>(index) >= poses.size())
    return {Position(), Quaternion::Identity(), Vector3::One()};
  return poses[static_cast<std::size_t>(index)];
}

std::vector<CardTransform> PlayerDeckView::GetCardsTransform() const {
  return game::commands::CardsUtils::CalculateCardTransform(static_cast<int>(cardViews_.size()),
                                                            HandProfile());
}

void PlayerDeckView::Clear() {
  for (const auto& command : besideQueue_) {
    if (!command->IsCompleted()) command->Terminate();
  }
  besideQueue_.clear();
  for (CardView* view : cardViews_) {
    view->RemoveEventListener();
    BackToPool(view);
  }
  cardViews_.clear();
  throwableCardViews_.clear();
  if (handView_ != nullptr) handView_->Clear();
  if (PlayerDeckAnimationController* controller = AnimationController()) controller->Clear();
  DeckView::Clear();
}

// --- Colours and listeners ----------------------------------------------------------------------

void PlayerDeckView::GreyAll() const {
  for (CardView* view : cardViews_) view->SetGrayColor();
}

void PlayerDeckView::SetCardViewsDefaultColor() { ResetColorCards(); }

void PlayerDeckView::ResetColorCards() {
  for (CardView* view : cardViews_) view->SetDefaultColor();
}

std::shared_ptr<QueueableCommand> PlayerDeckView::ResetColorCards(const std::vector<CardView*>& cardViews) {
  std::vector<platform::ObjectRef<CardView>> refs(cardViews.begin(), cardViews.end());
  return std::make_shared<QueueableActionCommand>([refs] {
    for (const auto& ref : refs) {
      if (CardView* view = ref.Get()) view->SetDefaultColor();
    }
  });
}

void PlayerDeckView::DisableCardViews() {
  for (CardView* view : cardViews_) {
    view->RemoveEventListener();
    view->SetGrayColor();
  }
}

void PlayerDeckView::EnableCardViews() {
  for (CardView* view : cardViews_) {
    view->SetEventListener(this);
    view->SetDefaultColor();
  }
}

void PlayerDeckView::OnCardAnimCompleted(CardView* cardView, const char* who) {
  if (cardView == nullptr) {
    Logger::Error("[OnCardAnimCompleted]:: OnCardAnimCompleted is not completed, card view is null ! ");
    return;
  }
  cardView->SetBack(false);
  cardView->SetEventListener(this);
  Logger::Debug("[PlayerDeckView]::OnCardAnimCompleted::[{0}]: CardId: {1}", who, IdOf(cardView));
}

game::commands::CardViewCallback PlayerDeckView::ArrivalHandler(const char* who) {
  const platform::ObjectRef<PlayerDeckView> self(this);
  return [self, who](game::model::ICardView* view) {
    if (PlayerDeckView* deck = self.Get()) deck->OnCardAnimCompleted(dynamic_cast<CardView*>(view), who);
  };
}

// --- Dealing, re-lay and new cards --------------------------------------------------------------

std::shared_ptr<game::commands::UpdateCardsPositionCommand> PlayerDeckView::RepositionAllCards(
    const std::vector<CardView*>& cardViews) {
  auto command = std::make_shared<game::commands::UpdateCardsPositionCommand>(
      AsModelViews(cardViews), GetCardsTransform(), ArrivalHandler("RepositionAllCards"), 0);
  command->OnStarted().Subscribe([] { Logger::Debug("[PlayerDeckView]::RepositionAllCards: Executed."); });
  return command;
}

void PlayerDeckView::SetInitialCards(
    const std::vector<CardView*>& cardViews, bool withAnimation,
    std::shared_ptr<game::commands::WaitForActionCommand> waitForReconnectTableAction, bool) {
  Logger::Debug("[PlayerDeckView]::SetInitialCards");
  cardViews_ = cardViews;
  for (CardView* view : cardViews_) view->SetEventListener(this);
  if (!withAnimation) return;
  auto deal = std::make_shared<game::commands::MovePlayerInitialCardsCommand>(
      AsModelViews(cardViews_), GetCardsTransform(), ArrivalHandler("SetInitialCards"), nullptr, nullptr, 0);
  deal->OnStarted().Subscribe([] { AudioManager::Instance().PlaySfx(SoundType::DealerDeals, false); });
  if (waitForReconnectTableAction != nullptr) {
    const std::weak_ptr<game::commands::WaitForActionCommand> wait = waitForReconnectTableAction;
    deal->OnCompleted().Subscribe([wait] {
      if (const auto command = wait.lock()) command->Trigger();
    });
    StartBesideQueue(deal);
    return;
  }
  EnqueueTableCommand(deal);
}

void PlayerDeckView::OnNewCardsAdded(const std::vector<Card>& newCards,
                                     const std::vector<int>& newCardIndexes, Vector3 dealerDeckPosition) {
  const std::vector<CardView*> views = CreateCardViews(newCards);
  const float s = HandProfile().DealScale;
  auto newIds = std::make_shared<std::vector<int>>();
  for (std::size_t k = 0; k < newCardIndexes.size() && k < views.size(); ++k) {
    CardView* view = views[k];
    view->SetPosition(dealerDeckPosition);
    view->SetLocalScale(Vector3::One() * s);
    newIds->push_back(view->Card()->Id());
    const int index = std::clamp(newCardIndexes[k], 0, static_cast<int>(cardViews_.size()));
    Logger::Debug("[PlayerDeckView]::OnNewCardsAdded::Insert: Index={0} CardId={1}", newCardIndexes[k],
                  IdOf(view));
    cardViews_.insert(cardViews_.begin() + index, view);
  }
  for (std::size_t k = newCardIndexes.size(); k < views.size(); ++k) {
    Logger::Error("[PlayerDeckView]::OnNewCardsAdded: no index for card {0}, so it goes back to the pool.",
                  IdOf(views[k]));
    BackToPool(views[k]);
  }
  const auto isNew = [newIds](game::model::ICardView* view) {
    const auto* card = dynamic_cast<const CardView*>(view);
    return card != nullptr && card->Card() &&
           std::find(newIds->begin(), newIds->end(), card->Card()->Id()) != newIds->end();
  };
  const platform::ObjectRef<PlayerDeckView> self(this);
  auto arrived = [self](game::model::ICardView* view) {
    PlayerDeckView* deck = self.Get();
    if (deck == nullptr) return;
    deck->OnCardAnimCompleted(dynamic_cast<CardView*>(view), "OnNewCardsAdded");
    deck->DisableCardViews();
  };
  auto deal = std::make_shared<game::commands::MovePlayerInitialCardsCommand>(
      AsModelViews(cardViews_), GetCardsTransform(), arrived,
      [isNew](game::model::ICardView* view) {
        if (isNew(view)) AudioManager::Instance().PlaySfx(SoundType::DiscardNewCardCome, false);
      },
      [isNew](game::model::ICardView* view) {
        if (isNew(view)) AudioManager::Instance().PlaySfx(SoundType::DiscardNewCardTurn, false);
      },
      0);
  deal->OnStarted().Subscribe(
      [] { Logger::Debug("[PlayerDeckView]::OnNewCardsAdded: Executed. (MovePlayerInitialCardsCommand)"); });
  deal->OnCompleted().Subscribe([self, newIds] {
    Logger::Debug("[PlayerDeckView]::OnNewCardsAdded: Completed. (MovePlayerInitialCardsCommand");
    PlayerDeckView* deck = self.Get();
    if (deck == nullptr) return;
    for (CardView* view : deck->cardViews_) {
      if (!view->Card() || view->Card()->Type() != deck->trumpType_) continue;
      if (std::find(newIds->begin(), newIds->end(), view->Card()->Id()) == newIds->end()) continue;
      Logger::Debug("[PlayerDeckView]::OnNewCardsAdded::Play Trump Animation : CardId={0}", IdOf(view));
      view->StartTrumpCardAnimation(true);
    }
  });
  EnqueueTableCommand(deal);
}

void PlayerDeckView::SetNumberOfDiscardedCards(int numberOfDiscardedCards) {
  DeckView::SetNumberOfDiscardedCards(numberOfDiscardedCards);
  // Beside the queue: the hand comes back 3.5 s after the counts show, however busy the queue is.
  const platform::ObjectRef<PlayerDeckView> self(this);
  auto chain = std::make_shared<game::commands::ChainCommand>();
  chain->Enqueue(std::make_shared<game::commands::WaitQueueableActionCommand>(kEnableAfterDiscardSeconds));
  chain->Enqueue(std::make_shared<QueueableActionCommand>([self] {
    if (PlayerDeckView* deck = self.Get()) deck->EnableCardViews();
  }));
  StartBesideQueue(chain);
}

// --- Selection for discarding -------------------------------------------------------------------

std::shared_ptr<QueueableCommand> PlayerDeckView::GetPositionSelectedCardCommand(const Card& card,
                                                                                 bool selected) {
  const int i = IndexOfId(card.Id());
  if (i < 0) {
    Logger::Error("[PlayerDeckView]::PositionSelectedCard: Card is not found. Id={0}", card.Id());
    return nullptr;
  }
  Logger::Debug("[PlayerDeckView]::PositionSelectedCard: CardId={0} Selected={1} Index={2}", card.Id(),
                selected, i);
  Vector3 target = GetCardTransformAt(i).Position;
  if (selected) target = target + Vector3{0.0f, kSelectedLift, 0.0f};
  CardView* view = cardViews_[static_cast<std::size_t>(i)];
  auto command =
      std::make_shared<game::commands::CardSelectCommand>(view, target, nullptr, kLiftSeconds, 0.0);
  const platform::ObjectRef<PlayerDeckView> self(this);
  const platform::ObjectRef<CardView> ref(view);
  command->OnStarted().Subscribe([self, ref] {
    if (PlayerDeckView* deck = self.Get()) deck->OnStartedPositionSelectedCardCommand(ref.Get());
  });
  return command;
}

void PlayerDeckView::OnCardSelected(const Card& card) {
  if (auto command = GetPositionSelectedCardCommand(card, true)) EnqueueTableCommand(std::move(command));
}

void PlayerDeckView::OnCardSelectionCanceled(const Card& card) {
  if (auto command = GetPositionSelectedCardCommand(card, false)) EnqueueTableCommand(std::move(command));
}

void PlayerDeckView::OnCardsSelectionCanceled(const std::vector<Card>& selectionCards) {
  auto all = std::make_shared<AsyncCompositeCommand>();
  for (const Card& card : selectionCards) {
    if (auto command = GetPositionSelectedCardCommand(card, false)) all->Add(std::move(command));
  }
  all->OnStarted().Subscribe([] { Logger::Debug("[PlayerDeckView]::OnCardsSelectionCanceled: Executed."); });
  all->OnCompleted().Subscribe(
      [] { Logger::Debug("[PlayerDeckView]::OnCardsSelectionCanceled: Completed."); });
  EnqueueTableCommand(all);
}

// --- Turn -----------------------------------------------------------------------------------------

std::shared_ptr<AsyncCompositeCommand> PlayerDeckView::OnTurnStarted(
    const std::optional<std::vector<Card>>& throwableCards, bool enableToGrowCardsAndProfile) {
  if (!throwableCards) {
    Logger::Error("[PlayerDeckView]::OnTurnStarted: ThrowableCards is null.");
    return nullptr;
  }
  turnStarted_ = true;
  throwableCardViews_ = GetCardViews(*throwableCards);
  const platform::ObjectRef<PlayerDeckView> self(this);
  auto colours = std::make_shared<QueueableActionCommand>([self] {
    PlayerDeckView* deck = self.Get();
    if (deck == nullptr) return;
    for (CardView* view : deck->cardViews_) view->ResetCardClick();
    deck->GreyAll();
    for (CardView* view : deck->throwableCardViews_) view->SetDefaultColor();
  });
  auto turn = std::make_shared<AsyncCompositeCommand>();
  turn->Add(colours);
  turn->Add(RepositionAllCards(cardViews_));
  turn->Add(ExpandAnimations(enableToGrowCardsAndProfile));
  const std::vector<Card>& throwable = *throwableCards;
  turn->OnStarted().Subscribe([self, throwable] {
    Logger::Debug("[PlayerDeckView]::OnTurnStarted: Executed.");
    const PlayerDeckView* deck = self.Get();
    const int count = deck != nullptr ? static_cast<int>(deck->cardViews_.size()) : 0;
    game::model::GameEventsHandler::Instance().OnMyPlayerTurnStarted(throwable, count);
  });
  turn->OnCompleted().Subscribe([] { Logger::Debug("[PlayerDeckView]::OnTurnStarted: Completed."); });
  return turn;
}

std::shared_ptr<AsyncCompositeCommand> PlayerDeckView::ExpandAnimations(bool enable) {
  auto expand = std::make_shared<AsyncCompositeCommand>();
  const auto hud = GetPlayerUiView();
  const bool grow = enable && !discardInProgress_ && !checkOrFoldInProgress_;
  if (grow && !cardViews_.empty()) {
    expand->Add(std::make_shared<game::commands::UpdateMultiScaleCommand>(
        std::vector<game::model::IScalable*>(cardViews_.begin(), cardViews_.end()), HandProfile().HandScale,
        kResizeSeconds));
  } else {
    Logger::Warn("[PlayerDeckView]::ExpandAnimations: ExpandCardViewsCommand is null.");
  }
  std::shared_ptr<QueueableCommand> hudGrow = grow && hud != nullptr ? hud->ExpandProfileUiView() : nullptr;
  if (hudGrow != nullptr) {
    expand->Add(std::move(hudGrow));
  } else {
    Logger::Warn("[PlayerDeckView]::ExpandAnimations: ExpandPlayerUiVIew is null.");
  }
  return expand;
}

std::shared_ptr<AsyncCompositeCommand> PlayerDeckView::ShrinkAnimations(
    const Card& card, const std::vector<CardView*>& cardViews) {
  auto shrink = std::make_shared<AsyncCompositeCommand>();
  std::vector<game::model::IScalable*> staying;
  for (CardView* view : cardViews) {
    if (!SameCard(view, card)) staying.push_back(view);
  }
  if (!staying.empty()) {
    shrink->Add(std::make_shared<game::commands::UpdateMultiScaleCommand>(staying, HandProfile().Scale,
                                                                          kResizeSeconds));
  } else {
    Logger::Warn("[PlayerDeckView]::ShrinkAnimations: ShrinkCardViewsCommand is null.");
  }
  const auto hud = GetPlayerUiView();
  std::shared_ptr<QueueableCommand> hudShrink = hud != nullptr ? hud->ShrinkProfileUiView() : nullptr;
  if (hudShrink != nullptr) {
    shrink->Add(std::move(hudShrink));
  } else {
    Logger::Warn("[PlayerDeckView]::ShrinkAnimations: ShrinkPlayerUiVIew is null.");
  }
  return shrink;
}

void PlayerDeckView::OnTurnEnded() {
  turnStarted_ = false;
  throwableCardViews_.clear();
}

void PlayerDeckView::OnCardThrownToTable(const Card& card) {
  auto shrink = ShrinkAnimations(card, cardViews_);
  DeckView::OnCardThrownToTable(card);
  auto relay = std::make_shared<AsyncCompositeCommand>();
  relay->Add(ResetColorCards(cardViews_));
  relay->Add(RepositionAllCards(cardViews_));
  relay->Add(std::move(shrink));
  EnqueueTableCommand(relay);
}

void PlayerDeckView::SetTrumpOnTable() {
  if (playerDeck_ != nullptr) playerDeck_->SetTrumpOnTable();
}

// --- Check, fold and discard ----------------------------------------------------------------------

void PlayerDeckView::SetChecked() {
  checkOrFoldIsOpened_ = false;
  folded_ = false;
  if (handView_ != nullptr) handView_->Hide();
  if (cardViews_.empty()) {
    Logger::Error("[PlayerDeckView]:SetChecked: Player have not any card to check !");
  } else {
    GreyAll();
  }
  DeckView::SetChecked();
}

void PlayerDeckView::SetFolded() {
  checkOrFoldIsOpened_ = false;
  folded_ = true;
  if (handView_ != nullptr) handView_->Hide();
  ResetTrumpCardAnimation();
  DeckView::SetFolded();
}

void PlayerDeckView::ResetTrumpCardAnimation() {
  if (!folded_) return;
  for (CardView* view : cardViews_) {
    view->RemoveEventListener();
    if (enableTrumpCardAnimation_) view->ResetTrumpCardAnimation();
  }
}

void PlayerDeckView::OnCheckOrFoldEnded() {
  checkOrFoldInProgress_ = false;
  checkOrFoldIsOpened_ = false;
  if (handView_ != nullptr) handView_->Hide();
  if (folded_) ResetTrumpCardAnimations();
}

void PlayerDeckView::OnCardsAreFolded(const std::vector<Card>& cards, bool disableText) {
  const std::vector<CardView*> views = GetCardViews(cards);
  if (views.empty()) return;
  for (CardView* view : views) view->SetGrayColor();
  auto fold = MakeDiscardMove(views, std::nullopt);
  const platform::ObjectRef<PlayerDeckView> self(this);
  fold->OnStarted().Subscribe([self, disableText] {
    if (PlayerDeckView* deck = self.Get()) {
      if (TableView* table = deck->GetTableView()) table->ShowFoldCarOpenLogAnimation(disableText);
    }
    AudioManager::Instance().PlaySfx(SoundType::Fold, false);
  });
  EnqueueTableCommand(fold);
  RemoveCardViews(views);
}

void PlayerDeckView::OnCardsAreDiscarded(const std::vector<Card>& cards,
                                         const std::vector<int>& discardCardsIndex,
                                         std::function<void()> onCompleted) {
  if (cards.empty()) {
    Logger::Warn("[PlayerDeckView]::OnCardsAreDiscarded: cards is null or cards count is zero.");
    return;
  }
  const std::vector<CardView*> views = GetCardViews(cards);
  if (views.empty()) {
    Logger::Warn("[PlayerDeckView]::OnCardsAreDiscarded: cardViews is null or count is zero.");
    return;
  }
  auto discard = MakeDiscardMove(views, discardCardsIndex);
  const platform::ObjectRef<PlayerDeckView> self(this);
  std::vector<platform::ObjectRef<CardView>> refs(views.begin(), views.end());
  discard->OnStarted().Subscribe([self, refs] {
    for (const auto& ref : refs) {
      if (CardView* view = ref.Get()) view->SetDefaultColor();
    }
    if (PlayerDeckView* deck = self.Get()) {
      if (TableView* table = deck->GetTableView()) table->ShowFoldCarOpenLogAnimation(false);
    }
    AudioManager::Instance().PlaySfx(SoundType::Fold, false);
  });
  if (onCompleted) discard->OnCompleted().Subscribe(std::move(onCompleted));
  EnqueueTableCommand(discard);
  RemoveCardViews(views);
}

std::shared_ptr<MoveDiscardCardsCommand> PlayerDeckView::MakeDiscardMove(
    const std::vector<CardView*>& cardViews, const std::optional<std::vector<int>>& discardCardsIndex) const {
  return std::make_shared<MoveDiscardCardsCommand>(cardViews, discardCardsIndex, DiscardProfile(),
                                                   &BackToPool);
}

void PlayerDeckView::PlayDiscardAnimation(CardView* cardView, int index) {
  if (cardView == nullptr) return;
  const DiscardTargetCardTransform* target = DiscardProfile().Get(index);
  if (target == nullptr) {
    Logger::Error("[PlayerDeckView]::PlayDiscardAnimation: no discard pose for index {0}.", index);
    return;
  }
  cardView->Initialize();
  StartBesideQueue(std::make_shared<MoveDiscardCardCommand>(cardView, index, *target, nullptr));
}

void PlayerDeckView::PlayDiscardCardsAnimation(const std::vector<CardView*>& cardViews,
                                               const std::vector<int>& indexes) {
  for (CardView* view : cardViews) {
    if (view != nullptr) view->Initialize();
  }
  StartBesideQueue(std::make_shared<MoveDiscardCardsCommand>(cardViews, indexes, DiscardProfile(), nullptr));
}

// --- Trump ------------------------------------------------------------------------------------------

void PlayerDeckView::SetTrumpCard(const Card& trumpCard) {
  const int i = IndexOfId(trumpCard.Id());
  if (i < 0) {
    // Nothing to reveal: the hand does not hold it, and showing another card would mislead.
    Logger::Error("[PlayerDeckView]::SetTrumpCard: TrumpCardView not found. Id={0}", trumpCard.Id());
    return;
  }
  trumpType_ = trumpCard.Type();
  ShowTrumpAnimation(cardViews_[static_cast<std::size_t>(i)]);
}

void PlayerDeckView::ShowTrumpAnimation(CardView* cardView) {
  const int i = cardView != nullptr && cardView->Card() ? IndexOfId(cardView->Card()->Id()) : -1;
  if (i < 0) return;
  auto show = std::make_shared<ShowMyPlayerTrumpCardCommand>(cardView, GetCardTransformAt(i));
  const int id = cardView->Card()->Id();
  show->OnStarted().Subscribe(
      [id] { game::model::GameEventsHandler::Instance().OnMyPlayerShowTrumpCard(id); });
  EnqueueTableCommand(show);
}

void PlayerDeckView::ShowTrumpCard(CardView* cardView) {
  const int i = cardView != nullptr && cardView->Card() ? IndexOfId(cardView->Card()->Id()) : -1;
  TableView* table = GetTableView();
  if (i < 0 || table == nullptr) {
    Logger::Error("[PlayerDeckView]::ShowTrumpCard: the card is not in the hand or there is no table view.");
    return;
  }
  EnqueueTableCommand(std::make_shared<ShowTrumpCommand>(cardView, *table, GetCardTransformAt(i), i,
                                                         ArrivalHandler("ShowTrumpCard")));
}

void PlayerDeckView::ShowTrumpGlow() {
  const platform::ObjectRef<PlayerDeckView> self(this);
  EnqueueTableCommand(std::make_shared<QueueableActionCommand>([self] {
    PlayerDeckView* deck = self.Get();
    if (deck == nullptr) return;
    for (CardView* view : deck->cardViews_) {
      if (view->Card() && view->Card()->Type() == deck->trumpType_) view->StartTrumpCardAnimation(false);
    }
  }));
}

void PlayerDeckView::ResetTrumpCardAnimations() {
  for (CardView* view : cardViews_) {
    if (view->Card() && view->Card()->Type() == trumpType_) view->ResetTrumpCardAnimation();
  }
}

// --- Check reminder -------------------------------------------------------------------------------

void PlayerDeckView::ShowCheckOrFoldAlertTopPopUp() {
  if (checkOrFoldRuleChecker_ == nullptr ||
      checkOrFoldRuleChecker_->GetStatus() == game::model::RuleStatus::NotAvailable) {
    return;
  }
  ShowHandView();
}

void PlayerDeckView::ShowHandView() {
  if (playerDeck_ == nullptr) {
    Logger::Error("[PlayerDeckView]::ShowHandView: no player deck.");
    return;
  }
  if (!checkOrFoldIsOpened_) {
    playerDeck_->WaitToEnableHandView();
    checkOrFoldIsOpened_ = true;
    return;
  }
  const Vector3 position = playerDeck_->GetCheckOrFoldPosition();
  if (Vector3::Dot(position, position) < 1e-10f) {
    if (handView_ != nullptr) handView_->Hide();
    return;
  }
  const auto& services = app::controllers::ControllerServices::Instance();
  if (services.topMessages != nullptr) {
    const std::string key = kCheckAlertKey;
    services.topMessages->TriggerMessage(services.localizer ? services.localizer->Localized(key) : key,
                                         false);
  }
  if (handView_ != nullptr) {
    handView_->SetPosition(position);
    handView_->SetScale(kHandViewScale);
    handView_->Show(game::tables::HandAnimType::Pressed);
  }
}

// --- Touches --------------------------------------------------------------------------------------

bool PlayerDeckView::IsBlocked(CardView* cardView) const {
  if (discardInProgress_ || checkOrFoldInProgress_) return true;
  if (!turnStarted_) return false;
  return std::find(throwableCardViews_.begin(), throwableCardViews_.end(), cardView) ==
         throwableCardViews_.end();
}

void PlayerDeckView::OnTouch(CardView* cardView, Vector3) {
  Logger::Debug("[PlayerDeckView]::OnTouch: CardId={0}", IdOf(cardView));
  if (checkOrFoldIsOpened_) ShowCheckOrFoldAlertTopPopUp();
}

void PlayerDeckView::OnCardViewClicked(CardView* cardView) {
  if (dragging_) return;
  Logger::Debug("[PlayerDeckView]::OnCardViewClicked: CardId={0}", IdOf(cardView));
  if (playerDeck_ != nullptr && cardView != nullptr && cardView->Card())
    playerDeck_->SelectCardForDiscard(*cardView->Card());
}

void PlayerDeckView::OnDown(CardView* cardView, Vector3) {
  if (cardView == nullptr || IsBlocked(cardView) || dragging_) return;
  Logger::Debug("[PlayerDeckView]::OnDown: CardId={0}", IdOf(cardView));
  ResetOtherCardViews(cardView);
  EnqueueTableCommand(std::make_shared<game::commands::CardSelectCommand>(
      cardView, cardView->Position() + Vector3{0.0f, kTapLift, 0.0f}, nullptr, kLiftSeconds, 0.0));
}

void PlayerDeckView::OnDoubleTap(CardView* cardView) {
  if (cardView == nullptr || IsBlocked(cardView) || dragging_) return;
  Logger::Debug("[PlayerDeckView]::OnDoubleTap: CardId={0}", IdOf(cardView));
  cardView->ResetCardViewLayer();
  TryToThrowCard(cardView);
}

void PlayerDeckView::OnUp(CardView* cardView) {
  if (cardView == nullptr || IsBlocked(cardView) || dragging_) return;
  Logger::Debug("[PlayerDeckView]::OnUp: CardId={0}", IdOf(cardView));
  cardView->ResetCardViewLayer();
  RelocateCardView(cardView);
}

void PlayerDeckView::OnBeginDrag(CardView* cardView, Vector3 worldPosition) {
  if (cardView == nullptr || IsBlocked(cardView)) return;
  Logger::Debug("[PlayerDeckView]::OnBeginDrag: CardId={0}", IdOf(cardView));
  for (CardView* view : cardViews_) view->ResetCardClick();
  dragging_ = true;
  cardViewInitialPosition_ = cardView->Position();
  initialTouchPosition_ = worldPosition;
  cardView->SetSortingLayer(kDragSortingOrder);
}

void PlayerDeckView::OnDrag(CardView* cardView, Vector3 worldPosition) {
  if (!dragging_ || cardView == nullptr) return;
  Logger::Debug("[PlayerDeckView]::OnDrag: CardId={0}", IdOf(cardView));
  const Quaternion target = GetTargetRotation(*this, *cardView);
  cardView->ChangeCardViewLayer(CardView::AnimationSortingLayerName);
  cardView->SetRotation(target * Quaternion::AngleAxis(180.0f, {0.0f, 0.0f, -1.0f}));
  // The touch points move with the finger here, so the card moves by current - start.
  const Vector3 c = cardViewInitialPosition_;
  const Vector3 moved = worldPosition - initialTouchPosition_;
  const float x = std::clamp(c.x + moved.x, kDragMinX, kDragMaxX);
  const Vector3 n = cardView->Position().Normalized();
  const float upper = -0.5f * std::fabs(n.x) - 1.0f;
  float y = c.y + moved.y;
  y = y < kDragMinY ? kDragMinY : std::min(y, upper);
  cardView->SetPosition({x, y, c.z + moved.z});
}

void PlayerDeckView::OnEndDrag(CardView* cardView, Vector3) {
  if (!dragging_ || cardView == nullptr) return;
  Logger::Debug("[PlayerDeckView]::OnEndDrag: CardId={0}", IdOf(cardView));
  const int index = IndexOf(cardView);
  // The release that ends a drag also clicks the card; it must not count as a first tap.
  cardView->ResetCardClick();
  cardView->ResetCardViewLayer();
  if (index >= 0 && cardView->Position().y - GetCardTransformAt(index).Position.y > kThrowThreshold) {
    TryToThrowCard(cardView);
  } else {
    RelocateCardView(cardView);
  }
  dragging_ = false;
}

Quaternion PlayerDeckView::GetTargetRotation(const game::tables::IDeckView& deckView,
                                             const CardView& cardView) {
  const Vector3 t = deckView.ThrowPosition();
  const Vector3 p = cardView.Position().Normalized();
  const Vector3 f = cardView.Rotation() * Vector3{0.0f, 0.0f, 1.0f};
  Vector3 d = t - p;
  const float ff = Vector3::Dot(f, f);
  if (ff >= FLT_MIN) d = d - f * (Vector3::Dot(d, f) / ff);
  return Quaternion::LookRotation(f, d.Normalized());
}

void PlayerDeckView::TryToThrowCard(CardView* cardView) {
  // A refused throw is no error: the card just goes back into the hand.
  if (playerDeck_ != nullptr && cardView->Card() && playerDeck_->TryToThrowCard(*cardView->Card())) return;
  RelocateCardView(cardView);
}

int PlayerDeckView::GetSlotIndex(Vector3 position) const {
  const std::vector<CardTransform> poses = GetCardsTransform();
  int nearest = 0;
  float best = FLT_MAX;
  for (std::size_t i = 0; i < poses.size(); ++i) {
    const float distance = (poses[i].Position - position).Length();
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void PlayerDeckView::RelocateCardView(CardView* cardView) {
  Logger::Debug("[PlayerDeckView]::RelocateCardView: CardId={0}", IdOf(cardView));
  const int from = IndexOf(cardView);
  if (from < 0) return;
  const int to = GetSlotIndex(cardView->Position());
  cardViews_.erase(cardViews_.begin() + from);
  cardViews_.insert(cardViews_.begin() + to, cardView);
  StartBesideQueue(RepositionAllCards(cardViews_));
}

void PlayerDeckView::ResetOtherCardViews(CardView* cardView) {
  const std::vector<CardTransform> poses = GetCardsTransform();
  for (std::size_t i = 0; i < cardViews_.size() && i < poses.size(); ++i) {
    CardView* other = cardViews_[i];
    if (other == cardView ||
        (other->Card() && cardView->Card() && other->Card()->Id() == cardView->Card()->Id()))
      continue;
    other->ResetCardViewLayer();
    other->SetPosition(poses[i].Position);
    other->SetLocalScale(poses[i].Scale);
    other->SetRotation(poses[i].Rotation);
    other->SetSortingLayer(static_cast<int>(i));
    other->ResetCardClick();
  }
}

// --- PlayerDeckAnimationController ------------------------------------------------------------------

void PlayerDeckAnimationController::Initialize() {
  MonoView::Initialize();
  if (animator_.Get() == nullptr) animator_ = GetSceneObject().GetComponent<platform::Animator>();
  RegisterMethod("OnFoldCardsAnimationFinished",
                 std::function<void()>([this] { OnFoldCardsAnimationFinished(); }));
}

void PlayerDeckAnimationController::PlayFoldedOrDiscardedCardsAnimation(
    const std::vector<CardView*>& cardViews, std::function<void()> onPreExecuteAction,
    std::function<void()> onCompleted, const std::optional<std::vector<int>>& discardCardsIndex) {
  if (cardViews.empty()) {
    Logger::Warn(
        "[PlayerDeckAnimationController]::PlayFoldedOrDiscardedCardsAnimation: cardViews is null or count is "
        "zero. ");
    return;
  }
  foldOrDiscardCardViews_.assign(cardViews.begin(), cardViews.end());
  initPosition_ = Position();
  const platform::ObjectRef<PlayerDeckAnimationController> self(this);
  const std::optional<std::vector<int>>& indexes = discardCardsIndex;
  foldOrDiscardCommand_ = std::make_shared<game::commands::AnimatorCommand>(
      animator_.Get(), FoldCards, 0,
      [self, indexes, pre = std::move(onPreExecuteAction)] {
        PlayerDeckAnimationController* controller = self.Get();
        if (controller == nullptr) return;
        controller->isAnimating_ = true;
        controller->SetPosition(Vector3::Zero());
        controller->ChangeCardsNameAndTransform(indexes);
        if (pre) pre();
        if (platform::Animator* animator = controller->animator_.Get()) {
          animator->SetEnabled(true);
          animator->Rebind();
        }
      },
      0.0f);
  Logger::Debug(
      "[PlayerDeckAnimationController]::PlayFoldedOrDiscardedCardsAnimation: CardViews FirstCard={0}",
      IdOf(cardViews.front()));
  if (onCompleted) foldOrDiscardCommand_->OnCompleted().Subscribe(std::move(onCompleted));
  EnqueueTableCommand(foldOrDiscardCommand_);
}

void PlayerDeckAnimationController::ChangeCardsNameAndTransform(
    const std::optional<std::vector<int>>& discardCardsIndex) {
  const bool folded = !discardCardsIndex && foldOrDiscardCardViews_.size() == MaxCardsInHandForAnimation;
  Logger::Debug(folded ? "[PlayerDeckAnimationController]::AreFoldedCards"
                       : "[PlayerDeckAnimationController]::AreDiscardCards");
  for (std::size_t k = 0; k < foldOrDiscardCardViews_.size(); ++k) {
    CardView* view = foldOrDiscardCardViews_[k].Get();
    if (view == nullptr) continue;
    int index = -1;
    if (folded) {
      index = static_cast<int>(k);
    } else if (discardCardsIndex && k < discardCardsIndex->size()) {
      index = (*discardCardsIndex)[k];
    }
    if (index < 0) continue;
    view->GetSceneObject().SetName(FoldCardPrefixAnimName + std::to_string(index + 1));
    view->Transform().SetParent(&Transform());
    Logger::Debug(
        "[PlayerDeckAnimationController]::OnChangeCardsNameAndTransform: CardId: {0} - DiscardCardIndex: {1}",
        IdOf(view), index);
  }
}

void PlayerDeckAnimationController::ResetFoldCardsNameAndTransform(const std::vector<CardView*>& cardViews) {
  for (CardView* view : cardViews) {
    if (view == nullptr) continue;
    view->Transform().SetParent(Transform().Parent());
    view->GetSceneObject().SetName(FoldCardAnimResetName);
    Logger::Debug("[PlayerDeckAnimationController]::ResetFoldCardsNameAndTransform: CardId: {0}", IdOf(view));
  }
  SetPosition(initPosition_);
}

void PlayerDeckAnimationController::OnFoldCardsAnimationFinished() {
  const auto command = std::move(foldOrDiscardCommand_);
  foldOrDiscardCommand_ = nullptr;
  if (command == nullptr) return;
  if (platform::Animator* animator = animator_.Get()) animator->SetEnabled(false);
  isAnimating_ = false;
  std::vector<CardView*> views;
  for (const auto& ref : foldOrDiscardCardViews_) views.push_back(ref.Get());
  ResetFoldCardsNameAndTransform(views);
  foldOrDiscardCardViews_.clear();
  Logger::Debug("[PlayerDeckAnimationController]::PlayFoldedOrDiscardedCardsAnimation: Completed.");
  command->OnCompletedAnimation();
}

void PlayerDeckAnimationController::OnAnimationCompleted(const std::vector<CardView*>& cardViews) {
  ResetFoldCardsNameAndTransform(cardViews);
}

void PlayerDeckAnimationController::Clear() {
  if (platform::Animator* animator = animator_.Get()) animator->SetEnabled(false);
  foldOrDiscardCommand_ = nullptr;
}

}  // namespace kavrik::views
