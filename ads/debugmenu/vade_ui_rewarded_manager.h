// VADEUIRewardedManager: the debug menu's panel for one rewarded slot: create, precache, show with
// the surface-name protocol, dispose, the credited reward and the ad's offer image.
#pragma once

#include <optional>
#include <string>

#include "ads/credit.h"
#include "ads/debugmenu/ad_panel.h"
#include "ads/rewarded_ad.h"

namespace kavrik::ads::debugmenu {

class VADEUIRewardedManager final : public AdPanel {
 public:
  void Create() override;
  void Precache() override;
  void Show() override;
  void Hide() override {}
  void Dispose() override;

  std::optional<std::string> SurfaceNameIfEnabled() const;
  void HandleCreditValidationSuccess(const CreditSuccessEventArgs& args);
  void HandleCreditValidationFailure(const CreditFailureEventArgs& args);
  void createDismissableOfferImagePopUp(const std::string& url);

  platform::ObjectRef<platform::TextLabel> rewardLabel;
  std::string currentReward, currentRewardLabel;

 protected:
  std::string_view PanelName() const override { return "VADEUIRewardedManager"; }
  void AddHandlers(VADEManager& facade) override;

 private:
  void HandleAdLoaded(RewardedAd& sender);
  bool Matches(const Text& creditSlot) const;
};

// "<type> = <value>", and the long form of a credited reward, shared by both rewarded panels.
std::string RewardShortForm(const CreditSuccessEventArgs& args);
std::string RewardLongForm(const CreditSuccessEventArgs& args);

}  // namespace kavrik::ads::debugmenu
