/*
 * Fades a colour's alpha: Capture keeps the starting alpha, and each Apply reads the colour afresh
 * and replaces that channel alone.
 */
#include "platform/tween/value_tracks.h"

namespace kavrik::platform {

void AlphaTrack::Capture() {
  if (!getter_ || !setter_) throw std::invalid_argument("a fade needs both a colour getter and a setter");
  startAlpha_ = getter_().a;
}

void AlphaTrack::Apply(float progress, std::int64_t loop) {
  // One loop's `to` is the next loop's `from`.
  const float from = TweenValue<float>::Shift(startAlpha_, endAlpha_, loop);
  const float to = TweenValue<float>::Shift(startAlpha_, endAlpha_, loop + 1);
  Color color = getter_();
  color.a = TweenValue<float>::Lerp(from, to, progress);
  setter_(color);
}

}  // namespace kavrik::platform
