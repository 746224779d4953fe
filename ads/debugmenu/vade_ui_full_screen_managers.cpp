/*
 * Three debug panels drive interstitial, prestitial and banner ads through the shared facade, each
 * for its own slotName. AddHandlers turns the facade's events into messages, while the button
 * methods call the facade and then set which buttons can be pressed next. Create disposes of an ad
 * that already holds the slot, and the other actions on the ad return early when the facade or the
 * ad is missing. The banner panel also computes the banner's rectangle and runs a routine that
 * places it again when the screen changes shape.
 */
#include "ads/debugmenu/vade_ui_full_screen_managers.h"

#include "core/device/device_info.h"

#include <algorithm>
#include <cctype>

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/vade_ui_settings_manager.h"
#include "ads/native/ads_runner.h"
#include "ads/vade_manager.h"
#include "core/device/device_info.h"
#include "core/text/format.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {
namespace {

void SetLabel(const platform::ObjectRef<platform::TextLabel>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

// Interstitial.

void VADEUIInterstitialManager::AddHandlers(VADEManager& facade) {
  using Surface = const InterstitialAdEventArgs&;
  // Shared by the events that carry a surface name, which replaces {0} in the form: surface "X"
  // gives "Ad clicked at surface X". The inner handler copies `name` and `form` because it
  // outlives this call; both point to string literals.
  const auto surfaceEvent = [this](InterstitialAd::SurfaceEvent& event, const char* name, const char* form) {
    Listen(event, [this, name, form](InterstitialAd& ad, Surface args) {
      HandleEvent(ad.SlotName(), name, core::Format(form, Or(args.SurfaceName())), DebugUIType::Toast);
    });
  };
  surfaceEvent(facade.OnInterstitialAdClicked, "HandleAdClicked", "Ad clicked at surface {0}");
  surfaceEvent(facade.OnInterstitialAdDismissed, "HandleAdDismissed", "Ad dismissed at surface {0}");
  surfaceEvent(facade.OnInterstitialAdDisplayed, "HandleAdDisplayed", "Ad displayed at surface {0}");
  surfaceEvent(facade.OnInterstitialAdFailedToDisplay, "HandleAdFailedToDisplay",
               "Ad failed to display at surface {0}");
  Listen(facade.OnInterstitialAdFailedMemoryThreshold, [this](InterstitialAd& ad, Surface args) {
    HandleEvent(ad.SlotName(), "HandleAdFailedMemoryThreshold",
                core::Format("Ad failed to display: low memory at '{0}' at surface {1}", Or(args.Stage()),
                             Or(args.SurfaceName())),
                DebugUIType::Toast);
  });
  // This event hands over the base type, so the slot name is obtained through SlotOf instead of
  // directly from the ad. How the message is shown comes from Commons, not from a fixed toast.
  Listen(facade.OnInterstitialAdFailedToLoad, [this](AdBase& ad, const EventArgs&) {
    HandleEvent(SlotOf<InterstitialAd>(ad), "HandleAdFailedToLoad", "Ad failed to load.",
                Commons::GetAutomationUIType());
  });
  Listen(facade.OnInterstitialAdSkipped, [this](InterstitialAd& ad, const EventArgs&) {
    HandleEvent(ad.SlotName(), "HandleAdSkipped", "Ad skipped.", DebugUIType::Toast);
  });
  Listen(facade.OnInterstitialAdLoaded, [this](InterstitialAd& ad, const EventArgs&) {
    // The check is made here as well as through HandleEvent, since the image lookup below must not
    // run for an inactive panel or another slot's ad.
    if (!GetSceneObject().ActiveInHierarchy() || !DoesSlotNameMatch(ad.SlotName())) return;
    Log("VADEUIInterstitialManager: HandleAdLoaded");
    HandleEvent(ad.SlotName(), "HandleAdLoaded", "Ad Loaded.", Commons::GetAutomationUIType());
    auto* facade = VADEManager::Instance();
    if (facade == nullptr) return;
    // An absent address and an empty one both mean there is no offer image to fetch.
    if (const auto url = facade->GetInterstitialImageURL(slotName); url && !url->empty()) {
      createDismissableOfferImagePopUp(*url);
    }
  });
}

void VADEUIInterstitialManager::Create() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  EditorNotice();
  // Disposing first frees the slot name for the new ad. Dispose also changes the buttons, so the
  // state for a fresh ad is set only at the end.
  if (facade->IsInterstitialAdExists(slotName)) Dispose();
  // Set before the ad is created, so that the id is already in place when the facade makes it.
  AdsRunner::SetVadeAppLoadId(PlaceholderAppLoadId);
  facade->CreateInterstitialAd(slotName);
  SetButtonInteractable(false, true, true, true);
}

// With no facade or no ad in this slot nothing happens, and the buttons keep their state.
void VADEUIInterstitialManager::Precache() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsInterstitialAdExists(slotName)) return;
  EditorNotice();
  facade->PrecacheInterstitialAd(slotName);
  SetButtonInteractable(false, false, true, true);
}

