/*
 * Runs a table of rewarded slots, one row of buttons each. The row methods take a row index, read
 * the slot name from that row's label, ask the VADEManager facade to act on it and then set which
 * buttons respond. Facade events return through the listeners added in AddHandlers, which find the
 * row again by comparing the ad's slot name with the label texts. The label text is therefore the
 * key that joins a row to its ad, and SetSlotName has to fill it before a row is used. The reward
 * text is shared by all rows.
 */
#include "ads/debugmenu/vade_ui_rewarded_multiple_ad_slot_manager.h"

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/vade_ui_rewarded_manager.h"
#include "ads/vade_manager.h"
#include "core/text/format.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

void VADEUIRewardedMultipleAdSlotManager::Start() {
  if (auto* label = rewardLabel.Get()) label->SetText("Reward: None");
}

// Stores the whole list but labels only as many rows as exist: with two rows, "a,b,c" labels rows
// 0 and 1, and "c" stays in slotNames alone. Rows beyond the end of the list keep their earlier
// text.
void VADEUIRewardedMultipleAdSlotManager::SetSlotName(const std::string& value) {
  slotName = value;
  slotNames = SplitText(value, ',');
  for (std::size_t i = 0; i < adSlots.size() && i < slotNames.size(); ++i) {
    if (auto* label = adSlots[i].adSlotLabel.Get()) label->SetText(slotNames[i]);
  }
}

// Gives null for an index out of range, including the -1 that GetAdSlotUIIndex returns for no
// match, so callers can pass a lookup result straight in. The pointer goes into adSlots and must
// not be kept across a resize.
const AdSlotUI* VADEUIRewardedMultipleAdSlotManager::Row(int row) const {
  return row < 0 || static_cast<std::size_t>(row) >= adSlots.size() ? nullptr
                                                                    : &adSlots[static_cast<std::size_t>(row)];
}

// Reads the name from the label, not from slotNames, so what the tester sees is what the facade is
// asked for. A missing row or label gives an empty string.
std::string VADEUIRewardedMultipleAdSlotManager::RowSlot(int row) const {
  const auto* r = Row(row);
  const auto* label = r == nullptr ? nullptr : r->adSlotLabel.Get();
  return label == nullptr ? std::string() : label->Text();
}

// The four flags follow the button order create, precache, show, dispose; (false, true, false,
// false) leaves just Precache usable. The dismiss button is not touched here.
void VADEUIRewardedMultipleAdSlotManager::SetRow(int row, bool create, bool precache, bool show,
                                                 bool dispose) {
  const auto* r = Row(row);
  if (r == nullptr) return;
  SetInteractable(r->createButton, create);
  SetInteractable(r->precacheButton, precache);
  SetInteractable(r->showButton, show);
  SetInteractable(r->disposeButton, dispose);
}

void VADEUIRewardedMultipleAdSlotManager::CreateRewardAd(int row) {
  auto* facade = VADEManager::Instance();
  if (Row(row) == nullptr || facade == nullptr) return;
  EditorNotice();
  const std::string slot = RowSlot(row);
  // Both calls work by slot name, so destroying has to come first; in the other order the new ad
  // would be the one removed.
  facade->DestroyRewardedAd(slot);
  facade->CreateRewardedAd(slot);
  SetRow(row, false, true, false, false);
}

void VADEUIRewardedMultipleAdSlotManager::PrecacheRewardAd(int row) {
  auto* facade = VADEManager::Instance();
  if (Row(row) == nullptr || facade == nullptr) return;
  EditorNotice();
  const std::string slot = RowSlot(row);
  facade->CreateRewardedAdIfNotExists(slot);
  facade->PrecacheRewardedAd(slot);
  // Leaves only Dispose until a load event arrives: a loaded ad turns Show on, a failed load turns
  // Precache back on.
  SetRow(row, false, false, false, true);
}

void VADEUIRewardedMultipleAdSlotManager::ShowRewardedAd(int row) {
  auto* facade = VADEManager::Instance();
  if (Row(row) == nullptr || facade == nullptr) return;
  EditorNotice();
  facade->ShowRewardedAd(RowSlot(row), std::nullopt);
  // Show is turned off right away, without waiting for the displayed event, so a second press
  // cannot ask for the same ad again.
  SetRow(row, false, false, false, true);
}

// Puts the row back to its first state, with Create alone enabled and the captions and offer image
// reset. The reward text is cleared too, even if another row's ad earned it, because there is one
// for the whole panel.
void VADEUIRewardedMultipleAdSlotManager::DisposeRewardedAd(int row) {
  auto* facade = VADEManager::Instance();
  const auto* r = Row(row);
  if (r == nullptr || facade == nullptr) return;
  EditorNotice();
  currentReward.clear();
  currentRewardLabel.clear();
  facade->DestroyRewardedAd(RowSlot(row));
  SetRow(row, true, false, false, false);
  SetCaption(r->precacheButton, "Precache");
  SetCaption(r->showButton, "Show");
  if (auto* image = r->brandedHud.Get()) image->GetSceneObject().SetActive(false);
  SetInteractable(r->dismissHudButton, false);
  if (auto* label = rewardLabel.Get()) label->SetText("Reward: None");
}

int VADEUIRewardedMultipleAdSlotManager::GetRewardedObjectIndex(const RewardedAd& ad) const {
  return GetAdSlotUIIndex(Or(ad.SlotName()));
}

// The first matching label wins. With labels "x", "y", "x", events for slot "x" go to row 0 and
// never to row 2, so slot names should be unique.
int VADEUIRewardedMultipleAdSlotManager::GetAdSlotUIIndex(const std::string& name) const {
  for (std::size_t i = 0; i < adSlots.size(); ++i) {
    if (RowSlot(static_cast<int>(i)) == name) return static_cast<int>(i);
  }
  return -1;
}

