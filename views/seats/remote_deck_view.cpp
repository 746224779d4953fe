/*
 * Deals cards to a seat and reveals its trump through commands on the table queue, keeping a list
 * of the views that are still in the air. SetInitialCards creates the list, OnCardAnimCompleted
 * takes a view out as it lands and pools it, and Clear pools what is left. A reveal goes from
 * ShowTrumpCard to the controller, which poses itself when the queue reaches the command and
 * undoes that pose when the clip's end cue arrives. The callbacks given to the queue hold an
 * ObjectRef and test it, since the deck or controller can be gone by the time they run.
 */
#include "views/seats/remote_deck_view.h"

#include <algorithm>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "game/commands/card_motion_composites.h"
#include "views/cards/card_view_pool.h"
#include "views/table/table_animation_controller.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;

std::string Text(platform::Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Text(platform::Quaternion q) {
  return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ", " +
         std::to_string(q.w) + ")";
}

}  // namespace

RemoteDeckAnimationController::RemoteDeckAnimationController() = default;

// Built on the first call and shared from then on. The angles are applied in one step and never
// interpolated, so a value beyond a full turn does no harm: -518.2 gives the same orientation as
// -158.2.
const std::map<int, platform::Vector3>& RemoteDeckAnimationController::TrumpAnimationParentRotations() {
  static const std::map<int, platform::Vector3> kRotations = {
      {0, {0.0f, 0.0f, 0.0f}},         {1, {-169.0f, 169.5f, -518.2f}}, {2, {0.0f, 0.0f, 0.0f}},
      {3, {-188.6f, 213.9f, -558.9f}}, {4, {-222.1f, 239.9f, -604.2f}}, {5, {108.1f, 252.7f, -272.8f}},
      {6, {86.6f, 266.6f, -269.0f}}};
  return kRotations;
}

void RemoteDeckAnimationController::SetParts(platform::Animator* animator,
                                             platform::SceneObject* trumpCardParent) {
  animator_ = animator;
  trumpCardParent_ = trumpCardParent;
}

void RemoteDeckAnimationController::Initialize() {
  MonoView::Initialize();
  // An animator given through SetParts wins; the lookup on the controller's own scene object is
  // the fallback.
  if (animator_.Get() == nullptr) animator_ = GetSceneObject().GetComponent<platform::Animator>();
  // The clip's end cue finds the method by this string, so the two must stay equal. Without a
  // match the reveal would never complete its command.
  RegisterMethod("OnTrumpAnimationCompleted", std::function<void()>([this] { OnTrumpAnimationCompleted(); }));
}

void RemoteDeckAnimationController::PlayTrumpAnimation(int tablePosition, CardView* cardView,
                                                       std::function<void(CardView*)> onCompleted) {
  Logger::Debug(
      "[RemoteDeckAnimationController]::PlayTrumpAnimation: TablePosition={0} | Position={1} | Rotation={2}",
      tablePosition, Text(Position()), Text(Rotation()));
  // The callback and the command have one slot each, so a reveal has to end before the next one is
  // asked for.
  onTrumpAnimationCompleted_ = std::move(onCompleted);
  const platform::ObjectRef<RemoteDeckAnimationController> self(this);
  const platform::ObjectRef<CardView> card(cardView);
  // The hook runs when the queue reaches the command, not here. The deck may move while the
  // command waits, and the position to restore is therefore read in the hook.
  trumpCardAnimatorCommand_ = std::make_shared<game::commands::AnimatorCommand>(
      animator_.Get(), StateNameTrumpAnimation, 0,
      [self, card, tablePosition] {
        if (RemoteDeckAnimationController* controller = self.Get()) {
          controller->OnPreAnimationExecute(tablePosition, card.Get());
        }
      },
      0.0f);
  EnqueueTableCommand(trumpCardAnimatorCommand_);
}

void RemoteDeckAnimationController::OnPreAnimationExecute(int tablePosition, CardView* cardView) {
  isAnimating_ = true;
  // Must come before the move to zero, because ResetDeckPositionAndRotation restores this value.
  // In the other order the deck would stay at the origin after the reveal.
  initDeckPosition_ = Position();
  SetPosition(platform::Vector3::Zero());
  SetTrumpCard(cardView);
  ChangeRotationForTrumpAnimation(tablePosition);
  if (platform::Animator* animator = animator_.Get()) animator->SetEnabled(true);
  // Shown last, when the card is posed and under its holder, so it is not seen at the place it
  // came from.
  if (cardView != nullptr) cardView->SetHide(false);
}

void RemoteDeckAnimationController::SetTrumpCard(CardView* cardView) {
  cardViewForTrump_ = cardView;
  if (cardView == nullptr) return;
  // The card takes the zero position that the controller has just been given, before it goes under
  // the holder. A null card has already been stored above, so the end callback then receives null.
  cardView->SetRotation(platform::Quaternion::Identity());
  cardView->SetPosition(platform::Vector3::Zero());
  if (platform::SceneObject* parent = trumpCardParent_.Get())
    cardView->Transform().SetParent(&parent->GetTransform());
}