void VADEUIInterstitialManager::Show() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsInterstitialAdExists(slotName)) return;
  EditorNotice();
  // With the setting on, slot "MAIN" is shown with the surface "MAIN_SHOW_BUTTON"; with it off,
  // the facade receives no surface at all.
  const std::optional<std::string> surface =
      VADEUISettingsManager::SurfaceNameEnabled() ? std::optional(slotName + "_SHOW_BUTTON") : std::nullopt;
  facade->ShowInterstitialAd(slotName, surface);
  SetButtonInteractable(false, false, false, true);
}

void VADEUIInterstitialManager::Dispose() {
  auto* facade = VADEManager::Instance();
  if (facade != nullptr && facade->IsInterstitialAdExists(slotName)) {
    EditorNotice();
    facade->DestroyInterstitialAd(slotName);
    SetButtonInteractable(true, false, false, false);
  }
  // Outside the condition on purpose of state: the branded controls are disabled even when there
  // was no ad or no facade.
  SetBrandedInteractable(false, false);
}

void VADEUIInterstitialManager::createDismissableOfferImagePopUp(const std::string& url) {
  FetchOfferImage(url, brandedHud.Get(), dismissHudButton.Get());
}

// Prestitial: every outcome is a 3-second toast.

void VADEUIPrestitialManager::AddHandlers(VADEManager& facade) {
  // One handler shape serves all seven events, since they differ only in name and message. SlotOf
  // recovers the slot name from the common event base.
  const auto plain = [this](AdEventBase::AdEvent& event, const char* name, const char* message) {
    Listen(event, [this, name, message](AdEventBase& ad, const EventArgs&) {
      HandleEvent(SlotOf<PrestitialAd>(ad), name, message, DebugUIType::Toast);
    });
  };
  plain(facade.OnPrestitialAdClicked, "HandleAdClicked", "Ad clicked.");
  plain(facade.OnPrestitialAdDismissed, "HandleAdDismissed", "Ad dismissed.");
  plain(facade.OnPrestitialAdDisplayed, "HandleAdDisplayed", "Ad displayed.");
  plain(facade.OnPrestitialAdFailedToDisplay, "HandleAdFailedToDisplay", "Ad failed to display.");
  plain(facade.OnPrestitialAdFailedToLoad, "HandleAdFailedToLoad", "Ad failed to load.");
  plain(facade.OnPrestitialAdLoaded, "HandleAdLoaded", "Ad loaded.");
  plain(facade.OnPrestitialAdSkipped, "HandleAdSkipped", "Ad skipped.");
}

void VADEUIPrestitialManager::Create() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  EditorNotice();
  // An ad already in the slot is destroyed before its replacement is made; the button state set by
  // Dispose is then overwritten below.
  if (facade->IsPrestitialAdExists(slotName)) Dispose();
  facade->CreatePrestitialAd(slotName);
  SetButtonInteractable(false, true, true, true);
}

void VADEUIPrestitialManager::Precache() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsPrestitialAdExists(slotName)) return;
  EditorNotice();
  facade->PrecachePrestitialAd(slotName);
  SetButtonInteractable(false, false, true, true);
}

void VADEUIPrestitialManager::Show() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsPrestitialAdExists(slotName)) return;
  EditorNotice();
  facade->ShowPrestitialAd(slotName);
  SetButtonInteractable(false, false, false, true);
}

// The buttons return to the state before creation only when an ad was really destroyed.
void VADEUIPrestitialManager::Dispose() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsPrestitialAdExists(slotName)) return;
  EditorNotice();
  facade->DestroyPrestitialAd(slotName);
  SetButtonInteractable(true, false, false, false);
}

// Banner.

BannerRectangle::BannerPosition VADEUIBannerManager::bannerPosition = BannerRectangle::BannerPosition::Bottom;

void VADEUIBannerManager::Awake() {
  bannerRectangle_ = std::make_unique<BannerRectangle>();
  const auto device = core::DeviceInfo::Instance();
  // A missing device service or an unknown model gives an empty string, so the label reads "Device
  // Name: <>".
  std::string model = device ? device->DeviceModel().value_or("") : std::string();
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
  SetLabel(deviceNameLabel, core::Format("Device Name: <{0}>", model));
}

