// AdPanel: what the debug menu's single-slot ad panels share. A panel is a component on its area's
// object: the menu activates it and writes the slot name, which creates the ad when autoCreate is
// on; while it is active it listens to the facade's events of its type (Listen), and when it is
// deactivated it stops listening and disposes its ad, so no ad outlives its panel.
//
// Reports: HandleEvent logs "<panel class>: <event> <message>" and shows the message (toast or
// dialog) when the panel is active and the sender's slot is the panel's. The offer image of the
// interstitial and rewarded panels comes by an engine web request (FetchOfferImage).
//
// "Release at once": the facade drops its reference when it destroys an ad, and the panel keeps
// none, so the ad object is gone before the handler returns.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/ivade_ad_panel.h"
#include "platform/common/event.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads {
class VADEManager;
}

namespace kavrik::ads::debugmenu {

class AdPanel : public platform::Component, public IVADEAdPanel {
 public:
  const std::string& SlotName() const override { return slotName; }
  void SetSlotName(const std::string& value) override;

  // (create, precache, show, dispose); the banner panel reads them as (create, show, hide, dispose).
  void SetButtonInteractable(bool create, bool second, bool third, bool dispose);
  void SetBrandedInteractable(bool imageOn, bool buttonOn);
  void DismissBrandedHUD() { SetBrandedInteractable(false, false); }
  bool DoesSlotNameMatch(const std::optional<std::string>& senderSlot) const;

  bool autoCreate = true;
  platform::ObjectRef<platform::TextLabel> slotNameLabel;
  platform::ObjectRef<platform::Button> createButton, precacheButton, showButton, hideButton, disposeButton,
      dismissHudButton, impressionDataButton;
  platform::ObjectRef<platform::Image> brandedHud;
  std::string slotName;

 protected:
  // The panel's class name, the prefix of its log lines.
  virtual std::string_view PanelName() const = 0;
  // Subscribes the panel's handlers to the facade (through Listen).
  virtual void AddHandlers(VADEManager& facade) = 0;
  // The start state of the buttons.
  virtual void ResetButtons() { SetButtonInteractable(true, false, false, false); }

  void OnEnable() override;
  void OnDisable() override;

  template <typename Event, typename Handler>
  void Listen(Event& event, Handler&& handler) {
    const auto token = event.Subscribe(std::forward<Handler>(handler));
    unsubscribers_.push_back([&event, token] { event.Unsubscribe(token); });
  }
  void HandleEvent(const std::optional<std::string>& senderSlot, const std::string& eventName,
                   const std::string& message, DebugUIType kind);
  // Starts the offer-image download for `url` into `image`, enabling `dismiss` once shown.
  void FetchOfferImage(const std::string& url, platform::Image* image, platform::Button* dismiss);

 private:
  platform::Enumerator OfferImage(std::string url, platform::ObjectRef<platform::Image> image,
                                  platform::ObjectRef<platform::Button> dismiss);
  std::vector<std::function<void()>> unsubscribers_;
};

// The editor-only notice every ad operation asks the toast manager for first; nothing in this build.
void EditorNotice();
// Sets a button's enabled state; nothing for a missing button.
void SetInteractable(const platform::ObjectRef<platform::Button>& button, bool on);

}  // namespace kavrik::ads::debugmenu
