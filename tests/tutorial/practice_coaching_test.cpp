// The coached practice table's coaching: keyed by the round the server names in the table's round
// id and by my turn (6 minus the cards in my hand), it shows tips in the tips bar, points the
// game's own hand at the decision buttons, lights the change button when exactly the recommended
// cards are selected and, at the end of the practice's last round, darkens the table and points
// at the options button. The tips bar is the real one over a recording view.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/popups/tips_top_popup_controller.h"
#include "game/model/decks_model.h"
#include "game/model/game_users_positioner.h"
#include "game/model/jackpot.h"
#include "game/model/jackpot_types.h"
#include "game/model/player.h"
#include "tests/game/game_factories_test_support.h"
#include "tutorial/practice/variant_practice_game.h"
#include "tutorial/practice/variant_practice_game_player_deck.h"
#include "tutorial/practice/variant_practice_game_table.h"

namespace kavrik::tutorial::practice {
namespace {

using app::controllers::TipsTopPopupController;
using game::model::Card;
using game::model::testing::FakeDeckView;
using game::model::testing::FakeHud;
using game::model::testing::Journal;
using game::model::testing::Recorder;

// Keeps each message as one "header|message|show time" string, the same form Tip() builds, so a
// shown tip can be compared as a whole. It reports nothing back by itself: tests call
// OnMessageShowed on the popup controller to say that a tip has been read.
class RecordingTipsView final : public game::testing::PanelBase, public app::controllers::ITipsPopupUiView {
 public:
  using PanelBase::PanelBase;
  void ShowMessage(const std::string& message, float showTime, const std::string& header) override {
    shown.push_back(header + "|" + message + "|" + core::Format("{0}", showTime));
  }
  // As the real bar, it reports the tip gone only after its slide out (the test says when).
  void HideMessage() override { ++hideAsked; }
  std::vector<std::string> shown;
  int hideAsked = 0;
};

// Hands the recording view to whoever asks for the tips bar. For other operations the callback is
// not called, and the asynchronous way gives a failed task.
class TipsPanels final : public app::views::UiViewFactory {
 public:
  explicit TipsPanels(Journal& journal) : tips(std::make_shared<RecordingTipsView>("tips", journal)) {}
  std::shared_ptr<RecordingTipsView> tips;

