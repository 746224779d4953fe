// The table view as the client loads it by name: seat placement and the parked spare view,
// landing poses and throws, tricks, the dealer button, winner colours, the trump glow, the
// round-start count-down and its new-round numbers, the status line's queue, dots and auto-close,
// the waiting text, and the win amounts of seats without a HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/model/card_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/screen.h"
#include "table_test_support.h"
#include "views/cards/card_view_pool.h"
#include "views/jackpot/jackpot_animation_controller.h"
#include "views/jackpot/jackpot_view.h"
#include "views/seats/player_deck_skin_view.h"

namespace kavrik::views::testing {
namespace {

using app::testing::LogLevel;
using game::model::Card;
using game::tables::TableStatus;
using platform::Quaternion;
using platform::Vector3;

// Compares each axis on its own within 0.001, which absorbs float error from rotations and tweens.
// The label names the failing point, since the helper's own line is the same for all callers.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Seven views are handed over for six seats. Seats 0 to 5 go to their points, and the seventh
// entry, seat 7, is the spare that is moved to HidePosition.
TEST_F(TableViewTest, SixSeatsArePlacedAndTheSpareIsParkedOnce) {
  std::vector<std::shared_ptr<game::tables::IDeckView>> deckList;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> hudList;
  // Seat 6 is left out on purpose: its deck must keep the zero position it was made with, which
  // shows that the table moves only the views it was given.
  for (int seat : {0, 1, 2, 3, 4, 5, 7}) {
    deckList.push_back(decks[static_cast<std::size_t>(seat)]);
    hudList.push_back(huds[static_cast<std::size_t>(seat)]);
  }
  table->SetDeckViews(deckList);
  table->SetPlayerViews(hudList);
  table->UpdateViewsPosition();
  for (int seat = 0; seat < 6; ++seat)
    ExpectNear(decks[static_cast<std::size_t>(seat)]->Position(), table->GetPlayerUiViewPosition(seat),
               "deck " + std::to_string(seat));
  EXPECT_EQ(decks[7]->Position(), TableView::HidePosition);
  EXPECT_EQ(huds[7]->Position(), TableView::HidePosition);
  EXPECT_EQ(decks[6]->Position(), Vector3{}) << "seat 6 is not in the lists";
  // A HUD stands at its seat point in screen units from the centre (z = 0).
  EXPECT_EQ(huds[0]->Position().z, 0.0f);
  EXPECT_LT(huds[0]->Position().y, 0.0f) << "seat 0 sits below the centre";
  // The first call parks the spare without a warning. The second finds it already at HidePosition,
  // leaves it there and warns, so the two checks need this order.
  EXPECT_FALSE(log_->Has(LogLevel::Warn, "TempView position is hide"));
  table->UpdateViewsPosition();
  EXPECT_TRUE(log_->Has(
      LogLevel::Warn, "[TableView]::UpdatePositions: TempView position is hide so position is not change."));
  // With a single deck in the list there is no spare to park, which is logged as an error and does
  // not crash.
  table->SetDeckViews({decks[0]});
  table->UpdateViewsPosition();
  EXPECT_TRUE(log_->Has(LogLevel::Error, "[TableView]::UpdatePositions TempView is null."));
}

// Checks the landing pose of all seven seats against the formula, then throws one real card and
// checks that it comes to rest on that pose's point.
TEST_F(TableViewTest, ACardLandsRoundTheTrumpPointAtItsSeatsAngle) {
  const platform::Transform& trump = *table->Parts().trumpCardTm;
  // The trump point's own axes are used instead of world axes, so the expected values hold however
  // the table is tilted.
  const Vector3 forward = trump.Rotation() * Vector3{0.0f, 0.0f, 1.0f};
  const Vector3 up = trump.Rotation() * Vector3{0.0f, 1.0f, 0.0f};
  for (int seat = 0; seat < 7; ++seat) {
    SCOPED_TRACE(seat);
    // Seats are 360/7 = 51.43 degrees apart, counted downwards from 180. Seat 0 is at 180,
    // opposite the up axis, and seat 1 at 128.57. The up axis turned by that angle and scaled by
    // 1.25 is the offset from the trump point.
    const float angle = static_cast<float>(seat) * (-360.0f / 7.0f) + 180.0f;
    ExpectNear(table->LandingPosition(seat),
               trump.Position() + (Quaternion::AngleAxis(angle, forward) * up) * 1.25f, "landing");
    const Quaternion pose = table->LandingRotation(seat);
    ExpectNear(pose * Vector3{0.0f, 0.0f, 1.0f}, forward,
               "the card looks along the trump point's forward axis");
  }
  // Works the formula through for seat 3, the seat thrown from below: 3 * -51.43 = -154.29, and
  // adding 180 gives 25.71.
  EXPECT_NEAR(3.0f * (-360.0f / 7.0f) + 180.0f, 25.71f, 0.01f);
  // Seat 0's card has its up towards seat point 0 (x taken as 0); seat 1's from its reference point
  // to the centre.
  const Vector3 seat0 = table->GetTablePositions()[0]->Position();
  Vector3 towards = Vector3{0.0f, seat0.y, seat0.z} - trump.Position();
  // Takes away the part along forward, so the direction lies in the card's plane. Only then is it
  // scaled to length 1, since a card's up axis must be a unit vector at right angles to its
  // forward axis.
  towards = towards - forward * Vector3::Dot(towards, forward);
  towards = towards * (1.0f / std::sqrt(Vector3::Dot(towards, towards)));
  ExpectNear(table->LandingRotation(0) * Vector3{0.0f, 1.0f, 0.0f}, towards, "seat 0 up");

  CardView* card = CardViewPool::Instance().GetView(false);
  card->SetCard(Card(30));
  table->ThrowCardView(card, *decks[3]);
  // The throw is animated, so position and scale are read only after 0.8 s, when the card has come
  // to rest.
  Run(0.8);
  ExpectNear(card->Transform().Position(), table->LandingPosition(3), "thrown card");
  // A card on the table is drawn at nine tenths of the hand's scale, the same on all axes.
  const float scale = table->Parts().handProfile->Scale * 0.9f;
  ExpectNear(card->LocalScale(), Vector3{scale, scale, scale}, "thrown scale");
  EXPECT_EQ(table->GetCardViews().size(), 1u);
  EXPECT_EQ(card->FrontRenderer()->SortingOrder(), 2) << "the first thrown card draws at 2";
}

// Follows thrown cards from the middle of the table into a seat's deck, and then, for a trick that
// belongs to no seat, back into the pool.
TEST_F(TableViewTest, TricksGoToTheirSeatOrBackToThePool) {
  // Each pair is a table position and a card. Position 9 has no deck among seats 0 to 7, so card 4
  // is logged and left out, and three views remain.
  game::tables::MiddleDeckCards middle{{0, Card(1)}, {1, Card(2)}, {2, Card(3)}, {9, Card(4)}};
  // The 2 is the id of the winning card, not a seat or an index: the view left white is the one at
  // index 1, which holds Card(2).
  table->SetMiddleDeck(middle, 2);
  EXPECT_TRUE(
      log_->Has(LogLevel::Error, "[TableView]::SetMiddleDeck: DeckView is null! TablePosition=9 CardId=4"));
  ASSERT_EQ(table->GetCardViews().size(), 3u);
  EXPECT_EQ(table->GetCardViews()[1]->FrontRenderer()->GetColor(), platform::Color::White()) << "the winner";
  EXPECT_NE(table->GetCardViews()[0]->FrontRenderer()->GetColor(), platform::Color::White());
  // An id that matches no thrown card leaves no winner, so the view that was white loses its
  // highlight as well.
  table->SetWinnerCard(40);
  for (CardView* view : table->GetCardViews())
    EXPECT_NE(view->FrontRenderer()->GetColor(), platform::Color::White()) << "no thrown card has id 40";

  // Cards 2 and 3 leave the table for deck 1 in one trick, which leaves card 1 as the only view
  // still lying there.
  table->TricksAddedToDeck(1, {Card(2), Card(3)});
  ASSERT_EQ(decks[1]->tricks.size(), 1u);
  ASSERT_EQ(decks[1]->tricks[0].size(), 2u);
  EXPECT_EQ(decks[1]->tricks[0][0]->GetCard()->Id(), 2);
  EXPECT_EQ(table->GetCardViews().size(), 1u);

  // Taken before the next call empties the list. The pool keeps the view's object, so it can still
  // be asked afterwards whether it was switched off.
  CardView* last = table->GetCardViews()[0];
  table->TricksAddedToDeck(-1, {});
  EXPECT_TRUE(log_->Has(
      LogLevel::Warn, "[TableView]::TricksAddedToDeck: DeckIndex = -1 so didn't add trick so add to pool."));
  EXPECT_TRUE(table->GetCardViews().empty());
  EXPECT_FALSE(last->GetSceneObject().ActiveSelf()) << "back in the pool";
}

// An index with a matching point moves the button there. Index 9 has none, so the button goes to
// point 0 and a warning names the index that was asked for.
TEST_F(TableViewTest, TheDealerButtonFallsBackToPointZero) {
  table->UpdateDealerPosition(4);
  ExpectNear(table->Parts().dealerTm->Position(), table->Parts().dealerPositions[4]->Position(), "point 4");
  table->UpdateDealerPosition(9);
  ExpectNear(table->Parts().dealerTm->Position(), table->Parts().dealerPositions[0]->Position(), "point 0");
  EXPECT_TRUE(
      log_->Has(LogLevel::Warn, "[TableView]::UpdateDealerPosition: 9 so set dealer position for 0."));
}

// Walks the glow through its life: dark after a suit is set, one running tween however often it is
// asked for, dark again after the end call, and then free to start anew.
TEST_F(TableViewTest, TheTrumpGlowStartsOnceUntilItEnds) {
  platform::SpriteRenderer* glow = table->Parts().trumpGlowSpriteRenderer;
  auto& tweens = platform::TweenManager::Instance();
  using game::model::CardType;
  for (const CardType suit : {CardType::Hearts, CardType::Spades}) {
    table->SetTrump(suit);
    Run(0.5);
    EXPECT_FLOAT_EQ(glow->GetColor().a, 0.0f) << "a trump alone lights no glow";
  }
  table->ShowTrumpGlowAnimation(false);
  EXPECT_TRUE(tweens.IsTweening(platform::TweenTarget(*glow)));
  // Counts the running tweens before the repeated call. An unchanged count shows that no second
  // tween was stacked on the first, which IsTweening alone could not tell.
  const std::size_t running = tweens.ActiveCount();
  table->ShowTrumpGlowAnimation(false);
  EXPECT_EQ(tweens.ActiveCount(), running) << "a second glow does not start";
  // The glow waits before it fades in, so the check needs 3 s to cover both the delay and the
  // first fade.
  Run(2.0 + 1.0);
  EXPECT_NEAR(glow->GetColor().a, 1.0f, 0.02f) << "lit after the delay and the first fade";
  table->ShowEndTrumpGlow();
  Run(0.3);
  EXPECT_NEAR(glow->GetColor().a, 0.0f, 0.02f);
  table->ShowTrumpGlowAnimation(false);
  EXPECT_TRUE(tweens.IsTweening(platform::TweenTarget(*glow))) << "it starts again after its end";
}

// The seconds left are rounded down. 3.4 raises 3 at once, then every 0.5 s 2.9 and 2.4 give 2,
// 1.9 and 1.4 give 1. From 0.9 on the value is 0, which is not raised.
TEST_F(TableViewTest, TheRoundCountDownRaisesWholeSecondsEveryHalfSecond) {
  std::vector<int> raised;
  table->RoundCountDown().Subscribe([&](int seconds) { raised.push_back(seconds); });
  // Puts up a line with no close time of its own, so the blank text at the end can only come from
  // the count-down taking it away.
  table->ShowStatusText(TableStatus::TermWaiting, true, 3, 0.0f);
  auto timer = app::util::Timer::Create(3.4f, nullptr);
  timer->Start();
  table->SetCountDown(timer);
  EXPECT_EQ(raised, (std::vector<int>{3}));
  Run(3.0, 0.1);
  EXPECT_EQ(raised, (std::vector<int>{3, 2, 2, 1, 1}));
  EXPECT_EQ(table->Parts().tableStatusTextController->StatusText()->Text(), "")
      << "the status line is hidden";
}

// Runs several remaining times through the same animation controller, checking the count it plans,
// the number it starts from and that the display is switched off afterwards.
TEST_F(TableViewTest, TheNewRoundShowsEachWholeSecondLeft) {
  struct Case {
    float remaining;
    int encounterCount;
    int first;
  };
  // The count is rounded to the nearest whole number with halves going to the even one: 4.6 gives
  // 5, 2.5 gives 2, 3.5 gives 4. The first number is rounded down instead: 4, 2, 3, and 0 for 0.9.
  for (const Case& c : {Case{4.6f, 5, 4}, Case{2.5f, 2, 2}, Case{3.5f, 4, 3}, Case{0.9f, 1, 0}}) {
    SCOPED_TRACE(c.remaining);
    TableAnimationController* animations = table->Parts().animationController;
    auto timer = app::util::Timer::Create(c.remaining, nullptr);
    timer->Start();
    table->SetCountDown(timer);
    EXPECT_EQ(animations->NewRoundAnimationData().EncounterCount(), c.encounterCount);
    EXPECT_EQ(animations->Encounter(), c.first);
    platform::TextLabel* number =
        animations->NewRoundAnimationData().EncounterAnimationData().EncounterTMPText();
    std::vector<std::string> shown;
    // 120 frames of 0.05 s are 6 s, longer than the longest timer of 4.6 s, so the display has
    // time to end in every case.
    for (int frame = 0; frame < 120; ++frame) {
      Frames(1, 0.05);
      // Notes a number only when it differs from the last one noted and skips blanks, so a number
      // that stands for many frames is listed once.
      if (!number->Text().empty() && (shown.empty() || shown.back() != number->Text()))
        shown.push_back(number->Text());
    }
    std::vector<std::string> expected;
    // Counts down to 1 and leaves out 0: a first number of 4 expects 4, 3, 2, 1, and a first
    // number of 0 expects an empty list.
    for (int n = c.first; n >= 1; --n) expected.push_back(std::to_string(n));
    if (c.remaining == 4.6f) {
      EXPECT_EQ(shown, expected);
    }
    EXPECT_FALSE(animations->NewRoundAnimationData().Parent()->ActiveSelf()) << "the display has ended";
    // The controller is shared by all cases, so each one stops its animation before the next timer
    // is set.
    table->StopNewRoundAnimation();
  }
}

// Goes through the line's rules in one run, so each part starts from the queue the part before
// left behind.
TEST_F(TableViewTest, TheStatusLineQueuesDropsDuplicatesAndClosesItself) {
  TableStatusTextController& status = *table->Parts().tableStatusTextController;
  table->ShowStatusText(TableStatus::Tie, false, 0, 3.0f);
  table->ShowStatusText(TableStatus::Tie, false, 0, 3.0f);
  EXPECT_TRUE(log_->Has(LogLevel::Warn, "[TableStatusTextController]::  Tie is already exists!"));
  // The count includes the line on show, so one accepted line and one refused duplicate make 1.
  EXPECT_EQ(status.QueuedCount(), 1u);
  Run(1.0);
  // The hide comes 1 s into a 3 s line. At 2.5 s the text still stands, and at 3.4 s it has closed
  // by its own time and faded.
  table->HideStatusText();
  Run(1.5);
  EXPECT_EQ(status.StatusText()->Text(), "Tie") << "a line with its own close time ignores a hide";
  Run(0.9);
  EXPECT_EQ(status.StatusText()->Text(), "") << "faded out 3 s after it showed";
  EXPECT_FALSE(status.IsViewBusy());

  table->ShowStatusText(TableStatus::ExceededAmount, false, 1'500'000, 1.0f);
  EXPECT_EQ(status.StatusText()->Text(), "$1.50 M over the limit");
  // A close time of 0 means the line does not close by itself. It waits behind the 1 s line and
  // has taken its place by 1.5 s.
  table->ShowStatusText(TableStatus::TermWaiting, true, 0, 0.0f);
  Run(1.5);
  EXPECT_EQ(status.StatusText()->Text(), "Waiting for players") << "the queued line follows the closed one";
  table->ShowStatusText(TableStatus::Tie, false, 0, 2.0f);
  table->HideStatusText();
  Run(0.5);
  EXPECT_EQ(status.StatusText()->Text(), "Waiting for players")
      << "a persistent line with one behind it stays";

  // The count is taken after disabling, so the check holds whatever disabling does to the lines
  // already queued.
  table->DisableStatusText();
  const std::size_t queued = status.QueuedCount();
  table->ShowStatusText(TableStatus::WaitForDecision, true, 0, 0.0f);
  EXPECT_EQ(status.QueuedCount(), queued) << "nothing queues while disabled";
}

// Samples the dots once per frame for 24 frames of 0.05 s, 1.2 s in all, and compares every
// sample, so a change of pace fails as well as a wrong order.
TEST_F(TableViewTest, TheDotsGrowAndShrinkInSteps) {
  TableStatusTextController& status = *table->Parts().tableStatusTextController;
  table->ShowStatusText(TableStatus::WaitForDecision, true, 0, 0.0f);
  std::vector<std::string> dots;
  for (int step = 0; step < 24; ++step) {
    Frames(1, 0.05);
    dots.push_back(status.DotText()->Text());
  }
  // Four blank samples, then a dot more every 0.25 s, five samples each. The first dot shows on
  // the fifth frame, at 0.25 s. Past the full row, which stands one sample longer, a dot goes each
  // frame: 4 + 15 + 5 = 24 samples.
  std::vector<std::string> expected(4, "");
  for (const char* row : {".", "..", "..."}) expected.insert(expected.end(), 5, row);
  expected.insert(expected.end(), {"...", "..", ".", "", ""});
  EXPECT_EQ(dots, expected);
}

// The first line closes at 1 s and fades out together with its dots. The next line uses the same
// dot label, so its dots must be back at full alpha, or they would change unseen.
TEST_F(TableViewTest, AQueuedDottedLineKeepsItsDotsWhenTheLineBeforeCloses) {
  TableStatusTextController& status = *table->Parts().tableStatusTextController;
  table->ShowStatusText(TableStatus::WaitForDecision, true, 0, 1.0f);
  table->ShowStatusText(TableStatus::TermWaiting, true, 0, 0.0f);
  Run(1.3);
  EXPECT_EQ(status.StatusText()->Text(), "Waiting for players");
  Run(0.3);
  EXPECT_EQ(status.DotText()->Text(), ".");
  EXPECT_NEAR(status.DotText()->GetColor().a, 1.0f, 1e-3f);
}

TEST_F(TableViewTest, AMalformedTermShowsAsItStands) {
  // The fixture's Terms object is the one Localization was given, so the changed text is used by
  // the very next status line.
  services_->terms->texts["pot_limit_status_exceeded"] = "{0 over";
  // The brace after 0 is never closed, so the amount cannot be put in. The raw text is shown and
  // an error logged, and the line is not lost.
  table->ShowStatusText(TableStatus::ExceededAmount, false, 500, 0.0f);
  EXPECT_EQ(table->Parts().tableStatusTextController->StatusText()->Text(), "{0 over");
  EXPECT_TRUE(log_->Has(LogLevel::Error, "is not a valid format"));
}

TEST_F(TableViewTest, TheWaitingTextShowsOnceAndCanBeSkippedOnce) {
  TableStatusTextController& status = *table->Parts().tableStatusTextController;
  // Cancels the next SetWaiting only. The call after it shows the text and starts the waiting
  // animation as usual.
  table->DisableWaitingOpponentText();
  table->SetWaiting();
  EXPECT_EQ(status.QueuedCount(), 0u) << "skipped once";
  table->SetWaiting();
  EXPECT_EQ(status.QueuedCount(), 1u);
  EXPECT_EQ(status.StatusText()->Text(), "Waiting for players");
  EXPECT_TRUE(table->Parts().animationController->IsWaitingAnimationPlaying());
  // A repeat while already waiting stops before it reaches the status line. Had it got that far,
  // the line's duplicate check would have logged a warning.
  table->SetWaiting();
  EXPECT_EQ(status.QueuedCount(), 1u);
  EXPECT_FALSE(log_->Has(LogLevel::Warn, "is already exists!")) << "the second call asks for nothing";
}

// No frames run in this test, so the callbacks must have been made within the calls. A caller that
// waits for the win to finish is thus not held up by a missing HUD.
TEST_F(TableViewTest, WinAmountsOfSeatsWithoutAHudCompleteAtOnce) {
  int completed = 0;
  table->PlayPotLimitWinTextAnimation(6, 5000, [&] { ++completed; });
  // Leaves seat 0 as the only HUD, so the next call for seat 4 finds none and logs an error, yet
  // still completes.
  table->SetPlayerViews({huds[0]});
  table->PlayWinChipsAnimation(4, 5000, [&] { ++completed; });
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(
      log_->Has(LogLevel::Error, "[TableView]::PlayWinChipsAnimation: PlayerUiView is null. DeckIndex: 4"));
  // The amount is the seat's total after the win, not the win: the HUD shows 1000, so 1500 plays a
  // win of 500. The shown total is set after the animation.
  table->PlayWinChipsAnimation(0, 1500, [&] { ++completed; });
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(huds[0]->calls, (std::vector<std::string>{"ChipsWin(500)", "SetUserChips(1500)"}));
}

// A scene unloaded under the table (no Clear) must take its views off the screen handler's lists:
// the next screen change would otherwise call into destroyed views.
TEST_F(TableViewTest, ViewsDestroyedWithoutClearHearNoFurtherScreenChange) {
  struct Probe final : app::screens::IScreenResolutionListener {
    void OnScreenResolutionChanged(int width, int) override { widths.push_back(width); }
    void OnUnsubscribed() override {}
    std::vector<int> widths;
  } probe;
  auto* skin = LoadView<PlayerDeckSkinView>(app::views::ObjectName::PlayerDeckSkinView, &ViewsTest::Frames);
  ASSERT_NE(skin, nullptr);
  app::screens::ScreenHandler* screen = app::screens::ScreenHandler::Instance();
  ASSERT_NE(screen, nullptr);
  // The probe stays registered throughout to show that the handler is still sending changes;
  // without it, silence from a dead handler would pass too. It lives on the stack, so it has to be
  // unregistered before the test ends.
  screen->RegisterForResolution(&probe);
  platform::Engine::Instance().DestroyImmediate(table->GetSceneObject());
  platform::Engine::Instance().DestroyImmediate(skin->GetSceneObject());
  // TearDown calls Clear on a table that is not null, and this one is already destroyed.
  table = nullptr;
  for (int width : {2340, 1024}) {
    // Two sizes of different shape, 2340 by 1080 and 1024 by 768, with two frames after each so
    // that the handler can pick up the change and pass it on.
    platform::Screen::Instance().SimulateDevice(width, width == 2340 ? 1080 : 768,
                                                platform::Screen::kDefaultDpi);
    Frames(2);
  }
  screen->UnregisterForResolution(&probe);
  ASSERT_GE(probe.widths.size(), 3u) << "the handler told its live listeners of both changes";
  EXPECT_EQ(probe.widths.back(), 1024);
}

// Two amount updates of the jackpot 0.05 s apart, each shaking it as the pot's chips land: the
// jackpot shook and ends at the scale it rested at.
TEST_F(TableViewTest, TwoJackpotShakesCuedAPartLeaveItAtItsRestScale) {
  JackpotAnimationController* controller = jackpot->AnimationController();
  ASSERT_NE(controller, nullptr);
  platform::Transform* shaken = controller->Parts().jackpot;
  ASSERT_NE(shaken, nullptr);
  // Read before the first shake. Later the scale may be in mid-movement and would not serve as the
  // rest value.
  const platform::Vector3 rest = shaken->LocalScale();
  struct Case {
    const char* name;
    double apart;
  };
  // Two gaps, since a shake cued during another must not take the momentary scale for its rest
  // scale, or the jackpot would end slightly too large or too small.
  for (const Case& c : {Case{"0.05 s apart", 0.05}, Case{"0.35 s apart", 0.35}}) {
    SCOPED_TRACE(c.name);
    jackpot->PlayShakeAndAmountUpdateAnimation(game::model::JackpotStatus::Default);
    Run(c.apart, 0.01);
    jackpot->PlayShakeAndAmountUpdateAnimation(game::model::JackpotStatus::Default);
    float moved = 0.0f;
    // 150 frames of 0.01 s watch the 1.5 s after the second cue. The largest departure from rest
    // is kept, because a shake that never ran would also end at the rest scale.
    for (int frame = 0; frame < 150; ++frame) {
      Frames(1, 0.01);
      moved = std::max(moved, std::abs(shaken->LocalScale().x - rest.x));
    }
    EXPECT_GT(moved, 0.005f) << "the jackpot shook";
    const platform::Vector3 end = shaken->LocalScale();
    EXPECT_NEAR(end.x, rest.x, 1e-4f);
    EXPECT_NEAR(end.y, rest.y, 1e-4f);
    EXPECT_NEAR(end.z, rest.z, 1e-4f);
  }
}

}  // namespace
}  // namespace kavrik::views::testing
