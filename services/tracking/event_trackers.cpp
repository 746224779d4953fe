#include "services/tracking/event_trackers.h"

#include <fmt/format.h>

#include <utility>

#include "core/logging/log.h"
#include "game/commands/page_command.h"
#include "game/model/daily_bonus_database.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_event_args.h"

namespace kavrik::services::tracking {

// ---- KavrikApprovedEventTracker ----

KavrikApprovedEventTracker::KavrikApprovedEventTracker(std::shared_ptr<IEventTracker> eventTracker)
    : eventTracker_(std::move(eventTracker)) {}

void KavrikApprovedEventTracker::TriggerJoinTableEvent(const std::string& family) {
  eventTracker_->TriggerJoinTableEvent(family);
}

void KavrikApprovedEventTracker::TriggerSitTableEvent(const std::string& family) {
  eventTracker_->TriggerSitTableEvent(family);
}

void KavrikApprovedEventTracker::TriggerStandUpTableEvent() {
  eventTracker_->TriggerStandUpTableEvent();
}

void KavrikApprovedEventTracker::TriggerExitTableEvent(const std::string& family) {
  eventTracker_->TriggerExitTableEvent(family);
}

void KavrikApprovedEventTracker::TriggerGameStartEvent(const std::string& family) {
  eventTracker_->TriggerGameStartEvent(family);
}

void KavrikApprovedEventTracker::TriggerGameEndEvent() {
  eventTracker_->TriggerGameEndEvent();
}

void KavrikApprovedEventTracker::TriggerJackpotWinnerEvent(JackpotWinType jackpotWinType, const net::protocol::JackpotWinnerResponse* jackpotWinnerResponse) {
  eventTracker_->TriggerJackpotWinnerEvent(jackpotWinType, jackpotWinnerResponse);
}

void KavrikApprovedEventTracker::TriggerTutorialInitialPopupEvent(ConsentStatus initialType) {
  eventTracker_->TriggerTutorialInitialPopupEvent(initialType);
}

void KavrikApprovedEventTracker::TriggerTutorialStartEvent(DirectoryPage directoryPage) {
  eventTracker_->TriggerTutorialStartEvent(directoryPage);
}

void KavrikApprovedEventTracker::TriggerTutorialEndEvent(TutorialEndFlag endFlag, std::int32_t pageId, std::int32_t totalCount) {
  eventTracker_->TriggerTutorialEndEvent(endFlag, pageId, totalCount);
}

void KavrikApprovedEventTracker::TriggerTutorialClickEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId, std::int32_t totalCount) {
  eventTracker_->TriggerTutorialClickEvent(commandActionType, pageId, totalCount);
}

void KavrikApprovedEventTracker::TriggerTutorialPageSeenEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId) {
  eventTracker_->TriggerTutorialPageSeenEvent(commandActionType, pageId);
}

void KavrikApprovedEventTracker::TriggerAppOpenEvent() {
  eventTracker_->TriggerAppOpenEvent();
}

void KavrikApprovedEventTracker::TriggerDisconnectEvent(DirectoryPage directoryPage) {
  eventTracker_->TriggerDisconnectEvent(directoryPage);
}

void KavrikApprovedEventTracker::TriggerReconnectEvent(DirectoryPage directoryPage) {
  eventTracker_->TriggerReconnectEvent(directoryPage);
}

void KavrikApprovedEventTracker::TriggerPurchaseViewEvent(DirectoryPage directoryPage, DirectoryPage placementDetailed) {
  eventTracker_->TriggerPurchaseViewEvent(directoryPage, placementDetailed);
}

void KavrikApprovedEventTracker::TriggerPurchaseClickEvent(const payments::PurchasableItem& purchasableItem) {
  eventTracker_->TriggerPurchaseClickEvent(purchasableItem);
}

void KavrikApprovedEventTracker::TriggerPurchaseCompleteEvent(const payments::PurchasableItem& purchasableItem) {
  eventTracker_->TriggerPurchaseCompleteEvent(purchasableItem);
}

