// The tutorial's pages 1 to 13 as a player meets them, built by the tutorial's own factories on
// the real views, with a test clock: the first question and its answers (tracking, where they
// lead, the stored "TutorialShowed"), the seating, the ante with its frozen tweens, the deal and its
// replay, the discard counts, the guided exchange and the first four tricks with their undos.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/util/util.h"
#include "tests/tutorial/tutorial_factory_fixture.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/pages_01_03.h"
#include "tutorial/pages/pages_04_07.h"
#include "tutorial/pages/pages_10_13.h"

namespace kavrik::tutorial::testing {
namespace {

using game::model::Card;
using game::model::LeaveTableReason;

// The timed checks step the test clock by this much per frame, so a measured time is at best exact
// to 0.01 s, and kTolerance of 0.06 s leaves room for six such frames.
constexpr double kStep = 0.01;
// A page's duration on the test clock: within two frames per wait of the script's sum.
constexpr double kTolerance = 0.06;

// Matches whole journal entries, not parts of them, so a call must be spelt with all its
// arguments, as in "seen(Continue,2)".
bool Has(const Journal& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}
// Returns the size of the journal when the call is absent. A missing entry therefore compares as
// later than every entry present, and an order check needs a bound against size() to prove that
// the later call happened at all.
std::ptrdiff_t IndexOf(const Journal& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

// Adds readers of the views' and the store's state to the factory fixture. They look things up
// afresh on each call, so a test can read them again after a page change or a restart.
class OpeningPagesTest : public TutorialFactoryTest {
 protected:
  // Seconds from now until the page after `page` runs.
  double DurationOf(int page) {
    // A wrong starting page would make the predicate true at once and yield a meaningless short
    // time, so the page is checked first. The wait is capped at 10 s.
    EXPECT_EQ(PageId(), page);
    return SecondsUntil([this, page] { return PageId() != page; }, 10.0, kStep);
  }
  // Opens a second prefs object on the same folder, so the answer comes from what was written to
  // disk and not from the values the running tutorial holds in memory. A key that was never stored
  // reads as false.
  bool StoredTutorialShowed() {
    app::prefs::BinaryPrefs reread(folder_.Path().string(), std::make_shared<NoSync>());
    return reread.GetBool(std::string(game::model::Constants::PrefsKeyTutorialShowed), false);
  }
  std::string PotText() const { return TableView().Parts().potText->Text(); }
  // A seat without a count text gives "?", which equals none of the expected counts, so a wait on
  // it goes on instead of dereferencing null.
  std::string DiscardCount(int seat) const {
    const auto* text = Seat(seat).PlayerUiViewDiscardAnimationData().DiscardCountText;
    return text ? text->Text() : "?";
  }
  platform::Vector3 PointingAt() const { return PointingHand().GetTransform().Position(); }
  // The card must still be in the hand: CardInHand gives null for one that is not, and the result
  // is dereferenced here.
  platform::Vector3 CardPlace(int id) const { return CardInHand(id)->Transform().Position(); }
  // Compares each axis on its own within 0.001, since positions that were computed or tweened need
  // not be equal to the last bit.
  static bool Near(platform::Vector3 a, platform::Vector3 b) {
    return std::abs(a.x - b.x) < 1e-3F && std::abs(a.y - b.y) < 1e-3F && std::abs(a.z - b.z) < 1e-3F;
  }
  // A missing panel or button also counts as disabled. A false result thus proves little alone;
  // page 8's test pairs it with a true one after the first tap.
  bool DiscardEnabled() const {
    auto* panel = Overlay().discardCardsUiView;
    return panel != nullptr && panel->btnRight != nullptr && panel->btnRight->ButtonEnabled();
  }
};

// --- Page 1 ------------------------------------------------------------------------------------

struct QuestionCase {
  const char* name;
  bool variant;
  const char* text;
  const char* left;
  // Whether the left button starts out gray; otherwise it is red. After the answer it must be red
  // in both cases.
  bool gray;
};

TEST_F(OpeningPagesTest, AFirstInstallIsAskedAndYesBuildsTheNextPageBeforeTheAcceptIsTracked) {
  const QuestionCase cases[] = {
      {"basic", false, "Hey, Welcome to Kavrik Plus! Do you want me to teach you Kavrik?", "NO", false},
      {"variant", true, "Thanks for being here. Do you want me to teach you how to play Kavrik?",
       "I know rules", true},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second argument makes this a first install, for which page 1 asks its question; with
    // false the page completes by itself.
    StartFor(c.variant, true);
    ASSERT_EQ(PageId(), 1);
    EXPECT_EQ(Big().txtBubble->Text(), c.text);
    EXPECT_EQ(Big().txtButtonLeft->Text(), c.left);
    EXPECT_EQ(Big().txtButtonRight->Text(), "YES");
    const auto* leftImage = Big().btnLeft->GetSceneObject().GetComponent<platform::Image>();
    ASSERT_NE(leftImage, nullptr);
    EXPECT_EQ(leftImage->GetSprite(), c.gray ? Big().spriteBtnGray : Big().spriteBtnRed);
    EXPECT_TRUE(Has(tracker->calls, "popup(Seen)"));
    // Checked before any button is pressed: showing the question is enough to store the flag,
    // whatever the answer will be.
    EXPECT_TRUE(StoredTutorialShowed());

    // Drops what page 1 tracked while opening, so the order checked below is made up only of calls
    // caused by the press.
    tracker->calls.clear();
    PressBigRight();
    const Journal calls = tracker->Take();
    // The variant's page 2 shows nothing and completes at once, so its page 3 runs.
    EXPECT_EQ(PageId(), c.variant ? 3 : 2);
    const auto seen2 = IndexOf(calls, "seen(Continue,2)");
    // The four comparisons form one chain: seen(2) < Accept < start < size. As an absent call has
    // the index size(), the last bound proves that start is there, and through it that Accept is
    // too.
    ASSERT_LT(seen2, static_cast<std::ptrdiff_t>(calls.size())) << ::testing::PrintToString(calls);
    EXPECT_LT(seen2, IndexOf(calls, "popup(Accept)"));
    EXPECT_LT(IndexOf(calls, "popup(Accept)"), IndexOf(calls, "start(Ftue_Popup)"));
    EXPECT_LT(IndexOf(calls, "start(Ftue_Popup)"), static_cast<std::ptrdiff_t>(calls.size()));
    EXPECT_EQ(leftImage->GetSprite(), Big().spriteBtnRed) << "the left button is red again";
    if (c.variant) {
      EXPECT_EQ(Big().GetBubbleState(), views::BubbleState::Closed);
    } else {
      EXPECT_EQ(Big().txtBubble->Text(), pages::Page2::Text);
      EXPECT_EQ(Big().txtButtonRight->Text(), "CONTINUE");
    }
    // Ends this run before the next case starts another tutorial on the same fixture.
    Stop();
  }
}

TEST_F(OpeningPagesTest, NoLeavesForAGameAndAReturningPlayerIsNotAskedButBothStoreThatTheTutorialShowed) {
  Start(true);
  PressBigLeft();
  // Compares the whole list, so a second exit would fail as well as a wrong reason.
  EXPECT_EQ(lobby->exits, std::vector<LeaveTableReason>{LeaveTableReason::TutorialToGame});
  EXPECT_TRUE(Has(tracker->calls, "popup(Reject)"));
  EXPECT_FALSE(Has(tracker->calls, "seen(Continue,2)")) << "no page follows";
  EXPECT_TRUE(StoredTutorialShowed());
  Stop();
  // The first half has already stored the flag in this folder. Without emptying it, the last check
  // of the test would pass on that old value even if the returning player's run stored nothing.
  std::filesystem::remove_all(folder_.Path());
  std::filesystem::create_directories(folder_.Path());
  // A new prefs object is needed as well, because the old one could still hold the flag in memory.
  // prefs_ owns the object and SetInstance gets a bare pointer to it.
  prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
  app::prefs::Prefs::SetInstance(prefs_.get());

  Start(false);
  EXPECT_EQ(PageId(), 2) << "page 1 completed by itself";
  EXPECT_EQ(Big().txtBubble->Text(), pages::Page2::Text);
  EXPECT_TRUE(Has(tracker->calls, "start(Lobby)"));
  EXPECT_TRUE(Has(tracker->calls, "seen(AutoContinue,2)")) << "page 1 completed without a click";
  EXPECT_FALSE(Has(tracker->calls, "popup(Seen)"));
  EXPECT_TRUE(StoredTutorialShowed());
}

TEST_F(OpeningPagesTest, StayingAfterPageTwosExitButtonShowsThePageAgainExitButtonIncluded) {
  Start(false);
  ASSERT_EQ(PageId(), 2);
  ASSERT_NE(Big().btnExitButton, nullptr);
  EXPECT_TRUE(Big().goExitButton->ActiveSelf());
  Big().btnExitButton->onClick.Invoke();
  EXPECT_EQ(Big().txtBubble->Text(), "Are you sure you want to exit?");
  EXPECT_FALSE(Big().goExitButton->ActiveSelf()) << "hidden while the question is asked";

  // The left button answers the exit question with staying. Page 2 must come back whole: its text,
  // its right button, no left button and the exit button shown.
  PressBigLeft();
  EXPECT_EQ(PageId(), 2);
  EXPECT_EQ(Big().txtBubble->Text(), pages::Page2::Text);
  EXPECT_EQ(Big().txtButtonRight->Text(), "CONTINUE");
  EXPECT_FALSE(Big().btnLeft->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Big().goExitButton->ActiveSelf());
  EXPECT_TRUE(lobby->exits.empty());

  // Shows that Continue still works after the detour, and that the exit button does not stay
  // behind on page 3.
  PressBigRight();
  EXPECT_EQ(PageId(), 3);
  EXPECT_FALSE(Big().goExitButton->ActiveSelf());
}

// --- Pages 3, 4 and 5 ---------------------------------------------------------------------------

TEST_F(OpeningPagesTest, PageThreeSeatsThreePeltosAndGivesTheDealerButtonToSeatThreeIn1Point8Seconds) {
  Start(false);
  PressBigRight();
  ASSERT_EQ(PageId(), 3);
  EXPECT_NEAR(DurationOf(3), 1.8, kTolerance);
  // The avatar numbers do not follow the seats: seat 2 has avatar 3 and seat 3 has avatar 2.
  const struct {
    int seat;
    const char* avatar;
  } seated[] = {{0, "Tutorial_Avatar_0"}, {2, "Tutorial_Avatar_3"}, {3, "Tutorial_Avatar_2"}};
  for (const auto& s : seated) {
    SCOPED_TRACE(s.seat);
    const auto user = Deck(s.seat)->User();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Name, std::optional<std::string>("Pelto"));
    EXPECT_EQ(user->ChipsInTable, 400000);
    EXPECT_EQ(user->AvatarName, std::optional<std::string>(s.avatar));
  }
  EXPECT_FALSE(Deck(1)->User()) << "seat 1 stays empty";
  const auto& parts = TableView().Parts();
  // Guards the index 3 used below; a shorter list ends the test here instead of reading past its
  // end.
  ASSERT_GT(parts.dealerPositions.size(), 3U);
  EXPECT_TRUE(parts.dealerTm->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Near(parts.dealerTm->Position(), parts.dealerPositions[3]->Position()));
}

TEST_F(OpeningPagesTest, PageFourShowsThePotOnlyOnceTheHoleOpenedAndFreezesTheTweensOnlyInTheBasicTutorial) {
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant ? "variant" : "basic");
    StartFor(variant, false);
    PlayTo(4);
    ASSERT_EQ(PageId(), 4);
    const std::string pot = app::Util::ChipFormat(75000, true);
    // The three times hold -1 until their event is first seen, so a negative value afterwards
    // means that it never happened.
    double frozenAt = -1.0;
    double thawedAt = -1.0;
    double potAt = -1.0;
    double t = 0.0;
    // Counts the frames' own time, which goes on while the tweens' scale is 0. The 5 s cap ends
    // the loop if the page never completes.
    while (PageId() == 4 && t < 5.0) {
      Frames(1, kStep);
      t += kStep;
      const double scale = platform::TweenManager::Instance().TimeScale();
      if (scale == 0.0 && frozenAt < 0.0) frozenAt = t;
      // The scale is 1 from the start, so a thaw counts only after a freeze was seen. It is
      // sampled after the frame has run, so a thaw in the very frame that ends page 4, at about
      // 2.2 s, is still recorded.
      if (scale == 1.0 && frozenAt >= 0.0 && thawedAt < 0.0) thawedAt = t;
      if (PotText() == pot && potAt < 0.0) potAt = t;
    }
    EXPECT_NEAR(t, variant ? 1.7 : 2.2, kTolerance);
    // Also fails if the pot never showed, since potAt is then still -1.
    EXPECT_GT(potAt, 0.2 + kTolerance) << "the hole's opening takes its time before the pot shows";
    if (variant) {
      EXPECT_LT(frozenAt, 0.0) << "the variant never freezes";
    } else {
      EXPECT_NEAR(frozenAt, 0.7, kTolerance);
      EXPECT_NEAR(thawedAt, 2.2, kTolerance);
    }
    // Holds for both kinds of tutorial: a scale left at 0 would freeze the tweens of the pages
    // that follow.
    EXPECT_EQ(platform::TweenManager::Instance().TimeScale(), 1.0);
    Stop();
  }
}

