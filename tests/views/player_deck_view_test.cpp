// The local hand view loaded by name, on the real table view and command queue, touched through
// the engine's input and event system: which touches count in and out of the turn and while
// discarding, the drag's band and re-ordering, the throw threshold, the tap lift, the re-lay after
// a throw, new cards after a discard and the hand coming back 3.5 s after the discard counts; and
// the throw's one request frame to a loopback game server through the real deck and socket.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/audio/audio_manager.h"
#include "core/util/time_util.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "game/model/decks_model.h"
#include "game/model/player_deck.h"
#include "game/model/table.h"
#include "net/protocol/message_formatter.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "table_test_support.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "views/seats/player_deck_view.h"

namespace kavrik::views::testing {

using app::audio::SoundType;
using game::model::Card;
using platform::Vector2;
using platform::Vector3;

// Fixture with one PlayerDeckView holding cards 1 to 5, already dealt and at rest when a test body
// starts. The tests drive it with injected touches or with the calls the deck would make, then
// read card poses, the command queue, and what `sounds` and `deck` recorded.
class HandTest : public TableViewTest {
 protected:
  // Order matters: the base creates the scene and the executor, the view needs its table, player
  // view and deck before cards arrive, and the deal comes last because it runs frames on
  // everything set up before it.
  void SetUp() override {
    TableViewTest::SetUp();
    audioScope_.emplace(sounds);
    hand = LoadView<PlayerDeckView>(app::views::ObjectName::PlayerDeck, &ViewsTest::Frames);
    ASSERT_NE(hand, nullptr);
    hand->SetTablePosition(0);
    hand->SetPosition({0.0f, -3.6f, 0.0f});
    tableShared = Share<game::tables::ITableView>(table);  // the hand keeps it weakly
    hand->SetTableView(tableShared);
    hand->SetPlayerView(huds[0]);
    hand->SetPlayerDeck(&deck);
    // Input is a singleton, so a touch left down by an earlier test would otherwise leak into this
    // one. TearDown resets it again for the next.
    platform::Input::Instance().ResetForTests();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    DealFive();
  }
  void TearDown() override {
    // The check reminder test and the wire fixture release the view themselves and set `hand` to
    // null, which keeps it from being cleared twice.
    if (hand != nullptr) hand->Clear();
    audioScope_.reset();
    platform::Input::Instance().ResetForTests();
    TableViewTest::TearDown();
  }

