// The reward item flights of the lobby and store screens: MoveCollectItemCommand flies one pooled
// chip or ticket item from its start to its target, MoveCollectItemsCommand takes a batch of items
// from the collect item pool at creation and flies them together.
//
// One item (S = the UI settings' scale; every random number from the engine's shared source, so
// one seed gives the same flights): the item is put at its start; offsets rx, ry are drawn in
// [-20, 20] (a ticket draws them again in [-13, 13] and never turns; a chip turns to the Euler
// angles (0, ry, rz), rz in [-180, 180]); its stored scale becomes zero; t is drawn in [0, 0.3] and
// u = t + 0.2. The sprite fades in over u (InBounce); then together the item grows to S over u
// (InBounce), bursts to (start + (rx, ry)) over u (InBounce) and lights its effect when there, and
// flies to the target over t + Duration (InBack), leaving t + 0.4 s after the burst began. Landed,
// a chip stops its frame animation, the item stops turning and shrinks to 0.85 of its scale over
// 0.2 s and grows back to S over 0.2 s; then it completes. Completion, whatever ended it: the sprite
// turns transparent, the item's own OnCompleted runs, the item goes back to its pool and its
// effects are reset, then the command completes; a forced or terminated item stops where it is.
//
// A batch: item i gets the template with Delay x i (the flight does not read it); UI settings other
// than the default apply the view's stored scale and their sorting layer and order. Running, it
// starts every item and plays ChipsCollect once (an empty batch plays nothing); it completes when the last
// item lands (at once when it holds none), then its own OnCompleted runs.
//
// Main thread only; shared-owned like every command.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/commands/async_composite_command.h"
#include "game/commands/sequence_command.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "views/items/collect_item_view.h"

namespace kavrik::platform {
class Sequence;
}

namespace kavrik::views {

struct UiMoveCollectItemSettings {
  UiMoveCollectItemSettings(float scale, std::string sortingLayer, int orderInLayer)
      : ScaleV3(platform::Vector3::One() * scale),
        Scale(scale),
        SortingLayer(std::move(sortingLayer)),
        OrderInLayer(orderInLayer) {}

  static UiMoveCollectItemSettings GetDefault() { return {1.0f, "Default", -1}; }

  // Scales closer than 0.01 count as equal.
  friend bool operator==(const UiMoveCollectItemSettings& a, const UiMoveCollectItemSettings& b);

  platform::Vector3 ScaleV3;
  float Scale;
  std::string SortingLayer;
  int OrderInLayer;
};

// The settings of one item.
class MoveCollectItemsSettings {
 public:
  using Callback = std::function<void()>;

  MoveCollectItemsSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition, float duration,
                           float delay, ItemType rewardItemType, Callback onCompleted);
  MoveCollectItemsSettings(platform::Vector3 initPosition, platform::Vector3 targetPosition,
                           UiMoveCollectItemSettings uiMoveRewardItemSettings, float duration, float delay,
                           ItemType rewardItemType, Callback onCompleted);

  float Delay;
  UiMoveCollectItemSettings UiMoveRewardItemSettings;

  platform::Vector3 InitPosition() const { return initPosition_; }
  platform::Vector3 TargetPosition() const { return targetPosition_; }
  float Duration() const { return duration_; }
  ItemType RewardItemType() const { return rewardItemType_; }
  const Callback& OnCompleted() const { return onCompleted_; }

 private:
  platform::Vector3 initPosition_;
  platform::Vector3 targetPosition_;
  float duration_;
  ItemType rewardItemType_;
  Callback onCompleted_;
};

// A batch of items.
class MoveCollectItemSettings {
 public:
  MoveCollectItemSettings(MoveCollectItemsSettings moveRewardItemSettings, std::function<void()> onCompleted,
                          int rewardItemCount)
      : moveRewardItemSettings_(std::move(moveRewardItemSettings)),
        rewardItemCount_(rewardItemCount),
        onCompleted_(std::move(onCompleted)) {}

  const MoveCollectItemsSettings& MoveRewardItemSettings() const { return moveRewardItemSettings_; }
  int RewardItemCount() const { return rewardItemCount_; }
  const std::function<void()>& OnCompleted() const { return onCompleted_; }

 private:
  MoveCollectItemsSettings moveRewardItemSettings_;
  int rewardItemCount_;
  std::function<void()> onCompleted_;
};

class MoveCollectItemCommand final : public game::commands::SequenceCommand {
 public:
  // Shows the item's sprite for its type at once.
  MoveCollectItemCommand(CollectItemView* collectItemView, MoveCollectItemsSettings moveRewardItemSettings);

 protected:
  bool Build(platform::Sequence& sequence) override;
  void OnSequenceEnded() override;
  void CompletionStep() override;

 private:
  void OnClosingEnded();

  platform::ObjectRef<CollectItemView> collectItemView_;
  MoveCollectItemsSettings moveRewardItemSettings_;
  std::shared_ptr<platform::Sequence> closing_;
};

class MoveCollectItemsCommand final : public game::commands::AsyncCompositeCommand {
 public:
  explicit MoveCollectItemsCommand(const MoveCollectItemSettings& settings);

 protected:
  void OnCommandCompleted() override;

 private:
  std::function<void()> onCompleted_;
};

}  // namespace kavrik::views
