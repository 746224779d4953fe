/*
 * Derives layout values from the device screen and hands them to six lists of listeners. When the
 * width or height changes, CheckScreen trims the safe area, recomputes ratios and camera size,
 * then notifies every list. A listener that registers later gets the current value at once, so it
 * need not wait for a change. The same stored values convert between world points and reference
 * canvas units measured from the screen centre.
 */
#include "app/screens/screen_handler.h"

#include "app/reporting/logger.h"
#include "app/screens/camera_controller.h"
#include "platform/ui/screen.h"

namespace kavrik::app::screens {

// Only ever trims, and keeps the result centred in the given area. For 2340 x 1080 with a maximum
// of 2, the width becomes 2160 and x grows by 90; for 1000 x 1000 with a minimum of 1.25, the
// height becomes 800 and y grows by 100. The height must not be zero.
platform::Rect ScreenHandler::ClampSafeArea(platform::Rect area, float minAspectRatio, float maxAspectRatio) {
  const float ratio = area.width / area.height;
  if (ratio > maxAspectRatio) {
    const float width = area.height * maxAspectRatio;
    area.x += (area.width - width) * 0.5f;
    area.width = width;
  } else if (ratio < minAspectRatio) {
    const float height = area.width / minAspectRatio;
    area.y += (area.height - height) * 0.5f;
    area.height = height;
  }
  return area;
}

// Only stores the limits; they take effect the next time CheckScreen sees a new size.
void ScreenHandler::SetAspectRatioLimits(float minAspectRatio, float maxAspectRatio) {
  minAspectRatio_ = minAspectRatio;
  maxAspectRatio_ = maxAspectRatio;
}

void ScreenHandler::OnInitialize() {
  CameraController* controller = CameraController::Instance();
  camera_ = controller ? controller->Camera() : nullptr;
  // The visible world width at the reference resolution. Orthographic size is half the visible
  // height, hence the doubling: size 5 at 1334 x 750 gives about 17.8. Both this and the camera
  // must be set before CheckScreen uses them.
  referenceWidth_ = initialScreenSize_ * 2.0f * referenceResolution_.x / referenceResolution_.y;
  CheckScreen();
}

void ScreenHandler::OnDestroy() {
  screenSize_.UnsubscribeAll();
  safeAreaListeners_.UnsubscribeAll();
  resolution_.UnsubscribeAll();
  pixelToUnit_.UnsubscribeAll();
  safeAreaAr_.UnsubscribeAll();
  actualArea_.UnsubscribeAll();
  // From here on the position conversions return zero vectors.
  camera_ = nullptr;
}

void ScreenHandler::CheckScreen() {
  const platform::Screen& screen = platform::Screen::Instance();
  // A call with an unchanged size ends here, so repeated calls cost little and notify nobody.
  if (screen.Width() == screenWidth_ && screen.Height() == screenHeight_) return;
  reporting::Logger::Info("Screen Layout Changed");
  screenWidth_ = screen.Width();
  screenHeight_ = screen.Height();
  // The order matters: the safe area uses the limits, the parameters use the safe area and the
  // stored size, and listeners must see finished values.
  UpdateSafeArea();
  UpdateScreenParameters();
  NotifyListeners();
}

void ScreenHandler::UpdateSafeArea() {
  safeArea_ = ClampSafeArea(platform::Screen::Instance().SafeArea(), minAspectRatio_, maxAspectRatio_);
}

void ScreenHandler::UpdateScreenParameters() {
  // Capped at the maximum only, so beyond it the camera size stops shrinking and a wider screen
  // shows more world at the sides.
  aspectRatio_ =
      std::min(static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_), maxAspectRatio_);
  // Canvas units per pixel: 1334 over a safe width of 2001 gives about 0.667. Zero means no usable
  // ratio, and GetWorldPosition checks for it.
  pixelToUnitRatio_ = safeArea_.width > 0.0f ? referenceResolution_.x / safeArea_.width : 0.0f;
  if (camera_ == nullptr) {
    reporting::Logger::Error("[ScreenHandler]::UpdateScreenParameters No main camera; world sizes unchanged");
    return;
  }
  // Keeps the visible width constant: for a width of 16, ratio 1.6 gives size 5 and ratio 1.25
  // gives 6.4. It must come before the corner conversions below, which depend on the camera's
  // size.
  camera_->SetOrthographicSize(referenceWidth_ / aspectRatio_ * 0.5f);
  const platform::Vector3 min =
      camera_->ScreenToWorldPoint({safeArea_.XMin(), safeArea_.YMin(), referenceDistance_});
  const platform::Vector3 max =
      camera_->ScreenToWorldPoint({safeArea_.XMax(), safeArea_.YMax(), referenceDistance_});
  safeScreenSize_ = {max.x - min.x, max.y - min.y};
  // The world-space centre of the safe area.
  origin_ = {min.x + safeScreenSize_.x * 0.5f, min.y + safeScreenSize_.y * 0.5f};
}

