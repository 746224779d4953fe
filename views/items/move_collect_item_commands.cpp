/*
 * Flies a batch of reward items from one point to another, each with its own command.
 * MoveCollectItemsCommand takes the views from the pool and gives each a copy of the settings with
 * a growing delay. MoveCollectItemCommand::Build lays out fade-in, burst and flight on one
 * sequence; OnSequenceEnded adds a short landing bounce, and CompletionStep hides the item and
 * gives it back to the pool. The settings' callback belongs to a single item, while the batch has
 * its own callback for the end.
 */
#include "views/items/move_collect_item_commands.h"

#include <cmath>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "platform/engine/random_source.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using platform::Ease;
using platform::Tweens;

// Largest offset of the burst on x and on y, in position units; a chip's y offset also serves as
// its turn about the y axis in degrees.
constexpr float kBurstRange = 20.0f;
constexpr float kTicketBurstRange = 13.0f;
constexpr float kTurnRange = 180.0f;
constexpr float kMaxLag = 0.3f;
constexpr float kFadeExtra = 0.2f;
// Must stay above kFadeExtra: the flight starts kFlightLag - kFadeExtra = 0.2 s after the burst
// ends, and a smaller value would make the two moves overlap on the same transform.
constexpr float kFlightLag = 0.4f;
constexpr float kLandShrink = 0.85f;
constexpr double kLandStep = 0.2;

}  // namespace

// Scales count as equal when less than 0.01 apart, so 1.0 matches 1.005 but not 1.02. The batch
// uses this to tell whether the caller asked for a look other than the default.
bool operator==(const UiMoveCollectItemSettings& a, const UiMoveCollectItemSettings& b) {
  return std::fabs(a.Scale - b.Scale) < 0.01f && a.SortingLayer == b.SortingLayer &&
         a.OrderInLayer == b.OrderInLayer;
}

// Passes on the default look, so a batch built from these settings leaves the sorting of its items
// alone.
MoveCollectItemsSettings::MoveCollectItemsSettings(platform::Vector3 initPosition,
                                                   platform::Vector3 targetPosition, float duration,
                                                   float delay, ItemType rewardItemType, Callback onCompleted)
    : MoveCollectItemsSettings(initPosition, targetPosition, UiMoveCollectItemSettings::GetDefault(),
                               duration, delay, rewardItemType, std::move(onCompleted)) {}

MoveCollectItemsSettings::MoveCollectItemsSettings(platform::Vector3 initPosition,
                                                   platform::Vector3 targetPosition,
                                                   UiMoveCollectItemSettings uiMoveRewardItemSettings,
                                                   float duration, float delay, ItemType rewardItemType,
                                                   Callback onCompleted)
    : Delay(delay),
      UiMoveRewardItemSettings(std::move(uiMoveRewardItemSettings)),
      initPosition_(initPosition),
      targetPosition_(targetPosition),
      duration_(duration),
      rewardItemType_(rewardItemType),
      onCompleted_(std::move(onCompleted)) {}

MoveCollectItemCommand::MoveCollectItemCommand(CollectItemView* collectItemView,
                                               MoveCollectItemsSettings moveRewardItemSettings)
    : collectItemView_(collectItemView), moveRewardItemSettings_(std::move(moveRewardItemSettings)) {
  // Done before Build, which reads the kind back from the view and not from the settings.
  if (collectItemView != nullptr) collectItemView->SetSprite(moveRewardItemSettings_.RewardItemType());
}

bool MoveCollectItemCommand::Build(platform::Sequence& sequence) {
  CollectItemView* item = collectItemView_.Get();
  if (item == nullptr) return false;
  platform::Transform& transform = item->Transform();
  const platform::Vector3 init = moveRewardItemSettings_.InitPosition();
  const float scale = moveRewardItemSettings_.UiMoveRewardItemSettings.Scale;
  transform.SetPosition(init);

  platform::IRandomSource& random = platform::RandomSource::Shared();
  float rx = random.Range(-kBurstRange, kBurstRange);
  float ry = random.Range(-kBurstRange, kBurstRange);
  // Tickets draw a second, narrower offset in place of the first and stay unturned.
  if (item->RewardItemType() == ItemType::Tickets) {
    rx = random.Range(-kTicketBurstRange, kTicketBurstRange);
    ry = random.Range(-kTicketBurstRange, kTicketBurstRange);
  } else {
    const float rz = random.Range(-kTurnRange, kTurnRange);
    transform.SetLocalRotation(platform::Quaternion::Euler(0.0f, ry, rz));
  }
  item->ScaleV3 = platform::Vector3::Zero();
  // One random lag stretches all the phases, so items drift apart. With t = 0.1, u is 0.3: the
  // fade runs from 0 to 0.3, grow and burst from 0.3 to 0.6, and the flight starts at 0.3 + 0.5 =
  // 0.8 and lasts 0.1 s longer than the set duration.
  const float t = random.Range(0.0f, kMaxLag);
  const double u = static_cast<double>(t + kFadeExtra);

  if (platform::SpriteRenderer* renderer = item->SpriteRenderer()) {
    auto fade = FadeTo(*renderer, 1.0f, u);
    fade->SetEase(Ease::InBounce);
    sequence.Append(fade);
  } else {
    // Keeps the fade's time slot when there is no renderer to fade.
    sequence.AppendInterval(u);
  }
  auto grow = Tweens::Scale(transform, scale, u);
  grow->SetEase(Ease::InBounce);
  auto burst = Tweens::Move(transform, {init.x + rx, init.y + ry, init.z}, u);
  burst->SetEase(Ease::InBounce);
  // The callback holds a reference and not the raw pointer, so an item destroyed during the burst
  // is skipped.
  const platform::ObjectRef<CollectItemView> view(item);
  burst->OnComplete([view] {
    if (CollectItemView* lit = view.Get()) lit->PlayParticle();
  });
  auto flight = Tweens::Move(transform, moveRewardItemSettings_.TargetPosition(),
                             static_cast<double>(t + moveRewardItemSettings_.Duration()));
  flight->SetEase(Ease::InBack);
  sequence.Insert(u, grow);
  sequence.Insert(u, burst);
  sequence.Insert(u + static_cast<double>(t + kFlightLag), flight);
  return true;
}

