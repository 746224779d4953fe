/*
 * Turns chip flight settings into tween sequences. MoveChipsCommand draws the chips from the pool
 * in its constructor, dresses each one and adds a MoveChipCommand for it; that command's Build
 * lays out the flight, and its CompletionStep hides the chip and gives it back. A chip therefore
 * belongs to its command from creation to completion. The batch's own callback runs after the
 * composite has completed.
 */
#include "views/chips/move_chip_commands.h"

#include <cmath>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/views/pools/view_pool.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "views/cards/card_view_pool.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::audio::AudioManager;
using app::audio::SoundType;
using game::model::JackpotStatus;
using platform::Ease;
using platform::Tweens;

constexpr float kJackpotChipScale = 0.9f;
constexpr platform::Vector3 kJackpotChipStart{0.0f, 3.0f, 0.0f};
constexpr const char* kJackpotLayer = "Jackpot";
constexpr int kJackpotOrder = 3;
constexpr double kFadeInDuration = 0.1;

}  // namespace

// ScaleV3 is not compared because the constructor derives it from Scale. Layer and order must
// match exactly.
bool operator==(const UiMoveChipSettings& a, const UiMoveChipSettings& b) {
  return std::fabs(a.Scale - b.Scale) < 0.01f && a.SortingLayer == b.SortingLayer &&
         a.OrderInLayer == b.OrderInLayer;
}

MoveChipSettings::MoveChipSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition,
                                   float duration, float delay, Callback onCompleted)
    : MoveChipSettings(initPosition, targetPosition, UiMoveChipSettings::GetDefault(), RotationSettings{},
                       duration, delay, std::move(onCompleted)) {}

MoveChipSettings::MoveChipSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition,
                                   UiMoveChipSettings uiMoveChipSettings, RotationSettings rotationSettings,
                                   float duration, float delay, Callback onCompleted)
    : Delay(delay),
      UiMoveChipSettings_(std::move(uiMoveChipSettings)),
      RotationSettings_(rotationSettings),
      initPosition_(initPosition),
      targetPosition_(targetPosition),
      duration_(duration),
      onCompleted_(std::move(onCompleted)) {}

MoveChipSettings::MoveChipSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition,
                                   JackpotMoveChipSettings jackpotMoveChipSettings,
                                   RotationSettings rotationSettings, Callback onCompleted, float duration,
                                   float delay)
    : MoveChipSettings(initPosition, targetPosition, UiMoveChipSettings::GetDefault(), rotationSettings,
                       duration, delay, std::move(onCompleted)) {
  // Set in the body because a delegating constructor cannot initialise members itself. Its
  // presence is what marks a flight as a jackpot one in AddChip.
  jackpotMoveChipSettings_ = jackpotMoveChipSettings;
}

MoveChipCommand::MoveChipCommand(ChipView* chipView, MoveChipSettings moveChipSettings,
                                 CompletedDirection completedDirection)
    : chipView_(chipView),
      moveChipSettings_(std::move(moveChipSettings)),
      completedDirection_(completedDirection) {}

bool MoveChipCommand::Build(platform::Sequence& sequence) {
  ChipView* chip = chipView_.Get();
  // The chip may have been destroyed since the command was made; false reports that there is
  // nothing to play.
  if (chip == nullptr) return false;
  platform::Transform& transform = chip->Transform();
  // Placement and the spin below take effect as soon as Build runs, while the moves wait for the
  // sequence's delay.
  transform.SetPosition(moveChipSettings_.InitPosition());
  const RotationSettings rotation = moveChipSettings_.RotationSettings_;
  const bool arc = rotation.RotationAnim || rotation.ReverseMoveAngle;
  // The two axes get opposite eases: one starts slowly while the other starts fast, and that
  // difference bends the path. Equal eases would give a straight line.
  const Ease xEase = rotation.ReverseMoveAngle ? Ease::OutCubic : Ease::InQuad;
  const Ease yEase = rotation.ReverseMoveAngle ? Ease::InQuad : Ease::OutCubic;
  if (rotation.RotationAnim) chip->SetAnimatorStatus(true);
  const platform::Vector3 target = moveChipSettings_.TargetPosition();
  const double duration = moveChipSettings_.Duration();
  auto moveX = Tweens::Move(transform, platform::Axis::X, target.x, duration);
  auto moveY = Tweens::Move(transform, platform::Axis::Y, target.y, duration);
  if (arc) {
    moveX->SetEase(xEase);
    moveY->SetEase(yEase);
  }
  platform::SpriteRenderer* renderer = chip->SpriteRenderer();
  sequence.Join(moveX).Join(moveY);
  if (renderer != nullptr) {
    sequence.Join(FadeTo(*renderer, 1.0f, kFadeInDuration));
  }
  if (completedDirection_ != CompletedDirection::None) {
    const float dx = completedDirection_ == CompletedDirection::Right ? CompletedDirX : -CompletedDirX;
    // Appended, so it starts once the joined moves are over. With a target of (2, 1), Right ends
    // at (2.6, 3.05) and Left at (1.4, 3.05), in half the flight's duration.
    auto bounce =
        Tweens::Move(transform, {target.x + dx, target.y + CompletedDirY, target.z}, duration * 0.5);
    if (arc) bounce->SetEase(xEase);
    sequence.Append(bounce);
  }
  sequence.SetDelay(moveChipSettings_.Delay);
  return true;
}

