// The two other game event trackers.
//
// KavrikApprovedEventTracker: the provider's tracker. It passes every event to the tracker it
// wraps (KavrikEventTracker) unchanged, except the two invitation events, which the game does not
// report and which it drops.
//
// EventTrackerNoOp: tracks nothing; each operation writes one Debug line naming it
// ("[EventTrackerNoOp]::..."). A build that must send no events installs it.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/event_tracker.h"
#include "services/tracking/user_data.h"

namespace kavrik::services::tracking {

using namespace app::tracking;  // NOLINT: the tracker's vocabulary throughout

class KavrikApprovedEventTracker final : public IEventTracker {
 public:
  // `eventTracker` must not be null.
  explicit KavrikApprovedEventTracker(std::shared_ptr<IEventTracker> eventTracker);

  void TriggerJoinTableEvent(const std::string& family) override;
  void TriggerSitTableEvent(const std::string& family) override;
  void TriggerStandUpTableEvent() override;
  void TriggerExitTableEvent(const std::string& family) override;
  void TriggerGameStartEvent(const std::string& family) override;
  void TriggerGameEndEvent() override;
  void TriggerJackpotWinnerEvent(JackpotWinType jackpotWinType, const net::protocol::JackpotWinnerResponse* jackpotWinnerResponse) override;
  void TriggerTutorialInitialPopupEvent(ConsentStatus initialType) override;
  void TriggerTutorialStartEvent(DirectoryPage directoryPage) override;
  void TriggerTutorialEndEvent(TutorialEndFlag endFlag, std::int32_t pageId, std::int32_t totalCount) override;
  void TriggerTutorialClickEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId, std::int32_t totalCount) override;
  void TriggerTutorialPageSeenEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId) override;
  void TriggerAppOpenEvent() override;
  void TriggerDisconnectEvent(DirectoryPage directoryPage) override;
  void TriggerReconnectEvent(DirectoryPage directoryPage) override;
  void TriggerPurchaseViewEvent(DirectoryPage directoryPage, DirectoryPage placementDetailed) override;
  void TriggerPurchaseClickEvent(const payments::PurchasableItem& purchasableItem) override;
  void TriggerPurchaseCompleteEvent(const payments::PurchasableItem& purchasableItem) override;
  void TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& purchasableItem, const payments::PurchaseCompleteEventArgs& args) override;
  void TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType actionType, DirectoryPage directoryPage, DirectoryPage placementDetail, const payments::PurchasableItem* purchasableItem) override;
  void TriggerIDFAConsentEvent(ConsentStatus consentStatus) override;
  void TriggerNotificationConsentEvent(ConsentStatus consentStatus) override;
  void TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) override;
  void TriggerDailyBonusAdsOfferViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) override;
  void TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, tracking::UserData& userDataShallowCopyForBeforeClaimed, ClaimType claimType, DirectoryPage directoryPage) override;
  void TriggerFreeSpinViewEvent(DirectoryPage directoryPage, SpinInitType spinInitType) override;
  void TriggerFreeSpinActionEvent(ActionType actionType, const net::rest::Prize* freeSpinPrize) override;
  void TriggerFeedbackEvent(DirectoryPage directoryPage, bool isAnonymous) override;
  void TriggerLevelUpViewEvent(std::int32_t levelReach, std::int32_t experience) override;
  void TriggerLevelRewardClaimEvent(DirectoryPage placement, const net::protocol::RewardPrint* rewards) override;
  void TriggerViewEvent(DirectoryPage placement, DirectoryPage directoryPage, bool userTrigger) override;
  void TriggerViewEvent(const std::string& placement, DirectoryPage directoryPage, bool userTrigger) override;
  void TriggerAdsPlacementPerformanceEvent(AdsType adsType, DirectoryPage placement, AdsActionType actionType) override;
  void TriggerAdsMonetizationEvent(AdsMonetizationActionType adsMonetizationActionType, AdsType adsType, const std::string& requestId, DirectoryPage placementName, const std::optional<std::string>& adNetwork, const std::optional<std::string>& adUnitId, double reward, const std::optional<std::string>& adWatchDetailsGenus, const std::optional<std::string>& adWatchDetailsFamily) override;
  void TriggerAbEvent(const std::string& abTagName, std::int32_t variantNumber, const std::string& variantName) override;
  void TriggerVaultEvent(DirectoryPage placement, VaultActionType vaultActionType, const VaultItem* rewardedVaultItem) override;
  void TriggerPracticeStart(const net::protocol::PracticeInfo& practiceInfo, DirectoryPage directoryPage) override;
  void TriggerPracticeGameStartEvent(const std::string& family, std::int64_t changeChipAmount, const std::string& clazz) override;
  void TriggerPracticeGameEndEvent(std::int64_t changeChipAmount, const std::string& clazz) override;
  void TriggerPracticeEnd(const std::string& phylum) override;
  void TriggerPracticeTurnResultEvent(bool isMyTrick) override;
  void TriggerPracticeCardThrowEvent(const game::model::Card* card, bool isUserTrigger, std::int64_t totalActionSeconds) override;
  void TriggerPracticeDecisionEvent(DecisionType decisionType, bool isUserTrigger, std::int64_t totalActionSeconds, const std::vector<game::model::Card>* discardedCards) override;
  void TriggerPracticeJackpotEvent(JackpotWinType jackpotWinType, const std::string& clazz, const std::string& genus, std::int64_t jackpotAmountForWin) override;
  void TriggerSendGiftEvent(const std::string& receiverVid, const std::string& giftName, const std::string& giftCategory, const std::string& giftPrice, std::int32_t rule) override;
  void TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward, double remainingTimeInMinutes) override;
  void TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage from, WelcomeEventActionType response, double remainingTimeInMinutes) override;
  void TriggerWelcomeChallengeProgressEvent(std::int32_t remainingGameCount, double remainingTimeInMinutes) override;
  void TriggerWelcomeChallengeEndEvent(WelcomeEventEndType welcomeEventEndType, const game::model::Reward& reward, double remainingTimeInMinutes) override;
  void TriggerHighLowSeenEvent(bool isUserTrigger, DirectoryPage directoryPage) override;
  void TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& highLowBetReward, const HighLowBetReward* lastSelectedHighLowBetReward) override;
  void TriggerHighLowGameEndEvent(bool win) override;
  void TriggerHighLowGameClosedEvent(bool isUserTrigger) override;
  void TriggerInviteFriendClickLobbyCardEvent() override;
  void TriggerInviteFriendPopupEvent(InviteFriendActionType actionType, const app::controllers::InvitationPopupInfo* invitationPopupInfo) override;
  void TriggerTermsOfServiceShowEvent() override;
  void TriggerTermsOfServiceAcceptEvent() override;

 private:
  std::shared_ptr<IEventTracker> eventTracker_;
};

