// BannerAd: a native banner view for one slot, placed by a rectangle in screen pixels and shown
// or hidden. Showing always sends the last position given (0, 0, 0 x 0 until one is set). Made
// through Create; callbacks reach it through ExistingBanners. Main thread only; listeners from
// any thread.
//
// BannerRectangle: the standard banner for a phone (320 x 50) or a tablet (728 x 90) scaled by the
// screen density, centred horizontally and placed at the bottom, the top or the middle of the
// screen, optionally inside the safe area. Y counts down from the top edge.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_base.h"
#include "ads/native_ad.h"

namespace kavrik::ads {

class BannerRectangle {
 public:
  enum class BannerPosition { Bottom = 0, Top = 1, Middle = 2 };

  static constexpr int BANNER_WIDTH_PHONE = 320;
  static constexpr int BANNER_HEIGHT_PHONE = 50;
  static constexpr int BANNER_WIDTH_TABLET = 728;
  static constexpr int BANNER_HEIGHT_TABLET = 90;
  static constexpr int MAX_PHONE_SIZE = 7;
  static constexpr int ANDROID_LAYOUT_LDPI = 120;
  static constexpr int ANDROID_LAYOUT_MDPI = 160;
  static constexpr int ANDROID_LAYOUT_HDPI = 240;
  static constexpr int ANDROID_LAYOUT_XHDPI = 320;
  static constexpr int ANDROID_LAYOUT_XXHDPI = 480;
  static constexpr float ANDROID_SCALE_FACTOR_LDPI = 0.75f;
  static constexpr float ANDROID_SCALE_FACTOR_MDPI = 1.0f;
  static constexpr float ANDROID_SCALE_FACTOR_HDPI = 1.5f;
  static constexpr float ANDROID_SCALE_FACTOR_XHDPI = 2.0f;
  static constexpr float ANDROID_SCALE_FACTOR_XXHDPI = 3.0f;
  static constexpr float ANDROID_SCALE_FACTOR_XXXHDPI = 4.0f;

  BannerRectangle() : BannerRectangle(BannerPosition::Bottom) {}
  explicit BannerRectangle(BannerPosition bannerPosition);

  void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
  void CalculateDimensions(BannerPosition position, bool useSafeAreaOnly);
  void CalculateDimensions(bool useSafeAreaOnly);

  // Diagonal above 7 inches; a density reported as 0 counts as 96 dpi.
  static bool IsTablet();
  float AndroidScreenScaleFactor() const;
  std::int32_t GetBannerWidthUsingDeviceFormFactor() const;
  std::int32_t GetBannerHeight() const;
  void GetScreenInfo(bool useSafeAreaOnly);

  std::int32_t X() const { return x_; }
  std::int32_t Y() const { return y_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  void SetX(std::int32_t value) { x_ = value; }
  void SetY(std::int32_t value) { y_ = value; }
  void SetWidth(std::int32_t value) { width_ = value; }
  void SetHeight(std::int32_t value) { height_ = value; }
  std::int32_t ScreenWidthInPoints() const { return screenWidthInPoints_; }
  std::int32_t ScreenHeightInPoints() const { return screenHeightInPoints_; }
  std::int32_t SafeAreaTopOffset() const { return safeAreaTopOffset_; }
  std::int32_t SafeAreaBottomOffset() const { return safeAreaBottomOffset_; }

  std::string ToString() const;

 private:
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool isTablet_;
  std::int32_t screenWidthInPoints_ = 0;
  std::int32_t screenHeightInPoints_ = 0;
  std::int32_t safeAreaTopOffset_ = 0;
  std::int32_t safeAreaBottomOffset_ = 0;
  BannerPosition bannerPosition_;
};

class BannerAd final : public NativeAd<BannerAd, AdEventBase> {
  struct PassKey {};

 public:
  enum class NativeMessageType {
    AdDisplayed = 0,
    AdClicked = 1,
    AdFailedToDisplay = 2,
    AdFailedMemoryThreshold = 3
  };

  static constexpr std::int32_t DefaultMaxAdWidth = -1;
  static constexpr std::int32_t DefaultMaxAdHeight = -1;
  static constexpr std::string_view kLeakWarning =
      "Dispose() has not been called.  This BannerAd object is leaking.";

  BannerAd(PassKey, const std::optional<std::string>& slotName, std::int32_t maxAdWidth,
           std::int32_t maxAdHeight);
  static std::shared_ptr<BannerAd> Create(const std::optional<std::string>& slotName,
                                          std::int32_t maxAdWidth = DefaultMaxAdWidth,
                                          std::int32_t maxAdHeight = DefaultMaxAdHeight);
  static WeakReferenceMap<BannerAd>& ExistingBanners() { return Registry(); }
  static void DestroyNative(const NativeHandle& handle);
  // The receiver's entry for this type's callbacks; an unknown type raises nothing.
  static void RaiseEventForNativeMessage(const std::string& message, int type);

  void SetPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
  // None keeps the position and writes a warning.
  void SetPosition(const BannerRectangle* bannerRectangle);
  void Show();
  void Hide();

 private:
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace kavrik::ads