 protected:
  void CreateUiView(app::views::UiViewOperation operation,
                    std::function<void(app::views::IUiView*)> done) override {
    if (operation == app::views::UiViewOperation::CreateTipsTopPopupUiView && done) done(tips.get());
  }
  platform::Task<app::views::IUiView*> CreateUiViewAsync(app::views::UiViewOperation) override {
    return platform::Task<app::views::IUiView*>::FromException(
        std::make_exception_ptr(std::runtime_error("none")));
  }
};

class FakeVariantTableView final : public game::testing::NullTableView,
                                   public game::tables::IVariantPracticeGameTableView {};

class FakeVariantDeckView final : public FakeDeckView,
                                  public game::tables::IVariantPracticeGamePlayerDeckView {
 public:
  using FakeDeckView::FakeDeckView;
  void ShowRecommendedCards(const std::vector<Card>& cards) override {
    // The number of cards is recorded, not which ones, so the journal cannot tell two
    // recommendations of the same size apart.
    Write("ShowRecommended(" + std::to_string(cards.size()) + ")");
  }
  void ShowHandOnRecommendedCards() override { Write("ShowHandOnRecommended"); }
  void HideHandOnRecommendedCards() override { Write("HideHandOnRecommended"); }
};

class FakeVariantStandOrDiscard final : public game::controllers::IVariantStandOrDiscardController,
                                        public Recorder {
 public:
  using Recorder::Recorder;
  void SetDeck(game::model::PlayerDeck*) override {}
  void OnDiscardRequested() override {}
  void OnStandRequested() override {}
  void Open(const std::vector<Card>*, std::function<void(bool)>) override {}
  void Close() override {}
  void UpdateDiscardButton(bool) override {}
  void Clear() override {}
  void PlayGlowEffects(bool endless, std::function<void()> onCompleted) override {
    // The completion callback is noted but not run. An expected "PlayGlow(endless)" therefore also
    // says that no callback was passed.
    Write(std::string("PlayGlow(") + (endless ? "endless" : "once") + (onCompleted ? ",cb" : "") + ")");
  }
  void StopGlowEffects() override { Write("StopGlow"); }
  // The buttons lie at x = 100 and x = -100, so a recorded position tells which one was meant: 97
  // is 100 - 3 at the right, change button, and -103 is -100 - 3 at the left, keep button.
  platform::Vector3 GetRightButtonPos() const override { return {100, 0, 0}; }
  platform::Vector3 GetLeftButtonPos() const override { return {-100, 0, 0}; }
};

class FakeDark final : public game::tables::IDarkView, public Recorder {
 public:
  using Recorder::Recorder;
  void Show() override { Write("Show"); }
  void Hide() override { Write("Hide"); }
  void SetOnClose(std::function<void()> onClose) override { close = std::move(onClose); }
  void Clear() override { Write("Clear"); }
  std::function<void()> close;
};

// The tutor bubble: it opens and closes at once and records the text and the buttons hidden.
class FakeBubble final : public game::testing::PanelBase, public views::ISmallWomanUiView {
 public:
  using PanelBase::PanelBase;
  views::BubbleState GetBubbleState() const override { return state; }
  void SetButtonsAction(views::Action, views::Action) override {}
  void SetButtonsAction(views::Action, views::Action, views::Action) override {}
  void Open(const std::string& text, views::Action onOpened) override {
    Write("Open(" + text + ")");
    // The state changes before the callback runs, so code called from it already sees an open
    // bubble; Close below keeps the same order. With no delay in between, whatever waits for the
    // bubble happens within the call that opened it.
    state = views::BubbleState::Opened;
    if (onOpened) onOpened();
  }
  void Close(views::Action onClosed) override {
    Write("Close");
    state = views::BubbleState::Closed;
    if (onClosed) onClosed();
  }
  void HideButtons(views::ButtonType type) override {
    Write("HideButtons(" + std::to_string(static_cast<int>(type)) + ")");
  }
  void ShowButtons(views::ButtonType) override {}
  void SetButtonColor(views::ButtonType, views::ButtonColor) override {}
  void Clear() override { Write("Clear"); }
  void IgnoreBackButton() override {}
  void NoticeBackButton() override {}
  void SetRightButtonText(const std::optional<std::string>&) override {}
  views::BubbleState state = views::BubbleState::Closed;
};

// A pointing hand that records where it is put.
class PlacedHand final : public game::tables::IHandView, public Recorder {
 public:
  using Recorder::Recorder;
  void SetPosition(platform::Vector3 p) override { Write(core::Format("At({0},{1},{2})", p.x, p.y, p.z)); }
  void SetRotation(float) override {}
  void SetDragPosition(platform::Vector3, platform::Vector3) override {}
  void SetDragPosition(platform::Vector3 from, platform::Vector3 to, float angle, float duration,
                       platform::LoopType loop) override {
    // Writes start, end, angle and duration, then ",yoyo" for that loop type:
    // "Drag(97,15->97,10,147,1.5,yoyo)" moves from (97, 15) to (97, 10) at angle 147 in 1.5. The z
    // coordinates are left out.
    Write(core::Format("Drag({0},{1}->{2},{3},{4},{5}{6})", from.x, from.y, to.x, to.y, angle, duration,
                       loop == platform::LoopType::Yoyo ? ",yoyo" : ""));
  }
  void SetDragPositionWithBtnMargin(platform::Vector3, platform::Vector3, float, float,
                                    platform::LoopType) override {}
  void SetScale(float scale) override { Write(core::Format("Scale({0})", scale)); }
  void Show(game::tables::HandAnimType type) override {
    Write("Show(" + std::to_string(static_cast<int>(type)) + ")");
  }
  void Hide() override { Write("Hide"); }
  void Clear() override { Write("Clear"); }
};

// My seat's HUD as the coaching finds it: the seat of my user, with its trick box somewhere.
class MySeatHud final : public game::testing::NullPlayerUiView {
 public:
  // The game is handed two seat views; the one with my user's id supplies the trick box to point
  // at.
  std::int64_t GetUserId() const override { return game::model::testing::kMe; }
  platform::Vector3 GetTrickBoxPosition() const override { return {20.0F, -30.0F, 0.0F}; }
};

// Builds a one-seat practice game from real models over fakes and drives it by calling its event
// methods directly, with no server and no frames. The fakes write to a shared journal under their
// own prefixes, and Calls(prefix) picks out the entries to compare. A typical test starts a round,
// clears the journal or the tips to drop what the preparation caused, raises an event and reads
// what was written.
class CoachingTest : public game::model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    TipsTopPopupController::ResetForTests();
    app::views::UiViewFactory::SetInstance(&panels_);
    auto list = std::make_shared<std::vector<std::shared_ptr<game::model::Deck>>>();
    // The seat gets the base fixture's decision panels, while the game below gets
    // variantStandOrDiscard_, the fake that records the glows and supplies the button positions.
    seat_ = std::make_shared<VariantPracticeGamePlayerDeck>(deckView_, skin_,
                                                            std::make_unique<game::model::Player>(hud_),
                                                            checkOrFold_, standOrDiscard_, nullptr);
    list->push_back(seat_);
    decks2_ = std::make_shared<game::model::DecksModel>(list);
    table2_ = std::make_shared<VariantPracticeGameTable>(tableView2_);
    // Seat, decks and table refer to each other. The decks model needs the finished seat in its
    // list, so the links back are set once all three exist.
    seat_->SetDecks(decks2_);
    seat_->SetTable(table2_);
    table2_->SetDecks(decks2_);
    auto jackpot = std::make_shared<game::model::Jackpot>(
        std::make_shared<game::model::testing::FakeJackpotView>("jackpot", journal_));
    auto positioner = std::make_shared<game::model::GameUsersPositioner>(table2_, decks2_);
    game_ = std::make_shared<VariantPracticeGame>(
        decks2_, table2_, jackpot, positioner, bubble_, hand_, dark_, variantStandOrDiscard_,
        std::vector<std::shared_ptr<game::tables::IPlayerUiView>>{hud_, mySeat_}, seat_);
  }
  void TearDown() override {
    if (game_) game_->Clear();
    game_.reset();
    seat_.reset();
    TipsTopPopupController::ResetForTests();
    // The global factory holds a plain pointer to panels_, a member of this fixture, so it is
    // cleared before the fixture is destroyed.
    app::views::UiViewFactory::SetInstance(nullptr);
    SeatsTest::TearDown();
  }
  // Starts a round through an update that sets nothing but the round id, whose last number is the
  // round: "r-3" starts round 3, and "" gives -1, for which no tip is expected.
  void StartRound(const std::string& roundId) {
    auto update = std::make_shared<net::protocol::UserInfoUpdateResponse>();
    update->TableInfo = std::make_shared<net::protocol::TableInfo>();
    update->TableInfo->RoundId = roundId;
    game_->OnRoundStart(update);
  }
  const std::vector<std::string>& Shown() const { return panels_.tips->shown; }
  std::string LastTip() const { return Shown().empty() ? "" : Shown().back(); }
  // A tip's text as the bar shows it.
  std::string Tip(int key) const {
    // Formats the tip exactly as RecordingTipsView does, so the two must change together. An
    // unknown key gives an empty string, the same as LastTip() when nothing was shown.
    const auto* tips = game_->FindTips(key);
    return tips == nullptr
               ? ""
               : tips->Header() + "|" + tips->Message() + "|" + core::Format("{0}", tips->ShowTime());
  }

