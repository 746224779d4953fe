// The coached practice table's views from the running client's assets, on the headless engine with
// a test clock: my hand bounces the recommended cards through one queued command and tells the
// game events hub, keeps the last recommendation over an empty one, stops only the bounce of a card
// the player taps, and points the hand at the last recommended card, drawn over it and over the
// dark overlay; the dark overlay's close button runs the one action last set; the game screen's bar
// keeps only a coached controller for its skip buttons and still works as the ordinary bar;
// practice seats never switch their holders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "game/model/basic_game_controller.h"
#include "game/model/game_events_handler.h"
#include "platform/engine/object.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/sorting_layers.h"
#include "table_test_support.h"
#include "tests/support/screen_checks.h"
#include "views/mono_view_factory.h"
#include "views/practice/practice_views.h"
#include "views/seats/hand_view.h"

namespace kavrik::views::testing {
namespace {

using game::model::Card;
using platform::Vector2;
using platform::Vector3;

// What the game events hub passes on of the recommendations.
class RecommendationsHeard final : public game::testing::NullGameEventsListener {
 public:
  // Keeps one entry per notification, with the ids in the order they were given, so a test can
  // check both the order of a list and how often the hub passed one on.
  void OnMyPlayerShowRecommendedCards(const std::vector<Card>& cards) override {
    std::vector<int> ids;
    ids.reserve(cards.size());

    for (const Card& card : cards) ids.push_back(card.Id());
    heard.push_back(ids);
  }
  std::vector<std::vector<int>> heard;
};

// The model's side of a tap: the card is selected for the discard, which moves it up.
class SelectingDeck final : public RecordingPlayerDeck {
 public:
  // The base class records the call first, then the view is told. The answer comes back inside the
  // same call, so by the time a tap returns from here the hand has already handled the selection.
  void SelectCardForDiscard(const Card& card) override {
    RecordingPlayerDeck::SelectCardForDiscard(card);
    if (view != nullptr) view->OnCardSelected(card);
  }
  // Not owned. It is null until SetUp points it at the hand, and until then a selection is only
  // recorded.
  game::tables::IPlayerDeckView* view = nullptr;
};

// Builds a five-card practice hand wired to the table, a HUD, a deck and the hub, with an event
// system so that taps travel the same way as in play.
class PracticeHandTest : public TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    // Await gives null when the task has not succeeded, and dynamic_cast of null is null again, so
    // the one assertion below covers both a failed load and a view of the wrong type.
    hand = dynamic_cast<VariantPracticeGamePlayerDeckView*>(
        Await(views_.CreateVariantPracticeGamePlayerDeckView()));
    ASSERT_NE(hand, nullptr);
    hand->SetTablePosition(0);
    hand->SetPosition({0.0f, -3.6f, 0.0f});
    // The shared pointer is a fixture member, so it stays alive until the fixture is destroyed,
    // whatever the hand keeps of it.
    tableShared_ = Share<game::tables::ITableView>(table);
    hand->SetTableView(tableShared_);
    hand->SetPlayerView(huds[0]);
    // The wiring runs both ways: a tap on the hand reaches the deck, and the deck reports the
    // selected card back to the same hand.
    deck_.view = hand;
    hand->SetPlayerDeck(&deck_);
    game::model::GameEventsHandler::Instance().Register(&events);
    // Input is a process-wide singleton. It is reset here and again in TearDown, so a tap injected
    // by one test cannot reach another.
    platform::Input::Instance().ResetForTests();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    std::vector<CardView*> views;
    // The hand holds exactly the ids 1 to 5. The tests lean on this: card 9, for example, stands
    // for a recommended card with no view.
    for (int id = 1; id <= 5; ++id) {
      CardView* view = CardViewPool::Instance().GetView(true);
      view->SetCard(Card(id));
      view->SetPosition({0.0f, 3.0f, 0.0f});
      views.push_back(view);
    }
    hand->SetInitialCards(views, true, nullptr, false);
    // Moves the clock on by a second before the test body, so the dealing is not still under way
    // when the first recommendation arrives.
    Run(1.0);
  }
  void TearDown() override {
    // The hub is a singleton while the listener dies with the fixture, so leaving it registered
    // would leave the hub with a dangling pointer.
    game::model::GameEventsHandler::Instance().UnRegister(&events);
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the hand may still be null
    // here.
    if (hand != nullptr) hand->Clear();
    platform::Input::Instance().ResetForTests();
    TableViewTest::TearDown();
  }