class EventTrackerNoOp final : public IEventTracker {
 public:
  void TriggerJoinTableEvent(const std::string& family) override;
  void TriggerSitTableEvent(const std::string& family) override;
  void TriggerStandUpTableEvent() override;
  void TriggerExitTableEvent(const std::string& family) override;
  void TriggerGameStartEvent(const std::string& family) override;
  void TriggerGameEndEvent() override;
  void TriggerJackpotWinnerEvent(JackpotWinType jackpotWinType, const net::protocol::JackpotWinnerResponse* jackpotWinnerResponse) override;
  void TriggerTutorialInitialPopupEvent(ConsentStatus initialType) override;
  void TriggerTutorialStartEvent(DirectoryPage directoryPage) override;
  void TriggerTutorialEndEvent(TutorialEndFlag endFlag, std::int32_t pageId, std::int32_t totalCount) override;
  void TriggerTutorialClickEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId, std::int32_t totalCount) override;
  void TriggerTutorialPageSeenEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId) override;
  void TriggerAppOpenEvent() override;
  void TriggerDisconnectEvent(DirectoryPage directoryPage) override;
  void TriggerReconnectEvent(DirectoryPage directoryPage) override;
  void TriggerPurchaseViewEvent(DirectoryPage directoryPage, DirectoryPage placementDetailed) override;
  void TriggerPurchaseClickEvent(const payments::PurchasableItem& purchasableItem) override;
  void TriggerPurchaseCompleteEvent(const payments::PurchasableItem& purchasableItem) override;
  void TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& purchasableItem, const payments::PurchaseCompleteEventArgs& args) override;
  void TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType actionType, DirectoryPage directoryPage, DirectoryPage placementDetail, const payments::PurchasableItem* purchasableItem) override;
  void TriggerIDFAConsentEvent(ConsentStatus consentStatus) override;
  void TriggerNotificationConsentEvent(ConsentStatus consentStatus) override;
  void TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) override;
  void TriggerDailyBonusAdsOfferViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) override;
  void TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, tracking::UserData& userDataShallowCopyForBeforeClaimed, ClaimType claimType, DirectoryPage directoryPage) override;
  void TriggerFreeSpinViewEvent(DirectoryPage directoryPage, SpinInitType spinInitType) override;
  void TriggerFreeSpinActionEvent(ActionType actionType, const net::rest::Prize* freeSpinPrize) override;
  void TriggerFeedbackEvent(DirectoryPage directoryPage, bool isAnonymous) override;
  void TriggerLevelUpViewEvent(std::int32_t levelReach, std::int32_t experience) override;
  void TriggerLevelRewardClaimEvent(DirectoryPage placement, const net::protocol::RewardPrint* rewards) override;
  void TriggerViewEvent(DirectoryPage placement, DirectoryPage directoryPage, bool userTrigger) override;
  void TriggerViewEvent(const std::string& placement, DirectoryPage directoryPage, bool userTrigger) override;
  void TriggerAdsPlacementPerformanceEvent(AdsType adsType, DirectoryPage placement, AdsActionType actionType) override;
  void TriggerAdsMonetizationEvent(AdsMonetizationActionType adsMonetizationActionType, AdsType adsType, const std::string& requestId, DirectoryPage placementName, const std::optional<std::string>& adNetwork, const std::optional<std::string>& adUnitId, double reward, const std::optional<std::string>& adWatchDetailsGenus, const std::optional<std::string>& adWatchDetailsFamily) override;
  void TriggerAbEvent(const std::string& abTagName, std::int32_t variantNumber, const std::string& variantName) override;
  void TriggerVaultEvent(DirectoryPage placement, VaultActionType vaultActionType, const VaultItem* rewardedVaultItem) override;
  void TriggerPracticeStart(const net::protocol::PracticeInfo& practiceInfo, DirectoryPage directoryPage) override;
  void TriggerPracticeGameStartEvent(const std::string& family, std::int64_t changeChipAmount, const std::string& clazz) override;
  void TriggerPracticeGameEndEvent(std::int64_t changeChipAmount, const std::string& clazz) override;
  void TriggerPracticeEnd(const std::string& phylum) override;
  void TriggerPracticeTurnResultEvent(bool isMyTrick) override;
  void TriggerPracticeCardThrowEvent(const game::model::Card* card, bool isUserTrigger, std::int64_t totalActionSeconds) override;
  void TriggerPracticeDecisionEvent(DecisionType decisionType, bool isUserTrigger, std::int64_t totalActionSeconds, const std::vector<game::model::Card>* discardedCards) override;
  void TriggerPracticeJackpotEvent(JackpotWinType jackpotWinType, const std::string& clazz, const std::string& genus, std::int64_t jackpotAmountForWin) override;
  void TriggerSendGiftEvent(const std::string& receiverVid, const std::string& giftName, const std::string& giftCategory, const std::string& giftPrice, std::int32_t rule) override;
  void TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward, double remainingTimeInMinutes) override;
  void TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage from, WelcomeEventActionType response, double remainingTimeInMinutes) override;
  void TriggerWelcomeChallengeProgressEvent(std::int32_t remainingGameCount, double remainingTimeInMinutes) override;
  void TriggerWelcomeChallengeEndEvent(WelcomeEventEndType welcomeEventEndType, const game::model::Reward& reward, double remainingTimeInMinutes) override;
  void TriggerHighLowSeenEvent(bool isUserTrigger, DirectoryPage directoryPage) override;
  void TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& highLowBetReward, const HighLowBetReward* lastSelectedHighLowBetReward) override;
  void TriggerHighLowGameEndEvent(bool win) override;
  void TriggerHighLowGameClosedEvent(bool isUserTrigger) override;
  void TriggerInviteFriendClickLobbyCardEvent() override;
  void TriggerInviteFriendPopupEvent(InviteFriendActionType actionType, const app::controllers::InvitationPopupInfo* invitationPopupInfo) override;
  void TriggerTermsOfServiceShowEvent() override;
  void TriggerTermsOfServiceAcceptEvent() override;
};

}  // namespace kavrik::services::tracking
