// IEventTracker: the game's one way to report what its players do (table funnel, rounds,
// jackpots, tutorial, purchases, bonuses, ads, mini game, practice games, invitations, consent
// pop-ups, screen views). Each operation turns into at most one counter event of the track
// service; the caller never learns whether it was sent.
//
// The interface sits in the shell so that every subsystem above it (game model, pop-ups, login,
// store, ads) reports through it; the argument records of those subsystems are only declared
// here, and a caller includes their headers itself. An argument passed by pointer may be null
// ("none"): the tracker writes the text its event gives for a missing one.
//
// HighLowBetReward and VaultItem are the mini game's bet row and the reward centre's vault as the
// tracker reads them.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/tracking_enums.h"

namespace kavrik::net::protocol {
struct JackpotWinnerResponse;
class PracticeInfo;
struct RewardPrint;
}  // namespace kavrik::net::protocol
namespace kavrik::net::rest {
struct Prize;
}  // namespace kavrik::net::rest
namespace kavrik::game::model {
class Card;
class DailyBonusDatabase;
struct Reward;
class Rewards;
}  // namespace kavrik::game::model
namespace kavrik::game::commands {
enum class CommandActionType;
}  // namespace kavrik::game::commands
namespace kavrik::payments {
class PurchasableItem;
class PurchaseCompleteEventArgs;
}  // namespace kavrik::payments
namespace kavrik::game::model {
class UserData;
}  // namespace kavrik::game::model
namespace kavrik::services::tracking {
using UserData = game::model::UserData;
}  // namespace kavrik::services::tracking
namespace kavrik::app::controllers {
struct InvitationPopupInfo;
}  // namespace kavrik::app::controllers

namespace kavrik::app::tracking {

// One step of the mini game's bet slider: the server's step id, the chips staked and won.
struct HighLowBetReward {
  std::int32_t Id = 0;
  std::int64_t Bet = 0;
  std::int64_t Reward = 0;
};

// A reward vault of the reward centre.
struct VaultItem {
  std::int64_t Id = 0;
  tracking::VaultType VaultType = tracking::VaultType::None;
  std::int64_t CostTickets = 0;
  std::int64_t RewardChips = 0;
  std::int64_t RemainingTime = 0;  // milliseconds until it opens
  std::int32_t VaultDurationInHours = 0;
};

class IEventTracker {
 public:
  virtual ~IEventTracker() = default;

  // Table funnel. `family` of the exit is "lobby" or "new_table".
  virtual void TriggerJoinTableEvent(const std::string& family) = 0;
  virtual void TriggerSitTableEvent(const std::string& family) = 0;
  virtual void TriggerStandUpTableEvent() = 0;
  virtual void TriggerExitTableEvent(const std::string& family) = 0;
  virtual void TriggerGameStartEvent(const std::string& family) = 0;
  virtual void TriggerGameEndEvent() = 0;
  // `response`: the five-trick win's answer; null for the dealer's ace.
  virtual void TriggerJackpotWinnerEvent(JackpotWinType jackpotWinType,
                                         const net::protocol::JackpotWinnerResponse* jackpotWinnerResponse) = 0;

  // Tutorial.
  virtual void TriggerTutorialInitialPopupEvent(ConsentStatus initialType) = 0;
  virtual void TriggerTutorialStartEvent(DirectoryPage directoryPage) = 0;
  virtual void TriggerTutorialEndEvent(TutorialEndFlag endFlag, std::int32_t pageId, std::int32_t totalCount) = 0;
  virtual void TriggerTutorialClickEvent(game::commands::CommandActionType commandActionType, std::int32_t pageId,
                                         std::int32_t totalCount) = 0;
  virtual void TriggerTutorialPageSeenEvent(game::commands::CommandActionType commandActionType,
                                            std::int32_t pageId) = 0;

  // Session and connection.
  virtual void TriggerAppOpenEvent() = 0;
  virtual void TriggerDisconnectEvent(DirectoryPage directoryPage) = 0;
  virtual void TriggerReconnectEvent(DirectoryPage directoryPage) = 0;

