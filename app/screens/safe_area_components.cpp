/*
 * Fits UI anchors, canvas scale and sprite size to the values ScreenHandler sends. The base
 * component registers on enable, and each subclass chooses the lists it joins; joining delivers
 * the current value at once, and later changes arrive through the same callbacks. Awake looks up
 * the component to be adjusted, so it has to run before registration, and a callback that finds
 * none does nothing. The positioner and the sprite sizer keep the screen size from one notice for
 * use in the next, so the size must arrive first.
 */
#include "app/screens/safe_area_components.h"

#include "app/screens/screen_handler.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::app::screens {

void ScreenListenerComponent::OnEnable() {
  if (ScreenHandler* handler = ScreenHandler::Instance()) Register(*handler);
}

// After OnUnsubscribed the handler is no longer asked to remove this listener.
void ScreenListenerComponent::OnDisable() {
  if (unsubscribed_) return;
  if (ScreenHandler* handler = ScreenHandler::Instance()) Unregister(*handler);
}

void UiSafeAreaPositioner::Awake() {
  rectTm_ = GetSceneObject().GetComponent<platform::RectTransform>();
  if (rectTm_ == nullptr) return;
  // Kept from before the first adjustment, as the starting point of every later one.
  defaultAnchorMin_ = rectTm_->AnchorMin();
  defaultAnchorMax_ = rectTm_->AnchorMax();
}

void UiSafeAreaPositioner::Register(ScreenHandler& handler) {
  // The screen size first: the safe-area notice that follows at once needs it.
  handler.RegisterForResolution(this);
  handler.RegisterForSafeArea(this);
}

void UiSafeAreaPositioner::Unregister(ScreenHandler& handler) {
  handler.UnregisterForResolution(this);
  handler.UnregisterForSafeArea(this);
}

// Only stores the size; the anchors move with the next safe-area notice.
void UiSafeAreaPositioner::OnScreenResolutionChanged(int screenWidth, int screenHeight) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
}

void UiSafeAreaPositioner::OnSafeAreaChanged(platform::Rect safeArea) {
  if (rectTm_ == nullptr || screenWidth_ <= 0 || screenHeight_ <= 0) return;
  // Starting from the defaults, not the current anchors, keeps repeated notices from adding up
  // their shifts.
  platform::Vector2 min = defaultAnchorMin_;
  platform::Vector2 max = defaultAnchorMax_;
  HorizontalPass(safeArea, min, max);
  VerticalPass(safeArea, min, max);
  rectTm_->SetAnchorMin(min);
  rectTm_->SetAnchorMax(max);
}

void UiSafeAreaPositioner::HorizontalPass(platform::Rect area, platform::Vector2& min,
                                          platform::Vector2& max) const {
  const float W = static_cast<float>(screenWidth_);
  // The right inset as a share of the width: W = 2000, x = 100 and width = 1700 give 0.1.
  const float right = (W - area.width - area.x) / W;
  const bool left = horizontalConstraint == HorizontalConstraint::Left;
  const bool both = horizontalConstraint == HorizontalConstraint::LeftAndRight;
  const bool rightOnly = horizontalConstraint == HorizontalConstraint::Right;
  switch (horizontalConstraintType) {
    // With W = 2000, x = 100 and width = 1700, LeftAndRight gives 0.05 to 0.9, Right sets max to
    // 0.85 and Left sets min to 0.1. An anchor not set here keeps its default.
    case Constraint::Snap:
      if (both) {
        min.x = area.x / W;
        max.x = (area.x + area.width) / W;
      } else if (rightOnly) {
        max.x = area.width / W;
      } else {
        min.x = 2.0f * area.x / W;
      }
      break;
    // Each inset moves the opposite edge outward, so anchors can leave the 0..1 range.
    case Constraint::Enlarge:
      if (left || both) max.x += area.x / W;
      if (rightOnly || both) min.x -= right;
      break;
    case Constraint::Push:
      // Both anchors shift by the same amount, so the rectangle keeps its anchored width.
      if (left) {
        min.x += area.x / W;
        max.x += area.x / W;
      } else if (rightOnly) {
        min.x -= right;
        max.x -= right;
      } else {
        // Reads the device's area, not `area`, which the handler may have trimmed to its ratio
        // limits. The default anchors play no part here.
        const platform::Rect device = platform::Screen::Instance().SafeArea();
        min.x = device.x / W;
        max.x = (device.x + device.width) / W;
      }
      break;
    case Constraint::None: break;
  }
}