void KavrikApprovedEventTracker::TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& purchasableItem, const payments::PurchaseCompleteEventArgs& args) {
  eventTracker_->TriggerTransactionSuccessfulEvent(purchasableItem, args);
}

void KavrikApprovedEventTracker::TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType actionType, DirectoryPage directoryPage, DirectoryPage placementDetail, const payments::PurchasableItem* purchasableItem) {
  eventTracker_->TriggerPurchaseRetargetingEvent(actionType, directoryPage, placementDetail, purchasableItem);
}

void KavrikApprovedEventTracker::TriggerIDFAConsentEvent(ConsentStatus consentStatus) {
  eventTracker_->TriggerIDFAConsentEvent(consentStatus);
}

void KavrikApprovedEventTracker::TriggerNotificationConsentEvent(ConsentStatus consentStatus) {
  eventTracker_->TriggerNotificationConsentEvent(consentStatus);
}

void KavrikApprovedEventTracker::TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) {
  eventTracker_->TriggerDailyBonusViewEvent(dailyBonusDatabase, directoryPage);
}

void KavrikApprovedEventTracker::TriggerDailyBonusAdsOfferViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) {
  eventTracker_->TriggerDailyBonusAdsOfferViewEvent(dailyBonusDatabase, directoryPage);
}

void KavrikApprovedEventTracker::TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase, services::tracking::UserData& userDataShallowCopyForBeforeClaimed, ClaimType claimType, DirectoryPage directoryPage) {
  eventTracker_->TriggerDailyBonusCollectEvent(dailyBonusDatabase, userDataShallowCopyForBeforeClaimed, claimType, directoryPage);
}

void KavrikApprovedEventTracker::TriggerFreeSpinViewEvent(DirectoryPage directoryPage, SpinInitType spinInitType) {
  eventTracker_->TriggerFreeSpinViewEvent(directoryPage, spinInitType);
}

void KavrikApprovedEventTracker::TriggerFreeSpinActionEvent(ActionType actionType, const net::rest::Prize* freeSpinPrize) {
  eventTracker_->TriggerFreeSpinActionEvent(actionType, freeSpinPrize);
}

void KavrikApprovedEventTracker::TriggerFeedbackEvent(DirectoryPage directoryPage, bool isAnonymous) {
  eventTracker_->TriggerFeedbackEvent(directoryPage, isAnonymous);
}

void KavrikApprovedEventTracker::TriggerLevelUpViewEvent(std::int32_t levelReach, std::int32_t experience) {
  eventTracker_->TriggerLevelUpViewEvent(levelReach, experience);
}

void KavrikApprovedEventTracker::TriggerLevelRewardClaimEvent(DirectoryPage placement, const net::protocol::RewardPrint* rewards) {
  eventTracker_->TriggerLevelRewardClaimEvent(placement, rewards);
}

void KavrikApprovedEventTracker::TriggerViewEvent(DirectoryPage placement, DirectoryPage directoryPage, bool userTrigger) {
  eventTracker_->TriggerViewEvent(placement, directoryPage, userTrigger);
}

void KavrikApprovedEventTracker::TriggerViewEvent(const std::string& placement, DirectoryPage directoryPage, bool userTrigger) {
  eventTracker_->TriggerViewEvent(placement, directoryPage, userTrigger);
}

void KavrikApprovedEventTracker::TriggerAdsPlacementPerformanceEvent(AdsType adsType, DirectoryPage placement, AdsActionType actionType) {
  eventTracker_->TriggerAdsPlacementPerformanceEvent(adsType, placement, actionType);
}

void KavrikApprovedEventTracker::TriggerAdsMonetizationEvent(AdsMonetizationActionType adsMonetizationActionType, AdsType adsType, const std::string& requestId, DirectoryPage placementName, const std::optional<std::string>& adNetwork, const std::optional<std::string>& adUnitId, double reward, const std::optional<std::string>& adWatchDetailsGenus, const std::optional<std::string>& adWatchDetailsFamily) {
  eventTracker_->TriggerAdsMonetizationEvent(adsMonetizationActionType, adsType, requestId, placementName, adNetwork, adUnitId, reward, adWatchDetailsGenus, adWatchDetailsFamily);
}