  // Steps frames instead of blocking, because the loading moves on only as the engine runs. It
  // gives up after five frames, and then fails the test and returns null, so callers check the
  // pointer before using it.
  template <typename T>
  static T* Await(platform::Task<T*> task) {
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
  }
  // Null when the hand holds no such card. Tap and the position checks use the result directly, so
  // they must ask for an id that is in the hand.
  CardView* CardWithId(int id) const {
    for (CardView* view : hand->CardViews())
      if (view->Card()->Id() == id) return view;
    return nullptr;
  }
  // The ids come in the order of the hand's card views, not of the recommendation: recommending
  // {4, 2} reads back as {2, 4}.
  std::vector<int> Bouncing() const {
    std::vector<int> ids;
    for (CardView* view : hand->CardViews())
      if (view->IsPlayingYoyoAnimation()) ids.push_back(view->Card()->Id());
    return ids;
  }
  static std::vector<Card> Cards(std::initializer_list<int> ids) {
    std::vector<Card> cards;
    for (int id : ids) cards.emplace_back(id);
    return cards;
  }
  // Goes through the camera and the injected input rather than calling the view, so the event
  // system has to find the card under that point. The frame afterwards is when the tap is handled.
  static void Tap(const CardView* card) {
    const Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(card->Position());
    platform::Input::Instance().InjectTap(0, {screen.x, screen.y});
    Frames(1);
  }

  MonoViewFactory views_;
  RecommendationsHeard events;
  // Borrowed from the factory's result. TearDown clears it, so a test must not.
  VariantPracticeGamePlayerDeckView* hand = nullptr;

 private:
  SelectingDeck deck_;
  std::shared_ptr<game::tables::ITableView> tableShared_;
};

TEST_F(PracticeHandTest, TheRecommendationBouncesItsCardsInOneQueuedCommandAndAnEmptyOneChangesNothing) {
  ASSERT_EQ(hand->CardViews().size(), 5U);
  // The baseline for the later check that an empty recommendation adds nothing to the queue.
  const std::size_t queuedBefore = services_->executor.QueuedCount();
  // The list is deliberately out of hand order, which tells the two results apart: the hub must
  // hear {4, 2} as given, while the bouncing cards are read as {2, 4}.
  hand->ShowRecommendedCards(Cards({4, 2}));
  EXPECT_TRUE(Bouncing().empty()) << "the bounce waits for its turn on the queue";
  Run(0.2);
  EXPECT_EQ(Bouncing(), (std::vector<int>{2, 4}));
  EXPECT_EQ(events.heard, (std::vector<std::vector<int>>{{4, 2}}))
      << "the hub hears the list after the bounce starts";

  hand->ShowRecommendedCards({});
  // Being equal to the baseline shows two things: the first command has left the queue, and the
  // empty list put no new one there.
  EXPECT_EQ(services_->executor.QueuedCount(), queuedBefore) << "nothing queued";
  Run(0.2);
  ASSERT_TRUE(hand->RecommendedCards().has_value());
  EXPECT_EQ(hand->RecommendedCards()->size(), 2U) << "the previous recommendation stays";
  // Still one entry, so the hub is not told of the empty list either.
  EXPECT_EQ(events.heard.size(), 1U);
  EXPECT_EQ(Bouncing(), (std::vector<int>{2, 4}));
}

TEST_F(PracticeHandTest, TappingABouncingCardStopsOnlyItsBounce) {
  hand->ShowRecommendedCards(Cards({2, 4, 5}));
  Run(0.2);
  ASSERT_EQ(Bouncing(), (std::vector<int>{2, 4, 5}));
  // The tap selects card 4 through the deck, which calls OnCardSelected on the hand. Cards 2 and 5
  // must go on bouncing.
  Tap(CardWithId(4));
  Run(0.5);
  EXPECT_EQ(Bouncing(), (std::vector<int>{2, 5}));
  Tap(CardWithId(1));
  Run(0.5);
  EXPECT_EQ(Bouncing(), (std::vector<int>{2, 5})) << "a card that was not bouncing changes no other bounce";
}