  // The cards start face down at y = 3, above the hand, and SetInitialCards queues the flight that
  // turns them over into their slots. The deal has one second to finish; a slower one fails the
  // Idle check here rather than confusing a later pose check.
  void DealFive() {
    std::vector<CardView*> views;
    for (int id = 1; id <= 5; ++id) {
      CardView* view = CardViewPool::Instance().GetView(true);
      view->SetCard(game::model::Card(id));
      view->SetBack(true);
      view->SetPosition({0.0f, 3.0f, 0.0f});
      views.push_back(view);
    }
    hand->SetInitialCards(views, true, nullptr, false);
    Run(1.0);
    ASSERT_TRUE(Idle());
  }
  // The executor can still report its last command after that has finished, so an empty queue is
  // not enough: the current command must be absent or completed.
  bool Idle() const {
    const auto& current = services_->executor.CurrentCommand();
    return services_->executor.QueuedCount() == 0 && (current == nullptr || current->IsCompleted());
  }
  // Through the table's camera, as the card views convert touch points back.
  static Vector2 ScreenOf(Vector3 world) {
    const Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // Looks the card up by its present slot, from 0, without a bounds check. After a re-order or a
  // throw the same slot gives another card, so a test that follows one card keeps the pointer.
  CardView* At(int slot) const { return hand->CardViews()[static_cast<std::size_t>(slot)]; }
  // The resting pose the layout gives a slot, not where its card is now. It depends on the hand,
  // so it has to be read again after a card leaves.
  Vector3 Slot(int slot) const { return hand->GetCardTransformAt(slot).Position; }
  std::vector<int> Order() const {
    std::vector<int> ids;
    for (CardView* view : hand->CardViews()) ids.push_back(view->Card()->Id());
    return ids;
  }
  // Touches go through the engine's input and event system. A press becomes a drag once the finger
  // has moved past the drag threshold: the first move nudges it 0.2 up (about 19 pixels), and the
  // card follows the finger from there.
  static constexpr Vector3 kNudge{0.0f, 0.2f, 0.0f};
  // Aims at the card's current position, so a card that is already lifted is still hit. The one
  // frame lets the event system deal with the tap before the test goes on.
  static void Tap(const CardView* card) {
    platform::Input::Instance().InjectTap(0, ScreenOf(card->Position()));
    Frames(1);
  }
  static void MoveFinger(Vector3 world) {
    platform::Input::Instance().InjectTouchMove(0, ScreenOf(world));
    Frames(1);
  }
  static void Lift(Vector3 world) {
    platform::Input::Instance().InjectTouchUp(0, ScreenOf(world));
    Frames(1);
  }
  // Presses the card, nudges it into a drag, moves the finger on to `by` (world units) from the
  // press in `steps` moves, and lets go unless told to hold on.
  static void Drag(const CardView* card, Vector3 by, int steps = 8, bool release = true) {
    // Taken before the press because the card moves during the drag, while `by` is measured from
    // this fixed point.
    const Vector3 from = card->Position();
    platform::Input::Instance().InjectTouchDown(0, ScreenOf(from));
    Frames(1);
    MoveFinger(from + kNudge);
    // Steps count from the press, not from the nudge. For 0.9 up in 8 moves the first is at
    // 0.1125, so the finger dips back below the 0.2 nudge before it climbs.
    for (int i = 1; i <= steps; ++i)
      MoveFinger(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Lift(from + by);
  }

  // Declared before the scope that feeds it, so it is destroyed after that scope.
  RecordingAudio sounds;
  std::optional<AudioScope> audioScope_;
  // Notes the ids offered as throws and the cards clicked for discard. It takes no card out of the
  // hand, so five remain after a throw is offered.
  RecordingPlayerDeck deck;
  std::shared_ptr<game::tables::ITableView> tableShared;
  PlayerDeckView* hand = nullptr;
};

namespace {

TEST_F(HandTest, TheDealtHandLiesFaceUpInItsSlotsAndListens) {
  ASSERT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(At(i)->IsBack());
    EXPECT_EQ(At(i)->EventListener(), hand);
    EXPECT_NEAR(At(i)->Position().x, Slot(i).x, 1e-4f);
    EXPECT_NEAR(At(i)->Position().y, Slot(i).y, 1e-4f);
  }
  // One sound for the whole deal, not one for each of the five cards.
  EXPECT_EQ(sounds.Count(SoundType::DealerDeals), 1u);
}

TEST_F(HandTest, OutsideTheTurnADragFollowsTheFingerAndReordersTheHand) {
  // Kept as a pointer because the drop moves card 1 to slot 4, after which At(0) is card 2.
  CardView* first = At(0);
  const Vector3 start = first->Position();
  // Held on to, so the card can be checked in mid-drag: 0.5 up less the 0.2 nudge puts it 0.3
  // above its start.
  Drag(first, {1.2f, 0.5f, 0.0f}, 6, false);
  EXPECT_TRUE(hand->Dragging());
  EXPECT_NEAR(first->Position().x, start.x + 1.2f, 1e-3f) << "the card moves with the finger";
  EXPECT_NEAR(first->Position().y, start.y + 0.5f - kNudge.y, 1e-3f);
  EXPECT_EQ(first->FrontRenderer()->SortingLayerName(), "UI");
  // The finger moves on past the last slot, the card 0.3 above it.
  const Vector3 finger = Slot(4) + Vector3{0.0f, 0.3f, 0.0f} + kNudge;
  MoveFinger(finger);
  Lift(finger);
  EXPECT_FALSE(hand->Dragging());
  EXPECT_TRUE(deck.throwTries.empty()) << "let go 0.3 above its slot: no throw";
  EXPECT_EQ(Order(), (std::vector<int>{2, 3, 4, 5, 1}))
      << "the nearest slot; the cards between move one left";
  // 0.4 s for the cards to slide into their new slots; the dragged card is back on its normal
  // sorting layer by then.
  Frames(20, 0.02);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(At(i)->Position().x, Slot(i).x, 1e-4f) << i;
  EXPECT_EQ(first->FrontRenderer()->SortingLayerName(), "Default");
  EXPECT_EQ(first->CardClicked(), 0) << "the release that ended the drag is no first tap";
}

TEST_F(HandTest, TheDragStaysInItsBand) {
  struct Case {
    const char* name;
    Vector3 by;
    float x;
    float maxY;
  };
  // Slot 2 lies at x = 0.54, so moving by -0.54 brings the card to the centre. Sideways the card
  // stops at -1.3 and 2.5, and its ceiling is lower at the right edge, -1.2 against -1.0 in the
  // middle.
  const Case cases[] = {
      {"far up at the centre", {-0.54f, 6.0f, 0.0f}, 0.0f, -1.0f},
      {"far up and right: lower at the side", {6.0f, 6.0f, 0.0f}, 2.5f, -1.2f},
      {"far left", {-6.0f, 0.0f, 0.0f}, -1.3f, -1.0f},
      {"far down", {-0.54f, -6.0f, 0.0f}, 0.0f, -2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read again for each case, since a drop far from its slot can re-order the hand and leave
    // another card in slot 2.
    CardView* middle = At(2);
    Drag(middle, c.by, 12, false);
    MoveFinger(Slot(2) + c.by);  // the finger rests: the band is measured from there
    EXPECT_NEAR(middle->Position().x, c.x, 1e-3f);
    EXPECT_LE(middle->Position().y, c.maxY + 1e-4f);
    EXPECT_GE(middle->Position().y, PlayerDeckView::kDragMinY - 1e-4f);
    if (c.by.y < 0.0f) {
      EXPECT_NEAR(middle->Position().y, PlayerDeckView::kDragMinY, 1e-4f);
    }
    // The exact ceiling is checked just for the centred upward case; the case at the right edge
    // has only its upper bound checked. Comparing with 0.0f is exact because the value comes
    // straight from the table above.
    if (c.by.y > 0.0f && c.x == 0.0f) {
      EXPECT_NEAR(middle->Position().y, -1.0f, 1e-3f);
    }
    // Ends the touch so that the next case can press again. The two upward cases let go high
    // enough to count as throws; the left and downward ones do not.
    Lift(Slot(2) + c.by);
    Frames(20, 0.02);
  }
  EXPECT_EQ(deck.throwTries.size(), 2u) << "the two high drops were offered as throws, and refused";
  EXPECT_EQ(Order().size(), 5u);
}

TEST_F(HandTest, InTheTurnOnlyThrowableCardsLiftDragOrThrow) {
  // OnTurnStarted hands back the command that grows the hand but does not queue it, so the caller
  // must. Card 3 lies in slot 2.
  auto turn = hand->OnTurnStarted(std::vector<game::model::Card>{game::model::Card(3)}, true);
  ASSERT_NE(turn, nullptr);
  services_->executor.Enqueue(turn);
  Run(0.6);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(At(0)->BackRenderer()->GetColor().r, 0.5f) << "the others are grey";
  EXPECT_EQ(At(2)->BackRenderer()->GetColor().r, 1.0f);

  const Vector3 before = At(0)->Position();
  Tap(At(0));
  Drag(At(0), {0.0f, 2.0f, 0.0f});
  Run(0.3);
  EXPECT_NEAR(At(0)->Position().y, before.y, 1e-4f) << "a card that cannot be thrown does not lift or drag";
  EXPECT_TRUE(deck.throwTries.empty());

  // The threshold is judged on the card, which trails the finger by 0.2: 0.5 leaves it 0.3 above
  // its slot, under 0.6, and 0.9 below leaves it 0.7 above, past it.
  Drag(At(2), {0.0f, 0.5f, 0.0f});
  EXPECT_TRUE(deck.throwTries.empty()) << "0.5 above its slot is a put-back";
  // Lets the card settle back into its slot, since the next Drag measures from where the card is.
  Run(0.3);
  Drag(At(2), {0.0f, 0.9f, 0.0f});
  EXPECT_EQ(deck.throwTries, std::vector<int>{3}) << "more than 0.6 above its slot is a throw";
  hand->OnTurnEnded();
  EXPECT_TRUE(hand->ThrowableCardViews().empty());
}

// No turn is started here, yet the second tap on the same card still reaches the deck as a throw.
// Tapping another card moves the lift there instead, so a throw takes two taps in a row on one
// card.
TEST_F(HandTest, TappingAThenBDropsAAndLiftsBThenTappingBAgainThrowsIt) {
  CardView* a = At(1);
  CardView* b = At(3);
  Tap(a);
  Run(0.1);
  EXPECT_NEAR(a->Position().y, Slot(1).y + 0.4f, 1e-4f);
  Tap(b);
  // Checked with just the tap's own frame in between, so the drop cannot be an animation like the
  // lift.
  EXPECT_NEAR(a->Position().y, Slot(1).y, 1e-4f) << "A drops back at once";
  Run(0.1);
  EXPECT_NEAR(b->Position().y, Slot(3).y + 0.4f, 1e-4f);
  Tap(b);
  EXPECT_EQ(deck.throwTries, std::vector<int>{4});
}

TEST_F(HandTest, WhileDiscardingTapsAndDragsAreIgnoredButClicksSelect) {
  hand->OnDiscardStarted();
  const Vector3 before = At(1)->Position();
  Tap(At(1));
  // Released 0.5 to the side and 1.0 up, with the card staying put, so press and release do not
  // meet on it and no second click is recorded.
  Drag(At(1), {0.5f, 1.0f, 0.0f});
  Run(0.2);
  EXPECT_NEAR(At(1)->Position().x, before.x, 1e-4f);
  EXPECT_NEAR(At(1)->Position().y, before.y, 1e-4f);
  EXPECT_TRUE(deck.throwTries.empty());
  EXPECT_EQ(deck.selected, std::vector<int>{2}) << "the tap clicked; the drag was let go off the card";
  // The click only reports the card. It rises when the deck answers with the selection, and by 0.7
  // rather than the 0.4 of a tap.
  hand->OnCardSelected(game::model::Card(2));
  Run(0.1);
  EXPECT_NEAR(At(1)->Position().y, Slot(1).y + 0.7f, 1e-4f);
  hand->OnDiscardEnded();
}

TEST_F(HandTest, AfterAThrowFromFiveTheFourOthersRelayAndShrinkInOneCommand) {
  // An empty list is a valid turn in which nothing can be thrown; it still grows the hand to
  // HandScale, which gives the later shrink something to undo.
  services_->executor.Enqueue(hand->OnTurnStarted(std::vector<game::model::Card>{}, true));
  Run(0.6);
  ASSERT_NEAR(At(0)->LocalScale().x, hand->HandProfile().HandScale, 1e-4f);
  hand->OnCardThrownToTable(game::model::Card(3));
  ASSERT_EQ(Order(), (std::vector<int>{1, 2, 4, 5}));
  // The throw's flight (0.3 s) goes first; then one command of 0.5 s re-lays and shrinks the rest.
  const float x0 = At(0)->Position().x;
  // Minus one means not seen yet. If the hand never moves or never goes idle within the 1.2 s of
  // the loop, the checks below fail on it.
  double movedAt = -1.0;
  double idleAt = -1.0;
  for (int frame = 1; frame <= 120 && idleAt < 0.0; ++frame) {
    Frames(1, 0.01);
    if (movedAt < 0.0 && std::fabs(At(0)->Position().x - x0) > 1e-4f) movedAt = frame * 0.01;
    if (Idle()) idleAt = frame * 0.01;
  }
  // 0.3 s of flight plus the first frame of the re-lay; the tolerance is two frames of 0.01 s. A
  // shrink queued after the re-lay instead of beside it would push the idle time past 0.8.
  EXPECT_NEAR(movedAt, 0.31, 0.021);
  EXPECT_NEAR(idleAt, 0.8, 0.021) << "the re-lay and the shrink end together, 0.5 s after the flight";
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(At(i)->Position().x, Slot(i).x, 1e-4f) << i;
    EXPECT_NEAR(At(i)->LocalScale().x, hand->HandProfile().Scale, 1e-4f) << i;
  }
}

TEST_F(HandTest, NewCardsAtThreeAndFourAloneSoundAndTheHandGreysUntilTheCountsAreShown) {
  // The hand's list changes at once, while the flights are still queued, which is why the order
  // can be checked before a frame is run.
  hand->OnCardsAreDiscarded({game::model::Card(4), game::model::Card(5)}, {3, 4}, nullptr);
  ASSERT_EQ(Order(), (std::vector<int>{1, 2, 3}));
  hand->OnNewCardsAdded({game::model::Card(40), game::model::Card(41)}, {3, 4}, {4.0f, 3.0f, 0.0f});
  ASSERT_EQ(Order(), (std::vector<int>{1, 2, 3, 40, 41}));
  // Drops the sounds recorded so far, so the counts below come from the queued discard and
  // arrival: one of each sound per new card.
  sounds.played.clear();
  Run(3.0);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(sounds.Count(SoundType::DiscardNewCardCome), 2u);
  EXPECT_EQ(sounds.Count(SoundType::DiscardNewCardTurn), 2u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(At(i)->Position().x, Slot(i).x, 1e-4f) << i;
    // The animations are over, yet the cards stay grey and deaf to touches, because what brings
    // them back is the discard count, not the end of the queue.
    EXPECT_EQ(At(i)->EventListener(), nullptr) << i;
    EXPECT_EQ(At(i)->BackRenderer()->GetColor().r, 0.5f) << i;
  }

  // The counts come while the queue is still busy: the hand comes back 3.5 s later all the same.
  services_->executor.Enqueue(std::make_shared<game::commands::WaitForDurationCommand>(10.0f));
  hand->SetNumberOfDiscardedCards(2);
  // The two runs bracket the delay: nothing has changed at 3.4 s, and everything is back at 3.6 s.
  Run(3.4);
  EXPECT_EQ(At(0)->EventListener(), nullptr);
  Run(0.2);
  EXPECT_FALSE(Idle());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(At(i)->EventListener(), hand) << i;
    EXPECT_EQ(At(i)->BackRenderer()->GetColor().r, 1.0f) << i;
  }
}

// The pointing hand of the check reminder.
class RecordingHandView final : public game::tables::IHandView {
 public:
  void SetPosition(Vector3 position) override {
    // Calls are kept as text in the order they come. to_string writes six decimals, so x = 1.5
    // reads SetPosition(1.500000).
    calls.push_back("SetPosition(" + std::to_string(position.x) + ")");
  }
  void SetRotation(float) override { calls.push_back("SetRotation"); }
  void SetDragPosition(Vector3, Vector3) override { calls.push_back("SetDragPosition"); }
  void SetDragPosition(Vector3, Vector3, float, float, platform::LoopType) override {
    calls.push_back("SetDragPosition");
  }
  void SetDragPositionWithBtnMargin(Vector3, Vector3, float, float, platform::LoopType) override {
    calls.push_back("SetDragPositionWithBtnMargin");
  }
  void SetScale(float scale) override {
    // Cut to a whole number, so 1.9 is noted as SetScale(1).
    calls.push_back("SetScale(" + std::to_string(static_cast<int>(scale)) + ")");
  }
  void Show(game::tables::HandAnimType type) override {
    calls.push_back("Show(" + std::to_string(static_cast<int>(type)) + ")");
  }
  void Hide() override { calls.push_back("Hide"); }
  void Clear() override { calls.push_back("Clear"); }
  std::vector<std::string> calls;
};

TEST_F(HandTest, AFoldFliesTheHandOutAndBackToThePoolAndTheTrumpRevealNeedsItsCard) {
  hand->SetTrumpCard(game::model::Card(30));
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error,
                        "[PlayerDeckView]::SetTrumpCard: TrumpCardView not found. Id=30"));
  EXPECT_TRUE(Idle()) << "no reveal of a card the hand does not hold";

