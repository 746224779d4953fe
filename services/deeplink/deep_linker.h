// DeepLinker: turns deep-link parameters from outside the game into the one active DeepLink and
// announces it (OnDeepLinkReceived). Parameters arrive from the attribution SDK's deep-link event,
// from a tapped local notification's payload (each notification id is applied at most once per
// run) and from an opened push notification's additional data.
//
// SetDeepLinkParams: "link_type" (a type name in any letter case, or its number) chooses the kind;
// Navigation, Promo and Referral replace the active link, any other type keeps it; every known
// type is announced. Attribution links: "link_type" applies directly; else "click_event" (a JSON
// object, or an object's text) applies its inner parameters; else "deep_link_sub1" is a referral
// of a first install when it names a non-zero 64-bit id. Bad parameters are logged and change
// nothing. Log lines mask secret parameters (the promo token).
//
// One per process (Instance, replaceable for tests with ResetForTests). Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "core/util/event.h"
#include "services/deeplink/deep_links.h"

namespace kavrik::services::deeplink {

class DeepLinker {
 public:
  static DeepLinker& Instance();
  static void ResetForTests();

  core::Event<>& OnDeepLinkReceived() { return onDeepLinkReceived_; }
  const std::shared_ptr<DeepLink>& ActiveDeepLink() const { return activeDeepLink_; }
  void SetActiveDeepLink(std::shared_ptr<DeepLink> link) { activeDeepLink_ = std::move(link); }
  bool HasActiveDeepLink() const;

  // The attribution SDK's deep-link event; the record is a platform::DeepLinkEventArgs.
  void OnAppsFlyerDeeplinkEvent(const void* sender, const std::any& eventArgs);
  void OnLocalNotificationPayloadReceived(const std::string& notificationId, const std::string& payload);
  void SetDeepLinkParams(const std::optional<core::JsonObject>& params);
  void InjectFirstInstallParams(const std::string& refererId, core::JsonObject params);
  static bool IsReferrerIdAvailable(const std::string& referrer);

  // The signed-in player's id (-1 while unknown), for refusing self-invitations; default: the
  // game model's user id.
  void SetOwnUserIdSource(std::function<std::int64_t()> source) { ownUserId_ = std::move(source); }

 private:
  DeepLinker();

  core::Event<> onDeepLinkReceived_;
  std::shared_ptr<DeepLink> activeDeepLink_;
  std::string processedLocalNotificationIdentifier_;
  std::function<std::int64_t()> ownUserId_;
};

}  // namespace kavrik::services::deeplink