void VADEUIRewardedMultipleAdSlotManager::Report(const std::string& eventName, const std::string& message) {
  Log(core::Format("VADEUIRewardedMultipleAdSlotManager: {0} {1}", eventName, message));
  Commons::Toast(message);
}

void VADEUIRewardedMultipleAdSlotManager::createDismissableOfferImagePopUp(const std::string& url, int row) {
  const auto* r = Row(row);
  if (r == nullptr) return;
  FetchOfferImage(url, r->brandedHud.Get(), r->dismissHudButton.Get());
}

void VADEUIRewardedMultipleAdSlotManager::AddHandlers(VADEManager& facade) {
  using Args = const RewardedAdEventArgs&;
  // Evaluated when an event arrives, not when the listener is added. Events that come while the
  // panel is inactive change neither its buttons nor its reward text.
  const auto active = [this] { return GetSceneObject().ActiveInHierarchy(); };
  Listen(facade.OnRewardedAdClicked, [this, active](RewardedAd&, Args args) {
    if (active())
      Report("HandleAdClicked", core::Format("Ad clicked. At surface: '{0}'", Or(args.SurfaceName())));
  });
  Listen(facade.OnRewardedAdDismissedWithResult, [this, active](RewardedAd&, Args args) {
    if (active()) {
      Report("HandleAdDismissed",
             args.DidReceiveCredit() ? "Ad dismissed with credit." : "Ad dismissed without credit.");
    }
  });
  Listen(facade.OnRewardedAdFailedToDisplay, [this, active](RewardedAd&, Args args) {
    if (active())
      Report("HandleAdFailedToDisplay",
             core::Format("Ad failed to display. At surface:'{0}'", Or(args.SurfaceName())));
  });
  Listen(facade.OnRewardedAdFailedMemoryThreshold, [this, active](RewardedAd&, Args args) {
    if (active()) {
      Report("HandleAdFailedMemoryThreshold",
             core::Format("Ad failed to display: low memory at '{0}' at surface '{1}' ", Or(args.Stage()),
                          Or(args.SurfaceName())));
    }
  });
  Listen(facade.OnRewardedAdDisplayed, [this, active](RewardedAd& ad, Args args) {
    if (!active()) return;
    const std::string surface = Or(args.SurfaceName());
    Log(core::Format("VAPUIRewardedManager: OnAdDisplayed at surface: '{0}'", surface));
    Commons::Toast(core::Format("Ad displayed. At surface: '{0}'", surface));
    const int row = GetRewardedObjectIndex(ad);
    // The log line and toast appear for any rewarded slot; the button update needs a row that
    // carries the slot's name.
    if (const auto* r = Row(row)) {
      SetRow(row, false, false, false, true);
      SetCaption(r->precacheButton, "Precache");
      SetCaption(r->showButton, "Show");
    }
  });
  Listen(facade.OnRewardedAdLoaded, [this, active](RewardedAd& ad, Args) {
    if (!active()) return;
    Log("VAPUIRewardedManager: HandleAdLoaded");
    Commons::Toast("Ad loaded.");
    const int row = GetRewardedObjectIndex(ad);
    const auto* r = Row(row);
    if (r == nullptr) return;
    SetRow(row, false, false, true, true);
    SetCaption(r->precacheButton, "Precache");
    SetCaption(r->showButton, "Show (Loaded)");
    if (auto* facade = VADEManager::Instance()) {
      // An ad may have no offer image, so both an absent and an empty URL skip the pop-up.
      if (const auto url = facade->GetRewardedAdImageURL(RowSlot(row)); url && !url->empty()) {
        createDismissableOfferImagePopUp(*url, row);
      }
    }
  });
  Listen(facade.OnRewardedAdFailedToLoad, [this, active](AdBase& ad, const EventArgs&) {
    if (!active()) return;
    Log("VAPUIRewardedManager: HandleAdFailedToLoad");
    Commons::Toast("Ad failed to load.");
    // This event passes the sender as AdBase, so the cast is needed to get at the rewarded ad.
    // Another kind of ad gives -1, for which Row returns null, and only the log and toast remain.
    auto* rewarded = dynamic_cast<RewardedAd*>(&ad);
    const int row = rewarded == nullptr ? -1 : GetRewardedObjectIndex(*rewarded);
    if (const auto* r = Row(row)) {
      SetRow(row, false, true, false, true);
      SetCaption(r->precacheButton, "Precache (Failed)");
      SetCaption(r->showButton, "Show");
    }
  });
  // The credit arguments are not matched to a row: the latest credit replaces the shared text. The
  // short form goes on the label, the long form into the log.
  Listen(facade.OnCreditValidationSuccess, [this, active](const CreditSuccessEventArgs& args) {
    if (!active()) return;
    currentRewardLabel = RewardShortForm(args);
    currentReward = RewardLongForm(args);
    Log(core::Format("VAPUIRewardedManager current reward: {0}", currentReward));
    if (auto* label = rewardLabel.Get()) label->SetText("Reward: " + currentRewardLabel);
  });
  Listen(facade.OnCreditValidationFailure, [this, active](const CreditFailureEventArgs& args) {
    if (!active()) return;
    Log("VAPUIRewardedManager HandleCreditValidationFailure() failed with error[" + Or(args.ErrorCode) + "," +
        Or(args.ErrorMessage));
    if (auto* label = rewardLabel.Get()) label->SetText(Or(args.ErrorCode) + "-" + Or(args.ErrorMessage));
  });
}

}  // namespace kavrik::ads::debugmenu