  const Vector3 pose = Slot(2);
  hand->SetTrumpCard(game::model::Card(3));
  // One second in, the card is out at the middle; the 1.2 s after that bring it back to its slot
  // and empty the queue.
  Run(1.0, 0.01);
  EXPECT_GT(std::fabs(At(2)->Position().y - pose.y), 1.0f) << "the own trump jumps to the middle";
  Run(1.2, 0.01);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(At(2)->Position().y, pose.y, 1e-4f);

  // A copy, because the fold empties the hand's own list at once while the cards are still flying.
  std::vector<CardView*> held(hand->CardViews());
  hand->OnCardsAreFolded({game::model::Card(1), game::model::Card(2), game::model::Card(3),
                          game::model::Card(4), game::model::Card(5)},
                         false);
  EXPECT_TRUE(hand->CardViews().empty());
  // The listeners go before the flight starts, so a card on its way out no longer reports touches
  // to the hand.
  for (CardView* card : held) EXPECT_EQ(card->EventListener(), nullptr);
  Run(1.4, 0.01);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(sounds.Count(SoundType::Fold), 1u);
  for (CardView* card : held) EXPECT_FALSE(card->GetSceneObject().ActiveInHierarchy()) << "back in the pool";
}

TEST_F(HandTest, TheFoldClipRenamesTheCardsAndItsEndCueLetsTheQueueGoOn) {
  PlayerDeckAnimationController* fold = hand->AnimationController();
  ASSERT_NE(fold, nullptr);
  std::vector<CardView*> cards(hand->CardViews());
  bool after = false;
  int done = 0;
  // The controller puts its fold on the same queue as the other commands, so the action queued
  // after it shows when the fold lets go.
  fold->PlayFoldedOrDiscardedCardsAnimation(
      cards, nullptr, [&done] { ++done; }, std::nullopt);
  services_->executor.Enqueue(
      std::make_shared<game::commands::QueueableActionCommand>([&after] { after = true; }));
  Frames(2, 0.01);
  ASSERT_TRUE(fold->IsAnimating());
  // Under the controller the cards are numbered by their place in the list, from CardView_01 to
  // CardView_05.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i]->GetSceneObject().Name(), "CardView_0" + std::to_string(i + 1));
    EXPECT_EQ(cards[i]->Transform().Parent(), &fold->Transform());
  }
  // 0.82 s in, the clip is still running; by 1.02 s it has ended, so the end cue falls between the
  // two.
  Frames(80, 0.01);
  EXPECT_FALSE(after) << "the fold holds the queue until its clip ends";
  Frames(20, 0.01);
  EXPECT_TRUE(after);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fold->IsAnimating());
  // The name and the parent are both undone, with the cards now beside the controller instead of
  // under it.
  for (CardView* card : cards) {
    EXPECT_EQ(card->GetSceneObject().Name(), "CardView(Clone)");
    EXPECT_EQ(card->Transform().Parent(), fold->Transform().Parent());
  }
}

