// The offline tutorial table's scene views loaded by the scene view factory and its seat HUD by the
// UI view factory, over the real table and the table's command executor: card blocking and
// highlights on the hand, the trump card's layer on an opponent's hand, the table's lifted groups
// and cards, and the seat's lifts, forced texts and scripted discard display.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/player_turn.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/tutorial/tutorial_views_fixture.h"
#include "tutorial/views/tutorial_player_ui_view.h"
#include "tutorial/views/tutorial_table_views.h"
#include "views/cards/card_view_pool.h"
#include "views/mono_view_factory.h"

namespace kavrik::tutorial::views::testing {
namespace {

using app::testing::LogLevel;
using game::model::Card;
using kavrik::views::CardView;
using kavrik::views::CardViewPool;
using platform::Vector3;

// The tutorial's hand model as its view sees it: it also counts the taps that reach it.
class RecordingTutorialDeck final : public kavrik::views::testing::RecordingPlayerDeck,
                                    public IBasicTutorialPlayerDeck {
 public:
  // The click case wants this count to be 1 and the deck's selected list to be non-empty, so one
  // tap has to show up in both.
  void OnCardViewClicked() override { ++clicks; }
  int clicks = 0;
};

// Each test starts with cards 1 to 5 in the hand at table position 0, so slot n holds Card(n + 1)
// until a discard shifts the slots: At(3) is Card(4).
class TutorialHandTest : public TutorialViewsTest {
 public:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    hand = dynamic_cast<BasicTutorialPlayerDeckView*>(Await(viewFactory.CreateTutorialPlayerDeckView()));
    ASSERT_NE(hand, nullptr);
    hand->SetTablePosition(0);
    hand->SetPosition({0.0f, -3.6f, 0.0f});
    // Kept in a member because the opponent's hand test gives the same table to a second view.
    tableShared = kavrik::views::testing::Share<game::tables::ITableView>(table);
    hand->SetTableView(tableShared);
    hand->SetPlayerView(huds[0]);
    hand->SetPlayerDeck(&deck);
    std::vector<CardView*> views;
    for (int id = 1; id <= 5; ++id) {
      CardView* view = CardViewPool::Instance().GetView(true);
      view->SetCard(Card(id));
      view->SetBack(true);
      views.push_back(view);
    }
    hand->SetInitialCards(views, false, nullptr, false);
    // The tests read card positions as their baseline, so the hand gets a second of run time
    // before the first reading.
    Run(1.0);
  }
  // The null check matters because a failed assertion in SetUp skips the test body but still runs
  // TearDown.
  void TearDown() override {
    if (hand != nullptr) hand->Clear();
    TutorialViewsTest::TearDown();
  }
  // The slot is an index into the current list, not a card id, and it is not range checked.
  CardView* At(int slot) const { return hand->CardViews()[static_cast<std::size_t>(slot)]; }
  static std::string Layer(const CardView* card) { return card->FrontRenderer()->SortingLayerName(); }

