// The five-trick jackpot win's counter flight: the winning seat's five-trick counter leaves its
// HUD, pulses, flies into the jackpot and comes back unseen. The jackpot view plays it.
//
// FiveTrickAnimationData is one seat HUD's record, set in the scene: the counter's background and
// text images and the seat's particle effect. The background's scene object carries its own
// Canvas, which draws it above the table while it flies.
//
// PlayAnimation starts five tween sequences at once; when the flight ends the completion action
// runs and the background is hidden and put back under its parent at its place. KillAnimations
// stops them where they stand, without completing (the background then stays where it was).
// The scene objects must outlive the animations. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/tween/sequence.h"
#include "platform/ui/image.h"

namespace kavrik::game::model {

// A seat's particle effect, as the scene builds it.
class IParticleEffect {
 public:
  virtual ~IParticleEffect() = default;
  virtual void Play() = 0;
};

class FiveTrickAnimationData {
 public:
  FiveTrickAnimationData(platform::Image* counterBg, platform::Image* text, IParticleEffect* particle)
      : counterBg_(counterBg), text_(text), particle_(particle) {}

  platform::Image* CounterBg() const { return counterBg_; }
  platform::Image* Text() const { return text_; }
  IParticleEffect* Particle() const { return particle_; }

 private:
  platform::Image* counterBg_;
  platform::Image* text_;
  IParticleEffect* particle_;
};

class FiveTrickAnimationController {
 public:
  static constexpr std::string_view CanvasSortingLayerName = "Jackpot";
  static constexpr int CanvasSortingOrder = 20;

  ~FiveTrickAnimationController() { KillAnimations(); }

  // Logs an Error and runs `onCompleted` at once when the record has no counter background.
  void PlayAnimation(const FiveTrickAnimationData& data, float x, float y, float z,
                     std::function<void()> onCompleted);
  void KillAnimations();

 private:
  void StartAlpha(std::shared_ptr<platform::Sequence>& sequence, platform::Image* image);
  void StartScale(platform::Transform& counterBg);
  void StartPosition(platform::Transform& counterBg, float x, float y, std::function<void()> onCompleted);
  void StartParticle(IParticleEffect* particle);

  std::shared_ptr<platform::Sequence> sequenceAlphaCounterBg_;
  std::shared_ptr<platform::Sequence> sequenceAlphaText_;
  std::shared_ptr<platform::Sequence> sequenceParticle_;
  std::shared_ptr<platform::Sequence> sequenceScaleCounterBg_;
  std::shared_ptr<platform::Sequence> sequencePositionCounterBg_;
};

}  // namespace kavrik::game::model
