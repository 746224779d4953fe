// The game event tracker over the kit's real batched track service and a loopback collector on
// 127.0.0.1: every operation's counter, value, attribute and taxonomy as the collector reads them,
// with a fixed user record, table and GUIDs; the funnel state between events; the errors that send
// nothing; the provider's wrapper, which drops the invitation events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/popups/popup_services.h"
#include "core/json/json.h"
#include "game/commands/page_command.h"
#include "game/model/card.h"
#include "game/model/daily_bonus_database.h"
#include "game/model/game_data.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "kit/track/taxonomy.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/rest/rest_models.h"
#include "net/socket/game_service.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_event_args.h"
#include "services/tracking/event_trackers.h"
#include "services/tracking/kavrik_event_tracker.h"
#include "tests/app/game_log_probe.h"
#include "tests/kit/track_test_support.h"
#include "tests/services/tracking_test_support.h"

namespace kavrik::services::tracking {
namespace {

namespace protocol = net::protocol;
using app::tracking::AnalyticsEvent;
using kit::track::testing::BatchedTrackTest;
using kit::track::testing::Guid;
using tests::CountingTrackService;
using tests::RecordingAnalyticsService;

// The id ties the fixtures together: FixedUser signs in with it and Table seats it, so the tracker
// finds its own player at the table. It is also the "7" in the app open and feedback records and
// in the LogAssociate call.
constexpr std::int64_t kMe = 7;
// Matches FixedUser field by field: ChipsForTotal 25000, KpCoin 0, Level 3, CountDay 2,
// CountTotalGame 41. After MyChips(26200) the first part alone changes, which is why later rows
// spell out "26200:0:3:2:41".
constexpr const char* kGenus = "25000:0:3:2:41";
// This and the next two texts follow from tests::FixedTable, so a change to that table has to be
// repeated here. They hold for the whole run: the stand-up row still expects them after the
// player's chips have moved from 25000 to 26200.
constexpr const char* kTableAttribute = "t9:58:12";
constexpr const char* kTableClass = "300:120:4:2:90";
constexpr const char* kGamePhylum = "10:400:100:1000:200";
// The session id that the recording analytics service hands out. It is the expected attribute of
// records that belong to neither a table nor a funnel with its own GUID.
constexpr const char* kSession = tests::RecordingAnalyticsService::kSession;
// Expected as the attribute of a tutorial end that comes before any tutorial popup or start, when
// no GUID has been drawn for the tutorial yet.
const std::string kZeroGuid = "00000000-0000-0000-0000-000000000000";

// What the collector got of one count: the eight fields the tracker sets, missing ones empty.
struct Wire {
  // The order matters because the expected rows use positional braces: counter, value, attribute,
  // then the five taxonomy levels from kingdom to genus. All are strings, so two swapped values
  // still compile and show up only as a mismatch. The spelling clazz avoids the C++ keyword.
  std::string counter, value, attribute, kingdom, phylum, clazz, family, genus;
  // Compares all eight fields, so a record passes only when every one of them matches.
  bool operator==(const Wire&) const = default;
  // GoogleTest finds this through argument-dependent lookup and uses it to print both sides of a
  // failed comparison; without it a Wire would be shown as raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Wire& w) {
    return out << "{" << w.counter << " v=" << w.value << " a=" << w.attribute << " | " << w.kingdom << " | "
               << w.phylum << " | " << w.clazz << " | " << w.family << " | " << w.genus << "}";
  }
};

// Turns one field of a decoded record into text, so that one Wire can hold fields the service
// sends as strings and fields it sends as numbers. A record that is not a map is treated like one
// without the key.
std::string FieldOf(const core::JsonValue& record, const std::string& key) {
  const auto* map = record.GetIf<core::JsonValue::Map>();
  const auto* value = map ? map->Find(key) : nullptr;
  // An absent field and an empty string both become "", so an expected "" does not tell the two
  // apart.
  if (value == nullptr) return {};
  if (const auto* text = value->GetIf<std::string>()) return *text;
  // The number 1200 and the string "1200" read the same after this, so the tests check a value's
  // digits and not its JSON type.
  if (const auto* number = value->GetIf<std::int64_t>()) return std::to_string(*number);
  // Whatever is neither a string nor an integer is compared by its serialized JSON, so it still
  // shows in a mismatch instead of passing as empty.
  return core::Json::Serialize(*value);
}

// The signed-in player behind most expectations. The total (25000) and the wallet (20000) differ
// on purpose of the check: a genus built from the wallet would start with 20000 and fail. Vid 77
// returns in the connection records as "77_12/30/2026 22:05:07", and the login type in the app
// open record.
UserData FixedUser() {
  UserData user;
  user.UserId = kMe;
  user.Vid = 77;
  user.LoginType = "email";
  user.Level = 3;
  user.ChipsForTotal = 25000;
  user.ChipsForWallet = 20000;
  user.KpCoin = 0;
  user.CountDay = 2;
  user.CountTotalGame = 41;
  user.IpAddress = "10.1.2.3";
  user.Token = "game-token-1";
  return user;
}

// A seated player with the given total chips; the five-trick row uses it to give the winner 26000
// chips inside the jackpot response.
protocol::Record<protocol::GameUser> Player(std::int64_t uid, std::int64_t total) {
  return tests::SeatedPlayer(uid, total);
}
// The same table each time, differing only in the local player's chips, so a change between two
// rows can come from nothing else in the table.
protocol::TableInfo Table(std::int64_t myChips) { return tests::FixedTable(kMe, myChips); }

// Gives each test a fresh tracker whose counts travel through the batched service to the loopback
// collector. Tests drive it through realtime_ and MyChips, then read the result either as records
// with Sent or as the counters of track_.
class EventTrackerTest : public BatchedTrackTest {
 protected:
  void SetUp() override {
    BatchedTrackTest::SetUp();
    // The game service is a process-wide instance; resetting it here and again in TearDown keeps
    // connection state from passing between tests.
    net::socket::GameService::ResetInstance();
    SignIn();
    MakeService(false);
    // The wrapper sits between the tracker and the batched service. It counts what is tracked and
    // lists the adapter's other calls, so a test can prove that nothing was sent without asking
    // the collector.
    track_ = std::make_shared<CountingTrackService>(service_);
    user_->SetUserData(FixedUser());
    // The table starts with the same 25000 chips as the user record, so the genus is the same
    // whichever of the two supplies the total, until a test calls MyChips.
    const auto table = Table(25000);
    game_->SetGameData(std::make_shared<game::model::GameData>(table));
    game_->Update(table);
    EventTrackerClocks clocks;
    // A fixed instant, so the connection records can be compared as whole text, ending in
    // "12/30/2026 22:05:07".
    clocks.utcNow = [] { return core::MakeDateTime(2026, 12, 30, 22, 5, 7); };
    // Reads the member at call time through this, so a row can move the clock in the middle of a
    // test by assigning realtime_. Capturing the value would freeze it at 0.
    clocks.realtimeSinceStartup = [this] { return realtime_; };
    clocks.buildNumber = [this] { return build_; };
    // Hands out GUIDs in a known sequence, so the expected attributes can name them as Guid(1),
    // Guid(2) and so on by the order in which the tracker draws them.
    clocks.guids = std::make_shared<kit::track::testing::CountedGuids>();
    tracker_ = std::make_shared<KavrikEventTracker>(track_, user_, game_,
                                                    std::make_shared<RecordingAnalyticsService>(), clocks);
  }
  // Undoes SetUp from the inside out: the cached user and the game service go first, and the base
  // fixture, which SetUp started before them, comes last.
  void TearDown() override {
    user_->ClearCache();
    net::socket::GameService::ResetInstance();
    BatchedTrackTest::TearDown();
  }