  kavrik::views::MonoViewFactory viewFactory;
  RecordingTutorialDeck deck;
  std::shared_ptr<game::tables::ITableView> tableShared;
  BasicTutorialPlayerDeckView* hand = nullptr;
};

// Each gesture runs blocked and then unblocked on the same card. The unblocked pass shows that the
// gesture does have an effect, so a blocked pass without one is down to the block.
TEST_F(TutorialHandTest, ABlockedCardIgnoresClickDragDoubleTapAndPress) {
  struct Case {
    const char* name;
    // These are plain function pointers, so the lambdas capture nothing and receive the hand, the
    // card and the fixture as arguments.
    void (*touch)(BasicTutorialPlayerDeckView&, CardView*);
    // True when the gesture had an effect. startY is the card's height before the touch, and only
    // the press case uses it.
    bool (*answered)(const TutorialHandTest&, const CardView*, float startY);
  };
  const Case cases[] = {
      {"click", [](BasicTutorialPlayerDeckView& h, CardView* c) { h.OnCardViewClicked(c); },
       [](const TutorialHandTest& t, const CardView*, float) {
         return !t.deck.selected.empty() && t.deck.clicks == 1;
       }},
      {"drag",
       [](BasicTutorialPlayerDeckView& h, CardView* c) {
         h.OnBeginDrag(c, c->Position());
         h.OnDrag(c, c->Position() + Vector3{0.0f, 0.1f, 0.0f});
       },
       [](const TutorialHandTest& t, const CardView*, float) { return t.hand->Dragging(); }},
      {"double tap", [](BasicTutorialPlayerDeckView& h, CardView* c) { h.OnDoubleTap(c); },
       [](const TutorialHandTest& t, const CardView*, float) { return !t.deck.throwTries.empty(); }},
      {"press", [](BasicTutorialPlayerDeckView& h, CardView* c) { h.OnDown(c, c->Position()); },
       [](const TutorialHandTest&, const CardView* c, float startY) {
         // A press counts as answered once the card has risen by more than 0.3 within the 0.2 s
         // run.
         return c->Position().y > startY + 0.3f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool blocked : {true, false}) {
      SCOPED_TRACE(blocked ? "blocked" : "unblocked");
      // All eight runs share one deck, so a record left by one run could answer for the next; a
      // second tap on an uncleared counter would give 2 and fail the click case.
      deck.selected.clear();
      deck.throwTries.clear();
      deck.clicks = 0;
      CardView* card = At(1);
      const float startY = card->Position().y;
      // Blocked twice and unblocked once is unblocked.
      hand->AddBlockCardEvents(std::vector<Card>{Card(2), Card(2)});
      if (!blocked) hand->RemoveBlockCardEvents(Card(2));
      c.touch(*hand, card);
      Run(0.2);
      EXPECT_EQ(c.answered(*this, card, startY), !blocked);
      // Only an accepted drag needs ending; in the blocked run none has started.
      if (hand->Dragging()) hand->OnEndDrag(card, card->Position());
      hand->RemoveAllBlockCardEvents();
      // A drag or press displaces the card, so it is relocated and given 0.6 s before the next
      // round reads its startY.
      hand->RelocateCardView(card);
      Run(0.6);
    }
  }
  EXPECT_FALSE(hand->CheckCardBlocked(Card(2)));
}

// An online-style turn sets IsTurnStarted until OnTurnEnded, and a press then leaves the card
// where it is. A scripted turn leaves the flag false, and the same press raises the card.
TEST_F(TutorialHandTest, DuringAnOnlineStyleTurnAPressRaisesNothingButAThrowableCardStillMoves) {
  auto turn = hand->OnTurnStarted(std::vector<Card>{Card(3)}, false);
  ASSERT_NE(turn, nullptr);
  turn->Execute();
  Run(0.5);
  EXPECT_TRUE(hand->IsTurnStarted());
  CardView* throwable = At(2);
  const float startY = throwable->Position().y;
  hand->OnDown(throwable, throwable->Position());
  Run(0.2);
  EXPECT_NEAR(throwable->Position().y, startY, 1e-3f) << "no press preview during the turn";
  hand->OnDoubleTap(throwable);
  // The record holds the card's id, 3, and not its slot, 2. Comparing the whole list also proves
  // that the earlier press made no throw attempt.
  EXPECT_EQ(deck.throwTries, (std::vector<int>{3}));
  // Card(1) is outside the throwable list. Its grey is sampled after it is set, so the later check
  // compares against the grey itself.
  At(0)->SetGrayColor();
  const platform::Color grey = At(0)->FrontRenderer()->GetColor();
  hand->OnTurnEnded();
  EXPECT_FALSE(hand->IsTurnStarted());
  EXPECT_NE(At(0)->FrontRenderer()->GetColor(), grey) << "every card gets its colour back";

  // The scripted turn of the tutorial's deck keeps the press preview.
  auto scripted = hand->OnScriptedTurnStarted(std::vector<Card>{Card(3)}, false);
  scripted->Execute();
  Run(0.5);
  EXPECT_FALSE(hand->IsTurnStarted());
  // Measured afresh, because the first turn and the start of the scripted one may have moved the
  // card since startY.
  const float before = At(2)->Position().y;
  hand->OnDown(At(2), At(2)->Position());
  Run(0.2);
  EXPECT_GT(At(2)->Position().y, before + 0.3f);
}

// The layer is checked at every stage of the drag and after its end, since only
// OnResetHighLightCards may return the card to Default.
TEST_F(TutorialHandTest, AHighlightedCardStaysOnTheTutorialLayerThroughADrag) {
  hand->OnHighLightCards({Card(4)});
  CardView* card = At(3);
  EXPECT_EQ(Layer(card), "Tutorial");
  EXPECT_EQ(Layer(At(0)), "Default");
  hand->OnBeginDrag(card, card->Position());
  for (int step = 1; step <= 3; ++step) {
    hand->OnDrag(card, card->Position() + Vector3{0.1f, 0.05f, 0.0f});
    EXPECT_EQ(Layer(card), "Tutorial") << "step " << step;
  }
  hand->OnEndDrag(card, card->Position());
  EXPECT_EQ(Layer(card), "Tutorial");
  // The released card gets time to settle, so the reset is tested on a card at rest.
  Run(0.6);
  hand->OnResetHighLightCards();
  EXPECT_EQ(Layer(card), "Default");
}

TEST_F(TutorialHandTest, TheDiscardFliesOffAndAnEmptyDiscardStillCompletes) {
  int completed = 0;
  hand->OnCardsAreDiscarded({}, {}, [&completed] { ++completed; });
  EXPECT_TRUE(log_->Has(LogLevel::Warn,
                        "[PlayerDeckView]::OnCardsAreDiscarded: cards is null or cards count is zero."));
  EXPECT_EQ(completed, 1);
  // Slot 0 is occupied, but Card(40) is not in the hand. The slot alone does not pick a card, so
  // no view is found and the callback still runs at once.
  hand->OnCardsAreDiscarded({Card(40)}, {0}, [&completed] { ++completed; });
  EXPECT_TRUE(log_->Has(LogLevel::Warn,
                        "[PlayerDeckView]::OnCardsAreDiscarded: cardViews is null or count is zero."));
  EXPECT_EQ(completed, 2);

  At(4)->SetGrayColor();
  // The slots {3, 4} match Card(4) and Card(5). Five cards become three immediately, while
  // completed stays at 2 until the flight ends.
  hand->OnCardsAreDiscarded({Card(4), Card(5)}, {3, 4}, [&completed] { ++completed; });
  EXPECT_EQ(hand->CardViews().size(), 3u) << "out of the hand at once";
  EXPECT_EQ(completed, 2);
  // The callback holds completed by reference, so the flight has to finish before this local goes
  // out of scope.
  Run(3.0);
  EXPECT_EQ(completed, 3) << "after the flight";
}

TEST_F(TutorialHandTest, AnOpponentsTrumpCardStaysOnTheTutorialLayer) {
  auto* remote = dynamic_cast<BasicTutorialRemoteDeckView*>(Await(viewFactory.CreateTutorialDeckView()));
  ASSERT_NE(remote, nullptr);
  remote->SetTablePosition(2);
  remote->SetTableView(tableShared);
  CardView* trump = CardViewPool::Instance().GetView(true);
  trump->SetCard(Card(30));
  remote->ShowTrumpCard(trump);
  EXPECT_EQ(Layer(trump), "Tutorial");
  EXPECT_EQ(trump->FrontRenderer()->SortingOrder(), BasicTutorialRemoteDeckView::TrumpSortingOrder);
  // Neither changing the layer nor resetting the trump view may take the card off the Tutorial
  // layer.
  remote->ChangeTrumpCardViewLayer();
  remote->ResetTrumpCardView();
  EXPECT_EQ(Layer(trump), "Tutorial");
  remote->PauseTrumpAnimation();
  remote->ResumeTrumpAnimation();
  // A null card must pass without the error that the log check below looks for.
  remote->ShowTrumpCard(nullptr);
  EXPECT_FALSE(log_->Has(LogLevel::Error, "[RemoteDeckView]::ShowTrumpCard: CardView is null."));
  Run(2.0);
  // The fixture's TearDown clears only its own hand, so this view is cleared here.
  remote->Clear();
}

// SetUp has already loaded its hand while the registration was in place, so dropping it affects
// only the request below. The task is inspected rather than awaited because its fault is the
// expected result.
TEST_F(TutorialHandTest, WithoutTheTutorialsRegistrationTheFactoryHasNoTutorialDeck) {
  tutorialRegistration_.reset();
  auto task = viewFactory.CreateTutorialDeckView();
  EXPECT_TRUE(task.IsFaulted());
}

class TutorialTableTest : public TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    // The factory is local to SetUp, while the view it loaded is used for the whole test.
    kavrik::views::MonoViewFactory viewFactory;
    tutorialTable = dynamic_cast<BasicTutorialTableView*>(Await(viewFactory.CreateTableViewForTutorial()));
    ASSERT_NE(tutorialTable, nullptr);
    tutorialTable->SetDeckViews({decks.begin(), decks.end()});
  }
  void TearDown() override {
    if (tutorialTable != nullptr) tutorialTable->Clear();
    TutorialViewsTest::TearDown();
  }
  BasicTutorialTableView* tutorialTable = nullptr;
};