TEST_F(OpeningPagesTest, PageFiveOpensItsBubbleAfterTheDealAndReplayDealsAgainAfterItsUndo) {
  Start(false);
  PlayTo(5);
  ASSERT_EQ(PageId(), 5);
  EXPECT_NEAR(SecondsUntil([this] { return Small().txtBubble->Text() == pages::Page5::Text; }, 6.0, kStep),
              4.2, kTolerance);
  ASSERT_TRUE(WaitSmallOpened());
  EXPECT_EQ(ShownHand().size(), 5U);
  EXPECT_EQ(Small().GetLeftButtonState(), views::LeftButtonState::Replay) << "replay only";

  // Removes earlier entries so that the "seen(Replay,5)" awaited below can only come from this
  // press.
  tracker->calls.clear();
  PressSmallLeft();
  // The undo starts once the bubble has closed, so the time of the new deal is measured from here
  // and not from the press.
  ASSERT_GE(
      SecondsUntil([this] { return Small().GetBubbleState() == views::BubbleState::Closed; }, 1.0, kStep),
      0.0);
  // The undo has started: the hand is folded away.
  const double redeal = SecondsUntil([this] { return Has(tracker->calls, "seen(Replay,5)"); }, 4.0, kStep);
  EXPECT_NEAR(redeal, 2.2, kTolerance);
  Run(1.5);
  EXPECT_EQ(Deck(0)->GetAllCards().size(), 5U) << "dealt once again, not twice";
}

