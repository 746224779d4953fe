// SortingGroup: draws everything below its object (sprites, UI graphics, and what box colliders
// hit) as one block at its own place in the drawing order: the group's sorting layer and order
// take the place of each member's, and the members' own layer and order only rank them inside the
// block. So a group ("Tutorial", 2) lies above everything in ("Tutorial", 1) and below
// ("Tutorial", 3), whatever its members say; taps hit what is drawn on top. The nearest enabled
// group above an element (its own object included) counts. It only changes the drawing order while
// it is enabled on an active object.
//
// A clone copies the layer and order. Owned by its scene object; main thread only.
#pragma once

#include <string>

#include "platform/assets/cloneable.h"

namespace kavrik::platform {

class Transform;

class SortingGroup final : public Cloneable<SortingGroup> {
 public:
  int SortingLayerId() const { return sortingLayerId_; }
  // An id that names no sorting layer is refused with a console error.
  void SetSortingLayerId(int id);
  std::string SortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  int SortingOrder() const { return sortingOrder_; }
  // Clamped to -32768..32767.
  void SetSortingOrder(int order);

  // The group that governs `transform`: the nearest enabled one on it or above it; nullptr if none.
  static const SortingGroup* Governing(const Transform& transform);

 private:
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace kavrik::platform
