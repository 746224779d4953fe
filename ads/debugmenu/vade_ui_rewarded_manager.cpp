/*
 * Takes one rewarded slot through its life: create, precache, show and dispose, each step a call
 * on the facade followed by an update of the panel's buttons. The facade's events come back
 * through the handlers set up in AddHandlers. A loaded ad brings up its offer image and reports
 * the prompt, and a validated credit becomes the reward text on the label. Precache and Show do
 * nothing until Create has made an ad for the slot. Dispose drops the ad and the reward text, so
 * the cycle can start again.
 */
#include "ads/debugmenu/vade_ui_rewarded_manager.h"

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/vade_ui_settings_manager.h"
#include "ads/vade_manager.h"
#include "core/text/format.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

// For the label and the on-screen message: type "coins" and value "10" give "coins = 10".
// RewardLongForm is the fuller text kept in currentReward and logged.
std::string RewardShortForm(const CreditSuccessEventArgs& args) {
  return core::Format("{0} = {1}", Or(args.RewardType), Or(args.RewardValue));
}

std::string RewardLongForm(const CreditSuccessEventArgs& args) {
  return core::Format("Reward Type: {0}, Reward Value: {1}, Validity: {2}, Slot Name: {3}, Surface Name: {4}",
                      Or(args.RewardType), Or(args.RewardValue), Or(args.RewardValidity), Or(args.SlotName),
                      Or(args.SurfaceName));
}

void VADEUIRewardedManager::AddHandlers(VADEManager& facade) {
  using Args = const RewardedAdEventArgs&;
  Listen(facade.OnRewardedAdClicked, [this](RewardedAd& ad, Args args) {
    HandleEvent(ad.SlotName(), "HandleAdClicked",
                core::Format("Ad clicked. At surface: '{0}'", Or(args.SurfaceName())), DebugUIType::Toast);
  });
  // One event covers both endings, and DidReceiveCredit picks the wording. Credit validation is
  // reported separately, through the two credit events at the end.
  Listen(facade.OnRewardedAdDismissedWithResult, [this](RewardedAd& ad, Args args) {
    const char* form = args.DidReceiveCredit() ? "Ad dismissed with credit. At surface: '{0}'"
                                               : "Ad dismissed without credit. At surface: '{0}'";
    HandleEvent(ad.SlotName(), "HandleAdDismissed", core::Format(form, Or(args.SurfaceName())),
                DebugUIType::Toast);
  });
  Listen(facade.OnRewardedAdDisplayed, [this](RewardedAd& ad, Args args) {
    HandleEvent(ad.SlotName(), "OnAdDisplayed",
                core::Format("Ad displayed. At surface: '{0}'", Or(args.SurfaceName())), DebugUIType::Toast);
  });
  Listen(facade.OnRewardedAdFailedMemoryThreshold, [this](RewardedAd& ad, Args args) {
    HandleEvent(ad.SlotName(), "HandleAdFailedMemoryThreshold",
                core::Format("Ad failed memory threshold: low memory at '{0}' at surface: '{1}'",
                             Or(args.Stage()), Or(args.SurfaceName())),
                DebugUIType::Toast);
  });
  Listen(facade.OnRewardedAdFailedToDisplay, [this](RewardedAd& ad, Args args) {
    HandleEvent(ad.SlotName(), "HandleAdFailedToDisplay",
                core::Format("Ad failed to display. at surface: '{0}'", Or(args.SurfaceName())),
                DebugUIType::Toast);
  });
  // This event hands over its sender as AdBase, so the slot name has to come from a cast; a sender
  // that is not a rewarded ad is passed on with no slot name.
  Listen(facade.OnRewardedAdFailedToLoad, [this](AdBase& ad, const EventArgs&) {
    auto* rewarded = dynamic_cast<RewardedAd*>(&ad);
    HandleEvent(rewarded ? rewarded->SlotName() : std::nullopt, "HandleAdFailedToLoad", "Ad failed to load.",
                Commons::GetAutomationUIType());
  });
  // Loading does more than report a message, so it has a method of its own.
  Listen(facade.OnRewardedAdLoaded, [this](RewardedAd& ad, Args) { HandleAdLoaded(ad); });
  Listen(facade.OnCreditValidationFailure,
         [this](const CreditFailureEventArgs& args) { HandleCreditValidationFailure(args); });
  Listen(facade.OnCreditValidationSuccess,
         [this](const CreditSuccessEventArgs& args) { HandleCreditValidationSuccess(args); });
}

void VADEUIRewardedManager::Create() {
  EditorNotice();
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  // An ad already held for this slot is disposed of first, which also resets the reward text. The
  // button state Dispose sets is then replaced by the one below.
  if (facade->IsRewardedAdExists(slotName)) Dispose();
  facade->CreateRewardedAd(slotName);
  // Create, Precache and Show turn off one more flag each, from the left. Dispose turns the first
  // back on and the other three off.
  SetButtonInteractable(false, true, true, true);
}

