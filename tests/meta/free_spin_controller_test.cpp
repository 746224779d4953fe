/*
 * Drives the real FreeSpinController through the fixture's loopback servers and checks what comes
 * out: its view state, the requests sent, the loading overlay, the tracked events and the
 * countdown handed to the lobby button. A test scripts the REST answer with Reply before the call
 * that sends the request, then runs frames with RunUntil until the expected state is reached.
 * OpenWheel scripts an "available" info answer of its own, so another answer for that path must be
 * set after it. The UTC clock moves through MoveClock alone, while RunUntil's limit is real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/controllers/ui_queue_manager.h"
#include "net/protocol/reward_messages.h"
#include "tests/meta/free_spin_fixture.h"

namespace kavrik::meta::testing {
namespace {

using std::chrono::seconds;

// The status arrives before the lobby exists, so the controller has to remember when it came: 3600
// s less the 5 s until the lobby opens gives 3595. The single entry in the button's list shows
// that the full 3600 was never displayed first, and no request is needed for it.
TEST_F(FreeSpinTest, TheLoginCountdownRunsOnFromTheLoginMomentWhenTheLobbyComesFiveSecondsLater) {
  spin_->SetFreeSpinInfo(std::make_shared<const net::rest::FreeSpinInfo>(Info("not_available", 3600)));
  MoveClock(seconds(5));
  OpenLobby();
  ASSERT_NE(TestLobbyView::last, nullptr);
  EXPECT_EQ(TestLobbyView::last->freeSpinButton, (std::vector<std::int32_t>{3595}));
  EXPECT_EQ(spin_->Data().FreeSpinTimerData->TotalRemainingTime, 3595);
  EXPECT_EQ(Sent("free_spin/info"), 0u);
  EXPECT_TRUE(Logged("[FreeSpinController]::UpdateState: OnFreeSpinButtonNotAvailable newCountDown=3595"));
}

// The time away from the lobby against the 100 s that were left: only strictly more ends the timer.
TEST_F(FreeSpinTest, TimeAwayBeyondTheCountdownAsksTheServerAndOpensTheWheelWithBreakChain) {
  struct Case {
    int away;
    bool opens;
    std::int32_t left;
  };
  // With 100 s left, 250 s away opens the wheel, exactly 100 leaves 0 without a request, and 40
  // leaves 60. A clock that went back 30 s must not lengthen the wait: the countdown stays at 100
  // and does not become 130.
  for (const Case c : {Case{250, true, 0}, Case{100, false, 0}, Case{40, false, 60}, Case{-30, false, 100}}) {
    SCOPED_TRACE(c.away);
    // A new controller for each case, because the countdown and the moment it was received belong
    // to the controller. The fixture's lobby_ and spin_ are pointed at the new pair, as its
    // helpers and TearDown work on those members.
    auto spin = app::controllers::Controller::Make<FreeSpinController>(nullptr);
    lobby_ = LobbyController::Create(nullptr, nullptr, spin, nullptr, nullptr, nullptr);
    spin_ = spin;
    // Requests and events pile up over the cases; the exact counts and lists below hold only if
    // both start empty.
    web_.ClearRequests();
    tracker_->events.clear();
    Reply("free_spin/info", 200, InfoJson("available", 0));
    spin->SetFreeSpinInfo(std::make_shared<const net::rest::FreeSpinInfo>(Info("not_available", 100)));
    MoveClock(seconds(c.away));
    OpenLobby();
    if (c.opens) {
      ASSERT_TRUE(RunUntil([&] { return spin->CurrentViewState() == ViewState::Opened; }));
      EXPECT_EQ(Sent("free_spin/info"), 1u);
      ASSERT_NE(TestFreeSpinUiView::last, nullptr);
      EXPECT_EQ(TestFreeSpinUiView::last->shown, (std::vector<SpinInitType>{SpinInitType::BreakChain}));
      EXPECT_EQ(tracker_->events, (std::vector<std::string>{"view Lobby BreakChain"}));
      spin->Close();
      ASSERT_TRUE(RunUntil([&] { return !spin->IsActive(); }));
    } else {
      // The absence of a request has no state to wait for, so some frames are run to give a wrong
      // one the time to go out.
      Pump(20);
      EXPECT_EQ(Sent("free_spin/info"), 0u);
      EXPECT_EQ(spin->CurrentViewState(), ViewState::Closed);
      EXPECT_EQ(TestLobbyView::last->freeSpinButton.back(), c.left);
    }
    EXPECT_EQ(overlay_->count, 0);
    lobby_->Close();
    ASSERT_TRUE(RunUntil([&] { return !lobby_->IsActive(); }));
  }
}

// Besides the known refusal, a status the client has no meaning for ("mystery") must also end in
// Closed and release the overlay, or the lobby would stay blocked.
TEST_F(FreeSpinTest, AnOpeningWhoseAnswerDoesNotOfferASpinReturnsToClosedAndUpdatesTheButton) {
  OpenLobby();
  for (const std::string status : {"not_available", "mystery"}) {
    SCOPED_TRACE(status);
    Reply("free_spin/info", 200, InfoJson(status, 500));
    spin_->OnPressedFreeSpinButtonOnLobby(false);
    // Checked before any frame has run: the press itself enters Opening and raises the overlay,
    // without waiting for the answer.
    EXPECT_EQ(spin_->CurrentViewState(), ViewState::Opening);
    EXPECT_EQ(overlay_->count, 1);
    ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Closed; }));
    EXPECT_EQ(overlay_->count, 0);
    EXPECT_FALSE(spin_->IsActive());
  }
  // Two rounds leave one entry of 500, so only one of the two answers reached the button. Neither
  // counts as an error for the crash notes.
  EXPECT_EQ(TestLobbyView::last->freeSpinButton, (std::vector<std::int32_t>{500}));
  EXPECT_TRUE(crash_->notes.empty());
}

// Unlike a refusal, a server error leaves exactly one crash note, and the overlay is released all
// the same.
TEST_F(FreeSpinTest, AFailedInfoRequestClosesAndReports) {
  OpenLobby();
  Reply("free_spin/info", 500, R"({"error":{"code":7,"message":"down"}})");
  spin_->OnPressedFreeSpinButtonOnLobby(false);
  ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Closed; }));
  ASSERT_EQ(crash_->notes.size(), 1u);
  EXPECT_TRUE(crash_->notes[0].starts_with("SpinWheel Status Error: ")) << crash_->notes[0];
  EXPECT_EQ(overlay_->count, 0);
}

TEST_F(FreeSpinTest, ASpinTurnsTheWheelToThePrizeAndTheLobbyCountsDownFromTheNewStatus) {
  OpenLobby();
  OpenWheel();
  EXPECT_EQ(overlay_->count, 0);
  Reply("free_spin/collect", 200,
        InfoJson("not_available", 7200, R"(,"spin_result_prize":{"idx":103,"type":"chips","amount":4000})"));
  // The second press and the Close both fall while the collect request is out. The state stays
  // Spinning and a single request is sent, so a double tap cannot spin twice.
  spin_->OnPressedSpinButton();
  spin_->OnPressedSpinButton();
  spin_->Close();  // ignored while the answer is out
  EXPECT_EQ(spin_->CurrentViewState(), ViewState::Spinning);
  EXPECT_EQ(overlay_->count, 1);
  ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Collectable; }));
  EXPECT_EQ(Sent("free_spin/collect"), 1u);
  EXPECT_EQ(web_.Requests().back().method, "POST");
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_EQ(TestFreeSpinUiView::last->spun, (std::vector<int>{103}));
  EXPECT_EQ(TestLobbyView::last->freeSpinButton.back(), 7200);
  // "Collect 103" is tracked when the prize arrives; the collect button has not been pressed at
  // this point.
  EXPECT_EQ(tracker_->events, (std::vector<std::string>{"view Lobby IdleSpin", "Spin", "Collect 103"}));
  spin_->OnPressedSpinButton();  // one spin per opening
  EXPECT_EQ(Sent("free_spin/collect"), 1u);
}

TEST_F(FreeSpinTest, CollectFliesTheChipTotalPushedMeanwhileAndNothingWithoutAPush) {
  OpenLobby();
  // The round without a push comes first, as both use the same controller and an amount pushed
  // earlier could otherwise still be there. The prize of 1000 alone starts no flight: the total
  // comes from the push.
  for (const bool pushed : {false, true}) {
    SCOPED_TRACE(pushed);
    journal_.clear();
    OpenWheel();
    Reply(
        "free_spin/collect", 200,
        InfoJson("not_available", 7200, R"(,"spin_result_prize":{"idx":100,"type":"chips","amount":1000})"));
    spin_->OnPressedSpinButton();
    ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Collectable; }));
    if (pushed) {
      auto push = Response<net::protocol::ChipChangeForMyUserResponse>();
      push->Chips = 51000;
      Answer(push);
      // The push travels over the game server's connection, apart from the REST answer, so it must
      // have reached the controller before collect is pressed.
      ASSERT_TRUE(RunUntil([this] { return spin_->NewChipAmount() == 51000; }));
    }
    spin_->OnPressedCollectButton();
    ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
    const bool flew = std::find(journal_.begin(), journal_.end(), "chip flight 51000") != journal_.end();
    EXPECT_EQ(flew, pushed);
    EXPECT_EQ(overlay_->count, 0);
  }
  // A collect is not the player's close: no close is tracked.
  EXPECT_EQ(std::count(tracker_->events.begin(), tracker_->events.end(), "Close"), 0);
}

// Both answers close the popup without the player's doing, and both are tracked as "Close". Only
// the server error is reported; a good answer that lacks spin_result_prize closes without a crash
// note.
TEST_F(FreeSpinTest, AFailedSpinOrOneWithoutAPrizeClosesThePopup) {
  struct Case {
    int status;
    std::string body;
    bool reported;
  };
  OpenLobby();
  for (const Case& c : {Case{500, R"({"error":{"code":3,"message":"boom"}})", true},
                        Case{200, InfoJson("not_available", 60), false}}) {
    SCOPED_TRACE(c.status);
    crash_->notes.clear();
    tracker_->events.clear();
    OpenWheel();
    Reply("free_spin/collect", c.status, c.body);
    spin_->OnPressedSpinButton();
    ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
    EXPECT_EQ(spin_->CurrentViewState(), ViewState::Closed);
    EXPECT_EQ(overlay_->count, 0);
    EXPECT_EQ(tracker_->events.back(), "Close");
    ASSERT_EQ(crash_->notes.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_TRUE(crash_->notes[0].starts_with("SpinWheel Collect Error: ")) << crash_->notes[0];
    }
  }
}

TEST_F(FreeSpinTest, TheCloseButtonClosesAndTracksTheClose) {
  OpenLobby();
  OpenWheel();
  int closedEvents = 0;
  spin_->OnClosedEvent().Subscribe([&closedEvents] { ++closedEvents; });
  spin_->Close();
  ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
  EXPECT_EQ(closedEvents, 1);
  EXPECT_EQ(tracker_->events, (std::vector<std::string>{"view Lobby IdleSpin", "Close"}));
}

TEST_F(FreeSpinTest, AQueuedWheelOpensThroughTheQueueAndOneThatCannotOpenLetsTheQueueGoOn) {
  OpenLobby();
  auto& queue = app::controllers::UiQueueManager::Instance();
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available);
    int completed = 0;
    queue.AddQueueCompletedAction([&completed] { ++completed; });
    Reply("free_spin/info", 200, InfoJson(available ? "available" : "not_available", 300));
    // This only puts the wheel in the queue; it is ShowNext that starts the opening and with it
    // the info request.
    spin_->SetReadyToOpen();
    EXPECT_EQ(queue.QueueSize(), 1u);
    queue.ShowNext();
    if (available) {
      ASSERT_TRUE(RunUntil([this] { return WheelOpened(); }));
      spin_->Close();
      ASSERT_TRUE(RunUntil([this] { return !spin_->IsActive(); }));
    } else {
      // No popup appears here, yet the entry must still count as finished: the queue empties and
      // its completion action runs once, just as after a real close.
      ASSERT_TRUE(RunUntil([this] { return spin_->CurrentViewState() == ViewState::Closed; }));
    }
    EXPECT_EQ(queue.QueueSize(), 0u);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(overlay_->count, 0);
  }
}

// Without a status the controller logs at both steps and leaves the button untouched, so the list
// stays empty and holds no 0.
TEST_F(FreeSpinTest, AMissingLoginStatusIsAnErrorAndALobbyWithoutOneChangesNothing) {
  spin_->SetFreeSpinInfo(nullptr);
  EXPECT_TRUE(Logged("[FreeSpinController]::SetFreeSpinInfo: FreeSpinInfo is null!"));
  OpenLobby();
  EXPECT_TRUE(Logged("[FreeSpinController]::UpdateState: SpinInfo is null!"));
  EXPECT_TRUE(TestLobbyView::last->freeSpinButton.empty());
}

}  // namespace
}  // namespace kavrik::meta::testing
