// CardTransform: the pose of one card (world position, world rotation, local scale), what the
// hand layout computes and the card commands move a card to. RotationSettings: whether a flight
// also turns the object, and which way. Plain values; any thread.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace kavrik::game::commands {

struct CardTransform {
  platform::Vector3 Position;
  platform::Quaternion Rotation;
  platform::Vector3 Scale = platform::Vector3::One();

  // "Position: (x, y, z), Rotation: (x, y, z, w), Scale: (x, y, z)".
  std::string ToString() const;
  friend bool operator==(const CardTransform&, const CardTransform&) = default;
};

struct RotationSettings {
  bool RotationAnim = false;
  bool ReverseMoveAngle = false;

  static constexpr RotationSettings GetDefault() { return {}; }
  friend bool operator==(const RotationSettings&, const RotationSettings&) = default;
};

}  // namespace kavrik::game::commands