  // Every count the collector received, in order.
  std::vector<Wire> Sent() {
    // With nothing tracked there is no batch to push out, so the empty answer is given without
    // going to the collector.
    if (track_->tracked == 0) return {};
    // The service batches its counts, so the pending ones must be pushed out before the bodies are
    // read; otherwise the last events of a test would be missing.
    Flush();
    std::vector<Wire> out;
    // One body can carry several records. Walking the bodies in order, and the records within
    // each, rebuilds the order in which the tracker sent them, whatever way the batches were cut.
    for (const auto& body : Bodies())
      for (const auto& record : kit::track::testing::RecordsOf(body)) {
        const auto& r = record.record;
        // Filled by position, so this list must keep the same order as the members of Wire; the
        // JSON key is "class" although the member is clazz.
        out.push_back({FieldOf(r, "counter"), FieldOf(r, "value"), FieldOf(r, "attribute"),
                       FieldOf(r, "kingdom"), FieldOf(r, "phylum"), FieldOf(r, "class"), FieldOf(r, "family"),
                       FieldOf(r, "genus")});
      }
    return out;
  }
  // The local player's total chips as the table's next record gives them.
  void MyChips(std::int64_t total) { game_->Update(Table(total)); }

  std::shared_ptr<CountingTrackService> track_;
  std::shared_ptr<UserDataService> user_ = std::make_shared<UserDataService>();
  // The one user service fills all three constructor arguments. Members are initialised in the
  // order of their declaration, so user_ must stay above this line or game_ would be built from a
  // pointer that does not exist yet.
  std::shared_ptr<GameDataService> game_ = std::make_shared<GameDataService>(user_, user_, user_);
  std::shared_ptr<KavrikEventTracker> tracker_;
  // Seconds since startup as the tracker sees them. Time stands still unless a row assigns a new
  // value, which makes the tutorial durations exact.
  double realtime_ = 0;
  // Reaches the wire as the phylum of the app open record and as the value of the connection and
  // ab_tag records.
  std::string build_ = "512";
};

// The purchase on which the funnel rows are checked. The chips entry supplies both the value 5000
// and the family "chips:5000:Pile"; the two tickets do not appear in any expected record. Currency
// and price show in the transaction's attribute, "tx:USD:4.99".
payments::PurchasableItem Bundle() {
  payments::PurchasableItem item;
  item.ProductCode = "chips_5k";
  item.Name = "Pile";
  item.Currency = "USD";
  item.PriceAmount = 4.99;
  item.Adjustments = payments::AdjustmentList{{"chips", 5000}, {"tickets", 2}};
  return item;
}

// Chips are added before tickets, and the expected text keeps that order: RewardsOf(500, 1) is
// sent as "Chip:500-Ticket:1".
game::model::Rewards RewardsOf(std::int64_t chips, std::int64_t tickets) {
  game::model::Rewards rewards;
  rewards.Add({game::model::Currency::Chip, chips});
  rewards.Add({game::model::Currency::Ticket, tickets});
  return rewards;
}

game::model::DailyBonusDatabase Calendar() {
  game::model::DailyBonusDatabase database;
  // The first reward is the plain one and the second the one for a watched ad, so 500 and 1
  // against 1500 and 3 show which was used. The 3 is the day, sent as the event's value. The
  // status Current is what lets the tracker pick this entry.
  database.Add(std::make_shared<game::model::DailyBonusData>(2, 3, RewardsOf(500, 1), RewardsOf(1500, 3),
                                                             game::model::Status::Current));
  return database;
}

// One row per operation, run in this order against one tracker (the funnels carry from row to
// row); each lists what the collector must have received for it.
TEST_F(EventTrackerTest, EveryOperationSendsItsCatalogueRecord) {
  using namespace app::tracking;
  using game::commands::CommandActionType;
  // Ties an operation to its full output. The label appears in a mismatch, and the call receives
  // the shared tracker, so a row can depend on state left by the rows above it.
  struct Row {
    const char* operation;
    std::function<void(KavrikEventTracker&)> call;
    // Empty for operations that must send no count, and two records long where an event is
    // repeated to practice_room while a practice is running.
    std::vector<Wire> sent;
  };
  // The last argument, 2, opens the practice families, as in "2:12:1". Unlike the later test,
  // which passes 12 as the second argument, this one passes 3, and the game end at the table's
  // round 12 does not close the practice; the exit row does, with "end".
  const auto practice = protocol::PracticeInfo(true, 3, 2);
  // Shows how the genus is corrected for a win: the response gives the winner 26000 chips after
  // 800 earned in the game, and 26000 - 800 = 25200 is expected in front of the genus. The 600
  // jackpot chips become the value and the last part of the class.
  auto fiveTrick = protocol::JackpotWinnerResponse();
  fiveTrick.GameUser = Player(kMe, 26000);
  fiveTrick.EarnedGameChips = 800;
  fiveTrick.EarnedJackpotChips = 600;
  const auto args =
      payments::PurchaseCompleteEventArgs(std::string("chips_5k"), {}, "tx", "receipt", "d", {});
  net::rest::Prize prize;
  prize.type = "chips";
  prize.amount = 700;
  protocol::RewardPrint print;
  print.Level = 4;
  print.Chips = 900;
  print.Tickets = 1;
  // Covers both units of time. On Seen, 119999 ms left is sent as "1", since the second minute is
  // not complete; on Open, the 24 hours are sent as 24 * 60 = 1440 minutes. The 3 is the ticket
  // price and 12000 the chips.
  VaultItem vault{81, VaultType::Silver, 3, 12000, 119999, 24};
  // Each holds step, bet and reward. Starting step 2 after step 1 gives the class "50:100:1:2":
  // bet, reward, previous step, new step. The first start has no previous reward, and its null is
  // sent as step 0.
  const HighLowBetReward step2{2, 50, 100};
  const HighLowBetReward step1{1, 20, 40};
  // Card numbers run in blocks of 13 with the ace first in each, and the ace is written as 14. So
  // 26 = 2 * 13 + 0 is "H14", while below 0 is "D14" and 14 = 13 + 1 is "C2".
  const game::model::Card ace(26);
  const std::vector<game::model::Card> discards{game::model::Card(0), game::model::Card(14)};
  app::controllers::InvitationPopupInfo invitation;
  invitation.current_invited_count = 2;
  const game::model::Reward welcome{game::model::Currency::Chip, 2000};
  const auto calendar = Calendar();
  // A separate, mutable copy, because the collect row changes the record it is given. The
  // signed-in user stays as it was, so the rows after the collect are back at 26200.
  auto beforeClaim = FixedUser();

  // Order is part of the expectation. GUIDs are numbered as they are drawn: tutorial 1, purchase
  // 2, ad placement 3, vault 4, high-low 5. A new row that opens a funnel shifts every later
  // number. Between the practice start and the table exit, the game start, game end and jackpot
  // rows also expect a practice_room copy.
  const std::vector<Row> rows = {
      {"TriggerJoinTableEvent", [](auto& t) { t.TriggerJoinTableEvent("f"); },
       {{"game_funnel", "0", kTableAttribute, "table_join", kGamePhylum, kTableClass, "f", kGenus}}},
      {"TriggerPracticeStart", [&](auto& t) { t.TriggerPracticeStart(practice, DirectoryPage::Tutorial); },
       {{"practice_room", "0", kTableAttribute, "start", "Tutorial", "", "2", kGenus}}},
      {"TriggerSitTableEvent", [](auto& t) { t.TriggerSitTableEvent(""); },
       {{"game_funnel", "0", kTableAttribute, "table_sit", kGamePhylum, kTableClass, "", kGenus}}},
      {"TriggerGameStartEvent (1200 chips more than at the sit)",
       [this](auto& t) {
         // Done inside the call and not before the table is built, because the sit row above must
         // still see 25000. The game start then reports 26200 - 25000 = 1200 as its value, and the
         // total stays at 26200 for the rows below.
         MyChips(26200);
         t.TriggerGameStartEvent("");
       },
       {{"game_funnel", "1200", kTableAttribute, "game_start", kGamePhylum, "Normal:1200:120", "",
         "26200:0:3:2:41"},
        {"practice_room", "1200", kTableAttribute, "game_start", kGamePhylum, "Normal:1200:120", "",
         "26200:0:3:2:41"}}},
      {"TriggerPracticeTurnResultEvent", [](auto& t) { t.TriggerPracticeTurnResultEvent(true); },
       {{"practice_room", "0", kTableAttribute, "turn_result", "1", "", "2:12:1", "26200:0:3:2:41"}}},
      {"TriggerPracticeCardThrowEvent", [&](auto& t) { t.TriggerPracticeCardThrowEvent(&ace, false, 4); },
       {{"practice_room", "4", kTableAttribute, "card_throw", "auto", "H14", "2:12:2", "26200:0:3:2:41"}}},
      {"TriggerPracticeDecisionEvent", [&](auto& t) { t.TriggerPracticeDecisionEvent(DecisionType::discard, true, 3, &discards); },
       {{"practice_room", "3", kTableAttribute, "discard", "user_triggered", "2:D14:C2", "2:12", "26200:0:3:2:41"}}},
      {"TriggerJackpotWinnerEvent (five tricks)",
       [&](auto& t) { t.TriggerJackpotWinnerEvent(JackpotWinType::FiveTrick, &fiveTrick); },
       {{"jackpot", "600", kTableAttribute, "FiveTrick", "", "200:5000:600", "", "25200:0:3:2:41"},
        {"practice_room", "600", kTableAttribute, "jackpot", "FiveTrick", "200:5000:600", "", "25200:0:3:2:41"}}},
      {"TriggerJackpotWinnerEvent (none)", [](auto& t) { t.TriggerJackpotWinnerEvent(JackpotWinType::None, nullptr); },
       {}},
      {"TriggerGameEndEvent",
       [](auto& t) { t.TriggerGameEndEvent(); },
       {{"game_funnel", "1000", kTableAttribute, "game_end", kGamePhylum, "Normal:False:Ace:300:5000",
         "Diamonds:0:False:0", "26200:0:3:2:41"},
        {"practice_room", "1000", kTableAttribute, "game_end", kGamePhylum, "Normal:False:Ace:300:5000",
         "Diamonds:0:False:0", "26200:0:3:2:41"}}},
      {"TriggerJackpotWinnerEvent (dealer's ace)",
       [](auto& t) { t.TriggerJackpotWinnerEvent(JackpotWinType::Ace, nullptr); },
       {{"jackpot", "300", kTableAttribute, "Ace", "", "200:5000:300", "", "26200:0:3:2:41"},
        {"practice_room", "300", kTableAttribute, "jackpot", "Ace", "200:5000:300", "", "26200:0:3:2:41"}}},
      {"TriggerSendGiftEvent", [](auto& t) { t.TriggerSendGiftEvent("v5", "rose", "flowers", "50", 1); },
       {{"gift", "1", kTableAttribute, "use", "flowers:rose", "v5", "Chips:50", "26200:0:3:2:41"}}},
      {"TriggerStandUpTableEvent", [](auto& t) { t.TriggerStandUpTableEvent(); },
       {{"game_funnel", "0", kTableAttribute, "table_standup", kGamePhylum, kTableClass, "", "26200:0:3:2:41"}}},
      {"TriggerExitTableEvent", [](auto& t) { t.TriggerExitTableEvent("lobby"); },
       {{"game_funnel", "0", kTableAttribute, "table_exit", kGamePhylum, kTableClass, "lobby", "26200:0:3:2:41"},
        {"practice_room", "0", kTableAttribute, "end", "lobby", "", "2:12", "26200:0:3:2:41"}}},
      {"TriggerPracticeEnd (not started)", [](auto& t) { t.TriggerPracticeEnd("completed"); }, {}},
      {"TriggerPracticeGameStartEvent (not started)", [](auto& t) { t.TriggerPracticeGameStartEvent("", 5, "c"); }, {}},
      {"TriggerPracticeGameEndEvent (not started)", [](auto& t) { t.TriggerPracticeGameEndEvent(5, "c"); }, {}},
      {"TriggerPracticeJackpotEvent (not started)",
       [](auto& t) { t.TriggerPracticeJackpotEvent(JackpotWinType::Ace, "c", "g", 5); }, {}},
      {"TriggerTutorialEndEvent (no start)",
       [this](auto& t) {
         // No tutorial has started, so the duration counts from 0 and 12.7 is cut to 12. The clock
         // stays at 12.7, which becomes the starting time of the tutorial opened in the rows that
         // follow.
         realtime_ = 12.7;
         t.TriggerTutorialEndEvent(TutorialEndFlag::No, 3, 9);
       },
       {{"tutorial", "12", kZeroGuid, "tutorial_end", "Ftue_Popup", "No", "3/9", ""}}},
      {"TriggerTutorialInitialPopupEvent", [](auto& t) { t.TriggerTutorialInitialPopupEvent(ConsentStatus::Accept); },
       {{"tutorial", "0", Guid(1), "initial_popup", "Accept", "", "", ""}}},
      {"TriggerTutorialStartEvent", [](auto& t) { t.TriggerTutorialStartEvent(DirectoryPage::LobbySettings); },
       {{"tutorial", "0", Guid(1), "tutorial_start", "LobbySettings", "", "", ""}}},
      {"TriggerTutorialClickEvent",
       [](auto& t) { t.TriggerTutorialClickEvent(CommandActionType::Back, 2, 9); },
       {{"tutorial", "0", Guid(1), "tutorial_click", "LobbySettings", "Back", "2/9", ""}}},
      {"TriggerTutorialPageSeenEvent",
       [](auto& t) { t.TriggerTutorialPageSeenEvent(CommandActionType::InteractiveContinue, 4); },
       {{"tutorial", "4", Guid(1), "page_seen", "InteractiveContinue", "", "", ""}}},
      {"TriggerTutorialEndEvent",
       [this](auto& t) {
         // Measured from the start at 12.7: 40.2 - 12.7 = 27.5, cut to 27. A tracker that lost the
         // start time would send 40 here.
         realtime_ = 40.2;
         t.TriggerTutorialEndEvent(TutorialEndFlag::Yes, 9, 9);
       },
       {{"tutorial", "27", Guid(1), "tutorial_end", "LobbySettings", "Yes", "9/9", ""}}},
      {"TriggerAppOpenEvent", [](auto& t) { t.TriggerAppOpenEvent(); },
       {{"app_open", "0", kSession, "email", "512", "7", "", "26200:0:3:2:41"}}},
      {"TriggerDisconnectEvent", [](auto& t) { t.TriggerDisconnectEvent(DirectoryPage::Background); },
       {{"connection", "512", kSession, "disconnect", "False", "Background", "77_12/30/2026 22:05:07",
         "26200:0:3:2:41"}}},
      {"TriggerReconnectEvent", [](auto& t) { t.TriggerReconnectEvent(DirectoryPage::Foreground); },
       {{"connection", "512", kSession, "reconnect", "", "Foreground", "77_12/30/2026 22:05:07", "26200:0:3:2:41"}}},
      {"TriggerPurchaseViewEvent",
       [](auto& t) { t.TriggerPurchaseViewEvent(DirectoryPage::Lobby, DirectoryPage::StoreButton); },
       {{"purchase_funnel", "0", Guid(2), "view", "Lobby", "StoreButton", "", "26200:0:3:2:41"}}},
      {"TriggerPurchaseClickEvent", [](auto& t) { t.TriggerPurchaseClickEvent(Bundle()); },
       {{"purchase_funnel", "5000", Guid(2), "click", "Lobby", "StoreButton", "chips:5000:Pile", "26200:0:3:2:41"}}},
      {"TriggerPurchaseCompleteEvent", [](auto& t) { t.TriggerPurchaseCompleteEvent(Bundle()); },
       {{"purchase_funnel", "5000", Guid(2), "complete", "Lobby", "StoreButton", "chips:5000:Pile",
         "26200:0:3:2:41"}}},
      {"TriggerTransactionSuccessfulEvent", [&](auto& t) { t.TriggerTransactionSuccessfulEvent(Bundle(), args); },
       {{"purchase", "5000", "tx:USD:4.99", "shop", "Lobby", "StoreButton", "chips:5000:Pile", "26200:0:3:2:41"}}},
      {"TriggerPurchaseRetargetingEvent (no item)",
       [](auto& t) {
         // A null item is accepted: the record still goes out, with value 0, an empty attribute
         // and the family "null".
         t.TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType::Close, DirectoryPage::InGame,
                                           DirectoryPage::NotEnoughPopup, nullptr);
       },
       {{"purchase_retargeting", "0", "", "Close", "InGame", "NotEnoughPopup", "null", "26200:0:3:2:41"}}},
      {"TriggerIDFAConsentEvent", [](auto& t) { t.TriggerIDFAConsentEvent(ConsentStatus::Reject); },
       {{"idfa_popup", "0", kSession, "native_popup", "Reject", "", "native_idfa_popup", ""}}},
      {"TriggerNotificationConsentEvent", [](auto& t) { t.TriggerNotificationConsentEvent(ConsentStatus::Seen); },
       {{"notification_popup", "0", kSession, "native_popup", "Seen", "", "native_notification_popup", ""}}},
      {"TriggerDailyBonusViewEvent", [&](auto& t) { t.TriggerDailyBonusViewEvent(calendar, DirectoryPage::Lobby); },
       {{"daily_bonus", "3", kSession, "view", "Lobby", "", "Chip:500-Ticket:1", "26200:0:3:2:41"}}},
      {"TriggerDailyBonusAdsOfferViewEvent",
       [&](auto& t) { t.TriggerDailyBonusAdsOfferViewEvent(calendar, DirectoryPage::DailyBonus); },
       {{"daily_bonus", "3", kSession, "ad_offer_seen", "DailyBonus", "", "Chip:500-Ticket:1", "26200:0:3:2:41"}}},
      {"TriggerDailyBonusCollectEvent (ad watched)",
       [&](auto& t) {
         // Watching the ad selects the second reward, so the family reads 1500 chips and 3
         // tickets. The genus comes from the record passed in after the claim is added, 25000 +
         // 1500 = 26500, and not from the table's 26200.
         t.TriggerDailyBonusCollectEvent(calendar, beforeClaim, ClaimType::WithAdsClickWatch, DirectoryPage::DailyBonus);
       },
       {{"daily_bonus", "3", kSession, "ad_offer_collect", "DailyBonus", "", "Chip:1500-Ticket:3",
         "26500:0:3:2:41"}}},
      {"TriggerFreeSpinActionEvent (before any view)",
       [](auto& t) { t.TriggerFreeSpinActionEvent(ActionType::Close, nullptr); },
       {{"free_spin", "0", kSession, "action:Close", "null", "", "", "26200:0:3:2:41"}}},
      {"TriggerFreeSpinViewEvent",
       [](auto& t) { t.TriggerFreeSpinViewEvent(DirectoryPage::FreeSpin, SpinInitType::BreakChain); },
       {{"free_spin", "0", kSession, "view", "FreeSpin:BreakChain", "", "", "26200:0:3:2:41"}}},
      {"TriggerFreeSpinActionEvent", [&](auto& t) { t.TriggerFreeSpinActionEvent(ActionType::Collect, &prize); },
       {{"free_spin", "0", kSession, "action:Collect", "FreeSpin:BreakChain", "", "Chips:700", "26200:0:3:2:41"}}},
      {"TriggerFeedbackEvent (anonymous)", [](auto& t) { t.TriggerFeedbackEvent(DirectoryPage::FeedBack, true); },
       {{"feedback", "0", kSession, "FeedBack", "", "Anonymous", "", "Anonymous"}}},
      {"TriggerFeedbackEvent", [](auto& t) { t.TriggerFeedbackEvent(DirectoryPage::Profile, false); },
       {{"feedback", "0", kSession, "Profile", "", "7", "", "26200:0:3:2:41"}}},
      {"TriggerLevelUpViewEvent", [](auto& t) { t.TriggerLevelUpViewEvent(4, 1300); },
       {{"level_up", "0", kSession, "view", "", "4:1300", "", "26200:0:3:2:41"}}},
      {"TriggerLevelRewardClaimEvent",
       [&](auto& t) { t.TriggerLevelRewardClaimEvent(DirectoryPage::RewardCenter, &print); },
       {{"level_reward_claim", "0", kSession, "click", "RewardCenter", "4", "Chips:900/Tickets:1", "26200:0:3:2:41"}}},
      {"TriggerLevelRewardClaimEvent (no rewards)",
       [](auto& t) { t.TriggerLevelRewardClaimEvent(DirectoryPage::Profile, nullptr); },
       {{"level_reward_claim", "0", kSession, "click", "Profile", "null", "null", "26200:0:3:2:41"}}},
      {"TriggerViewEvent (page)", [](auto& t) { t.TriggerViewEvent(DirectoryPage::JackpotInfo, DirectoryPage::InGame, true); },
       {{"view", "0", kSession, "JackpotInfo", "InGame", "user_trigger", "", "26200:0:3:2:41"}}},
      {"TriggerViewEvent (text)",
       [](auto& t) { t.TriggerViewEvent(std::string("welcome_bonus_popup"), DirectoryPage::Lobby, false); },
       {{"view", "0", kSession, "welcome_bonus_popup", "Lobby", "auto_trigger", "", "26200:0:3:2:41"}}},
      {"TriggerAdsPlacementPerformanceEvent (see)",
       [](auto& t) { t.TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, DirectoryPage::Store, AdsActionType::See); },
       {{"ad_placement_performance", "0", Guid(3), "Rewarded", "Store", "", "See", "26200:0:3:2:41"}}},
      {"TriggerAdsPlacementPerformanceEvent (click)",
       [](auto& t) { t.TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, DirectoryPage::Store, AdsActionType::Click); },
       {{"ad_placement_performance", "0", Guid(3), "Rewarded", "Store", "", "Click", "26200:0:3:2:41"}}},
      {"TriggerAdsMonetizationEvent (watch details, reward 2.5)",
       [](auto& t) {
         // The reward 2.5 becomes 2 and the 3.5 of the next row becomes 4, so ties go to the even
         // number; rounding half up would give 3 here, and cutting would give 3 there. The Unknown
         // page is sent as an empty class, and without the last two arguments family and genus
         // read "null".
         t.TriggerAdsMonetizationEvent(AdsMonetizationActionType::ad_watch_details, AdsType::Rewarded, "r-1",
                                       DirectoryPage::Unknown, "net", "MOB_KAVRIK_PLUS_RWD", 2.5, std::nullopt,
                                       std::nullopt);
       },
       {{"ad_monetization", "2", "r-1", "ad_watch_details", "Rewarded:MOB_KAVRIK_PLUS_RWD", "", "null", "null"}}},
      {"TriggerAdsMonetizationEvent (start, reward 3.5)",
       [](auto& t) {
         // Here the last two arguments are given, yet the record carries "net" as family and the
         // player's own genus. The absent placement name is written as "null" after the ad type.
         t.TriggerAdsMonetizationEvent(AdsMonetizationActionType::ad_start, AdsType::Interstitial, "r-2",
                                       DirectoryPage::DailyBonus, "net", std::nullopt, 3.5, "g", "f");
       },
       {{"ad_monetization", "4", "r-2", "ad_start", "Interstitial:null", "DailyBonus", "net", "26200:0:3:2:41"}}},
      {"TriggerAbEvent", [](auto& t) { t.TriggerAbEvent("ccpa_all_games", 1, "on"); },
       {{"ab_tag", "512", kSession, "ccpa_all_games", "1", "on", "", "26200:0:3:2:41"}}},
      {"TriggerVaultEvent (seen, 119999 ms left)",
       [&](auto& t) { t.TriggerVaultEvent(DirectoryPage::RewardCenter, VaultActionType::Seen, &vault); },
       {{"vault_seen", "0", Guid(4), "Silver", "RewardCenter", "Tickets:3", "1", "26200:0:3:2:41"}}},
      {"TriggerVaultEvent (opened 24 h vault)",
       [&](auto& t) { t.TriggerVaultEvent(DirectoryPage::RewardCenter, VaultActionType::Open, &vault); },
       {{"vault_open", "1440", Guid(4), "Silver", "RewardCenter", "Tickets:3", "Chips:12000", "26200:0:3:2:41"}}},
      {"TriggerWelcomeChallengeStartEvent", [&](auto& t) { t.TriggerWelcomeChallengeStartEvent(welcome, 59.9); },
       {{"welcome_event", "59", kSession, "started", "Chip:2000", "", "", "26200:0:3:2:41"}}},
      {"TriggerWelcomeChallengeProgressScreenEvent",
       [](auto& t) {
         // The remaining minutes are the value, cut to whole numbers: 59.9 in the start row is
         // sent as 59 and 12.5 in the progress row as 12.
         t.TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage::Lobby, WelcomeEventActionType::PlayNow, 30);
       },
       {{"welcome_event", "30", kSession, "progress_screen", "Lobby", "PlayNow", "", "26200:0:3:2:41"}}},
      {"TriggerWelcomeChallengeProgressEvent", [](auto& t) { t.TriggerWelcomeChallengeProgressEvent(5, 12.5); },
       {{"welcome_event", "12", kSession, "progress", "5", "", "", "26200:0:3:2:41"}}},
      {"TriggerWelcomeChallengeEndEvent",
       [&](auto& t) { t.TriggerWelcomeChallengeEndEvent(WelcomeEventEndType::time_over, welcome, 0); },
       {{"welcome_event", "0", kSession, "end", "time_over", "Chip:2000", "", "26200:0:3:2:41"}}},
      {"TriggerHighLowSeenEvent", [](auto& t) { t.TriggerHighLowSeenEvent(true, DirectoryPage::InGame); },
       {{"high_low", "12", Guid(5), "seen", "user_triggered", "InGame", "t9:58:12", "26200:0:3:2:41"}}},
      {"TriggerHighLowGameStartEvent (first, step 0)",
       [](auto& t) { t.TriggerHighLowGameStartEvent(true, HighLowBetReward{0, 10, 20}, nullptr); },
       {{"high_low", "12", Guid(5), "game_start", "", "10:20:0:0", "high", "26200:0:3:2:41"}}},
      {"TriggerHighLowGameStartEvent (step 2 after 1)",
       [&](auto& t) { t.TriggerHighLowGameStartEvent(false, step2, &step1); },
       {{"high_low", "12", Guid(5), "game_start", "", "50:100:1:2", "low", "26200:0:3:2:41"}}},
      {"TriggerHighLowGameEndEvent", [](auto& t) { t.TriggerHighLowGameEndEvent(false); },
       {{"high_low", "12", Guid(5), "game_end", "", "lose", "", "26200:0:3:2:41"}}},
      {"TriggerHighLowGameClosedEvent", [](auto& t) { t.TriggerHighLowGameClosedEvent(false); },
       {{"high_low", "12", Guid(5), "closed", "automatic", "1", "", "26200:0:3:2:41"}}},
      {"TriggerInviteFriendClickLobbyCardEvent", [](auto& t) { t.TriggerInviteFriendClickLobbyCardEvent(); },
       {{"invite_friend", "0", kSession, "click", "", "", "", "26200:0:3:2:41"}}},
      {"TriggerInviteFriendPopupEvent",
       [&](auto& t) { t.TriggerInviteFriendPopupEvent(InviteFriendActionType::Seen, &invitation); },
       {{"invite_friend", "0", kSession, "popup_open", "Seen", "2", "", "26200:0:3:2:41"}}},
      {"TriggerTermsOfServiceShowEvent", [](auto& t) { t.TriggerTermsOfServiceShowEvent(); }, {}},
      {"TriggerTermsOfServiceAcceptEvent", [](auto& t) { t.TriggerTermsOfServiceAcceptEvent(); }, {}},
  };
  // Collected in the same loop that makes the calls, so its order is the order of sending.
  std::vector<Wire> expected;
  for (const auto& row : rows) {
    row.call(*tracker_);
    expected.insert(expected.end(), row.sent.begin(), row.sent.end());
  }
  // Read once after all rows and not per row, since batches need not end where a row ends.
  const auto sent = Sent();
  // Fatal on purpose of the loop below, which indexes sent by a running position: with fewer
  // records than expected it would read past the end.
  ASSERT_EQ(sent.size(), expected.size());
  // The table lists the records in send order; a mismatch names its operation.
  std::size_t at = 0;
  for (const auto& row : rows) {
    for (const auto& wire : row.sent) EXPECT_EQ(sent[at++], wire) << row.operation;
  }
  // The collect adds the claim to the caller's copy; the app open and terms-of-service events reach the
  // adapter's own calls.
  EXPECT_EQ(beforeClaim.ChipsForTotal, 26500);
  // The 3 tickets are those of the watched-ad reward; the plain reward would have left 1.
  EXPECT_EQ(beforeClaim.Ticket, 3);
  // The first three calls come from the app open event, with the user's id 7 and level 3 taken
  // from the signed-in record. The last two come from the terms-of-service rows, which expect no
  // count of their own. The comparison is exact, so an additional call from any other row fails
  // it.
  EXPECT_EQ(track_->calls, (std::vector<std::string>{"LogAssociate 7", "LogLevel 3", "StartPingLog",
                                                     "LogTosShow", "LogTosAccept"}));
}

