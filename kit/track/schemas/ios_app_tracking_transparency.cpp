/*
 * Maps consent texts onto the enumerations of the update and capture events, which are separate
 * types with the same member names. Two templates hold the text pairs once; each map accessor
 * instantiates one of them for its event's type and keeps the result in a static, and each lookup
 * function searches the map of its own event.
 */
#include "kit/track/schemas/ios_app_tracking_transparency.h"

namespace kavrik::kit::track {

namespace {

using Self = VTrackIosAppTrackingTransparencyEvent;

// Both consent events share the platform's texts; only the enumeration types differ.
template <typename Status>
std::map<std::string_view, Status> AuthStatusTable() {
  // The keys are views of the class's constexpr literals, which last as long as the program, so
  // the map needs no copies of the text. A Status type lacking one of these four members fails to
  // compile.
  return {{Self::AuthorizationStatusAuthorized, Status::Authorized},
          {Self::AuthorizationStatusDenied, Status::Denied},
          {Self::AuthorizationStatusNotDetermined, Status::NotDetermined},
          {Self::AuthorizationStatusRestricted, Status::Restricted}};
}

template <typename Surface>
std::map<std::string_view, Surface> SurfaceTable() {
  return {{Self::SurfaceInApp, Surface::InApp}, {Self::SurfaceOutApp, Surface::OutApp}};
}

}  // namespace

const std::map<std::string_view, VTrackIosAttConsentUpdate::EAttAuthStatus>&
Self::ConsentUpdateAuthStatusMap() {
  static const auto map = AuthStatusTable<VTrackIosAttConsentUpdate::EAttAuthStatus>();
  return map;
}

const std::map<std::string_view, VTrackIosAttConsentUpdate::EAttSurface>& Self::ConsentUpdateSurfaceMap() {
  static const auto map = SurfaceTable<VTrackIosAttConsentUpdate::EAttSurface>();
  return map;
}

const std::map<std::string_view, VTrackIosAttConsentCapture::EAttAuthStatus>&
Self::ConsentCaptureAuthStatusMap() {
  static const auto map = AuthStatusTable<VTrackIosAttConsentCapture::EAttAuthStatus>();
  return map;
}

const std::map<std::string_view, VTrackIosAttConsentCapture::EAttSurface>& Self::ConsentCaptureSurfaceMap() {
  static const auto map = SurfaceTable<VTrackIosAttConsentCapture::EAttSurface>();
  return map;
}

VTrackIosAttConsentUpdate::EAttAuthStatus Self::ConsentUpdateAuthStatus(std::string_view text) {
  // "denied" gives Denied, while "Denied" matches no key and gives NotDetermined, so the result
  // alone doesn't tell an unknown text from a real "notDetermined".
  return LookUpSchemaEnum(ConsentUpdateAuthStatusMap(), text);
}

VTrackIosAttConsentUpdate::EAttSurface Self::ConsentUpdateSurface(std::string_view text) {
  return LookUpSchemaEnum(ConsentUpdateSurfaceMap(), text);
}

VTrackIosAttConsentCapture::EAttAuthStatus Self::ConsentCaptureAuthStatus(std::string_view text) {
  return LookUpSchemaEnum(ConsentCaptureAuthStatusMap(), text);
}

VTrackIosAttConsentCapture::EAttSurface Self::ConsentCaptureSurface(std::string_view text) {
  // "out_app" gives OutApp; "outApp" is not a key and gives InApp.
  return LookUpSchemaEnum(ConsentCaptureSurfaceMap(), text);
}

}  // namespace kavrik::kit::track
