// Small per-frame animators of sprites and images.
//
// - SpriteAlphaLooper: fades its renderer's alpha from 0 to 1 and back, `duration` seconds each
//   way, forever (the colour itself is kept).
// - SpriteSequenceAnimator: Play shows the sprites of its SpriteAnimation one after another on a
//   routine, one step per frame interval (the fixed FrameRate, or Duration spread over LoopCount
//   passes of the sprites); OnMiddleCallback on every frame shown, CompleteCallback once Duration is
//   reached - never with EndlessLoop. StopAnimation ends it and shows the first sprite.
// - ImageSequenceAnimator: cycles the sprites of a UI image, one per `fps` seconds (the field holds
//   seconds per frame); a long frame skips several sprites at once. Without sprites it does nothing.
// - ImageRotationSequenceAnimator: an endless clockwise spin of a transform (the loading spinner);
//   its speed grows with the duration given. The spin dies with the transform.
// - SortingLayerExposer: puts its renderer on a named sorting layer and order when enabled and
//   when edited.
//
// Renderers, images and transforms are set by the view's prefab and must outlive the animator.
// Owned by their scene object; main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/event.h"
#include "platform/engine/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweener.h"
#include "platform/ui/sprite.h"

namespace kavrik::platform {
class Image;
class SpriteRenderer;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::app {

class SpriteAlphaLooper : public platform::Component {
 public:
  void SetRenderer(platform::SpriteRenderer* renderer) { spRenderer_ = renderer; }
  void SetDuration(float seconds) { duration_ = seconds; }
  float Alpha() const { return alpha_; }

 protected:
  void Update() override;

 private:
  float duration_ = 1.0f;
  platform::SpriteRenderer* spRenderer_ = nullptr;
  float alpha_ = 0.0f;
  bool rising_ = false;
};

struct SpriteAnimation {
  platform::SpriteRenderer* SpriteRenderer = nullptr;
  std::vector<std::shared_ptr<const platform::Sprite>> Sprites;
  float Duration = 1.0f;
  float FrameRate = 0.1f;  // seconds per frame
  bool EndlessLoop = false;
  bool UseDurationFrameRate = false;
  int LoopCount = 1;
  core::Event<> CompleteCallback;
  core::Event<> OnMiddleCallback;
};

class SpriteSequenceAnimator : public platform::Component {
 public:
  SpriteAnimation& Animation() { return spriteAnimation_; }
  void Play();
  void StopAnimation();
  bool IsPlaying() const { return sequenceRoutine_.IsRunning(); }

 private:
  platform::Enumerator Sequence();
  float Step() const;

  SpriteAnimation spriteAnimation_;
  platform::RoutineHandle sequenceRoutine_;
};

class ImageSequenceAnimator : public platform::Component {
 public:
  void SetImage(platform::Image* image) { image_ = image; }
  void SetSprites(std::vector<std::shared_ptr<const platform::Sprite>> sprites) {
    sprites_ = std::move(sprites);
  }
  void SetFps(float secondsPerFrame) { fps_ = secondsPerFrame; }
  int Index() const { return index_; }

 protected:
  void Update() override;

 private:
  std::vector<std::shared_ptr<const platform::Sprite>> sprites_;
  float fps_ = 1.0f / 60.0f;
  double currentDeltaTime_ = 0.0;
  int index_ = 0;
  platform::Image* image_ = nullptr;
};

class ImageRotationSequenceAnimator : public platform::Component {
 public:
  void SetAutoStart(bool autoStart) { autoStart_ = autoStart; }
  void SetDurationForAutoStart(float duration) { durationForAutoStart_ = duration; }
  void SetImageTransform(platform::Transform* transform) { imageTransform_ = transform; }
  void StartRotate(float duration, platform::Ease ease);

 protected:
  void OnEnable() override;

 private:
  bool autoStart_ = false;
  float durationForAutoStart_ = 0.5f;
  platform::Transform* imageTransform_ = nullptr;
};

class SortingLayerExposer : public platform::Component {
 public:
  void SetRenderer(platform::SpriteRenderer* renderer) { renderer_ = renderer; }
  // The edit hook: takes the new values and applies them at once.
  void SetSorting(std::string sortingLayerName, int sortingOrder);

 protected:
  void OnEnable() override { Apply(); }

 private:
  void Apply();

  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  platform::SpriteRenderer* renderer_ = nullptr;
};

}  // namespace kavrik::app
