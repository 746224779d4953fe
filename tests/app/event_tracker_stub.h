// EventTrackerStub: the game event tracker with every operation doing nothing, for test fakes that
// record the few operations their test is about (they override those).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/event_tracker.h"

namespace kavrik::tests {

class EventTrackerStub : public app::tracking::IEventTracker {
 public:
  using DirectoryPage = app::tracking::DirectoryPage;
  void TriggerJoinTableEvent(const std::string&) override {}
  void TriggerSitTableEvent(const std::string&) override {}
  void TriggerStandUpTableEvent() override {}
  void TriggerExitTableEvent(const std::string&) override {}
  void TriggerGameStartEvent(const std::string&) override {}
  void TriggerGameEndEvent() override {}
  void TriggerJackpotWinnerEvent(app::tracking::JackpotWinType, const net::protocol::JackpotWinnerResponse*) override {}
  void TriggerTutorialInitialPopupEvent(app::tracking::ConsentStatus) override {}
  void TriggerTutorialStartEvent(app::tracking::DirectoryPage) override {}
  void TriggerTutorialEndEvent(app::tracking::TutorialEndFlag, std::int32_t, std::int32_t) override {}
  void TriggerTutorialClickEvent(game::commands::CommandActionType, std::int32_t, std::int32_t) override {}
  void TriggerTutorialPageSeenEvent(game::commands::CommandActionType, std::int32_t) override {}
  void TriggerAppOpenEvent() override {}
  void TriggerDisconnectEvent(app::tracking::DirectoryPage) override {}
  void TriggerReconnectEvent(app::tracking::DirectoryPage) override {}
  void TriggerPurchaseViewEvent(app::tracking::DirectoryPage, app::tracking::DirectoryPage) override {}
  void TriggerPurchaseClickEvent(const payments::PurchasableItem&) override {}
  void TriggerPurchaseCompleteEvent(const payments::PurchasableItem&) override {}
  void TriggerTransactionSuccessfulEvent(const payments::PurchasableItem&, const payments::PurchaseCompleteEventArgs&) override {}
  void TriggerPurchaseRetargetingEvent(app::tracking::PurchaseRetargetActionType, app::tracking::DirectoryPage, app::tracking::DirectoryPage, const payments::PurchasableItem*) override {}
  void TriggerIDFAConsentEvent(app::tracking::ConsentStatus) override {}
  void TriggerNotificationConsentEvent(app::tracking::ConsentStatus) override {}
  void TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase&, app::tracking::DirectoryPage) override {}
  void TriggerDailyBonusAdsOfferViewEvent(const game::model::DailyBonusDatabase&, app::tracking::DirectoryPage) override {}
  void TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase&, services::tracking::UserData&, app::tracking::ClaimType, app::tracking::DirectoryPage) override {}
  void TriggerFreeSpinViewEvent(app::tracking::DirectoryPage, app::tracking::SpinInitType) override {}
  void TriggerFreeSpinActionEvent(app::tracking::ActionType, const net::rest::Prize*) override {}
  void TriggerFeedbackEvent(app::tracking::DirectoryPage, bool) override {}
  void TriggerLevelUpViewEvent(std::int32_t, std::int32_t) override {}
  void TriggerLevelRewardClaimEvent(app::tracking::DirectoryPage, const net::protocol::RewardPrint*) override {}
  void TriggerViewEvent(app::tracking::DirectoryPage, app::tracking::DirectoryPage, bool) override {}
  void TriggerViewEvent(const std::string&, app::tracking::DirectoryPage, bool) override {}
  void TriggerAdsPlacementPerformanceEvent(app::tracking::AdsType, app::tracking::DirectoryPage, app::tracking::AdsActionType) override {}
  void TriggerAdsMonetizationEvent(app::tracking::AdsMonetizationActionType, app::tracking::AdsType, const std::string&, app::tracking::DirectoryPage, const std::optional<std::string>&, const std::optional<std::string>&, double, const std::optional<std::string>&, const std::optional<std::string>&) override {}
  void TriggerAbEvent(const std::string&, std::int32_t, const std::string&) override {}
  void TriggerVaultEvent(app::tracking::DirectoryPage, app::tracking::VaultActionType, const app::tracking::VaultItem*) override {}
  void TriggerPracticeStart(const net::protocol::PracticeInfo&, app::tracking::DirectoryPage) override {}
  void TriggerPracticeGameStartEvent(const std::string&, std::int64_t, const std::string&) override {}
  void TriggerPracticeGameEndEvent(std::int64_t, const std::string&) override {}
  void TriggerPracticeEnd(const std::string&) override {}
  void TriggerPracticeTurnResultEvent(bool) override {}
  void TriggerPracticeCardThrowEvent(const game::model::Card*, bool, std::int64_t) override {}
  void TriggerPracticeDecisionEvent(app::tracking::DecisionType, bool, std::int64_t, const std::vector<game::model::Card>*) override {}
  void TriggerPracticeJackpotEvent(app::tracking::JackpotWinType, const std::string&, const std::string&, std::int64_t) override {}
  void TriggerSendGiftEvent(const std::string&, const std::string&, const std::string&, const std::string&, std::int32_t) override {}
  void TriggerWelcomeChallengeStartEvent(const game::model::Reward&, double) override {}
  void TriggerWelcomeChallengeProgressScreenEvent(app::tracking::DirectoryPage, app::tracking::WelcomeEventActionType, double) override {}
  void TriggerWelcomeChallengeProgressEvent(std::int32_t, double) override {}
  void TriggerWelcomeChallengeEndEvent(app::tracking::WelcomeEventEndType, const game::model::Reward&, double) override {}
  void TriggerHighLowSeenEvent(bool, app::tracking::DirectoryPage) override {}
  void TriggerHighLowGameStartEvent(bool, const app::tracking::HighLowBetReward&, const app::tracking::HighLowBetReward*) override {}
  void TriggerHighLowGameEndEvent(bool) override {}
  void TriggerHighLowGameClosedEvent(bool) override {}
  void TriggerInviteFriendClickLobbyCardEvent() override {}
  void TriggerInviteFriendPopupEvent(app::tracking::InviteFriendActionType, const app::controllers::InvitationPopupInfo*) override {}
  void TriggerTermsOfServiceShowEvent() override {}
  void TriggerTermsOfServiceAcceptEvent() override {}
};

}  // namespace kavrik::tests