void MoveChipCommand::CompletionStep() {
  ChipView* chip = chipView_.Get();
  if (chip != nullptr) {
    SetAlpha(chip->SpriteRenderer(), 0.0f);
    chip->SetAnimatorStatus(false);
  }
  // Runs before the chip goes back, so a flight started from this callback cannot be handed the
  // same chip.
  if (moveChipSettings_.OnCompleted()) moveChipSettings_.OnCompleted()();
  if (chip != nullptr) ChipViewPool::Instance().AddToPool(*chip);
  // Once pooled, the chip may be handed to another flight, so the command lets go of it.
  chipView_ = nullptr;
}

MoveChipsCommand::MoveChipsCommand(const MoveChipsSettings& moveChipsSettings)
    : onCompleted_(moveChipsSettings.OnCompleted()) {
  // A count of zero or less adds no flights.
  for (int i = 0; i < moveChipsSettings.ChipCount(); ++i) {
    ChipView* chip = ChipViewPool::Instance().GetView(false);
    if (chip == nullptr) {
      app::reporting::Logger::Error(
          "[MoveChipsCommand]: the chip pool gave no chip view, so chip {0} does not fly.", i);
      // The index still advances, so later chips keep their own delay and side: with a 0.1 s
      // delay, losing chip 1 leaves chip 2 starting at 0.2 s.
      continue;
    }
    AddChip(chip, i, moveChipsSettings);
  }
}

void MoveChipsCommand::AddChip(ChipView* chip, int index, const MoveChipsSettings& settings) {
  // A copy for this chip, since the delay differs per chip and the settings are moved into the
  // command below.
  MoveChipSettings chipSettings = settings.GetMoveChipSettings();
  // The template's delay is the gap between chips: 0.1 s gives 0, 0.1 and 0.2 s for the first
  // three.
  chipSettings.Delay = settings.GetMoveChipSettings().Delay * static_cast<float>(index);
  // The default settings mean "leave the chip as it is" and are not applied, so such a chip keeps
  // its reset scale of 1.5 rather than taking the default's 1.0.
  if (!(chipSettings.UiMoveChipSettings_ == UiMoveChipSettings::GetDefault())) {
    chip->SetLocalScale(chipSettings.UiMoveChipSettings_.ScaleV3);
    chip->SetSortingLayer(chipSettings.UiMoveChipSettings_.SortingLayer,
                          chipSettings.UiMoveChipSettings_.OrderInLayer);
  }
  const auto& jackpot = chipSettings.GetJackpotMoveChipSettings();
  if (!jackpot) {
    Add(std::make_shared<MoveChipCommand>(chip, std::move(chipSettings), CompletedDirection::None));
    return;
  }
  // Comes after the UI settings, so the jackpot scale wins over theirs.
  chip->SetLocalScale(platform::Vector3::One() * kJackpotChipScale);
  // The chip waits here until its own Build moves it to InitPosition.
  chip->SetPosition(kJackpotChipStart);
  const JackpotStatus status = jackpot->JackpotStatus();
  // With three chips and WillFull, chip 0 lands without a bounce, chip 1 bounces left and chip 2
  // right; with Full, chip 0 bounces right as well.
  const bool bounces = status == JackpotStatus::Full || (status == JackpotStatus::WillFull && index >= 1);
  CompletedDirection direction = CompletedDirection::None;
  if (bounces) {
    chip->SetSortingLayer(kJackpotLayer, kJackpotOrder);
    direction = index % 2 == 0 ? CompletedDirection::Right : CompletedDirection::Left;
  }
  // Tied to the first chip so that the batch subscribes a single sound, however many chips fly.
  if (index == 0) {
    const SoundType sound =
        status == JackpotStatus::Default ? SoundType::ChipsToJackpot : SoundType::JackpotFull;
    OnStarted().Subscribe([sound] { AudioManager::Instance().PlaySfx(sound, false); });
  }
  Add(std::make_shared<MoveChipCommand>(chip, std::move(chipSettings), direction));
}

void MoveChipsCommand::OnCommandCompleted() {
  if (IsCompleted()) return;
  // Holds the command alive to the end of this method, as completing it or running the callback
  // may drop the last other owner.
  const auto self = Pin();
  AsyncCompositeCommand::OnCommandCompleted();
  // Moved out and cleared before the call, so the callback cannot run twice and what it captured
  // is released when this method returns.
  std::function<void()> onCompleted = std::move(onCompleted_);
  onCompleted_ = nullptr;
  if (onCompleted) onCompleted();
}

}  // namespace kavrik::views
