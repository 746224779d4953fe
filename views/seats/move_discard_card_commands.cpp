/*
 * Plays the hand's cards off to the discard fan, one tween sequence per card. The group command
 * pairs each card with an index and a pose and adds a child for each usable pair; the child builds
 * its flight in Build and finishes in CompletionStep, where the callback gets the card. The card
 * is looked up again through a weak reference at each step, so one destroyed in mid-flight is
 * skipped or passed on as null. The alpha fades run beside the sequence, not inside it, and so
 * carry the start delay themselves.
 */
#include "views/seats/move_discard_card_commands.h"

#include <memory>
#include <utility>

#include "app/reporting/logger.h"
#include "app/util/tween_extensions.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "views/cards/card_view.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using platform::Axis;
using platform::Ease;
using platform::Tweens;

std::string IdText(const CardView* card) {
  return card != nullptr && card->Card() ? std::to_string(card->Card()->Id()) : std::string();
}

// A standalone alpha fade of one card part, from `from` to `to`; it dies with the part.
void FadePart(platform::SpriteRenderer* part, std::function<void(float)> setAlpha, float from, float to,
              double duration, double delay) {
  if (part == nullptr) return;
  // The getter returns the constant start value rather than the part's present alpha, so the fade
  // covers the same range whatever alpha was left on the part before.
  Tweens::To<float>([from] { return from; }, std::move(setAlpha), to, duration)
      ->SetTarget(platform::TweenTarget(*part))
      .SetDelay(delay)
      .SetEase(Ease::InOutSine);
}

}  // namespace

// The pose is copied, so the profile need not outlive the command. Members are set in the order
// the class declares them, the delay before the stored index, so the delay has to be worked out
// from the parameter.
MoveDiscardCardCommand::MoveDiscardCardCommand(CardView* discardCardView, int discardCardIndex,
                                               const DiscardTargetCardTransform& target,
                                               DiscardCardCallback onCompleted)
    : discardCardView_(discardCardView),
      targetTransform_(target),
      onCompleted_(std::move(onCompleted)),
      delayByDiscardCardIndex_(CalculateDelayByDiscardCardIndex(discardCardIndex)),
      discardCardIndex_(discardCardIndex) {}

// A higher index means a shorter wait: index 1 gives (4 - 1) x 0.1 = 0.3 s, index 4 none.
double MoveDiscardCardCommand::CalculateDelayByDiscardCardIndex(int discardCardIndex) {
  return static_cast<double>(TotalCardsIndex - discardCardIndex) * DelayFactorPerCard;
}

bool MoveDiscardCardCommand::Build(platform::Sequence& sequence) {
  CardView* card = discardCardView_.Get();
  if (card == nullptr) return false;
  card->SetHide(false);
  platform::Transform& transform = card->Transform();
  const AnimationCardTransform& step1 = targetTransform_.Step1;
  const AnimationCardTransform& step2 = targetTransform_.Step2;
  const platform::ObjectRef<CardView> ref(card);

  auto rotation = Tweens::NewSequence();
  rotation->Append(
      Tweens::LocalRotate(transform, step1.RotationEuler, DurationFirstRotate)->OnComplete([ref] {
        if (CardView* view = ref.Get()) view->SetFrontAlpha(0.0f);
      }));
  rotation->Append(
      Tweens::LocalRotate(transform, step2.RotationEuler, DurationSecondRotate)->SetEase(Ease::InOutSine));

  auto vertical = Tweens::NewSequence();
  vertical->Append(Tweens::LocalMove(transform, Axis::Y, step1.Position.y, DurationStep1)
                       ->SetDelay(DurationFirstRotate)
                       .SetEase(Ease::OutBack));
  vertical->Append(
      Tweens::LocalMove(transform, Axis::Y, step2.Position.y, DurationStep2)->SetEase(Ease::InOutSine));

  auto horizontal = Tweens::NewSequence();
  horizontal->Append(Tweens::LocalMove(transform, Axis::X, step1.Position.x, DurationStep1)
                         ->SetDelay(DurationFirstRotate)
                         .SetEase(Ease::InQuart));
  horizontal->Append(Tweens::LocalMove(transform, Axis::X, step2.Position.x, DurationStep2)
                         ->SetEase(Ease::InOutQuad)
                         .OnStart([ref] {
                           if (CardView* view = ref.Get())
                             view->SetSortingLayer(0);  // ResetCardViewSortingLayer
                         }));

  auto scale = Tweens::Scale(transform, step2.Scale, DurationSecondRotate);
  scale->SetDelay(DurationFirstRotate).SetEase(Ease::InQuint);

  sequence.Join(rotation).Join(vertical).Join(horizontal).Join(scale);
  sequence.SetDelay(delayByDiscardCardIndex_);
  sequence.OnStart(Weakly(&MoveDiscardCardCommand::OnSequenceStarted));
  StartFades(*card);
  return true;
}

