/*
 * Moves scene objects between two saved placements. For the two aspect-ratio positioners,
 * ScreenHandler delivers a ratio, the object stores it, works out a weight t from the ratios of
 * its saved points, places itself and raises its event. Saving a point stamps it with the ratio
 * last delivered, so a notice should come before a save. UiFitPositioner takes no part in this:
 * its callers switch it directly between two positions.
 */
#include "app/screens/object_positioners.h"

#include <cmath>

#include "app/screens/screen_handler.h"

namespace kavrik::app::screens {

namespace {

// t is not limited to 0..1: 0 gives `from`, 1 gives `to`, and 1.5 goes half the distance beyond
// `to`.
platform::Vector3 Lerp(platform::Vector3 from, platform::Vector3 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

}  // namespace

bool AspectRatioPositionerBase::NearlyEqual(float a, float b) { return std::fabs(a - b) < 0.000001f; }

// Expects a finite t, so callers compare the two ratios before dividing by their difference.
void AspectRatioPositionerBase::Place(const ScreenPoint& from, const ScreenPoint& to, float t) {
  SetLocalPosition(Lerp(from.position, to.position, t));
  SetLocalScale(Lerp(from.scale, to.scale, t));
}

ScreenPoint AspectRatioPositionerBase::Capture() const {
  return {aspectRatio_, LocalPosition(), LocalScale()};
}

// The event is raised even when UpdatePosition leaves the object where it is.
void ObjectPositioner::OnAspectRatioChanged(float aspectRatio) {
  aspectRatio_ = aspectRatio;
  UpdatePosition();
  Raise();
}

void ObjectPositioner::UpdatePosition() {
  if (!referenceSaved_ || !lowestSaved_) return;
  if (NearlyEqual(referencePoint_.refAspectRatio, lowestPoint_.refAspectRatio)) return;
  // With lowest 1.5 and reference 2.0, a ratio of 1.75 gives t = 0.5, and 2.25 gives 1.5, past the
  // reference.
  const float t = (aspectRatio_ - lowestPoint_.refAspectRatio) /
                  (referencePoint_.refAspectRatio - lowestPoint_.refAspectRatio);
  Place(lowestPoint_, referencePoint_, t);
}

void ObjectPositioner::SaveReference() {
  referencePoint_ = Capture();
  referenceSaved_ = true;
}

void ObjectPositioner::SaveLowest() {
  lowestPoint_ = Capture();
  lowestSaved_ = true;
}

// A newly added listener is called back at once with the current ratio, so enabling also places
// the object.
void ObjectPositioner::OnEnable() {
  if (ScreenHandler* handler = ScreenHandler::Instance()) handler->RegisterSafeAreaAr(this);
}

void ObjectPositioner::OnDisable() {
  if (unsubscribed_) return;
  if (ScreenHandler* handler = ScreenHandler::Instance()) handler->UnregisterSafeAreaAr(this);
}

void ObjectPositionerForActualArea::OnActualAspectRatioChanged(float aspectRatio) {
  // The reference ratio is a floor: with a reference of 1.5, a ratio of 1 becomes 1.5 and yields t
  // = 1, the reference placement.
  aspectRatio_ = std::max(aspectRatio, referencePoint_.refAspectRatio);
  UpdatePosition();
  Raise();
}

void ObjectPositionerForActualArea::UpdatePosition() {
  if (!referenceSaved_ || !highestSaved_) return;
  if (NearlyEqual(highestPoint_.refAspectRatio, referencePoint_.refAspectRatio)) return;
  // Runs from the highest point down: with highest 2.5 and reference 1.5, a ratio of 2 gives t =
  // 0.5.
  const float t = (highestPoint_.refAspectRatio - aspectRatio_) /
                  (highestPoint_.refAspectRatio - referencePoint_.refAspectRatio);
  Place(highestPoint_, referencePoint_, t);
}

void ObjectPositionerForActualArea::SaveReference() {
  referencePoint_ = Capture();
  referenceSaved_ = true;
}

void ObjectPositionerForActualArea::SaveHighest() {
  highestPoint_ = Capture();
  highestSaved_ = true;
}

void ObjectPositionerForActualArea::OnEnable() {
  if (ScreenHandler* handler = ScreenHandler::Instance()) handler->RegisterActualArea(this);
}

void ObjectPositionerForActualArea::OnDisable() {
  if (unsubscribed_) return;
  if (ScreenHandler* handler = ScreenHandler::Instance()) handler->UnregisterActualArea(this);
}

void UiFitPositioner::UpdatePosition(bool isReference) {
  if (!referenceSaved_ || !fitSaved_) return;
  if (isReference) {
    SetReferencePosition();
  } else {
    SetFitPosition();
  }
}

void UiFitPositioner::SaveReference() {
  // The object may not have been awake yet, and its transform must be taken before its position is
  // read. Only the position is saved, not the scale.
  if (!IsInitialized()) Initialize();
  ScreenReferencePosition.Position = LocalPosition();
  referenceSaved_ = true;
}

void UiFitPositioner::SaveFit() {
  if (!IsInitialized()) Initialize();
  screenFitPosition.Position = LocalPosition();
  fitSaved_ = true;
}

}  // namespace kavrik::app::screens