TEST_F(HandTest, TheTurnGrowsTheHandOnlyOutsideTheDecisions) {
  struct Case {
    const char* name;
    bool discarding;
    float scale;
  };
  // Card 9 is not in the hand, so each pass greys the whole hand. The discarding pass stays at 1.1
  // and logs that there is no expand command, though OnTurnStarted still returns one to queue.
  for (const Case& c : {Case{"while discarding", true, 1.1f}, Case{"in the turn alone", false, 1.25f}}) {
    SCOPED_TRACE(c.name);
    if (c.discarding) hand->OnDiscardStarted();
    services_->executor.Enqueue(
        hand->OnTurnStarted(std::vector<game::model::Card>{game::model::Card(9)}, true));
    Run(0.6);
    EXPECT_NEAR(At(0)->LocalScale().x, c.scale, 1e-4f);
    EXPECT_EQ(At(0)->BackRenderer()->GetColor().r, 0.5f) << "no card of the hand is throwable: all grey";
    if (c.discarding) {
      EXPECT_TRUE(log_->Has(app::testing::LogLevel::Warn,
                            "[PlayerDeckView]::ExpandAnimations: ExpandCardViewsCommand is null."));
    }
    // Both states are ended after each pass; a discard left open would keep the second pass at 1.1
    // too.
    hand->OnTurnEnded();
    hand->OnDiscardEnded();
  }
  // No list at all is refused with an error and a null command, unlike an empty list, so a caller
  // has to check before queueing.
  EXPECT_EQ(hand->OnTurnStarted(std::nullopt, true), nullptr);
  EXPECT_TRUE(
      log_->Has(app::testing::LogLevel::Error, "[PlayerDeckView]::OnTurnStarted: ThrowableCards is null."));
}