void UiSafeAreaPositioner::VerticalPass(platform::Rect area, platform::Vector2& min,
                                        platform::Vector2& max) const {
  const float H = static_cast<float>(screenHeight_);
  // y is measured from the bottom: H = 1000, y = 50 and height = 920 give top 0.03 and bottom
  // 0.05.
  const float top = (H - area.height - area.y) / H;
  const float bottom = area.y / H;
  // UpAndDown sets both flags, so both branches of a case run for it.
  const bool up = verticalConstraint != VerticalConstraint::Down;
  const bool down = verticalConstraint != VerticalConstraint::Up;
  switch (verticalConstraintType) {
    case Constraint::Snap:
      if (down) min.y = bottom;
      if (up) max.y = (area.y + area.height) / H;
      break;
    case Constraint::Enlarge:
      if (up) min.y -= top;
      if (down) max.y += bottom;
      break;
    // For UpAndDown the two shifts combine: top 0.03 and bottom 0.05 move the rectangle up by
    // 0.02.
    case Constraint::Push:
      if (up) {
        min.y -= top;
        max.y -= top;
      }
      if (down) {
        min.y += bottom;
        max.y += bottom;
      }
      break;
    case Constraint::None:
      // Unlike the horizontal None, this discards the default anchors and spans the full height.
      min.y = 0.0f;
      max.y = 1.0f;
      break;
  }
}

void CanvasScaler::Awake() { canvas_ = GetSceneObject().GetComponent<platform::Canvas>(); }

void CanvasScaler::Register(ScreenHandler& handler) { handler.RegisterForSafeArea(this); }

void CanvasScaler::Unregister(ScreenHandler& handler) { handler.UnregisterForSafeArea(this); }

void CanvasScaler::OnSafeAreaChanged(platform::Rect safeArea) {
  ScreenHandler* handler = ScreenHandler::Instance();
  // On any of these early returns the canvas keeps its previous scale factor.
  if (canvas_ == nullptr || handler == nullptr || handler->ReferenceResolution().x <= 0.0f) return;
  if (safeArea.width <= 0.0f) return;
  // A safe area 2001 wide over a reference width of 1334 gives a factor of 1.5.
  canvas_->SetScaleFactor(safeArea.width / handler->ReferenceResolution().x);
}

void SpriteSizer::Awake() { spriteRenderer_ = GetSceneObject().GetComponent<platform::SpriteRenderer>(); }

void SpriteSizer::Register(ScreenHandler& handler) {
  // The size has to come first: the ratio notice sent by the next call divides it, and would
  // otherwise use an outdated or zero size.
  handler.RegisterForResolution(this);
  handler.RegisterForPtoU(this);
}

void SpriteSizer::Unregister(ScreenHandler& handler) {
  handler.UnregisterForResolution(this);
  handler.UnregisterForPtoU(this);
}

void SpriteSizer::OnScreenResolutionChanged(int screenWidth, int screenHeight) {
  screenResolution_ = {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

void SpriteSizer::OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) {
  // The handler sends 0 when its safe area has no width; the check avoids dividing by it.
  if (spriteRenderer_ == nullptr || pixelToUnitRatio <= 0.0f) return;
  if (spriteRenderer_->DrawMode() == platform::SpriteDrawMode::Simple) return;
  spriteRenderer_->SetSize({screenResolution_.x / pixelToUnitRatio, screenResolution_.y / pixelToUnitRatio});
}

}  // namespace kavrik::app::screens