  TipsPanels panels_{journal_};
  std::shared_ptr<FakeHud> hud_ = std::make_shared<FakeHud>("me", journal_);
  std::shared_ptr<MySeatHud> mySeat_ = std::make_shared<MySeatHud>();
  std::shared_ptr<FakeVariantDeckView> deckView_ =
      std::make_shared<FakeVariantDeckView>("hand", journal_, hud_);
  std::shared_ptr<FakeVariantTableView> tableView2_ = std::make_shared<FakeVariantTableView>();
  std::shared_ptr<PlacedHand> hand_ = std::make_shared<PlacedHand>("pointer", journal_);
  std::shared_ptr<FakeBubble> bubble_ = std::make_shared<FakeBubble>("bubble", journal_);
  std::shared_ptr<FakeDark> dark_ = std::make_shared<FakeDark>("dark", journal_);
  std::shared_ptr<FakeVariantStandOrDiscard> variantStandOrDiscard_ =
      std::make_shared<FakeVariantStandOrDiscard>("sod", journal_);
  std::shared_ptr<VariantPracticeGamePlayerDeck> seat_;
  std::shared_ptr<game::model::DecksModel> decks2_;
  std::shared_ptr<VariantPracticeGameTable> table2_;
  std::shared_ptr<VariantPracticeGame> game_;
};

