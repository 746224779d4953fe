/*
 * Computes one card's pose per call from its signed distance to the hand's centre, so calls for
 * different indices share only inputs.
 */
#include "game/commands/hand_layout_jobs.h"

#include <cmath>

namespace kavrik::game::commands {

namespace {

constexpr float kDepthStep = -0.001f;
constexpr float kDegreesToRadians = -0.017453292f;  // negative: cards right of the centre lean clockwise

// With offset 0, five cards give -2, -1, 0, 1 and 2; four give -1.5, -0.5, 0.5 and 1.5, so an even
// hand has no card at the centre.
float StepsFromCentre(std::size_t index, float offset, int cardsInHand) {
  return static_cast<float>(index) - (offset + static_cast<float>(cardsInHand - 1) * 0.5f);
}

// A turn about z by `radians`.
platform::Quaternion TurnAboutZ(float radians) {
  // A unit quaternion for a turn holds the sine and cosine of half the angle.
  const float half = radians * 0.5f;
  return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

}  // namespace

void CalculateFannedTransformJob::Execute(std::size_t index) const {
  const float a = StepsFromCentre(index, Offset, CardsInHand);
  // The height uses a twice, so cards at -2 and 2 sit level.
  const platform::Vector3 position{ScreenOffsetX + Scale * (Spacing * a),
                                   Scale * (ScreenOffsetY + a * (RadialOffset * (Spacing * a))),
                                   static_cast<float>(index) * kDepthStep};
  const platform::Quaternion rotation = RotateCardsToOffset
                                            ? TurnAboutZ(a * RotationScaleFactor * kDegreesToRadians)
                                            : platform::Quaternion::Identity();
  Result[index] = {position, rotation, {Scale, Scale, Scale}};
}

void CalculateHorizontalTransformJob::Execute(std::size_t index) const {
  const float a = StepsFromCentre(index, Offset, CardsInHand);
  Result[index] = {
      {ScreenOffsetX + Scale * (Spacing * a), Scale * ScreenOffsetY, static_cast<float>(index) * kDepthStep},
      platform::Quaternion::Identity(),
      {Scale, Scale, Scale}};
}

}  // namespace kavrik::game::commands
