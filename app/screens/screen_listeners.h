// The listener kinds of ScreenHandler. Each is told the current value when it registers and again
// whenever the screen changes; OnUnsubscribed tells it that the handler is going away and has
// dropped it, so it must not unregister later. Main thread only; the handler holds listeners by
// plain pointer, so a listener unregisters before it is destroyed (the components do so when they
// are disabled).
#pragma once

#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace kavrik::app::screens {

class IUnsubscriptionListener {
 public:
  virtual ~IUnsubscriptionListener() = default;
  virtual void OnUnsubscribed() = 0;
};

// The safe area's size in world units.
class IScreenSizeListener : public virtual IUnsubscriptionListener {
 public:
  virtual void OnScreenSizeChanged(platform::Vector2 size) = 0;
};

// The clamped safe area in pixels.
class ISafeAreaListener : public virtual IUnsubscriptionListener {
 public:
  virtual void OnSafeAreaChanged(platform::Rect safeArea) = 0;
};

class IScreenResolutionListener : public virtual IUnsubscriptionListener {
 public:
  virtual void OnScreenResolutionChanged(int screenWidth, int screenHeight) = 0;
};

class IScreenPtoUListener : public virtual IUnsubscriptionListener {
 public:
  virtual void OnScreenPixelToUnitRatioChanged(float pixelToUnitRatio) = 0;
};

// The safe area's width / height.
class ISafeAreaArListener : public virtual IUnsubscriptionListener {
 public:
  virtual void OnAspectRatioChanged(float aspectRatio) = 0;
};

// The whole-number quotient of screen width by height (0 for a height of 0).
class IActualAreaListener : public virtual IUnsubscriptionListener {
 public:
  virtual void OnActualAspectRatioChanged(float aspectRatio) = 0;
};

}  // namespace kavrik::app::screens