// --- Page 8 ------------------------------------------------------------------------------------

TEST_F(OpeningPagesTest, PageEightPointsAtTheCardsInTurnAndDiscardActsOnlyOnceTheBubbleHasClosed) {
  Start(false);
  PlayTo(8);
  ASSERT_EQ(PageId(), 8);
  // Still before the bubble has opened: the hand already points at the first card and Discard is
  // off.
  Run(0.35);
  EXPECT_FALSE(DiscardEnabled()) << "disabled until the first selection";
  EXPECT_TRUE(Near(PointingAt(), CardPlace(29)));
  ASSERT_TRUE(WaitSmallOpened());

  Tap(29);
  EXPECT_TRUE(DiscardEnabled());
  EXPECT_TRUE(Hand().CheckCardBlocked(Card(29))) << "a chosen card stays chosen";
  EXPECT_TRUE(Near(PointingAt(), CardPlace(19)));
  Tap(19);
  EXPECT_TRUE(Near(PointingAt(), CardPlace(22)));
  // Calls the controller directly instead of pressing the button. The button is enabled from the
  // first choice on, so it is the page that must turn the request down while only two of the three
  // cards are chosen.
  Controller()->OnDiscardRequested();
  Run(0.1);
  EXPECT_EQ(PageId(), 8) << "Discard does nothing before the third card";

  Tap(22);
  Controller()->OnDiscardRequested();
  Run(0.1);
  EXPECT_EQ(PageId(), 8) << "nor while the bubble is still closing";
  // The third choice starts the bubble's closing, and only its end lets Discard act.
  ASSERT_GE(SecondsUntil([this] { return Small().GetBubbleState() == views::BubbleState::Closed; }, 1.0),
            0.0);
  Frames(1);
  tracker->calls.clear();
  Controller()->OnDiscardRequested();
  // No frame runs between the request and this check, so the page must change within the call
  // itself.
  EXPECT_EQ(PageId(), 9);
  // The total is taken from the executor, so the expected text stays right when the number of
  // pages changes.
  EXPECT_TRUE(Has(tracker->calls, "click(InteractiveContinue,8/" +
                                      std::to_string(Controller()->CommandExecutor().TotalPageCount()) + ")"))
      << ::testing::PrintToString(tracker->calls);
  Run(3.0);
  // Cards 29, 19 and 22 are gone, 0 and 11 were kept, and 9, 45 and 27 came in, which leaves five
  // again.
  EXPECT_EQ(ShownHand(), (std::vector<int>{0, 11, 9, 45, 27}));
}

