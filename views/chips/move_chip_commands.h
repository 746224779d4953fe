// The chip flights of the table: MoveChipCommand flies one pooled chip from its start to its
// target, MoveChipsCommand takes a batch of chips from the chip pool at creation and flies them
// together with staggered starts.
//
// One chip (MoveChipCommand, a tween sequence command): the chip is put at InitPosition, its x
// and y move to the target over Duration (z stays) while its sprite fades in over 0.1 s. Without
// rotation the moves keep the default ease; with either rotation flag x eases InQuad and y
// OutCubic (swapped when ReverseMoveAngle), which bends the path into an arc, and RotationAnim
// also spins the chip (its animator). A CompletedDirection other than None appends a bounce to
// (x +/- CompletedDirX, y + CompletedDirY) over Duration / 2 with the x ease. The whole sequence
// starts after Delay. Completion, whatever ended it (its end, a forced finish, a termination):
// the chip turns transparent, stops spinning, the chip's own OnCompleted runs, the chip goes back
// to its pool, then the command completes. A forced or terminated chip stops where it stands.
//
// A batch (MoveChipsCommand): chip i gets the template's settings with Delay x i. UI settings
// other than the default scale the chip and move it to their sorting layer and order. Jackpot
// settings prepare every chip (scale 0.9 at (0, 3, 0)) and, by status: Default plays
// ChipsToJackpot once; WillFull plays JackpotFull once, and every chip but the first draws on
// "Jackpot" order 3 and bounces right (even i) or left (odd i); Full does the same for every chip,
// JackpotFull once. The sounds play when the batch starts. The batch completes when its last chip
// lands (at once when it holds none), then its own OnCompleted runs.
//
// Main thread only; shared-owned like every command.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/commands/async_composite_command.h"
#include "game/commands/card_transform.h"
#include "game/commands/sequence_command.h"
#include "game/model/jackpot_types.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "views/chips/chip_view.h"

namespace kavrik::views {

enum class CompletedDirection : std::int32_t { Right = 0, Left = 1, None = 2 };

struct UiMoveChipSettings {
  UiMoveChipSettings(float scale, std::string sortingLayer, int orderInLayer)
      : ScaleV3(platform::Vector3::One() * scale),
        Scale(scale),
        SortingLayer(std::move(sortingLayer)),
        OrderInLayer(orderInLayer) {}

  static UiMoveChipSettings GetDefault() { return {1.0f, "Default", -1}; }

  // Scales closer than 0.01 count as equal.
  friend bool operator==(const UiMoveChipSettings& a, const UiMoveChipSettings& b);

  platform::Vector3 ScaleV3;
  float Scale;
  std::string SortingLayer;
  int OrderInLayer;
};

class JackpotMoveChipSettings {
 public:
  explicit JackpotMoveChipSettings(game::model::JackpotStatus jackpotStatus)
      : jackpotStatus_(jackpotStatus) {}
  game::model::JackpotStatus JackpotStatus() const { return jackpotStatus_; }

 private:
  game::model::JackpotStatus jackpotStatus_;
};

using RotationSettings = game::commands::RotationSettings;

class MoveChipSettings {
 public:
  using Callback = std::function<void()>;

  MoveChipSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition, float duration,
                   float delay, Callback onCompleted);
  MoveChipSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition,
                   UiMoveChipSettings uiMoveChipSettings, RotationSettings rotationSettings, float duration,
                   float delay, Callback onCompleted);
  MoveChipSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition,
                   JackpotMoveChipSettings jackpotMoveChipSettings, RotationSettings rotationSettings,
                   Callback onCompleted, float duration, float delay);

  float Delay;
  UiMoveChipSettings UiMoveChipSettings_;
  RotationSettings RotationSettings_;

  platform::Vector3 InitPosition() const { return initPosition_; }
  platform::Vector3 TargetPosition() const { return targetPosition_; }
  float Duration() const { return duration_; }
  const Callback& OnCompleted() const { return onCompleted_; }
  const std::optional<JackpotMoveChipSettings>& GetJackpotMoveChipSettings() const {
    return jackpotMoveChipSettings_;
  }

 private:
  platform::Vector3 initPosition_;
  platform::Vector3 targetPosition_;
  float duration_;
  Callback onCompleted_;
  std::optional<JackpotMoveChipSettings> jackpotMoveChipSettings_;
};

class MoveChipsSettings {
 public:
  MoveChipsSettings(MoveChipSettings moveChipSettings, std::function<void()> onCompleted, int chipCount)
      : moveChipSettings_(std::move(moveChipSettings)),
        chipCount_(chipCount),
        onCompleted_(std::move(onCompleted)) {}

  const MoveChipSettings& GetMoveChipSettings() const { return moveChipSettings_; }
  int ChipCount() const { return chipCount_; }
  const std::function<void()>& OnCompleted() const { return onCompleted_; }

 private:
  MoveChipSettings moveChipSettings_;
  int chipCount_;
  std::function<void()> onCompleted_;
};

class MoveChipCommand final : public game::commands::SequenceCommand {
 public:
  static constexpr float CompletedDirY = 2.05f;
  static constexpr float CompletedDirX = 0.6f;

  MoveChipCommand(ChipView* chipView, MoveChipSettings moveChipSettings,
                  CompletedDirection completedDirection = CompletedDirection::None);

 protected:
  bool Build(platform::Sequence& sequence) override;
  void CompletionStep() override;

 private:
  platform::ObjectRef<ChipView> chipView_;
  MoveChipSettings moveChipSettings_;
  CompletedDirection completedDirection_;
};

class MoveChipsCommand final : public game::commands::AsyncCompositeCommand {
 public:
  explicit MoveChipsCommand(const MoveChipsSettings& moveChipsSettings);

 protected:
  void OnCommandCompleted() override;

 private:
  void AddChip(ChipView* chipView, int index, const MoveChipsSettings& settings);

  std::function<void()> onCompleted_;
};

}  // namespace kavrik::views
