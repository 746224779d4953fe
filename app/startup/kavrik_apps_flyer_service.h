// KavrikAppsFlyerService: the game's facade over the attribution SDK (platform AttributionSdk) for
// what the game sends itself: the player's invitation link, revenue of watched ads, level
// milestones and the completion of the first-time experience. A scene component that the
// attribution wrapper adds to the SDK's scene object, so that it receives the generated links.
//
// Events are dropped until Init. The invitation link is asked for once per run: a second
// GenerateInviteLink after a link arrived does nothing; a failure clears the link so that the next
// call asks again. TriggerFtueCompleted reports each player at most once per installation (a flag
// in the game's Prefs), only for players created from 2023-08-02T09:51:37 on and only after the
// tutorial's last page was seen; an unreadable creation date is logged and reports nothing.
//
// Main thread only; owned by its scene object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/attribution/attribution_sdk.h"
#include "platform/engine/component.h"

namespace kavrik::app {

using AttributionParameters = platform::AttributionParameters;
using IAppsFlyerUserInvite = platform::IAttributionUserInvite;

class IKavrikAppsFlyerService {
 public:
  virtual ~IKavrikAppsFlyerService() = default;
  virtual void Init() = 0;
  virtual const std::optional<std::string>& InviteUrl() const = 0;
  virtual void SetInviteUrl(std::optional<std::string> url) = 0;
  virtual void GenerateInviteLink(const std::string& referrerId) = 0;
};

class IAppsFlyerEvent {
 public:
  virtual ~IAppsFlyerEvent() = default;
  virtual void TriggerEvent(const std::string& eventName,
                            const std::optional<AttributionParameters>& parameters) = 0;
  virtual void TriggerAdMonetizationEvent(const std::string& revenue, const std::string& currencyCode) = 0;
  virtual void TriggerUserLevelEvent(int level) = 0;
  virtual void TriggerFtueCompleted(std::int64_t userId, const std::string& userCreationDate) = 0;
};

class KavrikAppsFlyerService : public platform::Component,
                               public IKavrikAppsFlyerService,
                               public IAppsFlyerUserInvite,
                               public IAppsFlyerEvent {
 public:
  static constexpr const char* kFtueCompleteEvent = "af_ftue_complete";
  static constexpr const char* kTutorialHasSeenLastPageKey = "TutorialHasSeenLastPage";
  static constexpr const char* kFtueCutOffDate = "2023-08-02T09:51:37";

  void Init() override;
  const std::optional<std::string>& InviteUrl() const override { return inviteUrl_; }
  void SetInviteUrl(std::optional<std::string> url) override { inviteUrl_ = std::move(url); }
  void GenerateInviteLink(const std::string& referrerId) override;

  void onInviteLinkGenerated(const std::string& link) override;
  void onInviteLinkGeneratedFailure(const std::string& error) override;
  void onOpenStoreLinkGenerated(const std::string& link) override;

  void TriggerEvent(const std::string& eventName,
                    const std::optional<AttributionParameters>& parameters) override;
  void TriggerAdMonetizationEvent(const std::string& revenue, const std::string& currencyCode) override;
  void TriggerUserLevelEvent(int level) override;
  void TriggerFtueCompleted(std::int64_t userId, const std::string& userCreationDate) override;

  // Whether `level` is one of the reported milestones (3 to 8, 10, 20).
  static bool IsLevelMilestone(int level);

 private:
  static bool CreatedAfterCutOff(const std::string& userCreationDate);

  std::optional<std::string> inviteUrl_;
  bool initialized_ = false;
};

}  // namespace kavrik::app