void RemoteDeckAnimationController::ChangeRotationForTrumpAnimation(int tablePosition) {
  const auto& rotations = TrumpAnimationParentRotations();
  const auto found = rotations.find(tablePosition);
  // An unknown seat does not stop the reveal; the caller goes on to enable the animator and show
  // the card.
  if (found == rotations.end()) {
    Logger::Error("[RemoteDeckAnimationController]::ChangeRotationForTrumpAnimation: KeyNotFound | Key={0}",
                  tablePosition);
    return;
  }
  SetRotation(platform::Quaternion::Euler(found->second.x, found->second.y, found->second.z));
}

void RemoteDeckAnimationController::PauseTrumpAnimation() {
  // Speed zero freezes the clip but leaves the animator enabled and isAnimating_ set, so the end
  // cue waits until ResumeTrumpAnimation.
  if (platform::Animator* animator = animator_.Get()) animator->SetSpeed(0.0f);
}

void RemoteDeckAnimationController::ResumeTrumpAnimation() {
  if (platform::Animator* animator = animator_.Get()) animator->SetSpeed(1.0f);
}

void RemoteDeckAnimationController::OnTrumpAnimationCompleted() {
  // Disabled first, so that the animator no longer writes to the transforms that are reset below.
  if (platform::Animator* animator = animator_.Get()) animator->SetEnabled(false);
  CardView* card = cardViewForTrump_.Get();
  // The card leaves the holder before the holder is reset; as its child it would be moved along by
  // that reset. The callback, which may pool the card, then gets it already detached.
  if (card != nullptr) card->Transform().SetParent(Transform().Parent());
  // Emptied before the call, so the same callback cannot run twice. A moved-from std::function has
  // no guaranteed content, hence the explicit null.
  std::function<void(CardView*)> onCompleted = std::move(onTrumpAnimationCompleted_);
  onTrumpAnimationCompleted_ = nullptr;
  cardViewForTrump_ = nullptr;
  if (onCompleted) onCompleted(card);
  ResetDeckPositionAndRotation();
  ResetTrumpCardParentTransform();
  isAnimating_ = false;
  // Completed last, because the queue may go on to its next command from here and should find the
  // deck restored. After Clear there is no command and this does nothing.
  if (const auto command = std::move(trumpCardAnimatorCommand_)) command->OnCompletedAnimation();
}

void RemoteDeckAnimationController::ResetDeckPositionAndRotation() {
  Logger::Debug(
      "[RemoteDeckAnimationController]::ResetDeckPositionAndRotation: Before=> Position={0} | Rotation={1}",
      Text(Position()), Text(Rotation()));
  // Relies on OnPreAnimationExecute having stored the position for this reveal.
  SetPosition(initDeckPosition_);
  SetRotation(platform::Quaternion::Identity());
  Logger::Debug(
      "[RemoteDeckAnimationController]::ResetDeckPositionAndRotation: After=> Position={0} | Rotation={1}",
      Text(Position()), Text(Rotation()));
}

void RemoteDeckAnimationController::ResetTrumpCardParentTransform() {
  platform::SceneObject* parent = trumpCardParent_.Get();
  if (parent == nullptr) return;
  platform::Transform& transform = parent->GetTransform();
  // Local values put the holder back relative to its own parent, wherever the deck stands.
  transform.SetLocalPosition(platform::Vector3::Zero());
  transform.SetLocalRotation(platform::Quaternion::Identity());
  transform.SetLocalScale(platform::Vector3::One());
}

void RemoteDeckAnimationController::Clear() {
  if (platform::Animator* animator = animator_.Get()) animator->SetEnabled(false);
  trumpCardAnimatorCommand_ = nullptr;
}

void RemoteDeckView::Initialize() {
  DeckView::Initialize();
  if (RemoteDeckAnimationController* controller = AnimationController()) controller->Initialize();
}

void RemoteDeckView::SetInitialCards(const std::vector<CardView*>& cardViews, bool,
                                     std::shared_ptr<game::commands::WaitForActionCommand>, bool isDealer) {
  Logger::Debug("[RemoteDeckView]::SetInitialCards");
  // From now on the optional has a value, even when the list is empty, and ShowTrumpCard reads
  // that as a deal having taken place.
  cardViews_.emplace();
  for (CardView* view : cardViews) cardViews_->emplace_back(view);
  const float s = HandProfile().DealScale;
  const platform::Vector3 scale = platform::Vector3::One() * s;
  // The views get the scale of the flight's end before it starts, so their size does not change on
  // the way.
  SetInitialCardsScale(cardViews, scale);
  const platform::ObjectRef<RemoteDeckView> self(this);
  // The target quaternion is a half turn, which has the cards fly face down.
  auto deal = std::make_shared<game::commands::MoveCardsCommand>(
      game::commands::CardViews(cardViews.begin(), cardViews.end()),
      game::commands::CardTransform{Position(), platform::Quaternion{0.0f, 1.0f, 0.0f, 0.0f}, scale},
      [self](game::model::ICardView* view) {
        // Gives null for a null view or one of another kind; both branches below accept that.
        auto* card = dynamic_cast<CardView*>(view);
        if (RemoteDeckView* deck = self.Get()) {
          deck->OnCardAnimCompleted(card);
        } else if (card != nullptr) {
          // With the deck gone there is no list to consult, so the card goes straight to the pool.
          CardViewPool::Instance().AddToPool(*card);
        }
      });
  if (!isDealer) {
    // Subscribed before the command is enqueued, since without an executor EnqueueTableCommand
    // runs it at once and the start would be missed.
    deal->OnStarted().Subscribe(
        [] { app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::DealerDeals, false); });
  }
  EnqueueTableCommand(deal);
}

