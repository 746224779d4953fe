// Scene components that follow the safe area.
//
// UiSafeAreaPositioner re-anchors its UI rectangle into the safe area (x, y, w, h) of a screen
// W x H. From the anchors it had when created, a horizontal pass (x components only) then a
// vertical pass (y only), each step reading what the one before left:
//   horizontal Snap:    LeftAndRight min = x/W, max = (x+w)/W; Right max = w/W; Left min = 2x/W
//              Enlarge: Left|LeftAndRight max += x/W; Right|LeftAndRight min -= (W-w-x)/W
//              Push:    Left both += x/W; Right both -= (W-w-x)/W;
//                       LeftAndRight min = sx/W, max = (sx+sw)/W of the device's own safe area
//              None:    the defaults
//   vertical   Snap:    Down|UpAndDown min = y/H; Up|UpAndDown max = (y+h)/H
//              Enlarge: Up|UpAndDown min -= (H-h-y)/H; Down|UpAndDown max += y/H
//              Push:    Up|UpAndDown both -= (H-h-y)/H; Down|UpAndDown both += y/H
//              None:    min = 0, max = 1
// Scenes are authored against these formulas as they stand (Right snaps to the area's width, Left
// to twice its inset). Nothing changes before a screen size is known.
//
// CanvasScaler sets its canvas's scale factor to safe area width / reference width.
// SpriteSizer sizes a sliced or tiled sprite to (screen width, height) / pixel-to-unit ratio;
// simple sprites are left alone.
//
// Each registers with ScreenHandler when enabled and unregisters when disabled, unless the handler
// told it OnUnsubscribed first. Owned by their scene objects; main thread only.
#pragma once

#include "app/screens/screen_listeners.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class Canvas;
class RectTransform;
class SpriteRenderer;
}  // namespace kavrik::platform

namespace kavrik::app::screens {

class ScreenHandler;

enum class Constraint { None = 0, Snap = 1, Push = 2, Enlarge = 3 };
enum class HorizontalConstraint { Left = 0, Right = 1, LeftAndRight = 2 };
enum class VerticalConstraint { Up = 0, Down = 1, UpAndDown = 2 };

// The unsubscription flag and the enable/disable registration every listener component shares.
class ScreenListenerComponent : public platform::Component, public virtual IUnsubscriptionListener {
 public:
  void OnUnsubscribed() override { unsubscribed_ = true; }
  bool Unsubscribed() const { return unsubscribed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void Register(ScreenHandler& handler) = 0;
  virtual void Unregister(ScreenHandler& handler) = 0;

 private:
  bool unsubscribed_ = false;
};

class UiSafeAreaPositioner : public ScreenListenerComponent,
                             public ISafeAreaListener,
                             public IScreenResolutionListener {
 public:
  Constraint horizontalConstraintType = Constraint::None;
  HorizontalConstraint horizontalConstraint = HorizontalConstraint::LeftAndRight;
  Constraint verticalConstraintType = Constraint::None;
  VerticalConstraint verticalConstraint = VerticalConstraint::UpAndDown;

  void OnSafeAreaChanged(platform::Rect safeArea) override;
  void OnScreenResolutionChanged(int screenWidth, int screenHeight) override;

 protected:
  void Awake() override;
  void Register(ScreenHandler& handler) override;
  void Unregister(ScreenHandler& handler) override;

 private:
  void HorizontalPass(platform::Rect area, platform::Vector2& min, platform::Vector2& max) const;
  void VerticalPass(platform::Rect area, platform::Vector2& min, platform::Vector2& max) const;

  platform::RectTransform* rectTm_ = nullptr;
  platform::Vector2 defaultAnchorMin_;
  platform::Vector2 defaultAnchorMax_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

class CanvasScaler : public ScreenListenerComponent, public ISafeAreaListener {
 public:
  void OnSafeAreaChanged(platform::Rect safeArea) override;

 protected:
  void Awake() override;
  void Register(ScreenHandler& handler) override;
  void Unregister(ScreenHandler& handler) override;

 private:
  platform::Canvas* canvas_ = nullptr;
};

class SpriteSizer : public ScreenListenerComponent,
                    public IScreenResolutionListener,
                    public IScreenPtoUListener {
 public:
  void OnScreenResolutionChanged(int screenWidth, int screenHeight) override;
  void OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) override;

 protected:
  void Awake() override;
  void Register(ScreenHandler& handler) override;
  void Unregister(ScreenHandler& handler) override;

 private:
  platform::SpriteRenderer* spriteRenderer_ = nullptr;
  platform::Vector2 screenResolution_;
};

}  // namespace kavrik::app::screens