  // Purchase funnel; `purchasableItem` of the retargeting may be null.
  virtual void TriggerPurchaseViewEvent(DirectoryPage directoryPage, DirectoryPage placementDetailed) = 0;
  virtual void TriggerPurchaseClickEvent(const payments::PurchasableItem& purchasableItem) = 0;
  virtual void TriggerPurchaseCompleteEvent(const payments::PurchasableItem& purchasableItem) = 0;
  virtual void TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& purchasableItem,
                                                 const payments::PurchaseCompleteEventArgs& args) = 0;
  virtual void TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType actionType, DirectoryPage directoryPage,
                                               DirectoryPage placementDetail,
                                               const payments::PurchasableItem* purchasableItem) = 0;

  // Consent pop-ups.
  virtual void TriggerIDFAConsentEvent(ConsentStatus consentStatus) = 0;
  virtual void TriggerNotificationConsentEvent(ConsentStatus consentStatus) = 0;

  // Daily bonus. The collect adds the claimed chips and tickets to `userDataShallowCopyForBeforeClaimed`.
  virtual void TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                          DirectoryPage directoryPage) = 0;
  virtual void TriggerDailyBonusAdsOfferViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                                  DirectoryPage directoryPage) = 0;
  virtual void TriggerDailyBonusCollectEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                             services::tracking::UserData& userDataShallowCopyForBeforeClaimed,
                                             ClaimType claimType, DirectoryPage directoryPage) = 0;

  // Free spin; `freeSpinPrize` may be null.
  virtual void TriggerFreeSpinViewEvent(DirectoryPage directoryPage, SpinInitType spinInitType) = 0;
  virtual void TriggerFreeSpinActionEvent(ActionType actionType, const net::rest::Prize* freeSpinPrize) = 0;

  // Feedback, levels and views; `rewards` may be null.
  virtual void TriggerFeedbackEvent(DirectoryPage directoryPage, bool isAnonymous) = 0;
  virtual void TriggerLevelUpViewEvent(std::int32_t levelReach, std::int32_t experience) = 0;
  virtual void TriggerLevelRewardClaimEvent(DirectoryPage placement, const net::protocol::RewardPrint* rewards) = 0;
  virtual void TriggerViewEvent(DirectoryPage placement, DirectoryPage directoryPage, bool userTrigger) = 0;
  virtual void TriggerViewEvent(const std::string& placement, DirectoryPage directoryPage, bool userTrigger) = 0;

  // Ads. The optional texts are sent as "null" when absent.
  virtual void TriggerAdsPlacementPerformanceEvent(AdsType adsType, DirectoryPage placement,
                                                   AdsActionType actionType) = 0;
  virtual void TriggerAdsMonetizationEvent(AdsMonetizationActionType adsMonetizationActionType, AdsType adsType,
                                           const std::string& requestId, DirectoryPage placementName,
                                           const std::optional<std::string>& adNetwork,
                                           const std::optional<std::string>& adUnitId, double reward,
                                           const std::optional<std::string>& adWatchDetailsGenus,
                                           const std::optional<std::string>& adWatchDetailsFamily) = 0;

  // Experiments.
  virtual void TriggerAbEvent(const std::string& abTagName, std::int32_t variantNumber,
                              const std::string& variantName) = 0;

  // Reward vaults; `rewardedVaultItem` may be null.
  virtual void TriggerVaultEvent(DirectoryPage placement, VaultActionType vaultActionType,
                                 const VaultItem* rewardedVaultItem) = 0;

  // Practice room (a first-time player's practice games); `card` and `discardedCards` may be null.
  virtual void TriggerPracticeStart(const net::protocol::PracticeInfo& practiceInfo, DirectoryPage directoryPage) = 0;
  virtual void TriggerPracticeGameStartEvent(const std::string& family, std::int64_t changeChipAmount,
                                             const std::string& clazz) = 0;
  virtual void TriggerPracticeGameEndEvent(std::int64_t changeChipAmount, const std::string& clazz) = 0;
  virtual void TriggerPracticeEnd(const std::string& phylum) = 0;
  virtual void TriggerPracticeTurnResultEvent(bool isMyTrick) = 0;
  virtual void TriggerPracticeCardThrowEvent(const game::model::Card* card, bool isUserTrigger,
                                             std::int64_t totalActionSeconds) = 0;
  virtual void TriggerPracticeDecisionEvent(DecisionType decisionType, bool isUserTrigger,
                                            std::int64_t totalActionSeconds,
                                            const std::vector<game::model::Card>* discardedCards) = 0;
  virtual void TriggerPracticeJackpotEvent(JackpotWinType jackpotWinType, const std::string& clazz,
                                           const std::string& genus, std::int64_t jackpotAmountForWin) = 0;

  // Gifts; `rule` is 0, 1 or 2.
  virtual void TriggerSendGiftEvent(const std::string& receiverVid, const std::string& giftName,
                                    const std::string& giftCategory, const std::string& giftPrice,
                                    std::int32_t rule) = 0;

  // Welcome challenge.
  virtual void TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward, double remainingTimeInMinutes) = 0;
  virtual void TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage from, WelcomeEventActionType response,
                                                          double remainingTimeInMinutes) = 0;
  virtual void TriggerWelcomeChallengeProgressEvent(std::int32_t remainingGameCount, double remainingTimeInMinutes) = 0;
  virtual void TriggerWelcomeChallengeEndEvent(WelcomeEventEndType welcomeEventEndType,
                                               const game::model::Reward& reward, double remainingTimeInMinutes) = 0;

  // Mini game; `lastSelectedHighLowBetReward` may be null.
  virtual void TriggerHighLowSeenEvent(bool isUserTrigger, DirectoryPage directoryPage) = 0;
  virtual void TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& highLowBetReward,
                                            const HighLowBetReward* lastSelectedHighLowBetReward) = 0;
  virtual void TriggerHighLowGameEndEvent(bool win) = 0;
  virtual void TriggerHighLowGameClosedEvent(bool isUserTrigger) = 0;

  // Invitations; `invitationPopupInfo` may be null.
  virtual void TriggerInviteFriendClickLobbyCardEvent() = 0;
  virtual void TriggerInviteFriendPopupEvent(InviteFriendActionType actionType,
                                             const controllers::InvitationPopupInfo* invitationPopupInfo) = 0;

  // Terms of service.
  virtual void TriggerTermsOfServiceShowEvent() = 0;
  virtual void TriggerTermsOfServiceAcceptEvent() = 0;
};

}  // namespace kavrik::app::tracking
