// MoveGiftCommand: the flight of a bought gift's image to the receiving seat. It draws the image at
// a size that tells the receiver's state (0.5 blocked and folded, 0.65 blocked, 0.85 folded, 1
// otherwise), lights the trail, and after 0.3 s fades the image in over 0.15 s while it moves to the
// receiver's x and y over 1.5 s. At the end, or when forced or terminated (the image then stops
// where it is), the image fades to full over 0.2 s and only then the command completes; a force
// during that fade changes nothing. The creator's callback runs with OnCompleted, once.
//
// Run straight away by the gift view, not through the queue, so the closing fade may outlast a
// forced finish. Main thread only; shared-owned like every command.
#pragma once

#include <functional>
#include <memory>

#include "game/commands/presentation_command.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/image.h"

namespace kavrik::platform {
class Sequence;
class Tween;
}  // namespace kavrik::platform

namespace kavrik::views {

class MoveGiftCommand final : public game::commands::PresentationCommand {
 public:
  static constexpr double kStartDelay = 0.3;
  static constexpr double kFadeInDuration = 0.15;
  static constexpr double kFlightDuration = 1.5;
  static constexpr double kClosingFadeDuration = 0.2;

  MoveGiftCommand(platform::Image* giftImage, bool folded, bool blocked, platform::Vector2 receiver,
                  platform::ParticleSystem* particle, std::function<void()> onCompleted);

  // The image's size for the receiver's state.
  static float ScaleFor(bool folded, bool blocked);

 protected:
  void OnCommandCompleted() override;

 private:
  void Play() override;
  void Close();
  void OnClosed();

  platform::ObjectRef<platform::Image> giftImage_;
  platform::Vector2 receiver_;
  platform::ObjectRef<platform::ParticleSystem> particle_;
  bool closing_ = false;
  std::shared_ptr<platform::Sequence> sequence_;
  std::shared_ptr<platform::Tween> closingFade_;
  bool folded_;
  bool blocked_;
};

}  // namespace kavrik::views