void RemoteDeckView::SetInitialCardsScale(const std::vector<CardView*>& cardViews, platform::Vector3 scale) {
  for (CardView* view : cardViews) {
    if (view != nullptr) view->SetLocalScale(scale);
  }
}

// Being in the list is what entitles a view to be pooled here. If Clear runs while a card is
// flying, it pools the card and empties the list, and the later landing finds no entry and
// returns, so the view does not enter the pool twice.
void RemoteDeckView::OnCardAnimCompleted(CardView* cardView) {
  if (cardView == nullptr || !cardViews_) return;
  const platform::ObjectRef<CardView> ref(cardView);
  const auto found = std::find(cardViews_->begin(), cardViews_->end(), ref);
  if (found == cardViews_->end()) return;
  cardViews_->erase(found);
  CardViewPool::Instance().AddToPool(*cardView);
}

std::vector<CardView*> RemoteDeckView::GetCardViews(const std::vector<game::model::Card>& cards) {
  std::vector<CardView*> views;
  for (const game::model::Card& card : cards) {
    // Views that could not be made are left out, so the result can be shorter than cards and its
    // indexes need not match.
    if (CardView* view = NewCardView(card)) views.push_back(view);
  }
  return views;
}

void RemoteDeckView::SetTrumpCard(const game::model::Card& trumpCard) {
  CardView* view = CardViewPool::Instance().GetView(true);
  if (view != nullptr) {
    view->SetCard(trumpCard);
    // Hidden while the reveal waits in the queue; OnPreAnimationExecute shows it.
    view->SetHide(true);
    view->SetPosition(Position());
  }
  trumpCardView_ = view;
  ShowTrumpCard(view);
}

void RemoteDeckView::ShowTrumpCard(CardView* cardView) {
  if (cardView == nullptr) {
    Logger::Error("[RemoteDeckView]::ShowTrumpCard: CardView is null.");
    return;
  }
  RemoteDeckAnimationController* controller = AnimationController();
  if (controller == nullptr) {
    Logger::Error("[RemoteDeckView]::ShowTrumpCard: no animation controller, so the reveal is skipped.");
    // No callback will come without a controller, so the view is returned here.
    CardViewPool::Instance().AddToPool(*cardView);
    return;
  }
  const platform::ObjectRef<RemoteDeckView> self(this);
  if (cardViews_) {
    // Listed before the reveal is queued, so that OnCardAnimCompleted finds it at the end and
    // Clear can pool it if the reveal is cut short.
    cardViews_->emplace_back(cardView);
    controller->PlayTrumpAnimation(TablePosition(), cardView, [self](CardView* view) {
      if (RemoteDeckView* deck = self.Get()) {
        deck->OnCardAnimCompleted(view);
      } else if (view != nullptr) {
        CardViewPool::Instance().AddToPool(*view);
      }
    });
    return;
  }
  // Before the first deal there is no list, so the callback pools the view itself.
  controller->PlayTrumpAnimation(TablePosition(), cardView, [](CardView* view) {
    if (view != nullptr) CardViewPool::Instance().AddToPool(*view);
  });
  Logger::Warn("[RemoteDeckView]::ShowTrumpCard: CardViews are null so not added.");
}

void RemoteDeckView::ChangeTrumpCardViewLayer() {
  if (CardView* view = trumpCardView_.Get()) view->ChangeCardViewLayer("UI");
}

void RemoteDeckView::ResetTrumpCardView() {
  if (CardView* view = trumpCardView_.Get()) view->ResetCardViewLayer();
}

void RemoteDeckView::Clear() {
  // The controller is stopped before the views are pooled, so the clip no longer drives a card
  // that the pool may hand out again.
  if (RemoteDeckAnimationController* controller = AnimationController()) controller->Clear();
  if (cardViews_) {
    for (const auto& ref : *cardViews_) {
      if (CardView* view = ref.Get()) CardViewPool::Instance().AddToPool(*view);
    }
    // Emptied but not reset, so the deck still counts as dealt.
    cardViews_->clear();
  }
  DeckView::Clear();
}

}  // namespace kavrik::views