void VADEUIBannerManager::AddHandlers(VADEManager& facade) {
  // The `automation` flag chooses how a message is shown: a click is a toast, while displayed and
  // failed to display use the type Commons gives when the event arrives.
  const auto plain = [this](AdEventBase::AdEvent& event, const char* name, const char* message,
                            bool automation) {
    Listen(event, [this, name, message, automation](AdEventBase& ad, const EventArgs&) {
      HandleEvent(SlotOf<BannerAd>(ad), name, message,
                  automation ? Commons::GetAutomationUIType() : DebugUIType::Toast);
    });
  };
  plain(facade.OnBannerAdClicked, "HandleAdClicked", "Ad clicked.", false);
  plain(facade.OnBannerAdDisplayed, "HandleOnAdDisplayed", "Ad displayed.", true);
  plain(facade.OnBannerAdFailedToDisplay, "HandleAdFailedToDisplay", "Ad failed to display.", true);
  Listen(facade.OnBannerAdFailedMemoryThreshold, [this](AdEventBase& ad, const AdEventArgs& args) {
    HandleEvent(SlotOf<BannerAd>(ad), "HandleAdFailedMemoryThreshold",
                core::Format("Ad failed to display: low memory at '{0}'", Or(args.Stage())),
                DebugUIType::Toast);
  });
}

void VADEUIBannerManager::Create() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  EditorNotice();
  if (facade->IsBannerAdExists(slotName)) {
    Log("banner exists, disposing");
    Dispose();
  } else {
    Log("banner doesn't exists");
  }
  facade->CreateBannerAd(slotName, -1, -1);
  // The ad must exist under slotName first; this call then gives the facade the computed
  // rectangle.
  SetBannerPosition();
  // monitor_ holds one routine only. When a banner is replaced, the Dispose above has already
  // stopped the earlier one, so two never move the same slot.
  monitor_ = StartCoroutine(MonitorScreenOrientationChange());
  SetButtonInteractable(false, true, false, false);
}

void VADEUIBannerManager::Show() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsBannerAdExists(slotName)) return;
  EditorNotice();
  facade->ShowBannerAd(slotName);
  SetButtonInteractable(false, false, true, true);
}

void VADEUIBannerManager::Hide() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsBannerAdExists(slotName)) return;
  EditorNotice();
  facade->HideBannerAd(slotName);
  SetButtonInteractable(false, true, false, true);
}

void VADEUIBannerManager::Dispose() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsBannerAdExists(slotName)) return;
  EditorNotice();
  facade->DestroyBannerAd(slotName);
  // The monitor has no end of its own; left running, it would go on placing a slot whose banner is
  // destroyed.
  StopCoroutine(monitor_);
  SetButtonInteractable(true, false, false, false);
}

void VADEUIBannerManager::SetBannerPosition() {
  // Covers a call made before Awake has created the rectangle.
  if (!bannerRectangle_) bannerRectangle_ = std::make_unique<BannerRectangle>();
  // The dimensions come first, because the log line, the labels and the facade call all read their
  // results. The labels are updated even when there is no facade.
  bannerRectangle_->CalculateDimensions(bannerPosition, Commons::UseSafeAreaForBanners);
  Log(bannerRectangle_->ToString());
  SetLabel(screenWidthLabel, core::Format("Screen Width: {0}", bannerRectangle_->ScreenWidthInPoints()));
  SetLabel(screenHeightLabel, core::Format("Screen Height: {0}", bannerRectangle_->ScreenHeightInPoints()));
  SetLabel(bannerWidthLabel, core::Format("Banner Width: {0}", bannerRectangle_->Width()));
  SetLabel(bannerHeightLabel, core::Format("Banner Height: {0}", bannerRectangle_->Height()));
  if (auto* facade = VADEManager::Instance()) {
    facade->SetBannerPosition(slotName, bannerRectangle_->X(), bannerRectangle_->Y(),
                              bannerRectangle_->Width(), bannerRectangle_->Height());
  }
}

// The headless screen has no orientation of its own: it is the shape of the current resolution.
platform::Enumerator VADEUIBannerManager::MonitorScreenOrientationChange() {
  const auto orientation = [] {
    const auto& screen = platform::Screen::Instance();
    // True means landscape, and a square screen counts as such. Going from 1920x1080 to 1080x1920
    // flips the value; going to 1280x720 does not, so that change alone does not place the banner
    // again.
    return screen.Width() >= screen.Height();
  };
  bool last = orientation();
  while (true) {
    // Gives control back to the engine between checks, about ten a second; without this wait the
    // endless loop would block the main thread.
    co_yield platform::WaitForSeconds{0.1};
    if (orientation() != last) {
      SetBannerPosition();
      last = orientation();
    }
  }
}

}  // namespace kavrik::ads::debugmenu