void KavrikApprovedEventTracker::TriggerAbEvent(const std::string& abTagName, std::int32_t variantNumber, const std::string& variantName) {
  eventTracker_->TriggerAbEvent(abTagName, variantNumber, variantName);
}

void KavrikApprovedEventTracker::TriggerVaultEvent(DirectoryPage placement, VaultActionType vaultActionType, const VaultItem* rewardedVaultItem) {
  eventTracker_->TriggerVaultEvent(placement, vaultActionType, rewardedVaultItem);
}

void KavrikApprovedEventTracker::TriggerPracticeStart(const net::protocol::PracticeInfo& practiceInfo, DirectoryPage directoryPage) {
  eventTracker_->TriggerPracticeStart(practiceInfo, directoryPage);
}

void KavrikApprovedEventTracker::TriggerPracticeGameStartEvent(const std::string& family, std::int64_t changeChipAmount, const std::string& clazz) {
  eventTracker_->TriggerPracticeGameStartEvent(family, changeChipAmount, clazz);
}

void KavrikApprovedEventTracker::TriggerPracticeGameEndEvent(std::int64_t changeChipAmount, const std::string& clazz) {
  eventTracker_->TriggerPracticeGameEndEvent(changeChipAmount, clazz);
}

void KavrikApprovedEventTracker::TriggerPracticeEnd(const std::string& phylum) {
  eventTracker_->TriggerPracticeEnd(phylum);
}

void KavrikApprovedEventTracker::TriggerPracticeTurnResultEvent(bool isMyTrick) {
  eventTracker_->TriggerPracticeTurnResultEvent(isMyTrick);
}

void KavrikApprovedEventTracker::TriggerPracticeCardThrowEvent(const game::model::Card* card, bool isUserTrigger, std::int64_t totalActionSeconds) {
  eventTracker_->TriggerPracticeCardThrowEvent(card, isUserTrigger, totalActionSeconds);
}

void KavrikApprovedEventTracker::TriggerPracticeDecisionEvent(DecisionType decisionType, bool isUserTrigger, std::int64_t totalActionSeconds, const std::vector<game::model::Card>* discardedCards) {
  eventTracker_->TriggerPracticeDecisionEvent(decisionType, isUserTrigger, totalActionSeconds, discardedCards);
}

void KavrikApprovedEventTracker::TriggerPracticeJackpotEvent(JackpotWinType jackpotWinType, const std::string& clazz, const std::string& genus, std::int64_t jackpotAmountForWin) {
  eventTracker_->TriggerPracticeJackpotEvent(jackpotWinType, clazz, genus, jackpotAmountForWin);
}

void KavrikApprovedEventTracker::TriggerSendGiftEvent(const std::string& receiverVid, const std::string& giftName, const std::string& giftCategory, const std::string& giftPrice, std::int32_t rule) {
  eventTracker_->TriggerSendGiftEvent(receiverVid, giftName, giftCategory, giftPrice, rule);
}

void KavrikApprovedEventTracker::TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward, double remainingTimeInMinutes) {
  eventTracker_->TriggerWelcomeChallengeStartEvent(reward, remainingTimeInMinutes);
}

void KavrikApprovedEventTracker::TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage from, WelcomeEventActionType response, double remainingTimeInMinutes) {
  eventTracker_->TriggerWelcomeChallengeProgressScreenEvent(from, response, remainingTimeInMinutes);
}

void KavrikApprovedEventTracker::TriggerWelcomeChallengeProgressEvent(std::int32_t remainingGameCount, double remainingTimeInMinutes) {
  eventTracker_->TriggerWelcomeChallengeProgressEvent(remainingGameCount, remainingTimeInMinutes);
}

void KavrikApprovedEventTracker::TriggerWelcomeChallengeEndEvent(WelcomeEventEndType welcomeEventEndType, const game::model::Reward& reward, double remainingTimeInMinutes) {
  eventTracker_->TriggerWelcomeChallengeEndEvent(welcomeEventEndType, reward, remainingTimeInMinutes);
}