TEST_F(TutorialTableTest, TheGroupsLiftAndDrop) {
  struct Case {
    const char* name;
    // The flag reads backwards: false lifts the group and true drops it.
    void (BasicTutorialTableView::*lift)(bool);
    std::vector<platform::SortingGroup*> groups;
  };
  const Case cases[] = {
      {"ante", &BasicTutorialTableView::HighLightAnteGroup, tutorialTable->sortingAnteGroup},
      {"trump", &BasicTutorialTableView::HighLightTrumpGroup, tutorialTable->sortingTrumpGroup},
      {"pot", &BasicTutorialTableView::HighLightPotGroup, tutorialTable->sortingPotGroup},
      {"pot limit", &BasicTutorialTableView::HighLightPotLimit, {tutorialTable->sortingPotLimit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty list would let both loops pass without checking anything.
    ASSERT_FALSE(c.groups.empty());
    (tutorialTable->*c.lift)(false);
    for (platform::SortingGroup* group : c.groups) {
      ASSERT_NE(group, nullptr);
      EXPECT_TRUE(group->Enabled());
      EXPECT_EQ(group->SortingOrder(), 2);
      EXPECT_EQ(group->SortingLayerName(), "Tutorial");
    }
    (tutorialTable->*c.lift)(true);
    for (platform::SortingGroup* group : c.groups) EXPECT_FALSE(group->Enabled());
  }
}

TEST_F(TutorialTableTest, ASingleTableCardLiftsAndAMissingOneIsAnError) {
  tutorialTable->ResetHighlightCardViews();
  // With no cards on the table a missing card is not an error; once the table holds cards, asking
  // for Card(33) is.
  tutorialTable->HighlightCardView(Card(7));
  EXPECT_FALSE(log_->Has(LogLevel::Error, "[BasicTutorialTableView]::HighlightCardView")) << "an empty table";
  tutorialTable->SetMiddleDeck({{1, Card(7)}, {2, Card(20)}}, -1);
  ASSERT_EQ(tutorialTable->GetCardViews().size(), 2u);
  // The views follow the order given to SetMiddleDeck, so Card(20) is at index 1 and Card(7) at
  // index 0 must stay on Default.
  tutorialTable->HighlightCardView(Card(20));
  EXPECT_EQ(tutorialTable->GetCardViews()[1]->FrontRenderer()->SortingLayerName(), "Tutorial");
  EXPECT_EQ(tutorialTable->GetCardViews()[0]->FrontRenderer()->SortingLayerName(), "Default");
  tutorialTable->HighlightCardView(Card(33));
  EXPECT_TRUE(log_->Has(LogLevel::Error, "[BasicTutorialTableView]::HighlightCardView: CardId=33 - "));
  tutorialTable->ResetHighlightCardViews();
  EXPECT_EQ(tutorialTable->GetCardViews()[1]->FrontRenderer()->SortingLayerName(), "Default");
}

class TutorialSeatTest : public TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    seat = LoadUi<game::tables::IPlayerUiView, BasicTutorialPlayerUiView>(
        app::views::UiViewOperation::CreatePlayerViewForBasicTutorial);
    ASSERT_NE(seat, nullptr);
  }
  void TearDown() override {
    if (seat != nullptr) seat->Clear();
    Frames(1);
    TutorialViewsTest::TearDown();
  }
  BasicTutorialPlayerUiView* seat = nullptr;
};

