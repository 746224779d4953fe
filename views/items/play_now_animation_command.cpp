/*
 * Builds the whole hint up front: Play reorders the siblings, shows the overlay and starts every
 * tween with its own delay, so the delays alone keep the timeline in order. Every tween goes
 * through Keep into tweens_, which lets StopTweens end them together. The hint's fade-out finishes
 * last and calls OnCommandCompleted, the same path an early end takes. That method undoes what
 * Play changed, so a new change to the scene in Play needs its reverse there.
 */
#include "views/items/play_now_animation_command.h"

#include <cstdint>
#include <utility>

#include "app/reporting/logger.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using platform::Ease;
using platform::Tweens;

constexpr float kOverlayAlpha = 0.85f;
constexpr double kFadeDuration = 0.5;
constexpr double kWiggleStarts[] = {0.9, 2.3};
constexpr double kPulseStarts[] = {3.7, 4.1, 4.9, 5.3};
constexpr double kFadeOutAt = 6.3;

// The canvas group's alpha tweened; nothing moves once the group is gone.
std::shared_ptr<platform::Tweener> FadeGroup(const platform::ObjectRef<platform::CanvasGroup>& group,
                                             float alpha, double duration) {
  // The lambdas hold the reference and look the group up on each call, so a group destroyed during
  // the fade reads as 0 and is not written.
  return Tweens::To<float>(
      [group] {
        const platform::CanvasGroup* target = group.Get();
        return target != nullptr ? target->Alpha() : 0.0f;
      },
      [group](float value) {
        if (platform::CanvasGroup* target = group.Get()) target->SetAlpha(value);
      },
      alpha, duration);
}

}  // namespace

PlayNowAnimationCommand::PlayNowAnimationCommand(PlayNowAnimationReferences references)
    : references_(std::move(references)) {}

void PlayNowAnimationCommand::Keep(std::shared_ptr<platform::Tween> tween) {
  tweens_.push_back(std::move(tween));
}

void PlayNowAnimationCommand::Play() {
  app::reporting::Logger::Debug("[PlayNowAnimationCommand]::Execute");
  platform::SceneObject* card = references_.playNowCard.Get();
  platform::SceneObject* overlay = references_.overlayObject.Get();
  // Without the card or the overlay there is nothing to show, so the command completes at once
  // instead of holding up whatever waits for it.
  if (card == nullptr || overlay == nullptr) {
    app::reporting::Logger::Error(
        "[PlayNowAnimationCommand]::Execute: the play card or the overlay is missing.");
    OnCommandCompleted();
    return;
  }
  // An enabled layout group would place its children again as soon as the card changes its sibling
  // index, so it is switched off before the move.
  if (auto* layout = references_.horizontalLayoutGroup.Get()) layout->SetEnabled(false);
  platform::Transform& cardTransform = card->GetTransform();
  // Saved before the move below; the completion puts the card back at this index.
  initPlayNowCardSiblingIndex_ = static_cast<int>(cardTransform.SiblingIndex());
  const std::size_t overlayIndex = overlay->GetTransform().SiblingIndex();
  // Puts the card just above the overlay, taking both as children of one parent. Taking out a card
  // from below shifts the overlay down by one: with the card at 2 and the overlay at 5, the
  // overlay drops to 4 and the card goes to 5. With the card at 6 and the overlay at 3, the
  // overlay stays and the card goes to 4.
  cardTransform.SetSiblingIndex(cardTransform.SiblingIndex() < overlayIndex ? overlayIndex
                                                                            : overlayIndex + 1);
  if (platform::SceneObject* cards = references_.tfCards.Get())
    cards->GetTransform().SetSiblingIndex(SIZE_MAX);
  overlay->SetActive(true);
  if (platform::SceneObject* tutorial = references_.tutorialObject.Get()) tutorial->SetActive(true);

  if (platform::Image* image = references_.overlayImage.Get())
    Keep(FadeTo(*image, kOverlayAlpha, kFadeDuration));
  Keep(FadeGroup(references_.tutorialObjectCanvasGroup, 1.0f, kFadeDuration));

  for (const double start : kWiggleStarts) {
    const float angles[] = {RotateValue, -RotateValue, RotateValue, -RotateValue, 0.0f};
    // Five steps of 0.2 s follow each other without a gap: from 0.9 they start at 0.9, 1.1, 1.3,
    // 1.5 and 1.7. The last one turns the card back to 0, so each wiggle ends upright.
    for (int step = 0; step < 5; ++step) {
      auto wiggle =
          Tweens::LocalRotate(cardTransform, platform::Vector3{0.0f, 0.0f, angles[step]}, AnimDuration);
      wiggle->SetEase(Ease::Flash).SetDelay(start + AnimDuration * step);
      Keep(wiggle);
    }
  }
  for (const double start : kPulseStarts) {
    auto grow = Tweens::Scale(cardTransform, ScaleValue, AnimDuration);
    grow->SetEase(Ease::InBack).SetDelay(start);
    Keep(grow);
    auto shrink = Tweens::Scale(cardTransform, 1.0f, AnimDuration);
    shrink->SetEase(Ease::InOutBack).SetDelay(start + AnimDuration);
    Keep(shrink);
  }

  if (platform::Image* image = references_.overlayImage.Get()) {
    // SetDelay returns a reference, so shared_from_this gets back the owning pointer that Keep
    // stores.
    Keep(FadeTo(*image, 0.0f, kFadeDuration)->SetDelay(kFadeOutAt).shared_from_this());
  }
  auto hintOut = FadeGroup(references_.tutorialObjectCanvasGroup, 0.0f, kFadeDuration);
  // The command owns this tween through tweens_, so a strong capture would make a cycle; the weak
  // one also lets the callback do nothing once the command is gone.
  hintOut->SetDelay(kFadeOutAt).OnComplete([weak = weak_from_this()] {
    if (const auto self = weak.lock()) static_cast<PlayNowAnimationCommand&>(*self).OnCommandCompleted();
  });
  Keep(hintOut);
}

void PlayNowAnimationCommand::StopTweens() {
  // The list is emptied before the kills, so a call that comes back here during a kill finds
  // nothing left to stop.
  std::vector<std::shared_ptr<platform::Tween>> tweens = std::move(tweens_);
  tweens_.clear();
  for (const auto& tween : tweens) tween->Kill();
}

void PlayNowAnimationCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  // Keeps the command alive to the end of this method, even if stopping the tweens or completing
  // drops the last outside owner.
  const auto self = Pin();
  StopTweens();
  // A command ended before it started has moved nothing and saved no index, so the scene is left
  // as it is.
  if (Started()) {
    if (platform::SceneObject* overlay = references_.overlayObject.Get()) overlay->SetActive(false);
    if (platform::SceneObject* tutorial = references_.tutorialObject.Get()) tutorial->SetActive(false);
    if (platform::SceneObject* card = references_.playNowCard.Get()) {
      card->GetTransform().SetSiblingIndex(static_cast<std::size_t>(initPlayNowCardSiblingIndex_));
    }
    if (platform::SceneObject* cards = references_.tfCards.Get()) cards->GetTransform().SetSiblingIndex(0);
    // Switched on after the card is back at its index, so the layout places the children in their
    // old order.
    if (auto* layout = references_.horizontalLayoutGroup.Get()) layout->SetEnabled(true);
  }
  QueueableCommand::OnCommandCompleted();
}

}  // namespace kavrik::views