TEST_F(CoachingTest, RoundAndTurnIdsAndTheTipsTable) {
  EXPECT_EQ(VariantPracticeGame::GetRoundId("t-77-3"), 3);
  EXPECT_EQ(VariantPracticeGame::GetRoundId(""), -1);
  EXPECT_EQ(VariantPracticeGame::GetTurnId(5), 1);
  EXPECT_EQ(VariantPracticeGame::GetTurnId(1), 5);
  for (int key = 1; key <= 23; ++key) {
    SCOPED_TRACE(key);
    const auto* tips = game_->FindTips(key);
    // The keys have a gap at 20, so that key is checked to be absent and the checks on its
    // contents are skipped.
    if (key == 20) {
      EXPECT_EQ(tips, nullptr);
      continue;
    }
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->Header(), "Tips");
    EXPECT_FALSE(tips->Message().empty());
  }
  StartRound("t-77-3");
  EXPECT_EQ(game_->CurrentRoundId(), 3);
  // An id without a number replaces the round with -1 instead of leaving 3 in force, so the old
  // round's rules stop applying.
  StartRound("");
  EXPECT_EQ(game_->CurrentRoundId(), -1);
}

// The panel is chained to the end of the first tip: the trump sets the first-flow flag and shows
// tip 1, and the report that it was read opens the panel, shows tip 2 and clears the flag. The
// show times differ, 3.5 for tip 1 and 25 for tip 2.
TEST_F(CoachingTest, TheFirstTrumpShowsTipOneThenOpensTheCheckOrFoldPanelWithTipTwo) {
  seat_->SetUser(game::model::testing::User(game::model::testing::kMe));
  StartRound("t-1");
  game_->OnMyPlayerShowTrumpCard(3);
  EXPECT_TRUE(seat_->FirstCheckOrFoldFlow());
  ASSERT_EQ(Shown().size(), 1U);
  EXPECT_EQ(LastTip(), Tip(1));
  EXPECT_NE(LastTip().find("|3.5"), std::string::npos);
  EXPECT_TRUE(Calls("checkOrFold.Open").empty()) << "the panel waits for the first tip";
  TipsTopPopupController::Instance()->OnMessageShowed();  // tip 1 has been read
  EXPECT_EQ(Calls("checkOrFold.Open").size(), 1U);
  EXPECT_EQ(LastTip(), Tip(2));
  EXPECT_NE(LastTip().find("|25"), std::string::npos);
  EXPECT_FALSE(seat_->FirstCheckOrFoldFlow());
}