// The back waits for the shadow: with index 2, d is 0.2, so the shadow fades from 0.2 to 1.027 s
// and the back from 1.027 to 1.11 s, the moment the flight ends (0.2 + 0.91). A change to the
// flight's length has to be matched here.
void MoveDiscardCardCommand::StartFades(CardView& card) const {
  const platform::ObjectRef<CardView> ref(&card);
  const double d = delayByDiscardCardIndex_;
  FadePart(
      card.BackRenderer(),
      [ref](float alpha) {
        if (CardView* view = ref.Get()) view->SetBackAlpha(alpha);
      },
      StartValueBackAlpha, EndValueBackAlpha, DurationBackAlpha, d + DurationShadowAlpha);
  FadePart(
      card.ShadowRenderer(),
      [ref](float alpha) {
        if (CardView* view = ref.Get()) view->SetShadowAlpha(alpha);
      },
      StartValueShadowAlpha, EndValueShadowAlpha, DurationShadowAlpha, d);
}

void MoveDiscardCardCommand::OnSequenceStarted() {
  CardView* card = discardCardView_.Get();
  Logger::Debug("[MoveDiscardCardCommand]::OnStarted CardId={0} Index={1}", IdText(card), discardCardIndex_);
  onStarted_.Raise(card);
}

void MoveDiscardCardCommand::CompletionStep() {
  CardView* card = discardCardView_.Get();
  Logger::Debug("[MoveDiscardCardCommand]::OnCommandCompleted CardId={0} Index={1} \nTargetTransform={2}",
                IdText(card), discardCardIndex_, targetTransform_.Step2.ToString());
  if (card != nullptr) {
    // Killed before the callback runs, so a callback that moves the card does not compete with the
    // flight's tweens.
    app::TweenExtensions::KillAnimation(card);
    app::TweenExtensions::KillAnimation(&card->Transform());
  }
  // Called even when the card is gone, so the callback has to accept null.
  if (onCompleted_) onCompleted_(card);
}

MoveDiscardCardsCommand::MoveDiscardCardsCommand(const std::vector<CardView*>& cardViews,
                                                 const std::optional<std::vector<int>>& discardCardsIndex,
                                                 const DiscardTargetCardTransformsProfile& profile,
                                                 const DiscardCardCallback& onCompleted) {
  for (std::size_t i = 0; i < cardViews.size(); ++i) {
    // Without a list the cards take the indexes 0, 1, 2, ... in hand order (a fold).
    const int index = discardCardsIndex ? (i < discardCardsIndex->size() ? (*discardCardsIndex)[i] : -1)
                                        : static_cast<int>(i);
    // A list shorter than the hand gives the extra cards -1: with three cards and the list {1, 3},
    // the third has no pose. An index listed twice gives both cards the same pose and delay.
    const DiscardTargetCardTransform* target = index >= 0 ? profile.Get(index) : nullptr;
    if (target == nullptr) {
      Logger::Error("[MoveDiscardCardsCommand]: no discard pose for card {0} (index {1}), so it stays out.",
                    i, index);
      continue;
    }
    Add(std::make_shared<MoveDiscardCardCommand>(cardViews[i], index, *target, onCompleted));
  }
  OnStarted().Subscribe([] { Logger::Debug("[MoveDiscardCardsCommand]::OnStarted"); });
}

void MoveDiscardCardsCommand::OnCommandCompleted() {
  // A repeated completion stops here, before it logs or reaches the base class again.
  if (IsCompleted()) return;
  Logger::Debug("[MoveDiscardCardsCommand]::OnCommandCompleted");
  AsyncCompositeCommand::OnCommandCompleted();
}

}  // namespace kavrik::views