TEST_F(HandTest, TheCheckReminderPointsAtTheCheckButtonOnlyWhenItCan) {
  auto pointer = std::make_shared<RecordingHandView>();
  hand->SetHandView(pointer);
  hand->ShowHandView();
  EXPECT_TRUE(pointer->calls.empty()) << "the first call only marks the panel open";
  hand->ShowHandView();
  EXPECT_EQ(pointer->calls, std::vector<std::string>{"Hide"}) << "no check position: the hand hides";
  hand->SetChecked();
  EXPECT_EQ(At(0)->BackRenderer()->GetColor().r, 0.5f) << "a checked hand greys";
  // Clear passes on to the pointing hand, which the test still owns. The null afterwards stops
  // TearDown from clearing the view again.
  hand->Clear();
  hand = nullptr;
  EXPECT_EQ(pointer->calls.back(), "Clear");
}
}  // namespace
}  // namespace kavrik::views::testing

// The throw on the wire: the real local deck, game service and socket service against a loopback
// game server. The server opens the turn with its frames; a drop high enough sends exactly one
// ThrowCardRequest frame, and the card leaves the hand for the table.
namespace kavrik::views::testing {
namespace {

using game::model::testing::kMe;
using game::model::testing::kNowMs;
using net::socket::testing::TestServer;

// A throw goes from the view through the real deck and the game service to the server's socket;
// frames from the server come back through the dispatcher, which has to be pumped by hand.
class HandOnTheWireTest : public HandTest {
 protected:
  void SetUp() override {
    // Set before anything else is built and cleared last in TearDown, so setup, test and teardown
    // read the same time. kNowMs is in milliseconds, the conversion takes seconds.
    core::TimeUtil::SetOverrideDateTimeUtc(core::TimeUtil::TimestampToDateTime(kNowMs / 1000));
    HandTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    // If this fails, SetUp stops here with the models still null, which is why TearDown checks
    // them before calling Clear.
    ASSERT_GT(server_.Accepted(), 0);
    // Emptied first, so that the user data set next is the one service this test provides and
    // nothing carries over.
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<game::model::testing::FakeUserData>();
    handShared_ = Share<game::tables::IPlayerDeckView>(hand);
    model_ = std::make_shared<game::model::PlayerDeck>(
        handShared_, skin_, std::make_unique<game::model::Player>(huds[0]), checkOrFold_, standOrDiscard_);
    modelTable_ = std::make_shared<game::model::Table>(tableShared);
    auto list = std::make_shared<std::vector<std::shared_ptr<game::model::Deck>>>();
    list->push_back(model_);
    decks_ = std::make_shared<game::model::DecksModel>(list);
    model_->SetTablePosition(0);
    model_->SetDecks(decks_);
    model_->SetTable(modelTable_);
    modelTable_->SetDecks(decks_);
    model_->SetUser(game::model::testing::User(kMe, 0));
    // The same five ids the view already shows, so that after the throw the model's cards and the
    // view's can both be checked against 1, 2, 4, 5.
    model_->SetInitialCards({game::model::Card(1), game::model::Card(2), game::model::Card(3),
                             game::model::Card(4), game::model::Card(5)});
  }
  void TearDown() override {
    // The models are cleared while the views and the socket still exist, and released before the
    // services and the socket they were using.
    if (decks_) decks_->Clear();
    if (modelTable_) modelTable_->Clear();
    hand = nullptr;   // the deck's Clear released the hand view
    table = nullptr;  // and the table model's Clear the table view
    model_.reset();
    modelTable_.reset();
    decks_.reset();
    game::model::GameServices::Instance() = {};
    net::socket::GameService::ResetInstance();
    socket_.reset();
    HandTest::TearDown();
    core::TimeUtil::ClearOverrideDateTimeUtc();
  }
  // A server frame, delivered once the socket has read it.
  void ServerSends(const net::protocol::GameResponse& response) {
    server_.Send(net::socket::testing::ResponseFrame(response));
    // This pumps the dispatcher for 100 ms of real time; it does not replace running engine
    // frames, so a Run follows before the turn is checked.
    net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(100));
  }

  TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  // Must stay above the three fakes below: their initialisers take it, and members are initialised
  // in the order they are declared.
  game::model::testing::Journal journal_;
  std::shared_ptr<game::model::testing::FakeSkin> skin_ =
      std::make_shared<game::model::testing::FakeSkin>("skin", journal_);
  std::shared_ptr<game::model::testing::FakeCheckOrFold> checkOrFold_ =
      std::make_shared<game::model::testing::FakeCheckOrFold>("checkOrFold", journal_);
  std::shared_ptr<game::model::testing::FakeStandOrDiscard> standOrDiscard_ =
      std::make_shared<game::model::testing::FakeStandOrDiscard>("standOrDiscard", journal_);
  std::shared_ptr<game::tables::IPlayerDeckView> handShared_;
  std::shared_ptr<game::model::PlayerDeck> model_;
  std::shared_ptr<game::model::Table> modelTable_;
  std::shared_ptr<game::model::DecksModel> decks_;
};

TEST_F(HandOnTheWireTest, ADropAboveTheThresholdSendsOneThrowCardRequestFrame) {
  // The throwable cards are sent ahead of the turn, so they are known when the turn opens. The Uid
  // has to be the one given to SetUser for it to count as this player's turn.
  auto throwable = game::model::testing::Response<net::protocol::ThrowableCardsResponse>();
  throwable->ThrowableCards = game::model::testing::ServerCards({2, 3});
  ServerSends(*throwable);
  auto turn = game::model::testing::Response<net::protocol::TurnInfoResponse>();
  turn->Uid = kMe;
  turn->TurnTime = 30;
  ServerSends(*turn);
  Run(0.8);
  ASSERT_TRUE(model_->TurnStarted());
  ASSERT_EQ(hand->ThrowableCardViews().size(), 2u);

  // Forgets what the connection has sent so far, so that the comparisons below see nothing but
  // throws.
  server_.ClearReceived();
  // The card ends 0.2 above its slot, well under the threshold. Pumping afterwards gives a wrongly
  // sent frame time to arrive before the check.
  Drag(At(2), {0.0f, 0.4f, 0.0f});
  net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(100));
  EXPECT_TRUE(server_.Received().empty()) << "0.4 above its slot: back into the hand, nothing sent";
  Run(0.3);
  Drag(At(2), {0.0f, 0.9f, 0.0f});
  net::protocol::ThrowCardRequest request;
  request.CardId = 3;
  const auto expected = net::protocol::MessageFormatter().FormatRequest(request);
  // Waits for as many bytes as one request takes; the extra pump then leaves time for a second
  // frame, which would break the exact comparison.
  ASSERT_TRUE(server_.WaitForReceived(expected.size()));
  net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(100));
  EXPECT_EQ(server_.Received(), expected) << "one frame, byte for byte";
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_FALSE(hand->TurnStarted());
  EXPECT_EQ(game::model::testing::Ids(model_->GetAllCards()), "1,2,4,5");
  // Slot 1 holds card 2, which the server did list as throwable, so the refusal comes from the
  // turn being spent and not from the choice of card.
  Drag(At(1), {0.0f, 0.9f, 0.0f});
  net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(100));
  EXPECT_EQ(server_.Received(), expected) << "one throw per turn: the model refuses the second";
  Run(1.0);
  EXPECT_TRUE(Idle());
}

}  // namespace
}  // namespace kavrik::views::testing
