/*
 * Hands game events to the attribution SDK and keeps the invitation link it answers with. A link
 * request names this object as its listener, and the answer comes back through the onInviteLink
 * callbacks, which write the same optional that the next request checks. Events go out through
 * TriggerEvent, where the Init gate sits; the level and first-time-experience calls put their own
 * filters in front of it.
 */
#include "app/startup/kavrik_apps_flyer_service.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/prefs/prefs.h"
#include "app/reporting/logger.h"
#include "core/text/convert_invariant.h"
#include "core/util/weak_self.h"

namespace kavrik::app {

namespace {
// Each level here becomes its own event name in TriggerUserLevelEvent, so a new entry also means a
// new event for the SDK.
constexpr std::array<int, 8> kLevelMilestones{3, 4, 5, 6, 7, 8, 10, 20};
// The name of the deep-link type Referral (value 3) of the attribution wrapper.
constexpr const char* kReferralLinkType = "Referral";
}  // namespace

// Opens the gate for events only: GenerateInviteLink does not check this flag.
void KavrikAppsFlyerService::Init() {
  initialized_ = true;
  reporting::Logger::Info("[KavrikAppsFlyerService]::Init");
}

void KavrikAppsFlyerService::GenerateInviteLink(const std::string& referrerId) {
  // A stored but empty link counts as none and is asked for again; a link put in through
  // SetInviteUrl also stops the request.
  if (inviteUrl_ && !inviteUrl_->empty()) return;
  reporting::Logger::Info("[KavrikAppsFlyerService]::GenerateInviteLink  Referrer: " + referrerId);
  const AttributionParameters parameters{{"Channel", "mobile_share"},
                                         {"Campaign", "invite_and_win"},
                                         {"deep_link_sub1", referrerId},
                                         {"af_sub1", referrerId},
                                         {"link_type", kReferralLinkType}};
  const std::shared_ptr<KavrikAppsFlyerService> self = core::SharedSelf(*this);
  platform::AttributionSdk::Instance().GenerateUserInviteLink(
      parameters, std::static_pointer_cast<IAppsFlyerUserInvite>(self));
}

void KavrikAppsFlyerService::onInviteLinkGenerated(const std::string& link) {
  reporting::Logger::Info("[KavrikAppsFlyerService]::onInviteLinkGenerated  Link: " + link);
  inviteUrl_ = link;
}

void KavrikAppsFlyerService::onInviteLinkGeneratedFailure(const std::string& error) {
  reporting::Logger::Info("[KavrikAppsFlyerService]::onInviteLinkGeneratedFailure  Error: " + error);
  inviteUrl_.reset();
}

void KavrikAppsFlyerService::onOpenStoreLinkGenerated(const std::string& link) {
  reporting::Logger::Info("[KavrikAppsFlyerService]::onOpenStoreLinkGenerated  Link: " + link);
}

void KavrikAppsFlyerService::TriggerEvent(const std::string& eventName,
                                          const std::optional<AttributionParameters>& parameters) {
  // The return comes before the log line, so a TriggerEvent line means the event was handed to the
  // SDK.
  if (!initialized_) return;
  platform::AttributionSdk::Instance().SendEvent(eventName, parameters);
  reporting::Logger::Info("[KavrikAppsFlyerService]::TriggerEvent=" + eventName);
}

void KavrikAppsFlyerService::TriggerAdMonetizationEvent(const std::string& revenue,
                                                        const std::string& currencyCode) {
  TriggerEvent("af_ad_monetization",
               AttributionParameters{{"af_revenue", revenue}, {"af_currency", currencyCode}});
}

bool KavrikAppsFlyerService::IsLevelMilestone(int level) {
  return std::find(kLevelMilestones.begin(), kLevelMilestones.end(), level) != kLevelMilestones.end();
}

void KavrikAppsFlyerService::TriggerUserLevelEvent(int level) {
  // Level 8 sends "level_reach_8", level 9 sends nothing. Nothing records what was sent, so a
  // repeated call with the same level sends again.
  if (IsLevelMilestone(level)) TriggerEvent("level_reach_" + std::to_string(level), std::nullopt);
}

bool KavrikAppsFlyerService::CreatedAfterCutOff(const std::string& userCreationDate) {
  const auto created = core::ConvertInvariant::TryParseDateTime(userCreationDate);
  if (!created) {
    reporting::Logger::Error("[KavrikAppsFlyerService]::TriggerFtueCompleted unreadable creation date: " +
                             userCreationDate);
    return false;
  }
  // The cut-off is inclusive: a player created at 09:51:37 that day counts, one created at
  // 09:51:36 does not. The constant's parse result is used unchecked, so it must stay in a form
  // TryParseDateTime reads.
  return !(*created < *core::ConvertInvariant::TryParseDateTime(kFtueCutOffDate));
}

void KavrikAppsFlyerService::TriggerFtueCompleted(std::int64_t userId, const std::string& userCreationDate) {
  // The Init flag is tested here as well as in TriggerEvent. Without it an early call would have
  // its event dropped there and still set the flag below, and that player would never be reported.
  if (!initialized_ || !CreatedAfterCutOff(userCreationDate)) return;
  prefs::Prefs* prefs = prefs::Prefs::Instance();
  if (prefs == nullptr) {
    reporting::Logger::Error("[KavrikAppsFlyerService]::TriggerFtueCompleted no preferences");
    return;
  }
  // The key holds the user id, as in "af_ftue_complete:42", so accounts sharing a device are
  // reported separately. The tutorial flag carries no id and is shared by them.
  const std::string key = std::string(kFtueCompleteEvent) + ":" + std::to_string(userId);
  if (prefs->GetBool(key, false) || !prefs->GetBool(kTutorialHasSeenLastPageKey, false)) return;
  TriggerEvent(kFtueCompleteEvent, std::nullopt);
  prefs->SetBool(key, true);
}

}  // namespace kavrik::app
