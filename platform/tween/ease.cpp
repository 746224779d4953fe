/*
 * Turns a progress t, normally 0 to 1, into an eased value. Evaluate finds the ease's entry in a
 * table indexed by enumerator value and calls its curve; ToString and ParseEase read names from
 * the same table. Curves that need the settings are listed as functions, the others as expressions
 * in lambdas that ignore them. Evaluate does not clamp t, and the back and elastic curves may
 * leave the range 0 to 1 on the way.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kavrik::platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDefaultPeriod = 0.3f;
constexpr float kDefaultInOutPeriod = 0.45f;

using Curve = float (*)(float t, const EaseSettings& settings);

float PowIn(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float PowOut(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
// The factor 2^(power-1) makes the halves meet at 0.5. For power 3, t = 0.25 gives 4 * 0.015625 =
// 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float PowInOut(float t, int power) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) / 2.0f;
}

// Four parabolas whose ends touch 1. As n is d squared, the first reaches 1 at t = 1/d; each later
// one is centred on its own span and lifted to fit, the second by 0.75 because its half-width
// 0.5/d adds 0.25. At t = 0.5 the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// One decaying swing of Penner's elastic curve, for progress u in 0..1 counted from the quiet end.
float ElasticSwing(float u, float amplitude, float period) {
  // asin below needs an argument of at most 1, so smaller amplitudes count as 1.
  const float a = std::max(amplitude, 1.0f);
  // This shift makes the swing exactly -1 at u = 0, where the curves join their start or midpoint.
  // With a = 1 and period 0.3, s is 0.075 and the sine starts at -pi/2.
  const float s = period / (2.0f * kPi) * std::asin(1.0f / a);
  return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period);
}

// A zero or negative period selects the fallback, which also keeps ElasticSwing from dividing by
// zero.
float Period(const EaseSettings& settings, float fallback) {
  return settings.period > 0.0f ? settings.period : fallback;
}

float InElastic(float t, const EaseSettings& s) {
  // The decay only falls to 2^-10 at the quiet end, so the exact end values are returned here.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return -ElasticSwing(1.0f - t, s.amplitude, Period(s, kDefaultPeriod));
}
float OutElastic(float t, const EaseSettings& s) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return ElasticSwing(t, s.amplitude, Period(s, kDefaultPeriod)) + 1.0f;
}
// Each half is a swing at double speed and half height. Both give 0.5 at t = 0.5, where the swing
// is -1.
float InOutElastic(float t, const EaseSettings& s) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float period = Period(s, kDefaultInOutPeriod);
  const float u = 2.0f * t;
  if (u < 1.0f) return -0.5f * ElasticSwing(1.0f - u, s.amplitude, period);
  return 0.5f * ElasticSwing(u - 1.0f, s.amplitude, period) + 1.0f;
}

// Negative until t reaches overshoot / (overshoot + 1), then rises to 1 whatever the overshoot.
// With overshoot 1, t = 0.25 gives 0.0625 * (0.5 - 1) = -0.03125.
float InBack(float t, const EaseSettings& s) { return t * t * ((s.overshoot + 1.0f) * t - s.overshoot); }
// InBack mirrored, 1 - InBack(1 - t), so it passes 1 before settling there.
float OutBack(float t, const EaseSettings& s) {
  const float u = t - 1.0f;
  return u * u * ((s.overshoot + 1.0f) * u + s.overshoot) + 1.0f;
}
float InOutBack(float t, const EaseSettings& s) {
  // Both halves must use the same c, which cancels out at t = 0.5 and leaves 0.5 on either side.
  const float c = s.overshoot * 1.525f;
  if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((c + 1.0f) * 2.0f * t - c) / 2.0f;
  const float u = 2.0f * t - 2.0f;
  return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

// Without the guard the curve would start at 2^-10 instead of 0; OutExpo has the same gap at its
// end.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                  : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// The max keeps the root real when t lies beyond 1: t = 1.1 gives 1 - 1.21, raised to 0, and a
// result of 1.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InOutCirc(float t) {
  return t < 0.5f ? InCirc(2.0f * t) / 2.0f : (OutCirc(2.0f * t - 1.0f) + 1.0f) / 2.0f;
}

// Runs through that many half-waves, so an odd count ends at 1 and an even one back at 0. With 2
// flashes, t = 0.5 gives 1 and t = 1 gives 0.
float Flash(float t, const EaseSettings& s) {
  const auto flashes = static_cast<float>(std::max(1, s.flashes));
  return (1.0f - std::cos(kPi * flashes * t)) / 2.0f;
}

struct Entry {
  Ease ease;
  std::string_view name;
  Curve curve;
};

// clang-format off
#define KAVRIK_EASE(name, body) {Ease::name, #name, [](float t, const EaseSettings&) { return body; }}
// #name spells the text from the enumerator, so the two cannot drift apart.
#define KAVRIK_EASE_SET(name, fn) {Ease::name, #name, fn}

// In the order of the enumeration, so that an ease's entry is at its value.
constexpr Entry kEases[] = {
    KAVRIK_EASE(Linear, t),
    KAVRIK_EASE(InSine, 1.0f - std::cos(t * kPi / 2.0f)),
    KAVRIK_EASE(OutSine, std::sin(t * kPi / 2.0f)),
    KAVRIK_EASE(InOutSine, -(std::cos(kPi * t) - 1.0f) / 2.0f),
    KAVRIK_EASE(InQuad, PowIn(t, 2)),
    KAVRIK_EASE(OutQuad, PowOut(t, 2)),
    KAVRIK_EASE(InOutQuad, PowInOut(t, 2)),
    KAVRIK_EASE(InCubic, PowIn(t, 3)),
    KAVRIK_EASE(OutCubic, PowOut(t, 3)),
    KAVRIK_EASE(InOutCubic, PowInOut(t, 3)),
    KAVRIK_EASE(InQuart, PowIn(t, 4)),
    KAVRIK_EASE(OutQuart, PowOut(t, 4)),
    KAVRIK_EASE(InOutQuart, PowInOut(t, 4)),
    KAVRIK_EASE(InQuint, PowIn(t, 5)),
    KAVRIK_EASE(OutQuint, PowOut(t, 5)),
    KAVRIK_EASE(InOutQuint, PowInOut(t, 5)),
    KAVRIK_EASE(InExpo, InExpo(t)),
    KAVRIK_EASE(OutExpo, OutExpo(t)),
    KAVRIK_EASE(InOutExpo, InOutExpo(t)),
    KAVRIK_EASE(InCirc, InCirc(t)),
    KAVRIK_EASE(OutCirc, OutCirc(t)),
    KAVRIK_EASE(InOutCirc, InOutCirc(t)),
    KAVRIK_EASE_SET(InElastic, InElastic),
    KAVRIK_EASE_SET(OutElastic, OutElastic),
    KAVRIK_EASE_SET(InOutElastic, InOutElastic),
    KAVRIK_EASE_SET(InBack, InBack),
    KAVRIK_EASE_SET(OutBack, OutBack),
    KAVRIK_EASE_SET(InOutBack, InOutBack),
    KAVRIK_EASE(InBounce, 1.0f - OutBounce(1.0f - t)),
    KAVRIK_EASE(OutBounce, OutBounce(t)),
    KAVRIK_EASE(InOutBounce, t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f),
    KAVRIK_EASE_SET(Flash, Flash),
};
// clang-format on

#undef KAVRIK_EASE
#undef KAVRIK_EASE_SET

// The size check counts up to Flash, so Flash must stay the last enumerator.
constexpr bool InEnumerationOrder() {
  for (std::size_t i = 0; i < std::size(kEases); ++i) {
    if (static_cast<std::size_t>(kEases[i].ease) != i) return false;
  }
  return std::size(kEases) == static_cast<std::size_t>(Ease::Flash) + 1;
}
static_assert(InEnumerationOrder(), "kEases must list every ease in the order of the enumeration");

// An unknown value falls back to Linear; a negative one becomes a huge index and fails the same
// comparison.
const Entry& EntryOf(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < std::size(kEases) ? kEases[index] : kEases[0];
}

}  // namespace

float Evaluate(const EaseSettings& settings, float t) { return EntryOf(settings.ease).curve(t, settings); }

std::string_view ToString(Ease ease) { return EntryOf(ease).name; }

// The match is exact, including case.
std::optional<Ease> ParseEase(std::string_view name) {
  for (const Entry& entry : kEases) {
    if (entry.name == name) return entry.ease;
  }
  return std::nullopt;
}

}  // namespace kavrik::platform