TEST_F(OpeningPagesTest, PageEightPointsAtTheLastCardStillToChooseWhateverTheOrder) {
  Start(false);
  PlayTo(8);
  ASSERT_TRUE(WaitSmallOpened());
  // Starts with the card that was last in the other test. The hand goes to the first of 29, 19, 22
  // not yet chosen: after 22 it points at 29, after 29 at 19.
  Tap(22);
  EXPECT_TRUE(Near(PointingAt(), CardPlace(29)));
  Tap(29);
  EXPECT_TRUE(Near(PointingAt(), CardPlace(19)));
  Tap(19);
  EXPECT_FALSE(PointingHand().GetSceneObject().ActiveSelf()) << "hidden until the bubble has closed";
}

TEST_F(OpeningPagesTest, TheVariantsPageEightShiftsTheHandFromTheCardAndTellsToTap) {
  StartFor(true, false);
  PlayTo(8);
  ASSERT_TRUE(WaitSmallOpened());
  // The variant moves the hand by the same offset for each card checked here, while the basic
  // tutorial puts it exactly on the card.
  EXPECT_TRUE(Near(PointingAt(), CardPlace(29) + platform::Vector3{-0.5F, 1.25F, 0.0F}));
  EXPECT_EQ(Small().txtBubble->Text(),
            "You can change any of your cards. You should always save your Trump cards "
            "A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, Q<sprite=\"spritesheet_card_icons\" "
            "name=\"diamond\">.<br>Tap on the other cards to change.");
  Tap(29);
  EXPECT_TRUE(Near(PointingAt(), CardPlace(19) + platform::Vector3{-0.5F, 1.25F, 0.0F}));
}