TEST_F(PracticeHandTest, TheHandPointsAtTheLastRecommendedCardOnlyWhenEverythingIsThere) {
  auto* pointer = dynamic_cast<HandView*>(Await(views_.CreateHand()));
  ASSERT_NE(pointer, nullptr);
  // Watches the pointing hand's object through a reference, so the same check of its active state
  // serves all the cases.
  const platform::ObjectRef<platform::SceneObject> object(&pointer->GetSceneObject());
  struct Case {
    const char* name;
    bool withHand;
    std::vector<Card> recommended;
  };
  // Each case takes away one thing the pointing needs. The order matters: the empty list has to
  // come first, since after {9} it would leave {9} in place and no longer mean "no recommendation
  // yet". In the last case cards 1 and 3 are both in the hand, so only the missing pointing hand
  // can keep it hidden.
  const Case nothingShown[] = {
      {"no recommendation yet", true, {}},
      {"no card view for the recommendation", true, Cards({9})},
      {"no pointing hand", false, Cards({1, 3})},
  };
  for (const Case& c : nothingShown) {
    SCOPED_TRACE(c.name);
    hand->SetHandView(c.withHand ? Share<game::tables::IHandView>(pointer) : nullptr);
    hand->ShowRecommendedCards(c.recommended);
    Run(0.1);
    hand->ShowHandOnRecommendedCards();
    EXPECT_FALSE(object->ActiveSelf());
  }

  hand->SetHandView(Share<game::tables::IHandView>(pointer));
  // Card 1 ends the list but card 3 stands later in the hand, so the check below shows that the
  // hand's order picks the card pointed at.
  hand->ShowRecommendedCards(Cards({3, 1}));
  Run(0.1);
  hand->ShowHandOnRecommendedCards();
  ASSERT_TRUE(object->ActiveSelf());
  EXPECT_NEAR(pointer->LocalScale().x, VariantPracticeGamePlayerDeckView::kHandScale, 1e-6f);
  // Pins the constant itself. The line above would pass with any value, as it only compares the
  // view with the constant.
  EXPECT_NEAR(VariantPracticeGamePlayerDeckView::kHandScale, 0.82f, 1e-6f);
  const Vector3 last = CardWithId(3)->Transform().Position();
  EXPECT_NEAR(pointer->Position().x, last.x, 1e-4f) << "the last of the recommended cards in the hand";
  EXPECT_NEAR(pointer->Position().y, last.y, 1e-4f);
  // Either state will do: the trigger is still waiting for the animator, or the animator has
  // already used it and entered the pressed state.
  EXPECT_TRUE(pointer->GetSceneObject().GetComponent<platform::Animator>()->IsTriggerSet(
                  HandView::TriggerHandPressed) ||
              pointer->GetSceneObject().GetComponent<platform::Animator>()->CurrentStateName() == "Pressed");

  hand->HideHandOnRecommendedCards();
  EXPECT_FALSE(object->ActiveSelf());
  hand->SetHandView(nullptr);
  hand->HideHandOnRecommendedCards();  // no hand: nothing to hide
  // The test created this view, and TearDown clears only the card hand.
  pointer->Clear();
}

