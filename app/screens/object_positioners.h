// Scene components that place their object by the screen's aspect ratio, between two placements
// saved while authoring the scene.
//
// ObjectPositioner (safe-area aspect ratio a): with both points saved and distinct ratios,
// t = (a - lowest ratio) / (reference ratio - lowest ratio) and the local position and scale become
// lowest + (reference - lowest) x t, unclamped (the object extrapolates beyond the two ratios).
// ObjectPositionerForActualArea (whole-number screen ratio, raised to at least the reference
// ratio): t = (highest ratio - ratio) / (highest ratio - reference ratio) and the placement is
// highest + (reference - highest) x t. Ratios closer than 0.000001 never move the object. Both
// raise onUpdated after each notice.
//
// UiFitPositioner switches a UI element between a reference and a fit position.
//
// Each registers with ScreenHandler when enabled and unregisters when disabled, unless the handler
// told it OnUnsubscribed first. Owned by their scene objects; main thread only.
#pragma once

#include "app/screens/screen_listeners.h"
#include "app/views/mono_view.h"
#include "platform/common/event.h"
#include "platform/engine/math.h"

namespace kavrik::app::screens {

struct ScreenPoint {
  float refAspectRatio = 0.0f;
  platform::Vector3 position;
  platform::Vector3 scale{1.0f, 1.0f, 1.0f};
};

struct ScreenPosition {
  platform::Vector3 Position;
};

// The two-point interpolation both positioners share.
class AspectRatioPositionerBase : public views::MonoView {
 public:
  platform::Event<>& OnUpdated() { return onUpdated_; }
  bool Unsubscribed() const { return unsubscribed_; }
  void OnUnsubscribed() { unsubscribed_ = true; }

 protected:
  void Awake() override { Initialize(); }
  // Places the object at from + (to - from) x t; nothing when the two ratios nearly coincide.
  void Place(const ScreenPoint& from, const ScreenPoint& to, float t);
  static bool NearlyEqual(float a, float b);
  ScreenPoint Capture() const;
  void Raise() { onUpdated_.Raise(); }

  float aspectRatio_ = 0.0f;
  bool unsubscribed_ = false;

 private:
  platform::Event<> onUpdated_;
};

class ObjectPositioner : public AspectRatioPositionerBase, public ISafeAreaArListener {
 public:
  const ScreenPoint& ReferencePointPoint() const { return referencePoint_; }
  const ScreenPoint& LowestPointPoint() const { return lowestPoint_; }

  void OnAspectRatioChanged(float aspectRatio) override;
  void OnUnsubscribed() override { AspectRatioPositionerBase::OnUnsubscribed(); }
  void SaveReference();
  void SaveLowest();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdatePosition();

  ScreenPoint referencePoint_;
  ScreenPoint lowestPoint_;
  bool referenceSaved_ = false;
  bool lowestSaved_ = false;
};

class ObjectPositionerForActualArea : public AspectRatioPositionerBase, public IActualAreaListener {
 public:
  const ScreenPoint& ReferencePointPoint() const { return referencePoint_; }
  const ScreenPoint& LowestPointPoint() const { return highestPoint_; }

  void OnActualAspectRatioChanged(float aspectRatio) override;
  void OnUnsubscribed() override { AspectRatioPositionerBase::OnUnsubscribed(); }
  void SaveReference();
  void SaveHighest();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdatePosition();

  ScreenPoint referencePoint_;
  ScreenPoint highestPoint_;
  bool referenceSaved_ = false;
  bool highestSaved_ = false;
};

class UiFitPositioner : public views::MonoView {
 public:
  // To the reference (true) or fit (false) position, only when both are saved.
  void UpdatePosition(bool isReference);
  void SetReferencePosition() { MoveTo(ScreenReferencePosition.Position); }
  void SetFitPosition() { MoveTo(screenFitPosition.Position); }
  void SaveReference();
  void SaveFit();

  ScreenPosition ScreenReferencePosition;
  ScreenPosition screenFitPosition;

 protected:
  void Awake() override { Initialize(); }

 private:
  // A panel may move its positioner before the positioner's object was ever active (its Awake not
  // yet run): the positioner takes its transform then.
  void MoveTo(platform::Vector3 position) {
    if (!IsInitialized()) Initialize();
    SetLocalPosition(position);
  }

  bool referenceSaved_ = true;
  bool fitSaved_ = true;
};

}  // namespace kavrik::app::screens