void VADEUIRewardedManager::Precache() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsRewardedAdExists(slotName)) return;
  EditorNotice();
  facade->PrecacheRewardedAd(slotName);
  SetButtonInteractable(false, false, true, true);
}

void VADEUIRewardedManager::Show() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr || !facade->IsRewardedAdExists(slotName)) return;
  EditorNotice();
  // Taken once so that the three calls below carry the same surface, even if it is nullopt.
  const auto surface = SurfaceNameIfEnabled();
  // The accepted prompt and the click are reported before the ad is shown, completing the prompt
  // and surface reports HandleAdLoaded made for the same slot.
  facade->DidPromptAcceptRewardedAd(slotName, surface);
  facade->DidSurfaceClickRewardedAd(slotName, surface);
  facade->ShowRewardedAd(slotName, surface);
  SetButtonInteractable(false, false, false, true);
}

void VADEUIRewardedManager::Dispose() {
  // The reward texts and the label are reset even when there is no ad; the four buttons change
  // only if one is destroyed.
  currentReward.clear();
  currentRewardLabel.clear();
  auto* facade = VADEManager::Instance();
  if (facade != nullptr && facade->IsRewardedAdExists(slotName)) {
    EditorNotice();
    facade->DestroyRewardedAd(slotName);  // the facade held the last reference: the ad is gone now
    SetButtonInteractable(true, false, false, false);
  }
  SetBrandedInteractable(false, false);
  if (auto* label = rewardLabel.Get()) label->SetText("Reward: None");
}

// With surface names switched off in the settings the calls get nullopt; otherwise a slot "A"
// gives "A_SHOW_BUTTON".
std::optional<std::string> VADEUIRewardedManager::SurfaceNameIfEnabled() const {
  if (!VADEUISettingsManager::SurfaceNameEnabled()) return std::nullopt;
  return slotName + "_SHOW_BUTTON";
}

void VADEUIRewardedManager::HandleAdLoaded(RewardedAd& sender) {
  // Everything below works on this panel's own slotName, so a load for another slot, or one that
  // arrives while the panel is inactive, has to stop here.
  if (!GetSceneObject().ActiveInHierarchy() || !DoesSlotNameMatch(sender.SlotName())) return;
  Log("VADEUIRewardedManager: HandleAdLoaded");
  HandleEvent(sender.SlotName(), "HandleAdLoaded", "Ad loaded.", Commons::GetAutomationUIType());
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  // The image is optional: with no address, or an empty one, the pop-up is skipped and the prompt
  // is still reported.
  if (const auto url = facade->GetRewardedAdImageURL(slotName); url && !url->empty()) {
    createDismissableOfferImagePopUp(*url);
  }
  const auto surface = SurfaceNameIfEnabled();
  facade->DidPromptRewardedAd(slotName, surface);
  facade->DidSurfaceRewardedAd(slotName, surface);
}

// Credit events carry a slot name instead of an ad, so they are filtered by that text, under the
// same two conditions as HandleAdLoaded.
bool VADEUIRewardedManager::Matches(const Text& creditSlot) const {
  return GetSceneObject().ActiveInHierarchy() && DoesSlotNameMatch(creditSlot);
}

void VADEUIRewardedManager::HandleCreditValidationSuccess(const CreditSuccessEventArgs& args) {
  if (!Matches(args.SlotName)) return;
  // Both texts are stored before use, because the log, the message and the label below read them
  // from the members.
  currentRewardLabel = RewardShortForm(args);
  currentReward = RewardLongForm(args);
  Log(core::Format("VADEUIRewardedManager HandleCreditValidationSuccess current reward: {0}", currentReward));
  Commons::ShowDebugUI(Commons::GetAutomationUIType(),
                       core::Format("Credit Validation adSlot {0} for surface {1} Success: {2}", slotName,
                                    Or(args.SurfaceName), currentRewardLabel));
  if (auto* label = rewardLabel.Get()) label->SetText("Reward: " + currentRewardLabel);
}

void VADEUIRewardedManager::HandleCreditValidationFailure(const CreditFailureEventArgs& args) {
  if (!Matches(args.SlotName)) return;
  Log("VADEUIRewardedManager HandleCreditValidationFailure failed with error[" + Or(args.ErrorCode) + "," +
      Or(args.ErrorMessage));
  // The error goes to the message and the label only; currentReward and currentRewardLabel keep
  // the last validated credit until Dispose clears them.
  const std::string text = core::Format("{0} - {1}", Or(args.ErrorCode), Or(args.ErrorMessage));
  Commons::ShowDebugUI(Commons::GetAutomationUIType(),
                       core::Format("Credit Validation adSlot {0} for surface {1} Failed: {2}", slotName,
                                    Or(args.SurfaceName), text));
  if (auto* label = rewardLabel.Get()) label->SetText(text);
}

void VADEUIRewardedManager::createDismissableOfferImagePopUp(const std::string& url) {
  FetchOfferImage(url, brandedHud.Get(), dismissHudButton.Get());
}

}  // namespace kavrik::ads::debugmenu
