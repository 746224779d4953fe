/*
 * Turns each card or scale motion into tweens on the sequence passed to Build. Build resolves the
 * weak handle and returns false when the object is gone, so nothing is moved. The end work sits in
 * one of two hooks: CompletionStep overrides do not complete the command themselves, while
 * OnSequenceEnded overrides must call OnCommandCompleted. Each hook resolves the handle again,
 * since the view may have been destroyed while the tweens ran.
 */
#include "game/commands/card_motion_commands.h"

#include <utility>

#include "app/reporting/logger.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"

namespace kavrik::game::commands {

namespace {

using app::reporting::Logger;
using platform::Tweens;

// Calling an empty std::function throws, hence the test. The view is passed on even when it is
// nullptr, so callbacks must check it.
void Call(const CardViewCallback& callback, model::ICardView* view) {
  if (callback) callback(view);
}

// Only -1 means "keep the current layer"; 0 is a real layer and is applied.
void SetLayer(model::ICardView* view, int sortingLayer) {
  if (view != nullptr && sortingLayer != -1) view->SetSortingLayer(sortingLayer);
}

// Keeps empty handlers out of the event. Args is deduced from both parameters, so the handler must
// be a std::function with exactly the event's argument types; a bare lambda does not compile here.
template <typename... Args>
void SubscribeIfSet(core::Event<Args...>& event, std::function<void(Args...)> handler) {
  if (handler) event.Subscribe(std::move(handler));
}

}  // namespace

// The layer comes before the delay here, but MoveAndRotateCardCommand takes the delay first and
// the layer last. int and double convert silently, so check the order when changing one call into
// the other.
MoveCardCommand::MoveCardCommand(model::ICardView* cardView, const CardTransform& cardTransform,
                                 CardViewCallback onCompleted, int sortingLayerId, double delay,
                                 CardViewCallback onStarted, CardViewCallback onCardTurnStarted)
    : cardView_(cardView),
      cardTransform_(cardTransform),
      delay_(delay),
      onCompleted_(std::move(onCompleted)),
      sortingLayerId_(sortingLayerId) {
  SubscribeIfSet(onStarted_, std::move(onStarted));
  SubscribeIfSet(onCardTurnStarted_, std::move(onCardTurnStarted));
}

bool MoveCardCommand::Build(platform::Sequence& sequence) {
  model::ICardView* view = cardView_.Get();
  if (view == nullptr) return false;
  view->SetHide(false);
  platform::Transform& transform = view->Transform();
  auto move = Tweens::Move(transform, cardTransform_.Position, kDuration);
  // The same delay on each joined tween adds up. With a delay of 0.1 s the move runs from 0.1 to
  // 0.4 s, the scale from 0.2 to 0.5 s and the turn from 0.3 to 0.6 s.
  move->SetDelay(delay_);
  auto scale = Tweens::Scale(transform, cardTransform_.Scale, kDuration);
  scale->SetDelay(delay_);
  auto turn = Tweens::Rotate(transform, platform::EulerAngles(cardTransform_.Rotation), kDuration);
  turn->SetDelay(delay_).OnStart(Weakly(&MoveCardCommand::RaiseTurnStarted));
  sequence.Join(move).Join(scale).Join(turn);
  sequence.OnStart(Weakly(&MoveCardCommand::RaiseStarted));
  return true;
}

void MoveCardCommand::CompletionStep() {
  model::ICardView* view = cardView_.Get();
  // The layer is set before the callback, so a callback that picks another layer has the last
  // word.
  SetLayer(view, sortingLayerId_);
  Call(onCompleted_, view);
}

MoveAndRotateCardCommand::MoveAndRotateCardCommand(model::ICardView* cardView,
                                                   const CardTransform& cardTransform, double delay,
                                                   CardViewCallback onCompleted, int sortingLayer)
    : cardView_(cardView),
      cardTransform_(cardTransform),
      delay_(delay),
      onCompleted_(std::move(onCompleted)),
      sortingLayer_(sortingLayer) {}

bool MoveAndRotateCardCommand::Build(platform::Sequence& sequence) {
  model::ICardView* view = cardView_.Get();
  if (view == nullptr) return false;
  // Raised only after the view was found, so a command whose card is gone never raises it.
  // Handlers run while the sequence is still empty.
  onStarted_.Raise();
  view->SetHide(false);
  platform::Transform& transform = view->Transform();
  auto move = Tweens::Move(transform, cardTransform_.Position, kDuration);
  // With a delay of 0.02 s the move runs from 0.02 to 0.32 s and the turn from 0.04 to 0.34 s.
  // Only the move is eased here.
  move->SetDelay(delay_).SetEase(platform::Ease::OutQuad);
  auto turn = Tweens::Rotate(transform, cardTransform_.Rotation, kDuration);
  turn->SetDelay(delay_);
  sequence.Join(move).Join(turn);
  return true;
}

void MoveAndRotateCardCommand::CompletionStep() {
  model::ICardView* view = cardView_.Get();
  SetLayer(view, sortingLayer_);
  Call(onCompleted_, view);
}

UpdateCardPositionCommand::UpdateCardPositionCommand(model::ICardView* cardView,
                                                     const CardTransform& cardTransform,
                                                     CardViewCallback onCompleted, int sortingLayerId)
    : cardView_(cardView),
      cardTransform_(cardTransform),
      onCompleted_(std::move(onCompleted)),
      sortingLayerId_(sortingLayerId) {}

bool UpdateCardPositionCommand::Build(platform::Sequence& sequence) {
  model::ICardView* view = cardView_.Get();
  if (view == nullptr) {
    Logger::Error("[UpdateCardPositionCommand]:: CardView is null so OnCommandCompleted.");
    return false;
  }
  view->SetHide(false);
  platform::Transform& transform = view->Transform();
  sequence.Join(Tweens::Move(transform, cardTransform_.Position, kDuration))
      .Join(Tweens::Rotate(transform, platform::EulerAngles(cardTransform_.Rotation), kDuration));
  return true;
}

void UpdateCardPositionCommand::OnSequenceEnded() {
  model::ICardView* view = cardView_.Get();
  SetLayer(view, sortingLayerId_);
  // Completes before the callback, so the callback already sees a completed command, while
  // completion handlers run with the new layer in place.
  OnCommandCompleted();
  Call(onCompleted_, view);
}

// The duration precedes the delay in the parameters, the reverse of the member order. Both are
// double, so swapped arguments compile without a warning.
CardSelectCommand::CardSelectCommand(model::ICardView* cardView, platform::Vector3 position,
                                     CardViewCallback onCompleted, double duration, double delay)
    : cardView_(cardView),
      position_(position),
      delay_(delay),
      duration_(duration),
      onCompleted_(std::move(onCompleted)) {}

bool CardSelectCommand::Build(platform::Sequence& sequence) {
  model::ICardView* view = cardView_.Get();
  if (view == nullptr) return false;
  auto move = Tweens::Move(view->Transform(), position_, duration_);
  move->SetDelay(delay_);
  sequence.Join(move);
  sequence.OnStart(Weakly(&CardSelectCommand::OnSequenceStarted));
  return true;
}

void CardSelectCommand::OnSequenceStarted() {
  onStarted_.Raise();
  // Resolved after the raise, because a handler may have destroyed the card; the id is then logged
  // as empty text.
  const model::ICardView* card = cardView_.Get();
  Logger::Debug("[CardSelectCommand]::Executed. CardId={0}", card != nullptr ? model::CardIdText(*card) : "");
}

void CardSelectCommand::OnSequenceEnded() {
  model::ICardView* view = cardView_.Get();
  Logger::Debug("[CardSelectCommand]::Completed. CardId={0}",
                view != nullptr ? model::CardIdText(*view) : "");
  OnCommandCompleted();
  Call(onCompleted_, view);
}

// The factor is an absolute target, not a multiplier of the current scale: 1.2 on an object
// already at 1.2 changes nothing.
UpdateScaleCommand::UpdateScaleCommand(model::IScalable* scalable, float scaleFactor, double duration)
    : scalable_(scalable), scale_(platform::Vector3::One() * scaleFactor), duration_(duration) {}

bool UpdateScaleCommand::Build(platform::Sequence& sequence) {
  model::IScalable* scalable = scalable_.Get();
  if (scalable == nullptr) {
    Logger::Error("[UpdateCardScaleCommand]:: CardView is null so OnCommandCompleted");
    return false;
  }
  sequence.Join(Tweens::Scale(scalable->Transform(), scale_, duration_));
  return true;
}

void UpdateScaleCommand::OnSequenceEnded() {
  // Written before completion, so completion handlers read the exact final scale.
  if (model::IScalable* scalable = scalable_.Get()) scalable->SetLocalScale(scale_);
  OnCommandCompleted();
}

}  // namespace kavrik::game::commands
