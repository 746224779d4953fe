// VADEUIRewardedMultipleAdSlotManager: the debug menu's panel for several rewarded slots at once
// ("RMD": the slot name is a comma-separated list), one row of buttons per slot. Its ads are not
// disposed when it is hidden: they live until the tester disposes each row. Its events are shown
// for any slot, on the row of the sender's slot.
#pragma once

#include <string>
#include <vector>

#include "ads/credit.h"
#include "ads/debugmenu/ad_panel.h"
#include "ads/rewarded_ad.h"

namespace kavrik::ads::debugmenu {

struct AdSlotUI {
  platform::ObjectRef<platform::TextLabel> adSlotLabel;
  platform::ObjectRef<platform::Button> createButton, precacheButton, showButton, disposeButton,
      dismissHudButton;
  platform::ObjectRef<platform::Image> brandedHud;
};

class VADEUIRewardedMultipleAdSlotManager final : public AdPanel {
 public:
  void SetSlotName(const std::string& value) override;
  void Create() override {}
  void Precache() override {}
  void Show() override {}
  void Hide() override {}
  void Dispose() override {}

  void CreateRewardAd(int row);
  void PrecacheRewardAd(int row);
  void ShowRewardedAd(int row);
  void DisposeRewardedAd(int row);
  int GetRewardedObjectIndex(const RewardedAd& ad) const;
  int GetAdSlotUIIndex(const std::string& name) const;
  void createDismissableOfferImagePopUp(const std::string& url, int row);

  platform::ObjectRef<platform::TextLabel> rewardLabel;
  std::vector<AdSlotUI> adSlots;
  std::vector<std::string> slotNames;
  std::string currentReward, currentRewardLabel;

 protected:
  std::string_view PanelName() const override { return "VADEUIRewardedMultipleAdSlotManager"; }
  void AddHandlers(VADEManager& facade) override;
  void ResetButtons() override {}
  void Start() override;

 private:
  const AdSlotUI* Row(int row) const;
  std::string RowSlot(int row) const;
  void SetRow(int row, bool create, bool precache, bool show, bool dispose);
  void Report(const std::string& eventName, const std::string& message);
};

}  // namespace kavrik::ads::debugmenu