float ScreenHandler::SafeAreaAspectRatio() const { return safeArea_.width / safeArea_.height; }

float ScreenHandler::ActualAspectRatio() const {
  // The whole-number quotient (2 for 2340 x 1080): the positioners were tuned to its steps.
  if (screenHeight_ == 0) return 0.0f;
  const auto wholeRatio = screenWidth_ / screenHeight_;
  return static_cast<float>(wholeRatio);
}

void ScreenHandler::NotifyListeners() {
  const float safeAreaRatio = SafeAreaAspectRatio();
  const float actualRatio = ActualAspectRatio();
  safeAreaAr_.Notify([&](ISafeAreaArListener& l) { l.OnAspectRatioChanged(safeAreaRatio); });
  actualArea_.Notify([&](IActualAreaListener& l) { l.OnActualAspectRatioChanged(actualRatio); });
  // Resolution goes out before the safe area and the pixel-to-unit ratio, because
  // UiSafeAreaPositioner and SpriteSizer combine those with the size they stored from this notice.
  resolution_.Notify(
      [&](IScreenResolutionListener& l) { l.OnScreenResolutionChanged(screenWidth_, screenHeight_); });
  screenSize_.Notify([&](IScreenSizeListener& l) { l.OnScreenSizeChanged(safeScreenSize_); });
  safeAreaListeners_.Notify([&](ISafeAreaListener& l) { l.OnSafeAreaChanged(safeArea_); });
  pixelToUnit_.Notify([&](IScreenPtoUListener& l) { l.OnScreenPixelToUnitRatioChanged(pixelToUnitRatio_); });
}

// As in the other Register methods, the immediate callback comes only when Add reports true. It
// runs inside this call, so the listener must be ready to handle it before registering.
void ScreenHandler::RegisterForScreenSize(IScreenSizeListener* listener) {
  if (screenSize_.Add(listener)) listener->OnScreenSizeChanged(safeScreenSize_);
}
void ScreenHandler::RegisterForSafeArea(ISafeAreaListener* listener) {
  if (safeAreaListeners_.Add(listener)) listener->OnSafeAreaChanged(safeArea_);
}
void ScreenHandler::RegisterForResolution(IScreenResolutionListener* listener) {
  if (resolution_.Add(listener)) listener->OnScreenResolutionChanged(screenWidth_, screenHeight_);
}
void ScreenHandler::RegisterForPtoU(IScreenPtoUListener* listener) {
  if (pixelToUnit_.Add(listener)) listener->OnScreenPixelToUnitRatioChanged(pixelToUnitRatio_);
}
void ScreenHandler::RegisterSafeAreaAr(ISafeAreaArListener* listener) {
  if (safeAreaAr_.Add(listener)) listener->OnAspectRatioChanged(SafeAreaAspectRatio());
}
void ScreenHandler::RegisterActualArea(IActualAreaListener* listener) {
  if (actualArea_.Add(listener)) listener->OnActualAspectRatioChanged(ActualAspectRatio());
}

platform::Vector2 ScreenHandler::GetScreenPosition(platform::Vector3 worldPos) const {
  if (camera_ == nullptr) return {};
  const platform::Vector3 point = camera_->WorldToScreenPoint(worldPos);
  // Measured from the centre of the whole screen, not of the safe area: on 2000 x 1000 with ratio
  // 0.5, pixel (1500, 500) becomes (250, 0).
  return {(point.x - static_cast<float>(screenWidth_) * 0.5f) * pixelToUnitRatio_,
          (point.y - static_cast<float>(screenHeight_) * 0.5f) * pixelToUnitRatio_};
}

platform::Vector3 ScreenHandler::GetWorldPosition(platform::Vector2 screenPos) const {
  if (camera_ == nullptr || pixelToUnitRatio_ == 0.0f) return {};
  return camera_->ScreenToWorldPoint(
      {screenPos.x / pixelToUnitRatio_ + static_cast<float>(screenWidth_) * 0.5f,
       screenPos.y / pixelToUnitRatio_ + static_cast<float>(screenHeight_) * 0.5f, referenceDistance_});
}

}  // namespace kavrik::app::screens
