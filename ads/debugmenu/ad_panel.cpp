/*
 * Implements the behaviour shared by the debug menu's ad panels: button states, slot matching,
 * event reporting and the offer image download. Enabling a panel resets its buttons and subscribes
 * it to the facade; disabling it undoes the subscriptions and then disposes the ad. Events pass
 * through HandleEvent, which lets through only those for the panel's own slot. The image download
 * runs as a coroutine and looks its targets up again when it finishes.
 */
#include "ads/debugmenu/ad_panel.h"

#include <memory>

#include "ads/debugmenu/ui_toast_manager.h"
#include "ads/mirel_web_request_helper.h"
#include "ads/vade_manager.h"
#include "core/logging/secret_masker.h"
#include "core/text/format.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"
#include "platform/render/jpeg.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/web/http_request.h"

namespace kavrik::ads::debugmenu {

void SetInteractable(const platform::ObjectRef<platform::Button>& button, bool on) {
  if (auto* b = button.Get()) b->SetInteractable(on);
}

void AdPanel::SetSlotName(const std::string& value) {
  // Stored before Create, because events of the new ad are matched against this name. With
  // autoCreate on, setting the same name again calls Create again.
  slotName = value;
  if (auto* label = slotNameLabel.Get()) label->SetText(value);
  if (autoCreate) Create();
}

void AdPanel::SetButtonInteractable(bool create, bool second, bool third, bool dispose) {
  SetInteractable(createButton, create);
  // A wired hide button is what marks the banner layout. With (false, true, false, true) a banner
  // panel enables show and dispose, while the others enable precache and dispose.
  if (hideButton) {
    SetInteractable(showButton, second);
    SetInteractable(hideButton, third);
  } else {
    SetInteractable(precacheButton, second);
    SetInteractable(showButton, third);
  }
  SetInteractable(disposeButton, dispose);
}

void AdPanel::SetBrandedInteractable(bool imageOn, bool buttonOn) {
  if (auto* image = brandedHud.Get()) image->GetSceneObject().SetActive(imageOn);
  SetInteractable(dismissHudButton, buttonOn);
}

bool AdPanel::DoesSlotNameMatch(const std::optional<std::string>& senderSlot) const {
  // A panel without a slot name matches nothing, not even a sender whose slot is empty.
  return !slotName.empty() && senderSlot && *senderSlot == slotName;
}

void AdPanel::OnEnable() {
  ResetButtons();
  SetInteractable(impressionDataButton, true);
  SetInteractable(dismissHudButton, false);
  if (auto* facade = VADEManager::Instance()) AddHandlers(*facade);
}

void AdPanel::OnDisable() {
  // Unsubscribing comes before Dispose, so events raised by the disposal no longer reach this
  // panel. The list is then emptied, or the next disable would run the old entries again. The
  // entries refer to the facade's events, which must still exist at this point.
  for (const auto& unsubscribe : unsubscribers_) unsubscribe();
  unsubscribers_.clear();
  Dispose();
}

void AdPanel::HandleEvent(const std::optional<std::string>& senderSlot, const std::string& eventName,
                          const std::string& message, DebugUIType kind) {
  if (!GetSceneObject().ActiveInHierarchy() || !DoesSlotNameMatch(senderSlot)) return;
  platform::Console::Instance().Log(
      core::Format("{0}: {1} {2}", std::string(PanelName()), eventName, message));
  Commons::ShowDebugUI(kind, message);
}

void EditorNotice() {
  if (auto* toasts = UIToastManager::Instance()) {
    toasts->ShowToastIfEditor(std::string(Commons::SDK_EDITOR_TEXT), Commons::kToastSeconds);
  }
}

void AdPanel::FetchOfferImage(const std::string& url, platform::Image* image, platform::Button* dismiss) {
  // The raw pointers become object references because the download ends later, when the image or
  // button may already be gone.
  StartCoroutine(OfferImage(url, platform::ObjectRef<platform::Image>(image),
                            platform::ObjectRef<platform::Button>(dismiss)));
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference to the
// caller's url could dangle after the first yield.
platform::Enumerator AdPanel::OfferImage(std::string url, platform::ObjectRef<platform::Image> image,
                                         platform::ObjectRef<platform::Button> dismiss) {
  auto request = std::make_shared<platform::HttpRequest>(url, "GET");
  request->Send();
  while (!request->IsDone()) co_yield nullptr;
  if (MirelWebRequestHelper::IsConnectionError(request.get()) ||
      MirelWebRequestHelper::IsProtocolError(request.get())) {
    const std::string line = core::Format("Retrieve Image URL {0}. Error: {1}", url, request->Error());
    platform::Console::Instance().Log(core::logging::SecretMasker::Mask(line));
    Commons::Toast(line);
    co_return;
  }
  std::string error;
  auto texture = platform::DecodeJpg(request->DownloadedBytes(), &error);
  // Bytes that do not decode as a JPEG end the download quietly, leaving the image and the dismiss
  // button as they were.
  if (!texture) co_return;  // no picture arrived
  auto shared = std::make_shared<const platform::Texture2D>(std::move(*texture));
  platform::Sprite::Settings settings;
  settings.name = url;
  settings.pivot = {0.0f, 0.0f};
  settings.texture = shared;
  auto sprite = platform::Sprite::Create(std::move(settings));
  if (!sprite) co_return;
  if (auto* target = image.Get()) {
    target->SetSprite(sprite);
    target->GetSceneObject().SetActive(true);
  }
  if (auto* button = dismiss.Get()) button->SetInteractable(true);
}

}  // namespace kavrik::ads::debugmenu
