/*
 * Formats a pose as text with two decimals and finds a hand index's poses by scanning the list in
 * order.
 */
#include "views/seats/discard_target_card_transforms.h"

#include <fmt/format.h>

namespace kavrik::views {

namespace {

std::string Text(platform::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

std::string AnimationCardTransform::ToString() const {
  return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}", "Position", Text(Position), "RotationEuler",
                     Text(RotationEuler), "Scale", Text(Scale));
}

// The result points into the list itself, so changing or destroying the list can invalidate it.
const DiscardTargetCardTransform* DiscardTargetCardTransformsProfile::Get(int index) const {
  for (const DiscardTargetCardTransform& transform : DiscardTargetCardTransformList) {
    if (transform.Index == index) return &transform;
  }
  return nullptr;
}

}  // namespace kavrik::views