// Covers follow-up events that need an identity created by an earlier See or Seen, and a vault
// event without a vault. Each must be reported in the log and dropped, not sent with an empty
// attribute.
TEST_F(EventTrackerTest, AnActionBeforeItsSeenEventLogsTheErrorAndSendsNothing) {
  using namespace app::tracking;
  const app::tracking::VaultItem vault{81, VaultType::Gold, 3, 12000, 60000, 24};
  struct Case {
    const char* name;
    std::function<void(KavrikEventTracker&)> call;
    std::string line;
  };
  const Case cases[] = {
      {"ad click before see",
       [](auto& t) {
         // In the catalogue test the Click reuses the Guid(3) drawn by the See for the same ad
         // type and placement; here there was no See, so there is no GUID to send.
         t.TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, DirectoryPage::Lobby, AdsActionType::Click);
       },
       "[KavrikEventTracker]::TriggerAdsPlacementPerformanceEvent: Error = "},
      {"vault open before seen",
       [&](auto& t) { t.TriggerVaultEvent(DirectoryPage::RewardCenter, VaultActionType::Open, &vault); },
       "[KavrikEventTracker]::TriggerVaultEvent: Error = "},
      {"no vault",
       [](auto& t) { t.TriggerVaultEvent(DirectoryPage::RewardCenter, VaultActionType::Seen, nullptr); },
       "[KavrikEventTracker]::TriggerVaultEvent: Error = "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two of the cases expect the same TriggerVaultEvent line, so each compares with the count
    // taken just before its own call and not with a fixed number.
    const auto before = CountLogs(c.line);
    c.call(*tracker_);
    EXPECT_EQ(CountLogs(c.line), before + 1) << AllLogs();
  }
  // Checked on the wrapper, so the events were stopped before they reached the batched service and
  // no flush is needed to prove it.
  EXPECT_EQ(track_->tracked, 0);
  // A See for another placement does not start the first one's funnel.
  tracker_->TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, DirectoryPage::Store, AdsActionType::See);
  // The type is the same, Rewarded, but the page is Lobby and not Store, so this event finds no
  // funnel and is dropped. The total of 1 is the See alone.
  tracker_->TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, DirectoryPage::Lobby,
                                                AdsActionType::AdStart);
  EXPECT_EQ(track_->tracked, 1);
}