TEST_F(PracticeHandTest, TheHandIsDrawnOverTheCardItPointsAtAndOverTheDarkOverlay) {
  // The layer the hand draws on, the client's next one above "UI".
  platform::SortingLayers::Instance().Add("Tutorial");
  auto* pointer = dynamic_cast<HandView*>(Await(views_.CreateHand()));
  auto* dark = dynamic_cast<DarkView*>(Await(views_.CreateVariantPracticeGameDarkView()));
  ASSERT_NE(pointer, nullptr);
  ASSERT_NE(dark, nullptr);
  // The overlay has to be showing, or being drawn over it would prove nothing.
  dark->Show();
  hand->SetHandView(Share<game::tables::IHandView>(pointer));
  hand->ShowRecommendedCards(Cards({3, 1}));
  Run(0.1);
  hand->ShowHandOnRecommendedCards();
  // Looks through all the items but the last, which is the one drawn on top. Because of end() - 1
  // it needs a non-empty list, so the loop asserts that before calling it.
  const auto below = [](const std::vector<platform::DrawItem>& items, const platform::SceneObject& root) {
    return std::any_of(items.begin(), items.end() - 1,
                       [&root](const auto& item) { return screen_checks::IsBelow(*item.object, root); });
  };
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[2]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    Run(0.2);
    // Worked out anew for each resolution, after the frames that follow the change, because the
    // same world position falls on another screen point.
    const Vector3 at = platform::Camera::Main()->WorldToScreenPoint(pointer->Position());
    const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render, Vector2{at.x, at.y});
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().object, &pointer->GetSceneObject())
        << "the first thing drawn at its point is the hand";
    EXPECT_GT(items.back().color.a, 0.99f) << "drawn whole";
    EXPECT_TRUE(below(items, CardWithId(3)->GetSceneObject())) << "over the card it points at";
    EXPECT_TRUE(below(items, dark->GetSceneObject())) << "over the dark overlay";
  }
  hand->HideHandOnRecommendedCards();
  hand->SetHandView(nullptr);
  pointer->Clear();
  dark->Clear();
}

TEST_F(PracticeHandTest, TheCoachedTableIsTheOrdinaryTableAsTheCoachedKind) {
  auto* coached = Await(views_.CreateVariantPracticeGameTableView());
  ASSERT_NE(coached, nullptr);
  auto* view = dynamic_cast<VariantPracticeGameTableView*>(coached);
  ASSERT_NE(view, nullptr);
  // The cast to the base class allows a comparison with the fixture's own table, which must not be
  // handed out again.
  EXPECT_NE(static_cast<TableView*>(view), table) << "a new instance";
  view->Clear();
}

// --- The dark overlay ----------------------------------------------------------------------------

class DarkOverlayTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    platform::Input::Instance().ResetForTests();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    auto task = views_.CreateVariantPracticeGameDarkView();
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    dark = dynamic_cast<DarkView*>(task.Result());
    ASSERT_NE(dark, nullptr);
  }
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ViewsTest::TearDown();
  }
  // A press of the overlay's close button where the player sees it.
  void PressClose() const {
    platform::SceneObject* close = nullptr;
    std::vector<const platform::Transform*> pending{&dark->GetSceneObject().GetTransform()};
    while (!pending.empty() && close == nullptr) {
      const platform::Transform* at = pending.back();
      pending.pop_back();
      if (at->GetSceneObject().Name() == "CloseButton") close = &at->GetSceneObject();
      for (std::size_t i = 0; i < at->ChildCount(); ++i) pending.push_back(at->GetChild(i));
    }
    ASSERT_NE(close, nullptr);
    // It carries its close symbol, and the tap goes in where the player sees it.
    EXPECT_EQ(screen_checks::CaptionProblem(*close, screen_checks::DrawnTexts(platform::DrawList::Collect(
                                                        platform::DrawList::Purpose::Render))),
              "");
    platform::Input::Instance().InjectTap(0, screen_checks::ScreenPointOf(*close));
    Frames(2);
  }

  MonoViewFactory views_;
  DarkView* dark = nullptr;
};

TEST_F(DarkOverlayTest, TheCloseButtonRunsOnlyTheActionLastRegistered) {
  dark->Show();
  PressClose();  // nothing registered: nothing happens
  int first = 0;
  int second = 0;
  // Both calls set the same single slot: SetOnClose fills it, and RegisterForCloseButton below
  // replaces what it holds.
  dark->SetOnClose([&first] { ++first; });
  PressClose();
  EXPECT_EQ(first, 1);
  dark->RegisterForCloseButton([&second] { ++second; });
  PressClose();
  // The second press shows that the action stays registered after it has run, so the count reaches
  // 2.
  PressClose();
  EXPECT_EQ(first, 1) << "replaced";
  EXPECT_EQ(second, 2);
}