void KavrikApprovedEventTracker::TriggerHighLowSeenEvent(bool isUserTrigger, DirectoryPage directoryPage) {
  eventTracker_->TriggerHighLowSeenEvent(isUserTrigger, directoryPage);
}

void KavrikApprovedEventTracker::TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& highLowBetReward, const HighLowBetReward* lastSelectedHighLowBetReward) {
  eventTracker_->TriggerHighLowGameStartEvent(high, highLowBetReward, lastSelectedHighLowBetReward);
}

void KavrikApprovedEventTracker::TriggerHighLowGameEndEvent(bool win) {
  eventTracker_->TriggerHighLowGameEndEvent(win);
}

void KavrikApprovedEventTracker::TriggerHighLowGameClosedEvent(bool isUserTrigger) {
  eventTracker_->TriggerHighLowGameClosedEvent(isUserTrigger);
}

// Never sent: the game does not report invitations.
void KavrikApprovedEventTracker::TriggerInviteFriendClickLobbyCardEvent() {}

// Never sent: the game does not report invitations.
void KavrikApprovedEventTracker::TriggerInviteFriendPopupEvent(InviteFriendActionType, const app::controllers::InvitationPopupInfo*) {}

void KavrikApprovedEventTracker::TriggerTermsOfServiceShowEvent() {
  eventTracker_->TriggerTermsOfServiceShowEvent();
}

void KavrikApprovedEventTracker::TriggerTermsOfServiceAcceptEvent() {
  eventTracker_->TriggerTermsOfServiceAcceptEvent();
}

// ---- EventTrackerNoOp ----

namespace {

using game::commands::CommandActionType;

void Line(const std::string& text) { core::Log<EventTrackerNoOp>::Debug("{0}", text); }
void Line(const char* operation) { Line(std::string("[EventTrackerNoOp]::") + operation); }


const char* Bool(bool value) { return value ? "True" : "False"; }

std::string ItemId(const payments::PurchasableItem* item) { return item ? item->Id().value_or("") : std::string(); }

// The current bonus's day and rewards text, both empty without a current bonus.
std::pair<std::string, std::string> Bonus(const game::model::DailyBonusDatabase& database) {
  const auto bonus = database.GetCurrentBonus();
  if (!bonus) return {};
  return {std::to_string(bonus->Day()), bonus->Rewards().ToString()};
}

}  // namespace