// Follows three practices through one tracker: one that runs to its last round, one that is cut
// short, and one that may not start. Only practice_room records are compared, as the game events
// also send game_funnel ones.
TEST_F(EventTrackerTest, PracticeRoundsEndOnTheLastRoundAndStopForAPlayerWhoIsNotNew) {
  // Round 12 of 12: the game end closes the practice with "completed".
  tracker_->TriggerPracticeStart(protocol::PracticeInfo(true, 12, 1), app::tracking::DirectoryPage::Tutorial);
  // The practice was opened with 12 as its second argument, and the table stands at round 12, so
  // this game is the last one. Its end therefore sends two practice records, "game_end" and then
  // "end completed 1:12".
  tracker_->TriggerGameStartEvent("");
  tracker_->TriggerPracticeTurnResultEvent(false);
  tracker_->TriggerGameEndEvent();
  tracker_->TriggerPracticeTurnResultEvent(false);  // after the end: nothing
  // A start for a player who is not new stops tracking without an end event.
  tracker_->TriggerPracticeStart(protocol::PracticeInfo(true, 12, 2),
                                 app::tracking::DirectoryPage::Reconnect);
  // The false flag marks the player as not new. This start sends no record and also clears the
  // practice opened just above, so "start Reconnect 2" is the last entry expected.
  tracker_->TriggerPracticeStart(protocol::PracticeInfo(false, 12, 3),
                                 app::tracking::DirectoryPage::Tutorial);
  // Probes that clearing: if the practice above were still running, this would add a turn_result
  // after "start Reconnect 2".
  tracker_->TriggerPracticeTurnResultEvent(true);
  std::vector<std::string> practice;
  // Each entry joins kingdom, phylum and family with spaces, so a record with an empty family ends
  // in a space, as the expected game_start entry does.
  for (const auto& wire : Sent())
    if (wire.counter == "practice_room")
      practice.push_back(wire.kingdom + " " + wire.phylum + " " + wire.family);
  // The turn family "1:12:1" reads practice argument 1, table round 12, first turn; the catalogue
  // test shows the last part rising to 2 at the next action.
  EXPECT_EQ(practice,
            (std::vector<std::string>{"start Tutorial 1", "game_start " + std::string(kGamePhylum) + " ",
                                      "turn_result 0 1:12:1",
                                      "game_end " + std::string(kGamePhylum) + " Diamonds:0:False:0",
                                      "end completed 1:12", "start Reconnect 2"}));
}

