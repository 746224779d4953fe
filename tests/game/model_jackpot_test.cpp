// Jackpot: the status each amount change gives, the view calls it makes, and how each server
// response reaches it (queued or at once, applied or ignored).
#include <gtest/gtest.h>

#include "game/commands/wait_commands.h"
#include "game/model/jackpot.h"
#include "game/model/queued_work.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using net::protocol::JackpotResetResponse;
using net::protocol::JackpotWinnerAsADealerOutputResponse;
using net::protocol::JackpotWinnerResponse;

class JackpotTest : public SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    // A fresh jackpot for each test, sharing the fixture's decks so that a winner can be looked up
    // among the seated users.
    jackpot_ = std::make_shared<Jackpot>(view_);
    jackpot_->SetDecks(decks_);
  }
  void TearDown() override {
    // Clear ends the listening for server responses, so it comes before the pointer is dropped and
    // before the base fixture takes down what the jackpot works with.
    jackpot_->Clear();
    jackpot_.reset();
    SeatsTest::TearDown();
  }

  // A nonzero error makes the response an unsuccessful one, which the jackpot ignores for a win.
  // The default of 0 gives a win that counts.
  static std::shared_ptr<JackpotWinnerResponse> Winner(std::int64_t uid, std::int64_t amount, int error = 0) {
    auto response = Response<JackpotWinnerResponse>(error);
    response->GameUser = User(uid);
    response->UpdatedJackpotAmount = amount;
    return response;
  }

  std::shared_ptr<FakeJackpotView> view_ = std::make_shared<FakeJackpotView>("jackpot", journal_);
  std::shared_ptr<Jackpot> jackpot_;
};

TEST_F(JackpotTest, EachChangeGivesTheStatusOfTheAmountsBeforeAndAfterIt) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> amounts;  // the first sets the initial amount
    JackpotStatus expected;
  };
  // The status depends on both sides of a change. From 900 to 1000 the limit of 1000 is reached,
  // which gives WillFull; a further change to 200 starts from the full 1000 and so gives Full,
  // although 200 is below the limit. A first amount has nothing before it and gives Default even
  // at 1500.
  const Case cases[] = {
      {"first amount, even above the limit", {1500}, JackpotStatus::Default},
      {"below to below", {500, 999}, JackpotStatus::Default},
      {"the change that fills it", {900, 1000}, JackpotStatus::WillFull},
      {"every change after it", {900, 1000, 200}, JackpotStatus::Full},
      {"starting full", {1000, 1200}, JackpotStatus::Full},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case needs its own jackpot, because the first amount after creation is treated
    // differently from later ones.
    auto jackpot = std::make_shared<Jackpot>(view_);
    EXPECT_TRUE(jackpot->AmountIsInitValue());
    for (const std::int64_t amount : test.amounts) jackpot->SetAmountAndLimit(amount, 1000, false);
    EXPECT_FALSE(jackpot->AmountIsInitValue());
    EXPECT_EQ(jackpot->JackpotStatus(), test.expected);
    jackpot->Clear();
  }
}

TEST_F(JackpotTest, TheSameAmountAgainIsLoggedAndStillRefreshesTheView) {
  jackpot_->SetAmountAndLimit(250, 1000, false);
  // This overload takes no limit and keeps the earlier 1000, so the ratio stays 250 / 1000 = 0.25.
  // The flag shows up in the view call as "after".
  jackpot_->SetAmountAndLimit(250, true);
  EXPECT_EQ(Calls("jackpot"), (Journal{"jackpot.Amount(250,0.25)", "jackpot.Amount(250,0.25,after)"}));
  EXPECT_TRUE(log_.Has("[Jackpot]::SetAmountAndLimit: CurrentAmount: 250 NewAmount: 250 are equal.."));
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Info,
                         "[Jackpot]::SetAmountAndLimit: JackpotStatus: Default NewAmount: 250 NewRatio: 0.25 "
                         "UpdateAfterAnimation: True"));
  jackpot_->PlayShakeAndAmountUpdateAnimation();
  EXPECT_EQ(Calls("jackpot.Shake"), Journal{"jackpot.Shake(Default)"});
}