TEST_F(OpeningPagesTest, ThreeChoicesBeforeTheBubbleShowsLeaveItClosedAndDiscardGoesOn) {
  Start(false);
  PlayTo(8);
  Run(0.35);
  for (const int card : {29, 19, 22}) Tap(card);
  // Long enough for a bubble that was still due to open to show itself; it must stay closed, as
  // nothing is left to choose.
  Run(1.0);
  EXPECT_EQ(Small().GetBubbleState(), views::BubbleState::Closed);
  Controller()->OnDiscardRequested();
  EXPECT_EQ(PageId(), 9);
}

// --- Page 9 ------------------------------------------------------------------------------------

TEST_F(OpeningPagesTest, PageNineShowsTheDiscardCountsAtStepsAndEndsAfterThreeSeconds) {
  Start(false);
  PlayTo(9);
  ASSERT_EQ(PageId(), 9);
  // Seats follow one another at 0.6 s steps. Seat 0 shows 3, the number of cards chosen on page 8.
  const struct {
    int seat;
    const char* count;
    double at;
  } shown[] = {{0, "3", 0.6}, {2, "0", 1.2}, {3, "5", 1.8}};
  double t = 0.0;
  for (const auto& s : shown) {
    SCOPED_TRACE(s.seat);
    // Each wait starts where the previous one ended, so the sum is the time since the page began:
    // about 0.6, then 1.2, then 1.8.
    t += SecondsUntil([this, &s] { return DiscardCount(s.seat) == s.count; }, 2.0, kStep);
    EXPECT_NEAR(t, s.at, kTolerance);
  }
  // Adds what is left of the page, about 1.2 s, to reach its full 3 s.
  t += DurationOf(9);
  EXPECT_NEAR(t, 3.0, kTolerance);
}

// --- Pages 10 to 13 ----------------------------------------------------------------------------