TEST_F(EventTrackerTest, TheProvidersTrackerDropsOnlyTheInvitationEvents) {
  // Wraps the fixture's own tracker, so whatever it lets through lands in the same track_ and can
  // be counted there.
  KavrikApprovedEventTracker approved(tracker_);
  app::controllers::InvitationPopupInfo invitation;
  approved.TriggerInviteFriendClickLobbyCardEvent();
  approved.TriggerInviteFriendPopupEvent(app::tracking::InviteFriendActionType::Click, &invitation);
  // The null popup information must not matter either, since the event is dropped whatever it
  // carries.
  approved.TriggerInviteFriendPopupEvent(app::tracking::InviteFriendActionType::Close, nullptr);
  EXPECT_EQ(track_->tracked, 0);
  // A count and, on the next line, an adapter call: both kinds of output must still pass through
  // the wrapper.
  approved.TriggerLevelUpViewEvent(2, 10);
  approved.TriggerTermsOfServiceAcceptEvent();
  const auto sent = Sent();
  // Fatal because the next check reads sent[0], which does not exist if the wrapper dropped too
  // much.
  ASSERT_EQ(sent.size(), 1u);
  // The genus is the plain kGenus with 25000 chips, as this test does not call MyChips.
  EXPECT_EQ(sent[0], (Wire{"level_up", "0", kSession, "view", "", "2:10", "", kGenus}));
  EXPECT_EQ(track_->calls, std::vector<std::string>{"LogTosAccept"});
}

