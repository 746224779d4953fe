// The daily bonus controller in the lobby's popup queue and its claims against a loopback REST
// server: which statuses open, the claim types and their parameter, the tracked collect events,
// the ad popups, failures and the time-out, and the hand-over of chips and tickets to the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/ui_queue_manager.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "core/threading/task_util.h"
#include "login/controllers/loading_controllers.h"
#include "platform/tasks/manual_timer_service.h"
#include "platform/tasks/timer_service.h"
#include "tests/meta/daily_bonus_fixture.h"

namespace kavrik::meta::testing {
namespace {

using app::controllers::UiQueueManager;

bool Has(const Journal& journal, const std::string& line) {
  return std::find(journal.begin(), journal.end(), line) != journal.end();
}

TEST_F(DailyBonusTest, AStatusNotAvailableOrUnknownIsNotOpenedAndThePopupQueueGoesOn) {
  struct Case {
    const char* status;
    const char* logged;
  };
  for (const Case& c :
       {Case{"not_available", "[DailyBonusController]::Open: Status=NotAvailable so not opened."},
        Case{"soon", "[DailyBonusController]::Open: Status=Unknown so not opened."}}) {
    SCOPED_TRACE(c.status);
    daily_->SetDailyBonusInfo(Info(Calendar(3, 0, c.status)));
    EXPECT_FALSE(daily_->CanOpen());
    EXPECT_EQ(UiQueueManager::Instance().QueueSize(), 1U);
    // Asked to open anyway, it stays shut and leaves the queue so the popups behind it are not held.
    daily_->OpenInQueue();
    Pump(3);
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_FALSE(daily_->IsActive());
    EXPECT_EQ(UiQueueManager::Instance().QueueSize(), 0U);
  }
  daily_->SetDailyBonusInfo(Info(Calendar(3, 0, "not_available")));
  OpenLobby();
  Pump(10);
  EXPECT_FALSE(daily_->IsActive()) << "the lobby's queue skips it";
  EXPECT_EQ(View(), nullptr);
}

TEST_F(DailyBonusTest, TwoStatusesBeforeTheQueueRunsQueueItOnceAndItOpensWithTheLatest) {
  daily_->SetDailyBonusInfo(Info(Calendar(2)));
  daily_->SetDailyBonusInfo(Info(Calendar(5)));
  EXPECT_EQ(UiQueueManager::Instance().QueueSize(), 1U);
  daily_->SetDailyBonusInfo(nullptr);
  EXPECT_TRUE(Logged("[DailyBonusController]::SetDailyBonusInfo: DailyBonusInfo is null!"));
  OpenLobby();
  ASSERT_TRUE(PumpUntil([this] { return View() != nullptr; }));
  EXPECT_EQ(View()->txtDay->Text(), "DAY 5");
  EXPECT_FALSE(daily_->HasPendingInfo()) << "the pending status is used up by the opening";
  EXPECT_TRUE(daily_->IsShowing());
}

TEST_F(DailyBonusTest, AClaimWhileAnAdIsReadyButNotWatchedIsAPlainClaimWithTheAdOffer) {
  ads_->ready = true;
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(RunUntilClosed());
  const auto collects = Collects();
  ASSERT_EQ(collects.size(), 1U);
  EXPECT_EQ(collects[0].method, "POST");
  EXPECT_NE(collects[0].body.find("\"claim_with_ad_reward\":false"), std::string::npos) << collects[0].body;
  EXPECT_EQ(tracker_->collects, std::vector<ClaimType>{ClaimType::WithAdsClickClaim});
  EXPECT_EQ(tracker_->adActions, std::vector<AdsActionType>{AdsActionType::See});
  EXPECT_TRUE(Has(journal_, "new chips 3000"));
  EXPECT_EQ(overlay_->count, 0);
  const auto& scheduled = centre_.Scheduled();
  ASSERT_EQ(scheduled.count(services::notifications::LocalNotificationIdentifier::DailyBonus), 1U);
  EXPECT_EQ(
      scheduled.at(services::notifications::LocalNotificationIdentifier::DailyBonus).dueAt - centre_.Now(),
      7200)
      << "the answer's countdown";
}

TEST_F(DailyBonusTest, AWatchedAdClaimsWithTheAdRewardTracksTwoCollectsAndFliesBothAmounts) {
  ads_->ready = true;
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedWatchButton();
  ASSERT_EQ(ads_->shows, 1);
  EXPECT_TRUE(Collects().empty()) << "nothing is sent while the ad plays";
  ads_->Finish(RewardedAdResult::Rewarded);
  ASSERT_TRUE(RunUntilClosed());
  const auto collects = Collects();
  ASSERT_EQ(collects.size(), 1U);
  EXPECT_NE(collects[0].body.find("\"claim_with_ad_reward\":true"), std::string::npos) << collects[0].body;
  EXPECT_EQ(tracker_->collects,
            (std::vector<ClaimType>{ClaimType::WithAdsClickClaim, ClaimType::WithAdsClickWatch}));
  EXPECT_EQ(tracker_->adActions,
            (std::vector<AdsActionType>{AdsActionType::See, AdsActionType::Click, AdsActionType::AdStart}));
  EXPECT_TRUE(Has(journal_, "new chips 9000")) << "3000 of the day plus 6000 for the ad";
}

TEST_F(DailyBonusTest, ACancelledAdShowsItsPopupFirstAndClaimsOnlyOnceThatIsClosed) {
  ads_->ready = true;
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedWatchButton();
  ads_->Finish(RewardedAdResult::Cancelled);
  ASSERT_TRUE(PumpUntil([] { return TestAdsPopupView::last != nullptr; }));
  EXPECT_TRUE(Has(journal_, "ads popup [popup_ads_RewardedCancelled_title]"));
  Pump(10);
  EXPECT_TRUE(Collects().empty());
  TestAdsPopupView::last->PressClose();
  ASSERT_TRUE(RunUntilClosed());
  const auto collects = Collects();
  ASSERT_EQ(collects.size(), 1U);
  EXPECT_NE(collects[0].body.find("\"claim_with_ad_reward\":false"), std::string::npos);
  EXPECT_EQ(tracker_->collects, std::vector<ClaimType>{ClaimType::WithAdsClickClaim});
  EXPECT_TRUE(Logged("[DailyBonusController]::OnPressedWatchButton: AdResult => Cancelled"));
}

TEST_F(DailyBonusTest, AFailedCollectClosesThePopupAndReportsTheError) {
  reply_ = tests::TestReply{500, R"({"error":{"code":7,"message":"down","trace_id":"t"}})", {}};
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_TRUE(Logged("[DailyBonusController]::OnPressedClaimButton: Collect response not success."));
  EXPECT_TRUE(std::any_of(crash_->notes.begin(), crash_->notes.end(), [](const std::string& note) {
    return note.starts_with("DailyBonus Collect Error: WebError => ErrorCode: 7 Message: down");
  }));
  EXPECT_FALSE(Has(journal_, "new chips 3000"));
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_TRUE(tracker_->collects.empty());
}

TEST_F(DailyBonusTest, TheOverlaysTimeOutClosesThePopupAndTheLateAnswerHidesNothing) {
  // The overlay's time-out on a clock the test moves.
  auto timers = std::make_shared<platform::ManualTimerService>();
  const auto previousTimers = platform::SetDefaultTimerService(timers);
  core::threading::TaskUtil::SetThreadDispatcherFactory(
      [] { return std::make_shared<core::threading::ImmediateThreadDispatcher>(); });
  login::LoadingController::ResetForTests();
  auto loading = login::LoadingController::Instance();
  app::controllers::ControllerServices::Instance().loadingOverlay = loading;
  reply_.SetDelay(std::chrono::milliseconds(800));
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedClaimButton();
  Pump(2);
  EXPECT_EQ(loading->ShowStack(), 1);
  timers->AdvanceBy(std::chrono::seconds(31));
  Pump(2);
  EXPECT_FALSE(daily_->IsActive()) << "closed by the 30 s time-out";
  // Someone else's overlay is up when the late answer comes: it must stay up.
  loading->Show(30);
  ASSERT_TRUE(PumpUntil(
      [this] { return Logged("[DailyBonusController]::OnPressedClaimButton: Collect response success."); },
      900));
  EXPECT_EQ(loading->ShowStack(), 1);
  EXPECT_FALSE(Has(journal_, "new chips 3000"));
  app::controllers::ControllerServices::Instance().loadingOverlay = nullptr;
  loading.reset();
  login::LoadingController::ResetForTests();
  core::threading::TaskUtil::SetThreadDispatcherFactory({});
  platform::SetDefaultTimerService(previousTimers);
}

TEST_F(DailyBonusTest, ATicketDayKeepsThePopupThroughTheChipFlightThenReplaysTheClaimForTheTickets) {
  reply_.SetBody(R"({"daily_bonus_info":)" + Calendar(3, 5, "not_available") + "}");
  OpenWithCalendar(Calendar(3, 5));
  TapToCollect();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(PumpUntil([this] { return Has(journal_, "new chips 3000"); }, 600));
  Pump(10);
  EXPECT_TRUE(daily_->IsActive()) << "the popup stays up while the chips fly";
  EXPECT_FALSE(Has(journal_, "tickets"));
  TestLobbyView::last->LandNewChips();
  DailyBonusUiView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->animator->CurrentStateName(), DailyBonusUiView::StateNameDailyBonusNoAdsClickClaim);
  EXPECT_NEAR(view->animator->NormalizedTime(), DailyBonusUiView::kClaimItemStartTime, 0.02);
  EXPECT_EQ(view->txtClaimedRewardAmount->Text(), "5");
  EXPECT_FALSE(view->goTicketIconInPopup->ActiveSelf());
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_TRUE(Has(From("new chips 3000"), "tickets")) << "then the tickets fly to the reward center";
}

TEST_F(DailyBonusTest, AnAnswerWithoutACurrentDayClosesWithoutAnyFlight) {
  reply_.SetBody(R"({"daily_bonus_info":)" + Calendar(8, 0, "not_available") + "}");
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_FALSE(std::any_of(journal_.begin(), journal_.end(), [](const std::string& line) {
    return line.starts_with("new chips") || line == "tickets";
  }));
  EXPECT_FALSE(std::any_of(crash_->notes.begin(), crash_->notes.end(),
                           [](const std::string& note) { return note.starts_with("DailyBonus"); }));
}

TEST_F(DailyBonusTest, AChipRewardTheCalendarLacksIsNeverFlown) {
  std::string missing = Calendar(3, 5, "not_available");
  const std::string chips = R"({"amount":3000,"rewardType":"CHIPS"},)";
  missing.erase(missing.find(chips), chips.size());
  reply_.SetBody(R"({"daily_bonus_info":)" + missing + "}");
  OpenWithCalendar(Calendar(3, 5));
  TapToCollect();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(PumpUntil([this] { return Has(journal_, "tickets"); }, 900));
  EXPECT_FALSE(std::any_of(journal_.begin(), journal_.end(),
                           [](const std::string& line) { return line.starts_with("new chips"); }));
}

TEST_F(DailyBonusTest, ClosingRaisesTheClosedEventAfterTheQueueMovesOn) {
  auto closed = std::make_shared<int>(0);
  const auto token = daily_->OnClosedEvent().Subscribe([closed] { ++*closed; });
  OpenWithCalendar(Calendar(3));
  TapToCollect();
  View()->OnPressedClaimButton();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(*closed, 1);
  daily_->OnClosedEvent().Unsubscribe(token);
  EXPECT_EQ(UiQueueManager::Instance().QueueSize(), 0U);
  EXPECT_FALSE(daily_->IsShowing());
}

}  // namespace
}  // namespace kavrik::meta::testing
