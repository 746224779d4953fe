// KavrikEventTracker: the game's event tracker. Each operation builds one AnalyticsEvent (counter,
// value, attribute and the five taxonomy levels) from its arguments, the tracker's funnel state
// and the analytics data - the logged-in user's record, the current table's statistics and the
// local player's round figures - and hands it to the track adapter, which sends it as one count
// call of the kit's track service. The terms-of-service events go to the adapter's own calls.
//
// The state that ties events together lives here, in memory, for the run: the chip count at the
// last join, sit, game start, game end or jackpot (so each game start and end reports the change
// since then); the tutorial, purchase and mini-game funnel ids; one id per ad placement and per
// reward vault, started by its See/Seen event; the first-time practice game's trial, round and
// turn; the mini games played since the mini game was last shown.
//
// The provider's tracker is KavrikApprovedEventTracker around this one (event_trackers.h).
// Texts: numbers in plain decimal, booleans "True"/"False", GUIDs in their lowercase 36-character
// form, the all-zero GUID for a funnel that has none. A missing game, table or player statistics
// gives empty texts and zero figures rather than a failure.
//
// Main thread only; no locks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/analytics_event.h"
#include "app/tracking/event_tracker.h"
#include "core/text/date_time.h"
#include "core/util/guid_source.h"
#include "net/protocol/session_messages.h"
#include "services/tracking/game_data_service.h"
#include "services/tracking/track_service.h"
#include "services/tracking/user_data_service.h"

namespace kavrik::kit::analytics {
class AnalyticsServiceBase;
}  // namespace kavrik::kit::analytics

namespace kavrik::services::tracking {

using namespace app::tracking;  // NOLINT: the tracker's vocabulary throughout

// Where the tracker reads the time and draws its funnel ids; tests give fixed ones.
struct EventTrackerClocks {
  // The current UTC instant (the connection events' date).
  std::function<core::DateTime()> utcNow;
  // Seconds of real time since the application started (the tutorial's duration).
  std::function<double()> realtimeSinceStartup;
  // The build number of this client; may be empty.
  std::function<std::string()> buildNumber;
  std::shared_ptr<core::IGuidSource> guids;

  // The system clock, the engine's real-time clock, the build information and random GUIDs.
  static EventTrackerClocks Default();
};

class KavrikEventTracker final : public IEventTracker {
 public:
  static constexpr const char* CounterNamePracticeRoom = "practice_room";
  static constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

  KavrikEventTracker(std::shared_ptr<ITrackService> trackService,
                     std::shared_ptr<IUserDataService> userDataService,
                     std::shared_ptr<GameDataService> gameDataService,
                     std::shared_ptr<kit::analytics::AnalyticsServiceBase> analyticsService,
                     EventTrackerClocks clocks = EventTrackerClocks::Default());

#define EVENT_TRACKER_OPERATION EVENT_TRACKER_DECLARE_OVERRIDE
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION

  // The first adjustment's currency of the item, "null" without adjustments.
  static std::string GetPurchasableItemCurrency(const payments::PurchasableItem& item);
  // The first adjustment's amount of the item, -1 without adjustments.
  static std::int64_t GetPurchasableItemPrize(const payments::PurchasableItem& item);
  // Adds the chip and ticket rewards to `userData` (the caller's copy changes too) and returns it.
  static tracking::UserData& UserDataManipulation(tracking::UserData& userData,
                                                  const game::model::Rewards& rewards);

 private:
  AnalyticsEvent NewEvent(const char* counter) const;
  void Track(const AnalyticsEvent& event);
  void TrackTableFunnel(const char* kingdom, const std::optional<std::string>& family);

  std::string UserGenus() const;
  std::string TableAttribute() const;
  std::string TableClass() const;
  std::string GamePhylum() const;
  std::string PlayerFamily() const;
  std::optional<std::string> SessionId() const;
  std::int64_t MyChipsForTotal() const;
  std::int32_t RoundNumber() const;
  std::int64_t BuildValue() const;
  std::string NewGuid();
  std::string ShopFamily(const payments::PurchasableItem& item) const;
  AnalyticsEvent ShopEvent(const char* counter, const char* kingdom,
                           const payments::PurchasableItem* item) const;
  std::string PracticeTrial() const;
  std::string PracticeTrialRound() const;
  std::string PracticeTrialRoundTurn() const;
  void TrackConnection(const char* kingdom, std::optional<std::string> phylum, DirectoryPage directoryPage);
  void TrackNativeConsent(const char* counter, const char* family, ConsentStatus consentStatus);
  void TrackDailyBonus(const char* kingdom, const game::model::DailyBonusDatabase& database,
                       DirectoryPage directoryPage);

  std::shared_ptr<ITrackService> trackService_;
  std::shared_ptr<IUserDataService> userDataService_;
  std::shared_ptr<GameDataService> gameDataService_;
  std::shared_ptr<kit::analytics::AnalyticsServiceBase> analyticsService_;
  EventTrackerClocks clocks_;

  std::int64_t myPlayerJoinGameChipAmount_ = 0;
  DirectoryPage initialDirectoryPage_ = DirectoryPage::Ftue_Popup;
  std::string tutorialFunnelId_ = kEmptyGuid;
  float tutorialStartedTime_ = 0;
  DirectoryPage initialPurchaseDirectoryPage_ = DirectoryPage::Ftue_Popup;
  DirectoryPage initialPlacementDetailed_ = DirectoryPage::Ftue_Popup;
  std::string purchaseFunnelId_ = kEmptyGuid;
  std::optional<std::string> freeSpinDirectoryPage_;
  std::map<DirectoryPage, std::string> adsPerformanceEventPlacementIdDictionary_;
  std::map<std::int64_t, std::string> vaultEventIdDictionary_;
  bool startedPracticeGame_ = false;
  net::protocol::PracticeInfo practiceInfo_{false, 0, 0};
  std::int32_t practiceRoundId_ = 0;
  std::int32_t practiceTurnNo_ = 1;
  std::string highLowFunnelId_ = kEmptyGuid;
  std::string highLowCounterName_ = "high_low";
  std::string highLowPhylumUserTriggered_ = "user_triggered";
  std::string highLowPhylumAuto_ = "automatic";
  std::int32_t highLowGameCount_ = 0;
};

}  // namespace kavrik::services::tracking