// The no-op takes no services at all, so the fixture's track_ serves as the control: it must stay
// untouched while the log lines appear.
TEST_F(EventTrackerTest, TheNoOpTrackerOnlyWritesItsDebugLines) {
  EventTrackerNoOp tracker;
  const auto calendar = Calendar();
  tracker.TriggerJoinTableEvent("f");
  tracker.TriggerDailyBonusViewEvent(calendar, app::tracking::DirectoryPage::Lobby);
  // A null vault is legal here, unlike in the real tracker, which logs an error for it; the line
  // simply ends after "RewardedVault=".
  tracker.TriggerVaultEvent(app::tracking::DirectoryPage::RewardCenter, app::tracking::VaultActionType::Open,
                            nullptr);
  tracker.TriggerPracticeEnd("lobby");
  tracker.TriggerTermsOfServiceShowEvent();
  // The texts are the contract, not the method names: TriggerVaultEvent, for instance, logs itself
  // as TriggerVaultOpenEvent. The daily bonus line shows the plain reward of day 3.
  for (const char* line :
       {"[EventTrackerNoOp]::TriggerJoinTableEvent: Family=f",
        "[EventTrackerNoOp]::TriggerDailyBonusViewEvent: DailyBonusData= Day:3 "
        "Rewards=Chip:500-Ticket:1 DirectoryPage=Lobby",
        "[EventTrackerNoOp]::TriggerVaultOpenEvent: DirectoryPage=RewardCenter "
        "VaultActionType=Open RewardedVault=",
        "[EventTrackerNoOp]::TriggerPracticeEnd", "[EventTrackerNoOp]::TriggerTermsOfServiceShowEvent"}) {
    // An absolute count with no earlier reading, so it also fails if one call writes its line
    // twice.
    EXPECT_EQ(CountLogs(line), 1u) << line << "\n" << AllLogs();
  }
  EXPECT_EQ(track_->tracked, 0);
  EXPECT_TRUE(track_->calls.empty());
}