TEST_F(JackpotTest, AFiveTrickWinPlaysAtOnceWhileResetAndDealerWinWaitForTheQueue) {
  Seat({{3, User(33, 3)}});
  jackpot_->SetAmountAndLimit(900, 1000, false);
  // Holds the command queue until it is triggered. The frame below lets it start, so the reset and
  // the dealer's win that arrive later have to wait behind it while the five-trick win does not.
  auto blocker = std::make_shared<commands::WaitForActionCommand>();
  EnqueueCommand(blocker, "test");
  Frame();
  journal_.clear();

  auto reset = Response<JackpotResetResponse>(5);  // applied though unsuccessful
  reset->UpdatedJackpotAmount = 100;
  reset->JackpotRemainingTime = 60;
  Receive(reset);
  auto dealer = Response<JackpotWinnerAsADealerOutputResponse>();
  dealer->UpdatedJackpotAmount = 300;
  Receive(dealer);
  // Arrives last but acts first, moving the amount from 900 to 1000, hence WillFull and the ratio
  // 1.00. User 33 sits at position 3 and is not the local user, which gives "opponent,3".
  Receive(Winner(33, 1000));
  Frames(0.2);
  EXPECT_EQ(Calls("jackpot"), (Journal{"jackpot.Amount(1000,1.00,after)", "jackpot.FiveTrick(opponent,3)"}));
  EXPECT_EQ(jackpot_->JackpotStatus(), JackpotStatus::WillFull);

  journal_.clear();
  // Frees the queue; the two waiting responses are then applied in the order they arrived, 100
  // before 300.
  blocker->Trigger();
  Frames(0.2);
  EXPECT_EQ(Calls("jackpot"), (Journal{"jackpot.Amount(100,0.10)", "jackpot.RemainingTime(60)",
                                       "jackpot.Amount(300,0.30,after)"}));
  // The reset from the full 1000 gave Full; the dealer's change from 100 to 300 gives Default.
  EXPECT_TRUE(log_.Has("[Jackpot]::SetStatus=Full | UpdatedJackpotAmount=100 Amount=1000 Limit=1000 "));
  EXPECT_EQ(jackpot_->JackpotStatus(), JackpotStatus::Default);
}

TEST_F(JackpotTest, UnsuccessfulWinsChangeNothingAndAnUnseatedWinnerOnlySkipsTheAnimation) {
  Seat({{0, User(kMe, 0)}});
  jackpot_->SetAmountAndLimit(400, 1000, false);
  journal_.clear();
  // The error makes the jackpot skip this response, unlike a reset, which is applied even with an
  // error. The amounts 1 and 2 would show up in the view calls if either win were applied.
  auto dealer = Response<JackpotWinnerAsADealerOutputResponse>(3);
  dealer->UpdatedJackpotAmount = 1;
  Receive(dealer);
  Receive(Winner(kMe, 2, 3));
  Frames(0.2);
  EXPECT_TRUE(Calls("jackpot").empty());

  // User 99 has no seat. The amount still becomes 700, but without a position no five-trick
  // animation can be played, and an error is logged instead.
  Receive(Winner(99, 700));
  EXPECT_EQ(Calls("jackpot"), Journal{"jackpot.Amount(700,0.70,after)"});
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error, "[Jackpot]::OnJackpotWinnerResponse: "));

  Receive(Winner(kMe, 800));
  // The journal has not been cleared since the win of user 99, so the single entry also shows that
  // the unseated winner played nothing.
  EXPECT_EQ(Calls("jackpot.FiveTrick"), Journal{"jackpot.FiveTrick(mine,0)"});
}

TEST_F(JackpotTest, ClearStopsListeningAndEndsTheView) {
  jackpot_->SetAmountAndLimit(400, 1000, false);
  journal_.clear();
  jackpot_->Clear();
  Receive(Winner(kMe, 900));
  auto reset = Response<JackpotResetResponse>();
  reset->UpdatedJackpotAmount = 5;
  Receive(reset);
  Frames(0.2);
  // The one entry is the view's own Clear; neither the win nor the reset adds a call after it. The
  // amount also keeps its last value of 400.
  EXPECT_EQ(Calls("jackpot"), Journal{"jackpot.Clear"});
  EXPECT_EQ(jackpot_->Amount(), 400);
}

}  // namespace
}  // namespace kavrik::game::model::testing
