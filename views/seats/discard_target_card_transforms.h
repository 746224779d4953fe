// The poses of the local hand's discard and fold flight, a data asset the hand view's scene sets:
//   AnimationCardTransform              one pose of the flight, local to the card's parent:
//                                       position, Euler angles in degrees, scale.
//   DiscardTargetCardTransform          the two poses (Step1, Step2) of the card leaving hand
//                                       index `Index` (0 to 4).
//   DiscardTargetCardTransformsProfile  the list; Get(index) gives the first entry serving that
//                                       hand index, nullptr when none does.
// Plain values; any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace kavrik::views {

struct AnimationCardTransform {
  platform::Vector3 Position;
  platform::Vector3 RotationEuler;
  platform::Vector3 Scale = platform::Vector3::One();

  // "Position: (x, y, z), RotationEuler: (x, y, z), Scale: (x, y, z)".
  std::string ToString() const;
};

struct DiscardTargetCardTransform {
  int Index = 0;
  AnimationCardTransform Step1;
  AnimationCardTransform Step2;
};

class DiscardTargetCardTransformsProfile {
 public:
  DiscardTargetCardTransformsProfile() = default;
  explicit DiscardTargetCardTransformsProfile(std::vector<DiscardTargetCardTransform> transforms)
      : DiscardTargetCardTransformList(std::move(transforms)) {}

  const DiscardTargetCardTransform* Get(int index) const;

  std::vector<DiscardTargetCardTransform> DiscardTargetCardTransformList;
};

}  // namespace kavrik::views
