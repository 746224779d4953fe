// VTrackIosAppTrackingTransparencyEvent: the platform's consent texts and their mapping onto the
// enumerations of the consent capture and update events. A text outside a table (the lookup is
// exact and case-sensitive) maps to member 0: NotDetermined or InApp.
// Pure functions over tables built once; any thread.
#pragma once

#include <map>
#include <string_view>

#include "kit/track/schemas/named_schemas.h"

namespace kavrik::kit::track {

class VTrackIosAppTrackingTransparencyEvent {
 public:
  static constexpr std::string_view AuthorizationStatusAuthorized = "authorized";
  static constexpr std::string_view AuthorizationStatusDenied = "denied";
  static constexpr std::string_view AuthorizationStatusNotDetermined = "notDetermined";
  static constexpr std::string_view AuthorizationStatusRestricted = "restricted";
  static constexpr std::string_view SurfaceInApp = "in_app";
  static constexpr std::string_view SurfaceOutApp = "out_app";

  static const std::map<std::string_view, VTrackIosAttConsentUpdate::EAttAuthStatus>&
  ConsentUpdateAuthStatusMap();
  static const std::map<std::string_view, VTrackIosAttConsentUpdate::EAttSurface>& ConsentUpdateSurfaceMap();
  static const std::map<std::string_view, VTrackIosAttConsentCapture::EAttAuthStatus>&
  ConsentCaptureAuthStatusMap();
  static const std::map<std::string_view, VTrackIosAttConsentCapture::EAttSurface>&
  ConsentCaptureSurfaceMap();

  static VTrackIosAttConsentUpdate::EAttAuthStatus ConsentUpdateAuthStatus(std::string_view text);
  static VTrackIosAttConsentUpdate::EAttSurface ConsentUpdateSurface(std::string_view text);
  static VTrackIosAttConsentCapture::EAttAuthStatus ConsentCaptureAuthStatus(std::string_view text);
  static VTrackIosAttConsentCapture::EAttSurface ConsentCaptureSurface(std::string_view text);
};

}  // namespace kavrik::kit::track