TEST_F(CoachingTest, FoldAndKeepTipsFollowTheRound) {
  struct Case {
    const char* round;
    bool fold;
    bool selected;
    int tip;  // 0: none
  };
  // Folding shows tip 21 in round 2 and nothing in round 6. Keeping shows tip 22 when a card is
  // selected; with none selected, round 2 shows tip 23 and round 3 nothing.
  const Case cases[] =
      {
          {"r-2", true, false, 21}, {"r-6", true, false, 0},   {"r-3", false, false, 0},
          {"r-3", false, true, 22}, {"r-2", false, false, 23}, {"r-5", false, true, 22},
          {"", true, false, 0},  // a round id that could not be read is no practice round
      };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.round) + (test.fold ? " fold" : " keep") +
                 (test.selected ? " selected" : ""));
    // The cases share one game, so each starts with a new tips controller and an empty record;
    // otherwise a case that expects no tip would read the previous one's.
    TipsTopPopupController::ResetForTests();
    panels_.tips->shown.clear();
    StartRound(test.round);
    if (test.selected) game_->OnUpdateSelectedCards({Card(4)});
    if (test.fold)
      game_->OnPressedFoldButton(true);
    else
      game_->OnPressedKeepMyCardsButton(true);
    EXPECT_EQ(LastTip(), test.tip == 0 ? "" : Tip(test.tip));
  }
}

TEST_F(CoachingTest, ExactlyTheRecommendedCardsLightTheChangeButton) {
  StartRound("r-1");
  game_->OnMyPlayerShowRecommendedCards({Card(5), Card(27)});
  // Drops what the recommendation itself wrote. The selection that follows lists the same two
  // cards in reverse, which still counts as a match.
  journal_.clear();
  game_->OnUpdateSelectedCards({Card(27), Card(5)});
  EXPECT_EQ(Calls("sod."), Journal{"sod.PlayGlow(endless)"});
  EXPECT_EQ(Calls("pointer."),
            (Journal{"pointer.Drag(97,15->97,10,147,1.5,yoyo)", "pointer.Scale(11)", "pointer.Show(3)"}))
      << "from the change button + (-3, 15) to + (-3, 10)";
  game_->OnMyPlayerShowRecommendedCards({});
  journal_.clear();
  game_->OnUpdateSelectedCards({Card(5), Card(27)});
  EXPECT_EQ(Calls("sod."), Journal{"sod.PlayGlow(endless)"}) << "an empty recommendation keeps the last one";
  journal_.clear();
  // Both recommended cards are in this selection, but the third makes it differ, so the glow stops
  // and the hand hides.
  game_->OnUpdateSelectedCards({Card(27), Card(5), Card(8)});
  EXPECT_EQ(Calls("sod."), Journal{"sod.StopGlow"});
  EXPECT_EQ(Calls("pointer.Hide").size(), 1U);
}

TEST_F(CoachingTest, TheLastRoundsEndDarkensTheTableOnce) {
  net::protocol::TableInfo info;
  // The practice has 4 rounds here, so r-4 is the last one and its end completes the practice.
  game_->SetUpTable(info, net::protocol::PracticeInfo(true, 4, 1), false);
  StartRound("r-4");
  EXPECT_TRUE(game_->WillCompletePracticeGame());
  journal_.clear();
  game_->OnRoundEnd(std::make_shared<net::protocol::RoundEndResponse>());
  EXPECT_EQ(Calls("dark."), Journal{"dark.Show"});
  game_->OnRoundEnd(std::make_shared<net::protocol::RoundEndResponse>());
  EXPECT_EQ(Calls("dark."), Journal{"dark.Show"}) << "once only";
  EXPECT_EQ(Calls("bubble."), (Journal{"bubble.HideButtons(2)",
                                       std::string("bubble.Open(") +
                                           VariantPracticeGame::TextBubbleForPracticeGameCompleted + ")"}));
  // The options button is at the origin here, so the offset (6, 0, 0) is the position itself. The
  // entries are already present because the fake bubble reports its opening at once.
  EXPECT_EQ(Calls("pointer."), (Journal{"pointer.At(6,0,0)", "pointer.Scale(10)", "pointer.Show(0)"}))
      << "at the options button + (6, 0, 0), pressed";
  journal_.clear();
  // The countdown is raised on the table and reaches the coaching through it. At 2 the bubble
  // stays open; at 1 it closes together with the overlay and the pointer.
  table2_->OnRoundCountDown(2);
  EXPECT_TRUE(Calls("bubble.Close").empty());
  table2_->OnRoundCountDown(1);
  EXPECT_EQ(Calls("bubble.Close").size(), 1U);
  EXPECT_EQ(Calls("dark.Hide").size(), 1U);
  EXPECT_EQ(Calls("pointer.Hide").size(), 1U);
  game_->OnPressedInGameOptionMenu();
  EXPECT_EQ(Calls("bubble.Close").size(), 1U) << "a closed bubble is not closed again";
  // The text holds the typographic apostrophe as its three UTF-8 bytes, and find counts bytes:
  // "Let" starts at byte offset 26. The last escape ends before the s, which is not a hex digit.
  EXPECT_EQ(std::string(VariantPracticeGame::TextBubbleForPracticeGameCompleted).find("Let\xE2\x80\x99s"),
            26U);
}