TEST_F(DarkOverlayTest, ShowHideAndClearSwitchAndReleaseItsObject) {
  const platform::ObjectRef<platform::SceneObject> object(&dark->GetSceneObject());
  dark->Hide();
  EXPECT_FALSE(object->ActiveSelf());
  dark->Show();
  EXPECT_TRUE(object->ActiveSelf());
  dark->Clear();
  // The object is checked only after a frame has passed, giving the engine its turn to finish the
  // destruction.
  Frames(1);
  EXPECT_FALSE(object.IsAlive());
}

// --- The game screen's bar and the seats ---------------------------------------------------------

class ScreenOfAnotherKind : public game::testing::NullBasicGameController {
 public:
  void OnJackpotInfoButtonPressed(bool open) override {
    calls.push_back(open ? "jackpot info" : "jackpot close");
  }
  std::vector<std::string> calls;
};

// Implements both interfaces and writes to the one inherited list, so the order between ordinary
// and skip presses is kept.
class CoachedScreen final : public ScreenOfAnotherKind, public game::model::IVariantPracticeGameController {
 public:
  void OnPressedShowSkipButton() override { calls.push_back("show skip"); }
  void OnPressedHideSkipButton() override { calls.push_back("hide skip"); }
};

class PracticeBarTest : public ViewsTest {
 protected:
  // The lines the bar has written so far.
  std::size_t BarLines() const {
    const auto texts = log_->Texts();
    return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
      return text.find("[VariantPracticeGameUiView]") != std::string::npos;
    }));
  }
  template <typename Interface>
  Interface* LoadUi(app::views::UiViewOperation operation) {
    auto task = factory_->CreateAsync<Interface>(operation);
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
  }
};

TEST_F(PracticeBarTest, SetControllerKeepsOnlyACoachedControllerAndTheBarStillWorks) {
  auto* bar = dynamic_cast<VariantPracticeGameUiView*>(LoadUi<game::tables::IVariantPracticeGameUiView>(
      app::views::UiViewOperation::CreateVariantPracticeGameUiView));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->tfButtonOptionMenu, nullptr);
  EXPECT_EQ(bar->tfButtonOptionMenu->GetSceneObject().Name(), "OptionsButton");
  const Vector3 options = bar->GetButtonOptionMenuPosition();
  EXPECT_EQ(options.x, bar->tfButtonOptionMenu->Position().x);
  EXPECT_EQ(options.y, bar->tfButtonOptionMenu->Position().y);

  // SetController takes a weak pointer, so these shared pointers are what keeps both controllers
  // alive through all the cases.
  const auto coached = std::make_shared<CoachedScreen>();
  const auto other = std::make_shared<ScreenOfAnotherKind>();
  const char* const nullError = "[VariantPracticeGameUiView]::SetController: BasicGameController is null.";
  const char* const kindError =
      "[VariantPracticeGameUiView]::SetController: InvalidCastException for IVariantPracticeGameUiView.";
  struct Case {
    const char* name;
    std::shared_ptr<app::controllers::IController> given;
    const char* error;                // logged, or none
    std::vector<std::string>* bar;    // who hears the bar's ordinary buttons afterwards, or none
    std::vector<std::string>* skips;  // who hears the skip buttons afterwards, or none
  };
  // The rows form one sequence on the same bar, each starting from the controllers the row before
  // left. After the coached kind is set, null changes nothing; the other kind then takes over the
  // ordinary buttons while the coached one still hears the skips. Reordering the rows changes what
  // they expect.
  const Case cases[] = {
      {"none before any", nullptr, nullError, nullptr, nullptr},
      {"another kind", other, kindError, &other->calls, nullptr},
      {"the coached kind", coached, nullptr, &coached->calls, &coached->calls},
      {"none keeps the last", nullptr, nullError, &coached->calls, &coached->calls},
      {"another kind keeps the coached one for the skips", other, kindError, &other->calls, &coached->calls},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the records are emptied; the bar keeps its controllers from row to row.
    other->calls.clear();
    coached->calls.clear();
    const std::size_t linesBefore = BarLines();
    // A weak pointer made from a null shared pointer is empty, which is how the rows without a
    // controller reach the null error.
    bar->SetController(std::weak_ptr<app::controllers::IController>(c.given));
    if (c.error != nullptr) {
      EXPECT_TRUE(log_->Has(core::logging::LogLevel::Error, c.error));
      // The text alone is not enough, since the null error of the first row is still in the log
      // when the fourth row looks for it. The count shows that this call wrote a line.
      EXPECT_EQ(BarLines(), linesBefore + 1);
    } else {
      EXPECT_EQ(BarLines(), linesBefore);
    }
    // All three buttons are pressed in every row, including the first, where no controller is set
    // and the presses must simply do nothing.
    bar->OnJackpotInfoPressed(true);
    bar->OnPressedShowSkipButton();
    bar->OnPressedHideSkipButton();
    std::vector<std::string> otherHeard;
    std::vector<std::string> coachedHeard;
    // The address of the expected list decides who should hear the ordinary button. In the last
    // row that gives the other screen "jackpot info" and the coached one "show skip" and "hide
    // skip".
    if (c.bar != nullptr) (c.bar == &other->calls ? otherHeard : coachedHeard).push_back("jackpot info");
    if (c.skips != nullptr) coachedHeard.insert(coachedHeard.end(), {"show skip", "hide skip"});
    EXPECT_EQ(other->calls, otherHeard);
    EXPECT_EQ(coached->calls, coachedHeard);
  }
  bar->Release();
}