// The command is not complete when the flight lands: completion waits for the two bounce steps,
// 0.4 s in all. If the view has gone there is nothing to bounce, and the command completes at
// once.
void MoveCollectItemCommand::OnSequenceEnded() {
  CollectItemView* item = collectItemView_.Get();
  if (item == nullptr) {
    OnCommandCompleted();
    return;
  }
  item->StopAnimation();
  platform::Transform& transform = item->Transform();
  transform.SetLocalRotation(platform::Quaternion::Identity());
  const float scale = moveRewardItemSettings_.UiMoveRewardItemSettings.Scale;
  closing_ = Tweens::NewSequence();
  // An item that landed at scale 2 shrinks to 1.7 and then returns to the configured 2.
  closing_->Append(
      Tweens::Scale(transform, transform.LocalScale() * kLandShrink, kLandStep)->SetEase(Ease::Linear));
  closing_->Append(
      Tweens::Scale(transform, platform::Vector3::One() * scale, kLandStep)->SetEase(Ease::Linear));
  closing_->OnComplete(Weakly(&MoveCollectItemCommand::OnClosingEnded));
  closing_->Play();
}

void MoveCollectItemCommand::OnClosingEnded() {
  // Cleared first, so that CompletionStep finds no finished sequence to kill.
  closing_ = nullptr;
  OnCommandCompleted();
}

void MoveCollectItemCommand::CompletionStep() {
  if (closing_ != nullptr) {
    // A bounce still running here would go on scaling an item the pool may already have handed out
    // again, so it is stopped before the item is given back.
    const auto closing = std::move(closing_);
    closing->Kill();
  }
  CollectItemView* item = collectItemView_.Get();
  if (item != nullptr) SetAlpha(item->SpriteRenderer(), 0.0f);
  // Runs after the item is hidden but before it returns to the pool. The batch copies this
  // callback into each item's settings, so it is called per item.
  if (moveRewardItemSettings_.OnCompleted()) moveRewardItemSettings_.OnCompleted()();
  if (item != nullptr) {
    CollectItemViewPool::Instance().AddToPool(*item);
    item->ResetEffects();
  }
  // Forgets the view, as from here on it belongs to the pool and may be flying for another
  // command.
  collectItemView_ = nullptr;
}

MoveCollectItemsCommand::MoveCollectItemsCommand(const MoveCollectItemSettings& settings)
    : onCompleted_(settings.OnCompleted()) {
  const MoveCollectItemsSettings& itemTemplate = settings.MoveRewardItemSettings();
  const bool decorated = !(itemTemplate.UiMoveRewardItemSettings == UiMoveCollectItemSettings::GetDefault());
  for (int i = 0; i < settings.RewardItemCount(); ++i) {
    CollectItemView* item = CollectItemViewPool::Instance().GetView(false);
    if (item == nullptr) {
      app::reporting::Logger::Error(
          "[MoveCollectItemsCommand]: the collect item pool gave no view, so item {0} does not fly.", i);
      // The other items still fly and keep their own delays, as those depend on the index and not
      // on how many views were given.
      continue;
    }
    MoveCollectItemsSettings itemSettings = itemTemplate;
    // A template delay of 0.1 gives 0, 0.1 and 0.2 for the first three items.
    itemSettings.Delay = itemTemplate.Delay * static_cast<float>(i);
    if (decorated) {
      item->SetLocalScale(item->ScaleV3);
      item->SetSortingLayer(itemTemplate.UiMoveRewardItemSettings.SortingLayer,
                            itemTemplate.UiMoveRewardItemSettings.OrderInLayer);
    }
    Add(std::make_shared<MoveCollectItemCommand>(item, std::move(itemSettings)));
  }
  // Subscribed on the batch and not on the item commands, so the sound does not repeat for each
  // item.
  OnStarted().Subscribe(
      [] { app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::ChipsCollect, false); });
}

// The early return keeps a repeated call from finishing the batch twice. Pin holds the command
// alive to the end of the method, and the callback is moved out and cleared before it is called,
// so it may drop the command or call back into it.
void MoveCollectItemsCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  const auto self = Pin();
  AsyncCompositeCommand::OnCommandCompleted();
  std::function<void()> onCompleted = std::move(onCompleted_);
  onCompleted_ = nullptr;
  if (onCompleted) onCompleted();
}

}  // namespace kavrik::views
