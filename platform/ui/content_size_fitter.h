// ContentSizeFitter: sizes its own RectTransform to its content's preferred size (see
// LayoutGroup::PreferredSizeOf: a layout group, image or text label on the same object), on each
// axis whose fit is PreferredSize; Unconstrained axes are left alone. The size is set with the
// current anchors. It fits in every LateUpdate; when a layout group shares its object, the group
// fits it just before laying out, so the two never lag a frame behind each other. A clone copies
// both fit modes.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>

#include "platform/assets/cloneable.h"

namespace kavrik::platform {

class ContentSizeFitter final : public Cloneable<ContentSizeFitter> {
 public:
  enum class FitMode : std::uint8_t { Unconstrained = 0, PreferredSize = 2 };

  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode mode) { vertical_ = mode; }

  void Fit();

 protected:
  void LateUpdate() override;

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace kavrik::platform