// The rules that show one tip for one of my player's events in one round (and turn): each case
// starts the round, sets my turn when it names one, empties the tips bar, raises the event once and
// reads the tip shown, if any.
TEST_F(CoachingTest, EachEventShowsItsTipOnlyInItsRoundAndTurn) {
  using Event = std::function<void(VariantPracticeGame&)>;
  // The events are stored as values in the table below. Those with a parameter come from small
  // builders that capture it by value, so the lambda stays valid after the builder returns.
  const Event check = [](VariantPracticeGame& g) { g.OnMyPlayerCheckStarted(); };
  const Event discard = [](VariantPracticeGame& g) { g.OnMyPlayerDiscardStarted({}); };
  const auto turn = [](int cardViews) {
    return Event([cardViews](VariantPracticeGame& g) { g.OnMyPlayerTurnStarted({}, cardViews); });
  };
  const auto throwCard = [](int id) {
    // Ids 14 and 30 are the club and the heart of the case names.
    return Event([id](VariantPracticeGame& g) { g.OnMyPlayerThrowCard(Card(id), {}); });
  };
  const Event trick = [](VariantPracticeGame& g) { g.OnAddedTrick(3); };
  const Event kavrik = [](VariantPracticeGame& g) { g.OnStartedKavrikAnimation(); };
  const auto jackpot = [](bool opponent) {
    return Event([opponent](VariantPracticeGame& g) { g.OnFinishedJackpotWinAnimation({opponent, 2}); });
  };
  struct Case {
    const char* name;
    const char* round;
    int cardViews;  // my hand at my turn's start; 0: no turn started
    Event event;
    int tip;  // 0: none
  };
  // cardViews sets the turn before the event: 5 cards give turn 6 - 5 = 1 and 1 card gives turn 5,
  // so "trick at turn 5" holds 1 and expects tip 8. The turn cases leave it at 0 because their
  // event starts the turn itself. Cases with tip 0 mark rounds and turns where a rule must stay
  // silent.
  const Case cases[] = {
      {"check, round 2", "r-2", 0, check, 9},
      {"check, round 3", "r-3", 0, check, 0},
      {"discard, round 1", "r-1", 0, discard, 3},
      {"discard, round 2", "r-2", 0, discard, 10},
      {"discard, round 3", "r-3", 0, discard, 14},
      {"discard, round 4", "r-4", 0, discard, 0},
      {"turn 1, round 1", "r-1", 0, turn(5), 4},
      {"turn 2, round 1", "r-1", 0, turn(4), 6},
      {"turn 3, round 1", "r-1", 0, turn(3), 0},
      {"turn 1, round 2", "r-2", 0, turn(5), 11},
      {"turn 2, round 2", "r-2", 0, turn(4), 0},
      {"turn 1, round 3", "r-3", 0, turn(5), 0},
      {"turn 1, round 4", "r-4", 0, turn(5), 17},
      {"turn 1, round 5", "r-5", 0, turn(5), 18},
      {"throw at turn 1, round 1", "r-1", 5, throwCard(30), 5},
      {"throw at turn 2, round 1", "r-1", 4, throwCard(30), 0},
      {"club at turn 1, round 2", "r-2", 5, throwCard(14), 12},
      {"heart at turn 1, round 2", "r-2", 5, throwCard(30), 0},
      {"club at turn 2, round 2", "r-2", 4, throwCard(14), 0},
      {"trick at turn 5, round 1", "r-1", 1, trick, 8},
      {"trick at turn 2, round 1", "r-1", 4, trick, 7},
      {"trick at turn 3, round 1", "r-1", 3, trick, 0},
      {"trick at turn 2, round 2", "r-2", 4, trick, 0},
      {"kavrik, round 2", "r-2", 0, kavrik, 13},
      {"kavrik, round 1", "r-1", 0, kavrik, 0},
      {"my jackpot, round 3", "r-3", 0, jackpot(false), 15},
      {"my jackpot, round 4", "r-4", 0, jackpot(false), 16},
      {"an opponent's jackpot, round 3", "r-3", 0, jackpot(true), 0},
      {"my jackpot, round 5", "r-5", 0, jackpot(false), 0},
      {"no round id", "", 5, throwCard(30), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound(c.round);
    // Starting the turn can show a tip of its own, such as tip 4 in round 1 with five cards, so
    // the bar is emptied after this step and before the event.
    if (c.cardViews > 0) game_->OnMyPlayerTurnStarted({}, c.cardViews);
    TipsTopPopupController::ResetForTests();
    panels_.tips->shown.clear();
    c.event(*game_);
    // The count is checked as well as the text, so a second tip from the same event fails the
    // case.
    EXPECT_EQ(Shown().size(), c.tip == 0 ? 0U : 1U);
    EXPECT_EQ(LastTip(), c.tip == 0 ? "" : Tip(c.tip));
  }
}

TEST_F(CoachingTest, TheFirstTrickWonPointsAtMyTrickBoxUntilItsTipHasBeenShown) {
  StartRound("r-1");
  // Four cards make this turn 2, whose start shows tip 6 in round 1; the reset below removes it
  // before the trick is added.
  game_->OnMyPlayerTurnStarted({}, 4);
  TipsTopPopupController::ResetForTests();
  panels_.tips->shown.clear();
  journal_.clear();
  // The pointer is placed from the trick box of mySeat_, at (20, -30): 20 - 15 = 5 and -30 - 2 =
  // -32 are the start of the drag.
  game_->OnAddedTrick(0);
  EXPECT_EQ(LastTip(), Tip(7));
  EXPECT_EQ(Calls("pointer."),
            (Journal{"pointer.Drag(5,-32->10,-32,236,1.5,yoyo)", "pointer.Scale(11)", "pointer.Show(3)"}))
      << "from my trick box + (-15, -2) to + (-10, -2)";
  TipsTopPopupController::Instance()->OnMessageShowed();  // tip 7 has been read
  EXPECT_EQ(Calls("pointer.Hide").size(), 1U);
}

TEST_F(CoachingTest, RoundThreesDiscardPointsAtTheKeepButton) {
  StartRound("r-3");
  journal_.clear();
  game_->OnMyPlayerDiscardStarted({});
  EXPECT_EQ(LastTip(), Tip(14));
  // Keep is the left button, at x = -100, so the drag runs at -100 - 3 = -103. Angle, duration and
  // scale are those used for the change button.
  EXPECT_EQ(Calls("pointer."),
            (Journal{"pointer.Drag(-103,15->-103,10,147,1.5,yoyo)", "pointer.Scale(11)", "pointer.Show(3)"}))
      << "from the keep button + (-3, 15) to + (-3, 10)";
}

// Round 5: throwing my last diamond arms tip 19, which shows once the table holds three cards,
// unless it is my fifth turn; it shows once per arming.
TEST_F(CoachingTest, RoundFivesLastDiamondArmsTipNineteen) {
  struct Case {
    const char* name;
    const char* round;
    int cardViews;
    int thrown;
    std::vector<Card> left;
    std::vector<int> counts;
    int shownTimes;
  };
  // Ids 4 and 7 are diamonds, 14 and 30 are not. Still holding 7 keeps tip 19 from being armed. In
  // {3, 3} the first count uses it up, so it shows once. {1, 2, 4} passes over 3 and shows
  // nothing, as the count must be exactly 3. One card held makes the turn 6 - 1 = 5.
  const Case cases[] = {
      {"last diamond, three on the table", "r-5", 3, 4, {Card(14), Card(30)}, {1, 2, 3}, 1},
      {"last diamond, shown once", "r-5", 3, 4, {Card(14)}, {3, 3}, 1},
      {"a diamond still held", "r-5", 3, 4, {Card(7)}, {3}, 0},
      {"not a diamond", "r-5", 3, 14, {Card(30)}, {3}, 0},
      {"my fifth turn", "r-5", 1, 4, {}, {3}, 0},
      {"round 4", "r-4", 3, 4, {}, {3}, 0},
      {"never three", "r-5", 3, 4, {}, {1, 2, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound(c.round);
    game_->OnMyPlayerTurnStarted({}, c.cardViews);
    TipsTopPopupController::ResetForTests();
    panels_.tips->shown.clear();
    game_->OnMyPlayerThrowCard(Card(c.thrown), c.left);
    int shown = 0;
    for (int count : c.counts) {
      game_->OnTableThrownCardsCount(count);
      // The bar is emptied after each count, so a tip is counted once, for the count that showed
      // it.
      shown += LastTip() == Tip(19) ? 1 : 0;
      TipsTopPopupController::ResetForTests();
      panels_.tips->shown.clear();
    }
    EXPECT_EQ(shown, c.shownTimes);
    // Whatever the case armed is disarmed for the next one.
    StartRound("r-5");
    // Tip 19 can still be armed here, as after the counts 1, 2, 4. Three cards on the table in
    // round 5 at turn 1 show it and so use it up; the next case empties the bar.
    game_->OnMyPlayerTurnStarted({}, 5);
    game_->OnTableThrownCardsCount(3);
  }
}

// Both decision buttons end the exchange's coaching: the hand hides, the glows stop, and the
// selection and recommendation are forgotten, so the same selection lights nothing afterwards.
TEST_F(CoachingTest, KeepAndChangeForgetTheRecommendationAndTheSelection) {
  using Press = std::function<void(VariantPracticeGame&)>;
  const std::pair<const char*, Press> presses[] = {
      {"keep", [](VariantPracticeGame& g) { g.OnPressedKeepMyCardsButton(true); }},
      {"change", [](VariantPracticeGame& g) { g.OnPressedChangeCardsButton(false); }},
  };
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    StartRound("r-3");
    game_->OnMyPlayerShowRecommendedCards({Card(5), Card(27)});
    game_->OnUpdateSelectedCards({Card(5), Card(27)});
    journal_.clear();
    press(*game_);
    EXPECT_EQ(Calls("sod."), Journal{"sod.StopGlow"});
    EXPECT_EQ(Calls("pointer."), Journal{"pointer.Hide"});
    journal_.clear();
    // This selection is recorded even though it matches nothing, and the last check relies on
    // that: in round 3, keeping shows tip 22 with cards selected and no tip without.
    game_->OnUpdateSelectedCards({Card(5), Card(27)});
    EXPECT_TRUE(Calls("sod.PlayGlow").empty()) << "no recommendation is held any more";
    // The keep press has already shown tip 22 once, so it is cleared before the second press.
    TipsTopPopupController::ResetForTests();
    panels_.tips->shown.clear();
    game_->OnPressedKeepMyCardsButton(true);
    EXPECT_EQ(LastTip(), Tip(22)) << "a selection made after the press counts again";
  }
}

TEST_F(CoachingTest, SelectionsOutsideTheFirstFiveRoundsAreNotCoached) {
  // Round 6 lies just above the coached range, and the empty id gives -1, below it.
  for (const char* round : {"r-6", ""}) {
    SCOPED_TRACE(round);
    StartRound(round);
    game_->OnMyPlayerShowRecommendedCards({Card(5)});
    journal_.clear();
    // The selection equals the recommendation, so the round alone is what holds the coaching back.
    game_->OnUpdateSelectedCards({Card(5)});
    EXPECT_TRUE(Calls("sod.").empty());
    EXPECT_TRUE(Calls("pointer.").empty());
  }
}

}  // namespace
}  // namespace kavrik::tutorial::practice