TEST_F(OpeningPagesTest, TheFirstFourTricksGoAsScriptedAndEachUndoForcesBackTheCountItsPageFound) {
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant ? "variant" : "basic");
    StartFor(variant, false);
    PlayTo(10);
    ASSERT_EQ(PageId(), 10);
    ASSERT_TRUE(WaitSmallOpened());
    DoubleTap(0);
    const double congrats = SecondsUntil(
        [this] {
          // Both conditions are needed: the bubble may hold the new text while still closed, and
          // the time wanted is when the player begins to see it.
          return Small().txtBubble->Text() == pages::Page10::CongratsText &&
                 Small().GetBubbleState() != views::BubbleState::Closed;
        },
        5.0, kStep);
    EXPECT_NEAR(congrats, 2.8, kTolerance);
    EXPECT_EQ(Small().txtBtnRight->Text(), variant ? "Got it" : "Continue");
    EXPECT_EQ(Small().GetLeftButtonState(), views::LeftButtonState::Replay);
    EXPECT_EQ(Deck(0)->TrickCount(), 1);

    // Replay: the ace goes back to the first place with no trick, and the page runs again.
    ASSERT_TRUE(WaitSmallOpened());
    tracker->calls.clear();
    PressSmallLeft();
    // Covers the bubble's 0.3 s close clip and the start of the undo, but ends before the page
    // runs again.
    Run(0.4);
    EXPECT_EQ(Deck(0)->TrickCount(), 0);
    EXPECT_EQ(ShownHand().front(), 0);
    ASSERT_GE(SecondsUntil([this] { return Has(tracker->calls, "seen(Replay,10)"); }, 2.0), 0.0);

    PlayTo(11);
    // One trick and not two: the undo took the first away before the second was won.
    EXPECT_EQ(Deck(0)->TrickCount(), 1);
    // The replayed trick's cards are on the table's record once, not twice.
    const auto& thrown = factory->Holder()->Table()->ThrownCards();
    // Cards 0, 10 and 1 make up this trick. An undo that left them on the record would give each a
    // count of 2 after the replay.
    for (const int id : {0, 10, 1}) EXPECT_EQ(std::count(thrown.begin(), thrown.end(), Card(id)), 1) << id;
    EXPECT_EQ(Small().txtBtnRight->Text(), "Continue") << "page 11 resets the right button";
    ASSERT_TRUE(WaitSmallOpened());
    DoubleTap(27);
    // The 0.3 is the close clip, which is added to the 3 s because the page goes on only when the
    // clip has ended.
    EXPECT_NEAR(SecondsUntil([this] { return PageId() == 12; }, 5.0, kStep), 3.0 + 0.3, kTolerance)
        << "3 s after the throw, once the bubble has closed";
    EXPECT_EQ(Deck(3)->TrickCount(), 1);

    // Page 12: the king lies on the table before the bubble has opened; the queen cannot go.
    const auto& onTable = TableView().GetCardViews();
    // A card view may hold no card, so that is tested before the id is read.
    EXPECT_TRUE(std::any_of(onTable.begin(), onTable.end(), [](const kavrik::views::CardView* v) {
      return v->GetCard() && v->GetCard()->Id() == 12;
    }));
    ASSERT_TRUE(WaitSmallOpened());
    EXPECT_TRUE(Hand().CheckCardBlocked(Card(11)));
    // Goes through the same gesture that threw the earlier cards, so the block is tested in effect
    // and not just as a flag: the page stays and the card is still in the hand.
    DoubleTap(11);
    Run(0.2);
    EXPECT_EQ(PageId(), 12);
    EXPECT_NE(CardInHand(11), nullptr);
    PlayTo(13);
    EXPECT_EQ(Deck(3)->TrickCount(), 2);
    PlayTo(14);
    EXPECT_EQ(Deck(0)->TrickCount(), 2);

    // The undos, last page first, each with the hand and counts its page found.
    const auto holder = factory->Holder();
    ASSERT_NE(holder, nullptr);
    // The counts retrace the play backwards. Seat 0 won on pages 10 and 13, so it goes 2, 1, 0;
    // seat 3 won on pages 11 and 12 and does the same. The order matters, because each undo
    // expects the state in which its own page ended.
    const struct {
      std::shared_ptr<pages::TrickPageCommand> page;
      int seat;
      int count;
    } undos[] = {{std::make_shared<pages::Page13>(), 0, 1},
                 {std::make_shared<pages::Page12>(), 3, 1},
                 {std::make_shared<pages::Page11>(), 3, 0},
                 {std::make_shared<pages::Page10>(), 0, 0}};
    for (const auto& u : undos) {
      SCOPED_TRACE(u.page->Id());
      // These page objects are new and never ran Execute, so an undo has only the holder and what
      // the page itself defines to work from. The holder must be set first.
      u.page->SetTutorialReferencesHolder(holder);
      u.page->Undo();
      // Lets one undo finish before the next begins, as they share the same hand, table and
      // counts.
      Run(1.6);
      EXPECT_EQ(Deck(u.seat)->TrickCount(), u.count);
      // The model's count was checked above; this checks that the seat's view was brought back
      // with it.
      EXPECT_EQ(Seat(u.seat).GetParts().trickText->Text(), std::to_string(u.count));
    }
    // The hand as the exchange on page 9 left it, in the same fan order, so each thrown card went
    // back to its own place.
    EXPECT_EQ(ShownHand(), (std::vector<int>{0, 11, 9, 45, 27}));
    EXPECT_TRUE(holder->Table()->ThrownCards().empty()) << "every trick taken back off the table";
    Stop();
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing
