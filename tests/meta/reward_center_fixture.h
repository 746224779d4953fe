// The reward center against the loopback game server: the real controller and screen asset on the
// headless engine, a localizer whose title terms carry their "{0}", a recording tracker, and the
// vault reminders scheduled into the headless notification centre at a fixed local noon.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "core/text/date_time.h"
#include "meta/reward_center/reward_center_controller.h"
#include "meta/views/reward_center_assets.h"
#include "meta/views/reward_center_ui_view.h"
#include "platform/notifications/notification_centre.h"
#include "services/notifications/local_notification_centers.h"
#include "services/notifications/local_notification_service.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {

namespace protocol = net::protocol;

// "[term]", except the terms whose texts take an argument.
class RewardTexts final : public app::controllers::ILocalizer,
                          public app::localization::ILocalizationService {
 public:
  // The "{0}" is left in place, so a test can see that the caller filled it: "Level {0} reward"
  // with 7 gives "Level 7 reward". Terms are compared exactly as spelt here; any other comes back
  // in brackets, which shows it went through the localizer.
  std::string Localized(const std::string& term) override {
    if (term == "rewardcenter_rewardpopup_vault_tltle") return "{0} vault";
    if (term == "rewardcenter_rewardpopup_leveltitle") return "Level {0} reward";
    if (term == "rewardcenter_rewardpopup_tickets") return "{0} tickets";
    if (term == "rewardcenter_levelreward") return "Level {0} reward";
    return "[" + term + "]";
  }
  // Views and controllers ask through different interfaces, and both must get the same text.
  std::string GetTranslation(const std::string& term) override { return Localized(term); }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return "EN"; }
};

// Keeps the events in the order they arrive, so tests can index them. They clear the vectors
// between steps to separate a claim's events from those of the opening.
class RecordingTracker final : public tests::EventTrackerStub {
 public:
  struct VaultEvent {
    app::tracking::VaultActionType action;
    app::tracking::VaultItem item;
  };
  void TriggerVaultEvent(DirectoryPage placement, app::tracking::VaultActionType action,
                         const app::tracking::VaultItem* item) override {
    EXPECT_EQ(placement, DirectoryPage::RewardCenter);
    // The item is copied, so the record does not depend on the caller's pointer after the call. A
    // null item is stored as a default one, which keeps the event counted.
    vaults.push_back({action, item != nullptr ? *item : app::tracking::VaultItem{}});
  }
  void TriggerLevelRewardClaimEvent(DirectoryPage placement, const protocol::RewardPrint* rewards) override {
    EXPECT_EQ(placement, DirectoryPage::RewardCenter);
    // -1 marks an event that came without a reward, so it cannot pass for a real level.
    levelClaims.push_back(rewards != nullptr ? rewards->Level : -1);
  }
  std::vector<VaultEvent> vaults;
  std::vector<int> levelClaims;
};

// Code 0 is the success case in these tests; any other code makes the answer a refusal.
template <typename T>
std::shared_ptr<T> Answered(int errorCode = 0) {
  auto response = std::make_shared<T>();
  response->ErrorCode = errorCode;
  return response;
}

// `time` goes into remainingTime. State() passes 0, with which a vault can be claimed if the
// tickets suffice.
inline protocol::Record<protocol::Vault> MakeVault(int id, std::int64_t chips, std::int64_t cost,
                                                   std::int64_t time) {
  auto vault = std::make_shared<protocol::Vault>();
  vault->VaultId = id;
  vault->Chips = chips;
  vault->TicketCost = cost;
  vault->remainingTime = time;
  return vault;
}

inline protocol::Record<protocol::RewardPrint> Reward(int level, std::int64_t chips, int tickets) {
  auto reward = std::make_shared<protocol::RewardPrint>();
  reward->Level = level;
  reward->Chips = chips;
  reward->Tickets = tickets;
  return reward;
}

// A state with the three vaults (1 000, 5 000 and 20 000 chips for 1, 2 and 3 tickets), 10
// tickets, 80 000 chips and the level 7 reward to claim; `vaults` keeps the first ones only.
inline std::shared_ptr<protocol::RewardCenterOutputResponse> State(std::size_t vaults = 3, int code = 0) {
  // The code does not alter the contents: a refused state is filled like a good one, so a test of
  // the refusal depends on the code alone.
  auto state = Answered<protocol::RewardCenterOutputResponse>(code);
  // The reward to claim is for level 7, while the current level's reward below is for level 8 with
  // other amounts, so a mix-up of the two shows in the level, the chips and the tickets.
  state->LevelRewards = protocol::MakeList<protocol::Record<protocol::RewardPrint>>({Reward(7, 2'500, 3)});
  state->CurrentLevelsReward = Reward(8, 4'000, 4);
  // 150 lies between the level's 100 and the next level's 300, so 50 of 200 points are earned and
  // progress is neither empty nor full.
  state->CurrentExperience = 150;
  state->CurrentLevelInitialExperience = 100;
  state->NextLevelExperience = 300;
  state->CurrentLevel = 7;
  state->Chips = 80'000;
  state->Tickets = 10;
  state->Vaults = protocol::MakeList<protocol::Record<protocol::Vault>>();
  // The ids run from 1 as the claim requests number the vaults. The three costs add up to 6,
  // within the state's 10 tickets, so no card is blocked for want of tickets.
  const protocol::Record<protocol::Vault> all[] = {MakeVault(1, 1'000, 1, 0), MakeVault(2, 5'000, 2, 0),
                                                   MakeVault(3, 20'000, 3, 0)};
  // State(2) drops gold, a count above 3 still gives three, and 0 leaves an empty list, not a null
  // one.
  for (std::size_t i = 0; i < vaults && i < 3; ++i) state->Vaults->push_back(all[i]);
  return state;
}

// `vaultTypeId` is the answer's own number, in which silver is 1, not the 2 its request carries.
// The chips and the ticket cost are silver's whatever the id.
inline std::shared_ptr<protocol::VaultRewardIsTakenResponse> Taken(std::int64_t vaultTypeId, int hours,
                                                                   int code = 0) {
  auto taken = Answered<protocol::VaultRewardIsTakenResponse>(code);
  taken->VaultTypeId = vaultTypeId;
  taken->VaultDurationInHours = hours;
  taken->VaultRewardChips = 5'000;
  taken->TicketCost = 2;
  return taken;
}

class RewardCenterTest : public LobbyTest {
 protected:
  // The controller is made last, once the view's prefab, the localizers, the tracker and the
  // reminder sources are all in place for it.
  void SetUp() override {
    LobbyTest::SetUp();
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::RewardCenter), BuildRewardCenterView);
    app::controllers::ControllerServices::Instance().localizer = texts_;
    app::controllers::ControllerServices::Instance().eventTracker = tracker_;
    app::localization::Localization::SetService(texts_);
    // The service is handed a plain pointer to centre_, so centre_ must outlive it; the order of
    // the members below sees to that.
    notices_ = std::make_shared<services::notifications::AndroidLocalNotificationService>(&centre_);
    using services::notifications::LocalNotificationCenter;
    // The lambda captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    LocalNotificationCenter::SetServiceSource([this] { return notices_; });
    LocalNotificationCenter::SetLocalizer([](const std::string& term) { return term; });
    // A fixed noon keeps reminders independent of the time of the run: six hours later is 18:00 on
    // the same day, well clear of midnight.
    const core::LocalDateTime noon{core::MakeDateTime(2026, 12, 31, 12, 0), std::chrono::minutes(0)};
    LocalNotificationCenter::SetLocalClock([noon] { return noon; });
    rewardCenter_ = app::controllers::Controller::Make<RewardCenterController>(nullptr);
  }
  void TearDown() override {
    // Closes and releases the controller while the sources it may use are still installed; only
    // then are they removed, and the base fixture is torn down last.
    rewardCenter_->ForceToClose();
    rewardCenter_.reset();
    using services::notifications::LocalNotificationCenter;
    LocalNotificationCenter::SetServiceSource(nullptr);
    LocalNotificationCenter::SetLocalizer(nullptr);
    LocalNotificationCenter::SetLocalClock(nullptr);
    app::localization::Localization::SetService(nullptr);
    LobbyTest::TearDown();
  }

  // Opens the screen and answers its state request; the result of the opening.
  std::optional<bool> Open(const std::shared_ptr<protocol::RewardCenterOutputResponse>& state) {
    std::optional<bool> result;
    rewardCenter_->CompositeOpen([&](bool ok) { result = ok; });
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one.
    EXPECT_TRUE(WaitForRequest<protocol::FetchRewardCenterInfoRequest>());
    Answer(state);
    // The outcome of the wait is not checked here: if the callback never ran, the result stays
    // empty, and that equals neither true nor false in the caller's comparison.
    PumpUntil([&] { return result.has_value(); });
    return result;
  }

  // Null while the controller has no view of this type, so tests assert on it before they read
  // from it.
  RewardCenterUiView* Screen() const { return dynamic_cast<RewardCenterUiView*>(rewardCenter_->UiView()); }
  // Passes on a missing screen as null; callers that dereference it need an open screen first.
  RewardCenterPopUpUiView* PopUp() const { return Screen() != nullptr ? Screen()->PopUp() : nullptr; }

  std::shared_ptr<RewardTexts> texts_ = std::make_shared<RewardTexts>();
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  // Declared before notices_, which points to it: members are destroyed in reverse order, so the
  // service goes first.
  platform::HeadlessNotificationCentre centre_;
  std::shared_ptr<services::notifications::AndroidLocalNotificationService> notices_;
  std::shared_ptr<RewardCenterController> rewardCenter_;
};

}  // namespace kavrik::meta::testing