void EventTrackerNoOp::TriggerJoinTableEvent(const std::string& family) {
  Line("[EventTrackerNoOp]::TriggerJoinTableEvent: Family=" + family);
}
void EventTrackerNoOp::TriggerSitTableEvent(const std::string& family) {
  Line("[EventTrackerNoOp]::TriggerSitTable: Family=" + family);
}
void EventTrackerNoOp::TriggerStandUpTableEvent() { Line("TriggerStandUpTable"); }
void EventTrackerNoOp::TriggerExitTableEvent(const std::string& family) {
  Line("[EventTrackerNoOp]::TriggerExitTable: Family=" + family);
}
void EventTrackerNoOp::TriggerGameStartEvent(const std::string& family) {
  Line("[EventTrackerNoOp]::TriggerGameStart: Family=" + family);
}
void EventTrackerNoOp::TriggerGameEndEvent() { Line("TriggerGameEnd"); }
void EventTrackerNoOp::TriggerJackpotWinnerEvent(JackpotWinType jackpotWinType,
                                                 const net::protocol::JackpotWinnerResponse*) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerJackpotWinnerEvent: JackpotWinType={}", ToString(jackpotWinType)));
}
void EventTrackerNoOp::TriggerTutorialInitialPopupEvent(ConsentStatus initialType) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerTutorialInitialPopupEvent: TutorialInitialType={}",
                   ToString(initialType)));
}
void EventTrackerNoOp::TriggerTutorialStartEvent(DirectoryPage directoryPage) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerTutorialStartEvent: DirectoryPage={}", ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerTutorialEndEvent(TutorialEndFlag endFlag, std::int32_t pageId, std::int32_t totalCount) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerTutorialEndEvent: TutorialEndFlag={} PageId={}/{}", ToString(endFlag),
                   pageId, totalCount));
}
void EventTrackerNoOp::TriggerTutorialClickEvent(CommandActionType commandActionType, std::int32_t pageId,
                                                 std::int32_t totalCount) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerTutorialClickEvent: TutorialActionType={} PageId={}/{}",
                   ToString(commandActionType), pageId, totalCount));
}
void EventTrackerNoOp::TriggerTutorialPageSeenEvent(CommandActionType commandActionType, std::int32_t pageId) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerTutorialPageSeenEvent: TutorialActionType={} PageId={}",
                   ToString(commandActionType), pageId));
}
void EventTrackerNoOp::TriggerAppOpenEvent() { Line("TriggerAppOpenEvent"); }
void EventTrackerNoOp::TriggerDisconnectEvent(DirectoryPage directoryPage) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerDisconnectEvent: DirectoryPage={}", ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerReconnectEvent(DirectoryPage directoryPage) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerReconnectEvent: DirectoryPage={}", ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerPurchaseViewEvent(DirectoryPage directoryPage, DirectoryPage placementDetailed) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerPurchaseViewEvent: DirectoryPage={} PlacementDetailed={}",
                   ToString(directoryPage), ToString(placementDetailed)));
}
void EventTrackerNoOp::TriggerPurchaseClickEvent(const payments::PurchasableItem& purchasableItem) {
  Line("[EventTrackerNoOp]::TriggerPurchaseClickEvent: PurchasableItemId=" + ItemId(&purchasableItem));
}
void EventTrackerNoOp::TriggerPurchaseCompleteEvent(const payments::PurchasableItem& purchasableItem) {
  Line("[EventTrackerNoOp]::TriggerPurchaseCompleteEvent: PurchasableItemId=" + ItemId(&purchasableItem));
}
void EventTrackerNoOp::TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& purchasableItem,
                                                         const payments::PurchaseCompleteEventArgs& args) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerTransactionSuccessfulEvent: PurchasableItemId={} TransactionId={}",
                   ItemId(&purchasableItem), args.TransactionId()));
}
void EventTrackerNoOp::TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType, DirectoryPage, DirectoryPage,
                                                       const payments::PurchasableItem* purchasableItem) {
  Line("[EventTrackerNoOp]::TriggerPurchaseRetargetingEvent: PurchasableItemId=" + ItemId(purchasableItem));
}
void EventTrackerNoOp::TriggerIDFAConsentEvent(ConsentStatus consentStatus) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerIDFAConsentEvent: ConsentStatus={}", ToString(consentStatus)));
}
void EventTrackerNoOp::TriggerNotificationConsentEvent(ConsentStatus consentStatus) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerNotificationEvent: ConsentStatus={}", ToString(consentStatus)));
}
void EventTrackerNoOp::TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                                  DirectoryPage directoryPage) {
  const auto [day, rewards] = Bonus(dailyBonusDatabase);
  Line(fmt::format("[EventTrackerNoOp]::TriggerDailyBonusViewEvent: DailyBonusData= Day:{} Rewards={} DirectoryPage={}",
                   day, rewards, ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerDailyBonusAdsOfferViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                                          DirectoryPage directoryPage) {
  const auto [day, rewards] = Bonus(dailyBonusDatabase);
  Line(fmt::format(
      "[EventTrackerNoOp]::TriggerDailyBonusAdsOfferViewEvent: DailyBonusData= Day:{} Rewards={} DirectoryPage={}",
      day, rewards, ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                                     tracking::UserData&, ClaimType claimType,
                                                     DirectoryPage directoryPage) {
  const auto [day, rewards] = Bonus(dailyBonusDatabase);
  Line(fmt::format("[EventTrackerNoOp]::TriggerDailyBonusCollectEvent: DailyBonusData= Day:{} Rewards={} "
                   "ClaimType={} DirectoryPage={}",
                   day, rewards, ToString(claimType), ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerFreeSpinViewEvent(DirectoryPage directoryPage, SpinInitType spinInitType) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerFreeSpinViewEvent: DirectoryPage={} SpinInitType={}",
                   ToString(directoryPage), ToString(spinInitType)));
}
void EventTrackerNoOp::TriggerFreeSpinActionEvent(ActionType actionType, const net::rest::Prize*) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerFreeSpinActionEvent: ActionType={}", ToString(actionType)));
}
void EventTrackerNoOp::TriggerFeedbackEvent(DirectoryPage directoryPage, bool) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerFeedbackEvent: DirectoryPage={}", ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerLevelUpViewEvent(std::int32_t levelReach, std::int32_t experience) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerLevelUpViewEvent: LevelReach={} Experience={}", levelReach,
                   experience));
}
void EventTrackerNoOp::TriggerLevelRewardClaimEvent(DirectoryPage placement, const net::protocol::RewardPrint*) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerLevelRewardClaimEvent: Placement={} RewardPrint= ",
                   ToString(placement)));
}
void EventTrackerNoOp::TriggerViewEvent(DirectoryPage placement, DirectoryPage directoryPage, bool userTrigger) {
  TriggerViewEvent(std::string(ToString(placement)), directoryPage, userTrigger);
}
void EventTrackerNoOp::TriggerViewEvent(const std::string& placement, DirectoryPage directoryPage, bool userTrigger) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerViewEvent: Placement={} DirectoryPage={} UserTrigger={}", placement,
                   ToString(directoryPage), Bool(userTrigger)));
}
void EventTrackerNoOp::TriggerAdsPlacementPerformanceEvent(AdsType adsType, DirectoryPage placement,
                                                           AdsActionType actionType) {
  Line(fmt::format(
      "[EventTrackerNoOp]::TriggerAdsPlacementPerformanceEvent: AdsType={} DirectoryPage={} AdsActionType={}",
      ToString(adsType), ToString(placement), ToString(actionType)));
}
void EventTrackerNoOp::TriggerAdsMonetizationEvent(AdsMonetizationActionType adsMonetizationActionType,
                                                   AdsType adsType, const std::string&, DirectoryPage placementName,
                                                   const std::optional<std::string>& adNetwork,
                                                   const std::optional<std::string>&, double,
                                                   const std::optional<std::string>&,
                                                   const std::optional<std::string>&) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerAdsMonetizationEvent: AdsMonetizationActionType={} AdsType={} "
                   "DirectoryPage={} AdNetwork:{}",
                   ToString(adsMonetizationActionType), ToString(adsType), ToString(placementName),
                   adNetwork.value_or("")));
}
void EventTrackerNoOp::TriggerAbEvent(const std::string& abTagName, std::int32_t variantNumber,
                                      const std::string& variantName) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerAbEvent: AbTagName={} VariantName={} VariantNumber={}", abTagName,
                   variantName, variantNumber));
}
void EventTrackerNoOp::TriggerVaultEvent(DirectoryPage placement, VaultActionType vaultActionType,
                                         const VaultItem* rewardedVaultItem) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerVaultOpenEvent: DirectoryPage={} VaultActionType={} RewardedVault={}",
                   ToString(placement), ToString(vaultActionType),
                   rewardedVaultItem ? std::to_string(rewardedVaultItem->RewardChips) : std::string()));
}
void EventTrackerNoOp::TriggerPracticeStart(const net::protocol::PracticeInfo&, DirectoryPage) {
  Line("TriggerPracticeStart");
}
void EventTrackerNoOp::TriggerPracticeGameStartEvent(const std::string&, std::int64_t, const std::string&) {
  Line("TriggerPracticeGameStartEvent");
}
void EventTrackerNoOp::TriggerPracticeGameEndEvent(std::int64_t, const std::string&) {
  Line("TriggerPracticeGameEndEvent");
}
void EventTrackerNoOp::TriggerPracticeEnd(const std::string&) { Line("TriggerPracticeEnd"); }
void EventTrackerNoOp::TriggerPracticeTurnResultEvent(bool) { Line("TriggerPracticeTurnResultEvent"); }
void EventTrackerNoOp::TriggerPracticeCardThrowEvent(const game::model::Card*, bool, std::int64_t) {
  Line("TriggerPracticeCardThrowEvent");
}
void EventTrackerNoOp::TriggerPracticeDecisionEvent(DecisionType, bool, std::int64_t,
                                                    const std::vector<game::model::Card>*) {
  Line("TriggerPracticeDecisionEvent");
}
void EventTrackerNoOp::TriggerPracticeJackpotEvent(JackpotWinType, const std::string&, const std::string&,
                                                   std::int64_t) {
  Line("TriggerPracticeJackpotEvent");
}
void EventTrackerNoOp::TriggerSendGiftEvent(const std::string&, const std::string&, const std::string&,
                                            const std::string&, std::int32_t) {
  Line("TriggerSendGiftEvent");
}
void EventTrackerNoOp::TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward,
                                                         double remainingTimeInMinutes) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerWelcomeChallengeStartEvent: Reward={} RemainingTimeInMinutes={}",
                   reward.ToString(), remainingTimeInMinutes));
}
void EventTrackerNoOp::TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage from, WelcomeEventActionType response,
                                                                  double) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerWelcomeChallengeProgressScreenEvent: From={} WelcomeEventActionType={}",
                   ToString(from), ToString(response)));
}
void EventTrackerNoOp::TriggerWelcomeChallengeProgressEvent(std::int32_t remainingGameCount,
                                                            double remainingTimeInMinutes) {
  Line(fmt::format(
      "[EventTrackerNoOp]::TriggerWelcomeChallengeProgressEvent: RemainingGameCount={} RemainingTimeInMinutes={}",
      remainingGameCount, remainingTimeInMinutes));
}
void EventTrackerNoOp::TriggerWelcomeChallengeEndEvent(WelcomeEventEndType welcomeEventEndType,
                                                       const game::model::Reward& reward,
                                                       double remainingTimeInMinutes) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerWelcomeChallengeEndEvent: WelcomeEventEndType={} Reward={} "
                   "RemainingTimeInMinutes={}",
                   ToString(welcomeEventEndType), reward.ToString(), remainingTimeInMinutes));
}
void EventTrackerNoOp::TriggerHighLowSeenEvent(bool isUserTrigger, DirectoryPage directoryPage) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerHighLowSeenEvent: IsUserTrigger={} DirectoryPage={}",
                   Bool(isUserTrigger), ToString(directoryPage)));
}
void EventTrackerNoOp::TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& highLowBetReward,
                                                    const HighLowBetReward*) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerHighLowGameStartEvent: Bet={} Reward={} High={} Step={}",
                   highLowBetReward.Bet, highLowBetReward.Reward, Bool(high), highLowBetReward.Id));
}
void EventTrackerNoOp::TriggerHighLowGameEndEvent(bool win) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerHighLowGameEndEvent: Win={}", Bool(win)));
}
void EventTrackerNoOp::TriggerHighLowGameClosedEvent(bool isUserTrigger) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerHighLowGameClosedEvent: IsUserTrigger={}", Bool(isUserTrigger)));
}
void EventTrackerNoOp::TriggerInviteFriendClickLobbyCardEvent() { Line("TriggerInviteFriendClickLobbyCardEvent"); }
void EventTrackerNoOp::TriggerInviteFriendPopupEvent(InviteFriendActionType actionType,
                                                     const app::controllers::InvitationPopupInfo*) {
  Line(fmt::format("[EventTrackerNoOp]::TriggerInviteFriendPopupEvent: ActionType={}", ToString(actionType)));
}
void EventTrackerNoOp::TriggerTermsOfServiceShowEvent() { Line("TriggerTermsOfServiceShowEvent"); }
void EventTrackerNoOp::TriggerTermsOfServiceAcceptEvent() { Line("TriggerTermsOfServiceAcceptEvent"); }

}  // namespace kavrik::services::tracking