// Each kind of line the no-op writes: a text argument, none, pages, numbers, flags, a missing
// item or bonus, both forms of the view event.
TEST_F(EventTrackerTest, TheNoOpTrackerWritesEachOperationsOwnLine) {
  using app::tracking::DirectoryPage;
  // Must exist before the calls are made, as it collects the game log in which the bonus database
  // reports a missing entry.
  const app::testing::GameLogProbe gameLog;
  EventTrackerNoOp tracker;
  // Left empty so that no current bonus can be found; the log line must then show a blank day and
  // blank rewards instead of failing.
  const game::model::DailyBonusDatabase noBonus;
  UserData user = FixedUser();
  app::tracking::VaultItem vault;
  // The one field set, because the vault's line prints its chips: "RewardedVault=500".
  vault.RewardChips = 500;
  const app::tracking::HighLowBetReward step{3, 100, 200};
  // The calls capture the locals by reference and run only in the loop below, so everything they
  // use must be declared above and outlive it. Some expected names differ from the operation, such
  // as TriggerSitTable for TriggerSitTableEvent.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { tracker.TriggerSitTableEvent("f"); }, "[EventTrackerNoOp]::TriggerSitTable: Family=f"},
      {[&] { tracker.TriggerStandUpTableEvent(); }, "[EventTrackerNoOp]::TriggerStandUpTable"},
      {[&] { tracker.TriggerGameEndEvent(); }, "[EventTrackerNoOp]::TriggerGameEnd"},
      {[&] { tracker.TriggerDisconnectEvent(DirectoryPage::Lobby); },
       "[EventTrackerNoOp]::TriggerDisconnectEvent: DirectoryPage=Lobby"},
      {[&] { tracker.TriggerPurchaseViewEvent(DirectoryPage::Lobby, DirectoryPage::RewardCenter); },
       "[EventTrackerNoOp]::TriggerPurchaseViewEvent: DirectoryPage=Lobby PlacementDetailed=RewardCenter"},
      {[&] {
         // The missing item leaves the id blank after "PurchasableItemId=".
         tracker.TriggerPurchaseRetargetingEvent(app::tracking::PurchaseRetargetActionType::Click,
                                                 DirectoryPage::Lobby, DirectoryPage::Lobby, nullptr);
       },
       "[EventTrackerNoOp]::TriggerPurchaseRetargetingEvent: PurchasableItemId="},
      {[&] { tracker.TriggerNotificationConsentEvent(app::tracking::ConsentStatus::Accept); },
       "[EventTrackerNoOp]::TriggerNotificationEvent: ConsentStatus=Accept"},
      {[&] {
         // The user is passed as a mutable record because the interface lets a collect add the
         // claim to it.
         tracker.TriggerDailyBonusCollectEvent(noBonus, user, app::tracking::ClaimType::NoAdsClickClaim,
                                               DirectoryPage::Lobby);
       },
       "[EventTrackerNoOp]::TriggerDailyBonusCollectEvent: DailyBonusData= Day: Rewards= "
       "ClaimType=NoAdsClickClaim "
       "DirectoryPage=Lobby"},
      {[&] { tracker.TriggerLevelUpViewEvent(2, 10); },
       "[EventTrackerNoOp]::TriggerLevelUpViewEvent: LevelReach=2 Experience=10"},
      {[&] { tracker.TriggerLevelRewardClaimEvent(DirectoryPage::Lobby, nullptr); },
       "[EventTrackerNoOp]::TriggerLevelRewardClaimEvent: Placement=Lobby RewardPrint= "},
      {[&] { tracker.TriggerViewEvent(DirectoryPage::Lobby, DirectoryPage::RewardCenter, true); },
       "[EventTrackerNoOp]::TriggerViewEvent: Placement=Lobby DirectoryPage=RewardCenter UserTrigger=True"},
      {[&] { tracker.TriggerViewEvent(std::string("shop"), DirectoryPage::Lobby, false); },
       "[EventTrackerNoOp]::TriggerViewEvent: Placement=shop DirectoryPage=Lobby UserTrigger=False"},
      {[&] { tracker.TriggerAbEvent("tag", 3, "blue"); },
       "[EventTrackerNoOp]::TriggerAbEvent: AbTagName=tag VariantName=blue VariantNumber=3"},
      {[&] {
         tracker.TriggerVaultEvent(DirectoryPage::RewardCenter, app::tracking::VaultActionType::Open, &vault);
       },
       "[EventTrackerNoOp]::TriggerVaultOpenEvent: DirectoryPage=RewardCenter VaultActionType=Open "
       "RewardedVault=500"},
      {[&] { tracker.TriggerSendGiftEvent("v", "rose", "flowers", "10", 1); },
       "[EventTrackerNoOp]::TriggerSendGiftEvent"},
      {[&] { tracker.TriggerWelcomeChallengeProgressEvent(4, 1.5); },
       "[EventTrackerNoOp]::TriggerWelcomeChallengeProgressEvent: RemainingGameCount=4 "
       "RemainingTimeInMinutes=1.5"},
      {[&] { tracker.TriggerHighLowGameStartEvent(true, step, nullptr); },
       "[EventTrackerNoOp]::TriggerHighLowGameStartEvent: Bet=100 Reward=200 High=True Step=3"},
      {[&] { tracker.TriggerHighLowGameEndEvent(false); },
       "[EventTrackerNoOp]::TriggerHighLowGameEndEvent: Win=False"},
      {[&] { tracker.TriggerInviteFriendClickLobbyCardEvent(); },
       "[EventTrackerNoOp]::TriggerInviteFriendClickLobbyCardEvent"},
  };
  for (const auto& [call, line] : cases) {
    // Taken anew for each case, so a line written earlier in the test cannot stand in for one that
    // this call failed to write.
    const auto before = CountLogs(line);
    call();
    EXPECT_EQ(CountLogs(line), before + 1) << line << "\n" << AllLogs();
  }
  // The missing bonus was asked for once.
  const auto texts = gameLog.Texts();
  // The line needs both the day and the rewards, so two separate lookups would log this message
  // twice; a count of 1 pins a single lookup.
  EXPECT_EQ(std::count(texts.begin(), texts.end(),
                       "[DailyBonusDatabase]::GetCurrentBonus: Current bonus not found!"),
            1);
  EXPECT_EQ(track_->tracked, 0);
}

// Pure value checks, so it runs without the fixture, the service or the collector.
TEST(AnalyticsEventText, ListsTheEightFieldsOneALine) {
  AnalyticsEvent event;
  event.Counter = "c";
  event.Value = -3;
  event.Kingdom = "k";
  // Separates null from empty: this field prints "null", while the untouched Attribute, Phylum,
  // Family and Genus print nothing after the equals sign, so their default is an empty text.
  event.Class = std::nullopt;
  EXPECT_EQ(event.ToString(),
            " Counter = c\n Value = -3\n Attribute = \n Kingdom = k\n Phylum = \n Class = null\n Family = \n"
            " Genus = \n");
  // The copy must keep the null Class as well as the set fields to compare equal.
  EXPECT_EQ(event.Clone(), event);
}

}  // namespace
}  // namespace kavrik::services::tracking
