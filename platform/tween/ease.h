// Ease: how a tween's progress (0 at its start, 1 at its end) maps onto its value, by name.
//
// The set is Robert Penner's: Linear and In/Out/InOut of Sine, Quad, Cubic, Quart, Quint, Expo,
// Circ, Elastic, Back and Bounce, plus Flash. Every ease gives 0 at 0 and 1 at 1 (Flash with an
// even number of flashes gives 0 at 1: it ends where it began); Back and Elastic overshoot in
// between. Parameters, in EaseSettings:
//   overshoot   Back: how far it swings past the ends (1.70158, the classic 10 %).
//   amplitude   Elastic: the height of the swing, at least 1 (smaller values count as 1).
//   period      Elastic: the length of one swing in progress units; 0 takes the ease's own
//               default (0.3 for InElastic and OutElastic, 0.45 for InOutElastic).
//   flashes     Flash: how many times the value travels between the two ends; Flash is
//               (1 - cos(pi * flashes * t)) / 2, so one flash is InOutSine.
// A custom curve (an ease drawn in the editor) is an EaseFunction from progress to eased progress.
//
// Plain functions and values; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace kavrik::platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
};

struct EaseSettings {
  Ease ease = Ease::OutQuad;
  float overshoot = 1.70158f;
  float amplitude = 1.0f;
  float period = 0.0f;
  int flashes = 1;
};

using EaseFunction = std::function<float(float)>;

// The eased progress at `t` (not clamped: values outside 0..1 extrapolate the curve).
float Evaluate(const EaseSettings& settings, float t);
inline float Evaluate(Ease ease, float t) { return Evaluate(EaseSettings{.ease = ease}, t); }

// The ease's name as written above ("InOutBounce"); Parse reads it back, case-sensitively.
std::string_view ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace kavrik::platform
