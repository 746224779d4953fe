// The pop of a seat's trick counter when the seat takes a trick. TrickAnimationData is what the
// seat HUD hands over: the counter's rectangle, the image that flashes over it and the callback
// that writes the new count. TrickAnimationCommand (a tween sequence command): over 0.1 s the
// counter grows to 1.1, rises 16 above its anchored y (OutSine) and the flash fades to 0.78431;
// over the next 0.1 s all of it goes back; TrickReceive plays when it starts, and the count is
// written when the pop has played, just before the command completes. A forced or terminated pop
// stops where it stands and does not write the count. Main thread only; shared-owned like every
// command.
#pragma once

#include <functional>

#include "game/commands/sequence_command.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::views {

class TrickAnimationData {
 public:
  TrickAnimationData(platform::RectTransform* rectTm, platform::Image* counterUpdateImage,
                     std::function<void()> updateTrickCountText)
      : rectTm_(rectTm),
        counterUpdateImage_(counterUpdateImage),
        updateTrickCountText_(std::move(updateTrickCountText)) {}

  platform::RectTransform* RectTm() const { return rectTm_.Get(); }
  platform::Image* CounterUpdateImage() const { return counterUpdateImage_.Get(); }
  const std::function<void()>& UpdateTrickCountText() const { return updateTrickCountText_; }

 private:
  platform::ObjectRef<platform::RectTransform> rectTm_;
  platform::ObjectRef<platform::Image> counterUpdateImage_;
  std::function<void()> updateTrickCountText_;
};

class TrickAnimationCommand final : public game::commands::SequenceCommand {
 public:
  static constexpr double kStepDuration = 0.1;
  static constexpr float kGrowScale = 1.1f;
  static constexpr float kRise = 16.0f;
  static constexpr float kFlashAlpha = 0.78431f;

  explicit TrickAnimationCommand(TrickAnimationData trickAnimationData)
      : trickAnimationData_(std::move(trickAnimationData)) {}

 protected:
  bool Build(platform::Sequence& sequence) override;

 private:
  void OnPopPlayed();

  TrickAnimationData trickAnimationData_;
};

}  // namespace kavrik::views
