/*
 * Computes where a banner goes and drives the native banner view. A BannerRectangle reads the
 * screen and works out size and position in CalculateDimensions; BannerAd copies those numbers
 * through SetPosition and sends them to the native side in Show. In the other direction, native
 * messages enter at RaiseEventForNativeMessage, which finds the ad and calls its matching On
 * method.
 */
#include "ads/banner_ad.h"

#include <cmath>

#include "ads/native/ad_message_entry.h"
#include "ads/native/native_interface.h"
#include "core/text/format.h"
#include "platform/engine/console.h"
#include "platform/ui/screen.h"

namespace kavrik::ads {

// The tablet test runs once, here, and its answer is kept for every later calculation. Position
// and size stay 0 until CalculateDimensions runs.
BannerRectangle::BannerRectangle(BannerPosition bannerPosition)
    : isTablet_(IsTablet()), bannerPosition_(bannerPosition) {}

void BannerRectangle::CalculateDimensions(BannerPosition position, bool useSafeAreaOnly) {
  bannerPosition_ = position;
  CalculateDimensions(useSafeAreaOnly);
}

// GetScreenInfo has to come first: it sets the width, screen size and offsets used below. On a
// 1080 x 1920 phone at 480 dpi without the safe area, the banner is 960 x 150, x is 540 - 480 =
// 60, and y is 1770 at the bottom, 885 in the middle and 0 at the top.
void BannerRectangle::CalculateDimensions(bool useSafeAreaOnly) {
  GetScreenInfo(useSafeAreaOnly);
  height_ = GetBannerHeight();
  x_ = screenWidthInPoints_ / 2 - width_ / 2;
  switch (bannerPosition_) {
    case BannerPosition::Middle: y_ = screenHeightInPoints_ / 2 - height_ / 2; break;
    case BannerPosition::Top: y_ = safeAreaTopOffset_; break;
    default: y_ = screenHeightInPoints_ - height_ - safeAreaBottomOffset_; break;
  }
  platform::Console::Instance().Log(core::Format("CalculateDimensions Banner X {0} Y {1}", x_, y_));
}

// Gets the diagonal in inches from the pixel size. 1200 x 1920 at 320 dpi gives about 7.08 and
// counts as a tablet; 1080 x 1920 at 480 dpi gives about 4.6 and does not. Exactly 7 is still a
// phone. The fallback density keeps the division away from zero.
bool BannerRectangle::IsTablet() {
  const auto& screen = platform::Screen::Instance();
  const double dpi = screen.Dpi() == 0.0f ? 96.0 : screen.Dpi();
  const double w = screen.Width();
  const double h = screen.Height();
  return std::sqrt(w * w + h * h) / dpi > MAX_PHONE_SIZE;
}

// Each bound belongs to its own step and the first match wins, so the tests must stay in ascending
// order: 160 dpi gives 1.0, 161 gives 1.5, 420 gives 3.0 and anything above 480 gives 4.0.
float BannerRectangle::AndroidScreenScaleFactor() const {
  const float d = platform::Screen::Instance().Dpi();
  if (d <= ANDROID_LAYOUT_LDPI) return ANDROID_SCALE_FACTOR_LDPI;
  if (d <= ANDROID_LAYOUT_MDPI) return ANDROID_SCALE_FACTOR_MDPI;
  if (d <= ANDROID_LAYOUT_HDPI) return ANDROID_SCALE_FACTOR_HDPI;
  if (d <= ANDROID_LAYOUT_XHDPI) return ANDROID_SCALE_FACTOR_XHDPI;
  if (d <= ANDROID_LAYOUT_XXHDPI) return ANDROID_SCALE_FACTOR_XXHDPI;
  return ANDROID_SCALE_FACTOR_XXXHDPI;
}

// The width is capped at the screen but the height is not scaled down with it: a tablet 1200
// pixels wide at 320 dpi wants 728 * 2 = 1456 and gets 1200, while its height stays 180.
std::int32_t BannerRectangle::GetBannerWidthUsingDeviceFormFactor() const {
  const auto w = static_cast<std::int32_t>(
      AndroidScreenScaleFactor() * static_cast<float>(isTablet_ ? BANNER_WIDTH_TABLET : BANNER_WIDTH_PHONE));
  const std::int32_t screenWidth = platform::Screen::Instance().Width();
  return screenWidth < w ? screenWidth : w;
}

// The fraction is cut off, not rounded: a phone banner at factor 0.75 is 37.5 high and becomes 37.
std::int32_t BannerRectangle::GetBannerHeight() const {
  return static_cast<std::int32_t>(
      AndroidScreenScaleFactor() *
      static_cast<float>(isTablet_ ? BANNER_HEIGHT_TABLET : BANNER_HEIGHT_PHONE));
}

void BannerRectangle::GetScreenInfo(bool useSafeAreaOnly) {
  const auto& screen = platform::Screen::Instance();
  screenWidthInPoints_ = screen.Width();
  screenHeightInPoints_ = screen.Height();
  width_ = GetBannerWidthUsingDeviceFormFactor();
  // Reset on every call, so offsets from an earlier safe-area calculation do not carry over into
  // one that uses the full screen.
  safeAreaTopOffset_ = 0;
  safeAreaBottomOffset_ = 0;
  if (!useSafeAreaOnly) return;
  // The safe area's y is measured up from the bottom edge.
  const platform::Rect safe = screen.SafeArea();
  const auto height = static_cast<float>(screenHeightInPoints_);
  safeAreaTopOffset_ = static_cast<std::int32_t>(height - safe.height);
  safeAreaBottomOffset_ = static_cast<std::int32_t>(height - safe.height - safe.y);
}

std::string BannerRectangle::ToString() const {
  const auto& screen = platform::Screen::Instance();
  const std::string screenText = core::Format(
      "Screen DPI: {0} screen size : (w = {1}, h = {2}) screen size in points: (w = {3}, h = {4})",
      screen.Dpi(), screen.Width(), screen.Height(), screenWidthInPoints_, screenHeightInPoints_);
  const std::string rectangleText =
      core::Format("Rectangle: (X = {0}, Y = {1}, Width = {2}, Height = {3})", x_, y_, width_, height_);
  return core::Format("BannerRectangle: {0}{1}{2}{3}", "\n", screenText, "\n", rectangleText);
}

BannerAd::BannerAd(PassKey, const std::optional<std::string>& slotName, std::int32_t maxAdWidth,
                   std::int32_t maxAdHeight)
    : NativeAd(slotName, NativeInterface::CreateBannerAd(slotName, maxAdWidth, maxAdHeight)) {}

std::shared_ptr<BannerAd> BannerAd::Create(const std::optional<std::string>& slotName,
                                           std::int32_t maxAdWidth, std::int32_t maxAdHeight) {
  return Register(std::make_shared<BannerAd>(PassKey{}, slotName, maxAdWidth, maxAdHeight));
}

void BannerAd::DestroyNative(const NativeHandle& handle) { NativeInterface::DestroyBannerAd(handle); }

// Only stores the numbers; the native view hears of them at the next Show().
void BannerAd::SetPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

void BannerAd::SetPosition(const BannerRectangle* bannerRectangle) {
  if (bannerRectangle == nullptr) {
    Logger::LogWarning(core::Format("SetPosition() of Banner Ad for {0} given null bannerRectangle.",
                                    SlotName().value_or("")));
    return;
  }
  // Copies the current values, so later changes to the rectangle do not reach the ad. A rectangle
  // that was never calculated passes on its zeros.
  SetPosition(bannerRectangle->X(), bannerRectangle->Y(), bannerRectangle->Width(),
              bannerRectangle->Height());
}

void BannerAd::Show() {
  platform::Console::Instance().Log(
      core::Format("show Banner x {0} y {1} w {2} h {3}", x_, y_, width_, height_));
  NativeInterface::ShowBannerAd(Handle(), x_, y_, width_, height_);
}

void BannerAd::Hide() { NativeInterface::HideBannerAd(Handle()); }

}  // namespace kavrik::ads

namespace kavrik::ads {

// The switch relies on the values of NativeMessageType matching the numbers the native side sends,
// so they must not be renumbered.
void BannerAd::RaiseEventForNativeMessage(const std::string& message, int type) {
  const auto fields = SplitFields(message, ':');
  const auto ad = FindAdForMessage<BannerAd>(fields, message, "banner",
                                             "RaiseEventForNativeMessage() bannerAd handle not found.");
  if (!ad) return;
  switch (static_cast<NativeMessageType>(type)) {
    case NativeMessageType::AdDisplayed: return ad->OnAdDisplayed();
    case NativeMessageType::AdClicked: return ad->OnAdClicked();
    case NativeMessageType::AdFailedToDisplay: return ad->OnAdFailedToDisplay();
    case NativeMessageType::AdFailedMemoryThreshold:
      // The stage is the second field, read only once HasFields has confirmed that two fields
      // exist.
      if (HasFields(fields, 2, "banner", message)) ad->OnAdFailedMemoryThreshold(fields[1]);
      return;
  }
}

}  // namespace kavrik::ads
