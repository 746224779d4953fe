// KavrikAppsFlyerWrapper: the game's attribution wrapper. Besides what the kit's wrapper does, it
// adds the game's attribution service component (app KavrikAppsFlyerService) to the SDK's host
// object and prepares the player's own invitation link (template "erJK") for the customer user id
// the strategy set before Initialize. The developer key never reaches a log line.
//
// Main thread only. The component lives on the host object; KavrikAppsFlyerService answers
// nothing once that object is gone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/startup/kavrik_apps_flyer_service.h"
#include "kit/metrics/acquisition/apps_flyer_wrapper.h"
#include "platform/engine/object.h"

namespace kavrik::services::deeplink {

struct UserAcquisitionConstants {
  static constexpr const char* AppInviteOneLinkID = "erJK";
  static constexpr const char* DeepLinkParamKeyChannel = "Channel";
  static constexpr const char* DeepLinkParamKeyChannelValue = "mobile_share";
  static constexpr const char* DeepLinkParamKeyCampaign = "Campaign";
  static constexpr const char* DeepLinkParamKeyCampaignValue = "invite_and_win";
  static constexpr const char* DeepLinkParamKeyReferrerId = "deep_link_sub1";
  static constexpr const char* DeepLinkParamKeyReferrerIdForReport = "af_sub1";
  static constexpr const char* DeepLinkParamKeyLinkType = "link_type";
  static std::string DeepLinkParamKeyLinkTypeValue();
};

class KavrikAppsFlyerWrapper final : public kit::acquisition::AppsFlyerWrapper {
 public:
  platform::SceneObject* CreateAppsFlyerObject() override;
  void Initialize(const kit::acquisition::AppsFlyerSettingsPtr& settings) override;
  void SetCustomerUserId(const kit::acquisition::OptString& cuid) override;
  void InitializeInvite();

  std::shared_ptr<app::KavrikAppsFlyerService> KavrikAppsFlyerService() const;

 private:
  platform::ObjectRef<app::KavrikAppsFlyerService> service_;
  std::string vid_;
};

}  // namespace kavrik::services::deeplink
