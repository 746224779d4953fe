// The debug menu's panels for one interstitial, prestitial or banner slot (the rewarded panel has
// its own file). Each drives the facade for its slot and reports the facade's events of its type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/banner_ad.h"
#include "ads/debugmenu/ad_panel.h"

namespace kavrik::ads::debugmenu {

// The slot of an event's sender, when it is an ad of type T.
template <typename T, typename Sender>
std::optional<std::string> SlotOf(Sender& sender) {
  auto* ad = dynamic_cast<T*>(&sender);
  return ad == nullptr ? std::nullopt : ad->SlotName();
}

class VADEUIInterstitialManager final : public AdPanel {
 public:
  static constexpr std::int64_t PlaceholderAppLoadId = 123456789;

  void Create() override;
  void Precache() override;
  void Show() override;
  void Hide() override {}
  void Dispose() override;
  void createDismissableOfferImagePopUp(const std::string& url);

 protected:
  std::string_view PanelName() const override { return "VADEUIInterstitialManager"; }
  void AddHandlers(VADEManager& facade) override;
};

class VADEUIPrestitialManager final : public AdPanel {
 public:
  void Create() override;
  void Precache() override;
  void Show() override;
  void Hide() override {}
  void Dispose() override;

 protected:
  std::string_view PanelName() const override { return "VADEUIPrestitialManager"; }
  void AddHandlers(VADEManager& facade) override;
};

class VADEUIBannerManager final : public AdPanel {
 public:
  // Chosen on the settings screen; read at each layout.
  static BannerRectangle::BannerPosition bannerPosition;

  void Create() override;
  void Precache() override {}
  void Show() override;
  void Hide() override;
  void Dispose() override;
  void SetBannerPosition();
  const BannerRectangle* Rectangle() const { return bannerRectangle_.get(); }

  platform::ObjectRef<platform::TextLabel> deviceNameLabel, screenWidthLabel, screenHeightLabel,
      bannerWidthLabel, bannerHeightLabel;

 protected:
  std::string_view PanelName() const override { return "VADEUIBannerManager"; }
  void AddHandlers(VADEManager& facade) override;
  void Awake() override;

 private:
  platform::Enumerator MonitorScreenOrientationChange();
  std::unique_ptr<BannerRectangle> bannerRectangle_;
  platform::RoutineHandle monitor_;
};

}  // namespace kavrik::ads::debugmenu
