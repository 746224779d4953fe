// Scale shakes of the views' parts (a seat's profile, the jackpot, an effect's area): a shake that
// fades out at its end, started after a delay. Shakes that overlap on one part all move it about
// its rest scale, the scale it had when none of them ran: a shake cued while another runs starts
// from that rest, not from where the other has jolted it, and the part is back on its rest scale
// when the last one ends or is killed, wherever that one stood. The shake is a sequence that
// targets the part's transform, so it dies with it. Main thread only, as every tween.
#pragma once

#include <memory>

namespace kavrik::platform {
class Sequence;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::views {

// A scale shake that fades out at its end.
struct ShakeSettings {
  double duration = 0.0;
  float strength = 0.0f;
  int vibrato = 0;
  float randomness = 0.0f;
};

// A scale shake of `part` after `delay`, returned for its callbacks; nothing (nullptr) without a
// part.
std::shared_ptr<platform::Sequence> ShakeScale(platform::Transform* part, const ShakeSettings& shake,
                                               double delay = 0.0);

}  // namespace kavrik::views