TEST_F(TutorialSeatTest, ForcedChipsShowInFullAndTheTrickCountAsANumber) {
  // The amount is written out with separators rather than shortened, and GetCurrentChips follows
  // the forced value.
  seat->ForceChipAmount(1500000);
  EXPECT_EQ(seat->GetParts().chipText->Text(), "$1,500,000");
  EXPECT_EQ(seat->GetCurrentChips(), 1500000);
  seat->ForceTrickCount(3);
  EXPECT_EQ(seat->GetParts().trickText->Text(), "3");
}

TEST_F(TutorialSeatTest, TheTrickCounterLiftsAboveTheHolderAndEachDropsBackToItsOwnSorting) {
  seat->HighLightPlayerHolder(false);
  seat->HighLightTrickCounter(false);
  ASSERT_FALSE(seat->canvasCounterGroup.empty());
  platform::Canvas* counter = seat->canvasCounterGroup.front();
  EXPECT_EQ(counter->SortingLayerName(), "Tutorial");
  // Both canvases are on the same layer, so order 3 against the holder's 2 is what puts the
  // counter on top.
  EXPECT_EQ(counter->SortingOrder(), 3);
  EXPECT_EQ(seat->canvasPlayerHolder->SortingLayerName(), "Tutorial");
  EXPECT_EQ(seat->canvasPlayerHolder->SortingOrder(), 2);
  EXPECT_TRUE(counter->OverrideSorting());
  seat->HighLightTrickCounter(true);
  // Dropping turns off the sorting override but leaves the canvas enabled, unlike the table's
  // groups, which are disabled when dropped.
  EXPECT_FALSE(counter->OverrideSorting()) << "draws with its parent again";
  EXPECT_TRUE(counter->Enabled());
  EXPECT_TRUE(seat->canvasPlayerHolder->OverrideSorting()) << "the holder stays lifted";

  seat->HighLightPlayerGameState(game::tables::PlayerGameState::Kavrik, false);
  EXPECT_EQ(seat->canvasKavrik->SortingOrder(), 3);
  // The None state has no canvas to lift, so the call logs an error and does nothing further that
  // the test relies on.
  seat->HighLightPlayerGameState(game::tables::PlayerGameState::None, false);
  EXPECT_TRUE(
      log_->Has(LogLevel::Error, "[BasicTutorialPlayerUiView]::HighLightPlayerGameState: Canvas is null."));
}