TEST_F(PracticeBarTest, PracticeSeatsNeverSwitchTheirHoldersWhileOrdinarySeatsDo) {
  using Step = void (*)(game::tables::IPlayerUiView&);
  // Lambdas without captures convert to plain function pointers, so one table drives both seats.
  // The steps build on each other: the player sits, stands, and then the user leaves.
  const std::pair<const char*, Step> steps[] = {
      {"my player sits", [](game::tables::IPlayerUiView& seat) { seat.SetCurrentHolder(true); }},
      {"my player stands", [](game::tables::IPlayerUiView& seat) { seat.SetCurrentHolder(false); }},
      {"the user leaves", [](game::tables::IPlayerUiView& seat) { seat.RemoveUser(); }},
  };
  // Reads the active state of both holders as a pair, so one comparison covers them. The cast
  // result is used directly, so the seat must be a PlayerUiView and not null.
  const auto holders = [](game::tables::IPlayerUiView* seat) {
    const auto& parts = dynamic_cast<PlayerUiView*>(seat)->GetParts();
    return std::pair{parts.inviteHolder->ActiveSelf(), parts.sitHolder->ActiveSelf()};
  };
  auto* practice =
      LoadUi<game::tables::IPlayerUiView>(app::views::UiViewOperation::CreateVariantPracticeGamePlayerView);
  auto* ordinary = LoadUi<game::tables::IPlayerUiView>(app::views::UiViewOperation::CreatePlayerView);
  ASSERT_NE(dynamic_cast<VariantPracticeGamePlayerUiView*>(practice), nullptr);
  ASSERT_NE(ordinary, nullptr);
  // The practice seat is compared with this first state after every step, while the ordinary seat
  // is compared with its state just before the step.
  const auto practiceStart = holders(practice);
  bool ordinaryChanged = false;
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    const auto ordinaryBefore = holders(ordinary);
    step(*practice);
    step(*ordinary);
    EXPECT_EQ(holders(practice), practiceStart);
    // One change in any of the steps is enough. This is the control: if the steps moved no holder
    // on an ordinary seat either, the practice checks would pass without proving anything.
    ordinaryChanged = ordinaryChanged || holders(ordinary) != ordinaryBefore;
  }
  EXPECT_TRUE(ordinaryChanged) << "the ordinary seat shows the change the practice seat ignores";
  practice->Release();
  ordinary->Release();
}

}  // namespace
}  // namespace kavrik::views::testing
