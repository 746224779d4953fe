// Value tracks of the factories in tweens.h: a value read and written through a getter and a
// setter (PropertyTrack), and a colour's alpha alone (AlphaTrack, which keeps the colour's other
// channels as it finds them at every step, so another tween may change them meanwhile).
//
// Main thread only; owned by their Tweener.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/engine/math.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweener.h"

namespace kavrik::platform {

template <typename T>
class PropertyTrack final : public ValueTrack {
 public:
  PropertyTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), start_(), end_(end) {}

  void Capture() override {
    if (!getter_ || !setter_)
      throw std::invalid_argument("a property tween needs both a getter and a setter");
    start_ = getter_();
  }

  void Apply(float progress, std::int64_t loop) override {
    const T from = loop == 0 ? start_ : TweenValue<T>::Shift(start_, end_, loop);
    const T to = loop == 0 ? end_ : TweenValue<T>::Shift(start_, end_, loop + 1);
    setter_(TweenValue<T>::Lerp(from, to, progress));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_;
  T end_;
};

class AlphaTrack final : public ValueTrack {
 public:
  AlphaTrack(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha)
      : getter_(std::move(getter)), setter_(std::move(setter)), endAlpha_(endAlpha) {}

  void Capture() override;
  void Apply(float progress, std::int64_t loop) override;

 private:
  std::function<Color()> getter_;
  std::function<void(Color)> setter_;
  float startAlpha_ = 0.0f;
  float endAlpha_;
};

}  // namespace kavrik::platform