TEST_F(TutorialSeatTest, TheScriptedDiscardDisplayWaitsForTheSeatsTurn) {
  // Read from the loaded view, so the timings below follow its own animation data.
  const float duration = seat->PlayerUiViewDiscardAnimationData().DiscardAnimationData.Duration;
  platform::TextLabel* count = seat->PlayerUiViewDiscardAnimationData().DiscardCountText;
  ASSERT_NE(count, nullptr);
  seat->SetPlayerTurn(game::model::PlayerTurn(0, 2, 4, 0));
  // Null means the caller gets no command to execute; the display runs on its own as time passes.
  EXPECT_EQ(seat->SetNumberOfDiscardedCards(3), nullptr) << "nothing to queue";
  Run(1.1, 0.01);
  EXPECT_EQ(count->Text(), "");
  Run(0.15, 0.01);
  EXPECT_EQ(count->Text(), "3") << "shown 1.2 s after the call";
  // 1.25 s have already run, so this stops at 1.75 s plus the duration, just before the reset; the
  // next 0.1 s crosses it.
  Run(1.8 + duration - 1.25 - 0.05, 0.01);
  EXPECT_EQ(count->Text(), "3");
  Run(0.1, 0.01);
  EXPECT_EQ(count->Text(), "") << "reset 1.8 s plus the display's duration after the call";

  // A second count while the first one shows takes its place.
  seat->SetPlayerTurn(game::model::PlayerTurn(0, 0, 4, 0));
  seat->SetNumberOfDiscardedCards(1);
  Run(0.5, 0.01);
  EXPECT_EQ(count->Text(), "1");
  seat->SetNumberOfDiscardedCards(2);
  Run(0.5, 0.01);
  EXPECT_EQ(count->Text(), "2");
  // This ends 2.3 s plus the duration after the second call, beyond the reset time measured above.
  Run(1.8 + duration, 0.01);
  EXPECT_EQ(count->Text(), "");
}

}  // namespace
}  // namespace kavrik::tutorial::views::testing
