// The lobby screen's view on the headless engine: its labels, the one-second chip count-up and the
// promotion carousel's cards, dots, dragging and auto-scroll. Cards are tapped and swiped with
// touches that the event system delivers, on an overlay canvas where world points are screen points.
#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

#include "app/screens/reference_layout.h"
#include "game/model/card_view_pool_handlers.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/select_table_ui_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_data.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/app_test_fixture.h"
#include "views/items/collect_item_view.h"
#include "views/view_assets.h"

namespace kavrik::meta::testing {
namespace {

// The text of the label named `name` below `object`, depth first.
std::string LabelIn(const platform::SceneObject& object, const std::string& name) {
  // A child that bears the name but has no TextLabel does not end the search; its own children are
  // still visited. The order is parent before children and first child first, so where two labels
  // share a name the earlier one is read.
  const platform::Transform& tm = object.GetTransform();
  for (std::size_t i = 0; i < tm.ChildCount(); ++i) {
    platform::SceneObject& child = tm.GetChild(i)->GetSceneObject();
    if (child.Name() == name) {
      if (auto* label = child.GetComponent<platform::TextLabel>()) return label->Text();
    }
    if (std::string found = LabelIn(child, name); found != "<none>") return found;
  }
  return "<none>";
}

// Builds the lobby below a canvas beside an event system, so that injected touches go through
// raycasts to the cards instead of calling handlers directly. The helpers turn an object into a
// screen point, inject input there and step the engine so that it is delivered.
class LobbyViewTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto& engine = platform::Engine::Instance();
    engine.CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    platform::SceneObject& canvas = engine.CreateSceneObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    root_ = &platform::CreateChild(canvas, "Lobby");
    BuildLobbyView(*root_);
    view_ = root_->GetComponent<LobbyUiView>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use view_ and
    // promo_ without checking them.
    ASSERT_NE(view_, nullptr);
    view_->Initialize();
    promo_ = view_->Promo();
    ASSERT_NE(promo_, nullptr);
  }
  std::string Label(const char* name) const { return LabelIn(*root_, name); }
  platform::SceneObject* Pagination() const { return promo_->Carousel()->Pagination(); }
  platform::SceneObject& Card(int panel) const { return *promo_->Carousel()->Panel(panel); }
  // The centre of `object`'s rectangle, which on an overlay canvas is its screen point.
  static platform::Vector2 ScreenPointOf(platform::SceneObject& object) {
    // Corners 0 and 2 are taken as diagonal opposites, so their midpoint is the centre: (100, 200)
    // and (300, 260) give (200, 230).
    const auto corners = platform::RectTransform::Of(object).GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // What a touch at the centre of `object` meets first.
  static platform::SceneObject* TopAt(platform::SceneObject& object) {
    // The first hit is the one on top. No hit at all gives null, which a comparison with an
    // expected object then reports as a mismatch.
    const auto hits = platform::EventSystem::RaycastAll(ScreenPointOf(object));
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  }
  static void Tap(platform::SceneObject& object) {
    // One step follows the tap, enough for the press to show but not for a card's action to run;
    // callers step on for that.
    platform::Input::Instance().InjectTap(0, ScreenPointOf(object));
    Step();
  }
  // A finger down on `object`, moved `dx` pixels across in eight moves, then lifted.
  static void Swipe(platform::SceneObject& object, float dx, const std::function<void()>& whileHeld) {
    auto& input = platform::Input::Instance();
    // The start point is read once, before the touch, because the card itself moves with the row
    // during the drag.
    const platform::Vector2 from = ScreenPointOf(object);
    input.InjectTouchDown(0, from);
    Step();
    for (int i = 1; i <= 8; ++i) {
      // Each move gets its own frame, as a drag is made of successive pointer positions. With dx =
      // -320 the finger goes 40 pixels left per step, and the eighth move lands exactly on from.x
      // + dx, so the lift adds no movement.
      input.InjectTouchMove(0, {from.x + dx * static_cast<float>(i) / 8.0f, from.y});
      Step();
    }
    // Runs with the finger still down at the full distance, the one moment when the state during a
    // drag can be checked.
    whileHeld();
    input.InjectTouchUp(0, {from.x + dx, from.y});
    Step();
  }

  // Raw pointers into the scene that SetUp builds; the fixture deletes none of them.
  platform::SceneObject* root_ = nullptr;
  LobbyUiView* view_ = nullptr;
  PromoView* promo_ = nullptr;
};

TEST_F(LobbyViewTest, LevelAndChipsReadAsThePlayerSeesThem) {
  view_->SetLevel(7, 0.0f);
  EXPECT_EQ(Label("LevelAmount"), "Level: 7");
  view_->SetChips(1'500'000);
  // Only the label is shortened; the view keeps the exact amount, as the next check shows.
  EXPECT_EQ(Label("ChipAmount"), "1.50 M");
  EXPECT_EQ(view_->CurrentUserChip(), 1'500'000);
}

TEST_F(LobbyViewTest, ACountUpShowsTheStartFirstAndLandsExactlyOnTheTargetAfterOneSecond) {
  view_->SetChips(1'000);
  view_->PlayUserChipUpdateAnimation(2'000);
  // No frame has run yet, so this catches a count-up that jumps to its target at once.
  EXPECT_EQ(view_->CurrentUserChip(), 1'000);
  EXPECT_TRUE(
      Logged("[LobbyUiView]::PlayUserChipUpdateAnimation: CurrentChip=1000 TargetChip=2000 NewChip=1000"));
  std::int64_t last = 1'000;
  // At 60 steps to the second, 70 frames cover the one-second count with ten to spare.
  for (int frame = 0; frame < 70; ++frame) {
    Step();
    const std::int64_t shown = view_->CurrentUserChip();
    // Every frame must lie between the previous value and the target: the count neither runs
    // backwards nor overshoots, even for a single frame.
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, 2'000);
    last = shown;
  }
  EXPECT_EQ(view_->CurrentUserChip(), 2'000);
}

TEST_F(LobbyViewTest, ATwentyChipFlightGivesEveryItemBackAndThenCountsUpByItsAmount) {
  const auto registration = views::RegisterViews();
  auto filling = game::model::CollectItemViewPoolHandler::Instance()->InitializePool();
  // The pool fills over several frames, so the engine is stepped until the task ends, ten times at
  // most. The assertion after the loop tells a finished fill from one that ran out of steps or
  // failed.
  for (int i = 0; i < 10 && !filling.IsCompleted(); ++i) Step();
  ASSERT_TRUE(filling.IsCompletedSuccessfully());
  auto& pool = views::CollectItemViewPool::Instance();
  const auto idle = [&pool] { return pool.IdleCount(std::type_index(typeid(views::CollectItemView))); };
  ASSERT_EQ(idle(), 40U);
  view_->SetChips(1'000);
  bool completed = false;
  view_->PlayProfileNewChipAnimation(500, [&] { completed = true; });
  // The flight takes its 20 items out of the pool within the call itself: 40 idle items become 20
  // before any frame has run.
  EXPECT_EQ(idle(), 20U);
  // Stops at the frame in which the callback runs, or after 300 frames, so a flight that never
  // completes fails the test instead of hanging it.
  for (int frame = 0; frame < 5 * 60 && !completed; ++frame) Step();
  ASSERT_TRUE(completed);
  EXPECT_EQ(idle(), 40U);
  // The count from 1,000 to 1,000 + 500 follows the flight and needs its own second, again with
  // ten spare frames.
  Step(70);
  EXPECT_EQ(view_->CurrentUserChip(), 1'500);
  // The pool is a shared instance that outlives the test, so it is reset here to keep its items
  // out of later tests.
  views::CollectItemViewPool::ResetForTests();
}

TEST_F(LobbyViewTest, AChipFlightOfNoChipsDoesNothing) {
  bool completed = false;
  view_->SetChips(500);
  // With an amount of zero the callback is not run either, so a caller must not wait for it. The
  // 120 frames below give a late callback time to show up.
  view_->PlayProfileChipAnimation(0, [&] { completed = true; });
  Step(120);
  EXPECT_FALSE(completed);
  EXPECT_EQ(view_->CurrentUserChip(), 500);
}

TEST_F(LobbyViewTest, TheSameCardTwiceIsRefusedAndOneCardHidesTheDotsAndStopsDragging) {
  view_->Add(PromoItemType::Invite, 1, {});
  // Repeats both type and index. The refusal is logged and the first card stays, so the count
  // remains 1.
  view_->Add(PromoItemType::Invite, 1, {});
  EXPECT_TRUE(Logged("[PromoView]::Add: PromoItem is existing. PromoItemType=Invite Index=1"));
  EXPECT_EQ(promo_->CardCount(), 1);
  EXPECT_FALSE(Pagination()->ActiveSelf());
  EXPECT_FALSE(promo_->Carousel()->DragEnabled());

  // A second card gives the carousel something to turn to: the dots appear, one per card, and
  // dragging is switched on.
  view_->Add(PromoItemType::WelcomeChallenge, 0, {});
  EXPECT_EQ(promo_->Carousel()->NumberOfPanels(), 2);
  EXPECT_TRUE(Pagination()->ActiveSelf());
  EXPECT_TRUE(promo_->Carousel()->DragEnabled());
  EXPECT_EQ(Pagination()->GetTransform().ChildCount(), 2U);
}

TEST_F(LobbyViewTest, ATappedCardShrinksThenRunsItsActionAndRemovingTheLastCardDeactivatesTheRow) {
  int clicks = 0;
  view_->Add(PromoItemType::WelcomeChallenge, 0, [&] { ++clicks; });
  view_->Active();
  ASSERT_TRUE(view_->IsActive());
  // Checked before the tap, so that an object covering the card is reported as such and not as a
  // card that fails to answer.
  ASSERT_EQ(TopAt(Card(0)), &Card(0)) << "the card takes the touch";
  Tap(Card(0));
  EXPECT_FLOAT_EQ(Card(0).GetTransform().LocalScale().x, 0.94f) << "pressed";
  EXPECT_EQ(clicks, 0) << "the action follows the press";
  // Eight more frames let the card return to full size and run its action, exactly once.
  Step(8);
  EXPECT_FLOAT_EQ(Card(0).GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);
  view_->Remove(PromoItemType::WelcomeChallenge);
  EXPECT_FALSE(view_->IsActive());
  EXPECT_EQ(promo_->Carousel()->NumberOfPanels(), 0);
  // Asking for the row again must not show an empty one: without cards Active() leaves the view
  // inactive.
  view_->Active();
  EXPECT_FALSE(view_->IsActive()) << "no card, nothing to show";
}

TEST_F(LobbyViewTest, ASwipeAcrossTheCardsMovesTheRowAndRunsNoCardWhileAutoScrollWaits) {
  struct Case {
    const char* name;
    float dx;  // pixels; a panel is a reference screen wide and a fifth of it turns the page
    int panel;
  };
  const Case cases[] = {
      {"a swipe past a fifth of the panel turns the page", -320.0f, 1},
      {"a shorter swipe, past the drag threshold, snaps back", -60.0f, 0},
  };
  // Both cases run on the same view, so each pass adds its own cards and removes them at its end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int welcome = 0;
    int invite = 0;
    view_->Add(PromoItemType::WelcomeChallenge, 0, [&] { ++welcome; });
    view_->Add(PromoItemType::Invite, 1, [&] { ++invite; });
    view_->Active();
    view_->EnableAutoScroll();
    auto* snap = promo_->Carousel();
    platform::Transform& content = snap->Content()->GetTransform();
    // The callback sees the row in mid-drag: for dx = -320 its x must be below 0 but not below
    // -320.
    Swipe(Card(0), c.dx, [&] {
      EXPECT_FALSE(promo_->AutoScrolling()) << "held";
      // The row follows the finger from where the drag began, past the threshold.
      EXPECT_LT(content.LocalPosition().x, 0.0f);
      EXPECT_GE(content.LocalPosition().x, c.dx);
    });
    EXPECT_TRUE(promo_->AutoScrolling()) << "released";
    // Half a second for the row to settle on a page after the release.
    Step(30);
    EXPECT_EQ(snap->CurrentPanel(), c.panel);
    // A settled row rests at a whole number of panel widths: 0 for the first card, minus one
    // reference width for the second.
    EXPECT_FLOAT_EQ(content.LocalPosition().x,
                    -app::screens::kReferenceResolution.x * static_cast<float>(c.panel));
    EXPECT_EQ(welcome + invite, 0) << "a swipe is no tap";

    // Shows that the swipe has left no state behind that would swallow the next tap, and that the
    // touch reaches the card now in view.
    Tap(Card(c.panel));
    Step(8);
    EXPECT_EQ(c.panel == 0 ? welcome : invite, 1) << "the card in view answers a tap";
    // The actions hold references to this pass's counters, so the cards must go before the
    // counters leave scope. It also lets the next pass add the same cards without being refused as
    // duplicates.
    view_->Remove(PromoItemType::WelcomeChallenge);
    view_->Remove(PromoItemType::Invite);
  }
}

TEST_F(LobbyViewTest, AutoScrollWrapsFromTheLastCardAndADragPausesIt) {
  view_->Add(PromoItemType::WelcomeChallenge, 0, {});
  view_->Add(PromoItemType::Invite, 1, {});
  view_->Active();
  view_->EnableAutoScroll();
  ASSERT_TRUE(promo_->AutoScrolling());
  auto* snap = promo_->Carousel();
  // A page turns every five seconds; the two extra frames keep the check off the exact boundary.
  Step(5 * 60 + 2);
  EXPECT_EQ(snap->CurrentPanel(), 1);
  Step(5 * 60 + 2);
  EXPECT_EQ(snap->CurrentPanel(), 0) << "from the last card back to the first";

  // The drag handlers are called directly with an empty event, as only their effect on the timer
  // matters here.
  platform::PointerEventData drag;
  promo_->OnBeginDrag(drag);
  EXPECT_FALSE(promo_->AutoScrolling());
  // Six seconds is longer than the five-second interval, so a timer still running would have
  // turned the page.
  Step(6 * 60);
  EXPECT_EQ(snap->CurrentPanel(), 0);
  promo_->OnEndDrag(drag);
  EXPECT_TRUE(promo_->AutoScrolling());
}

}  // namespace
}  // namespace kavrik::meta::testing

namespace kavrik::meta::testing {
namespace {

// Needs neither canvas nor event system, because these tests call the view's methods directly and
// send no touches.
class SelectTableViewTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    root_ = &platform::Engine::Instance().CreateSceneObject("SelectTable");
    BuildSelectTableView(*root_);
    view_ = root_->GetComponent<SelectTableUiView>();
    ASSERT_NE(view_, nullptr);
    view_->Initialize();
  }
  std::string Label(const std::string& name) const { return LabelIn(*root_, name); }
  // Makes a fresh list on each call, in rising order of ante, so a test may shorten its copy. The
  // ante of 100 gives a pot limit of 5,000, a jackpot limit of 100,000 and buy-ins from 1,000 to
  // 10,000.
  static std::shared_ptr<TableList> Tables() {
    auto tables = std::make_shared<TableList>();
    for (std::int64_t ante : {100, 200, 300}) {
      auto print = std::make_shared<net::protocol::TablePropertiesPrint>();
      print->Ante = ante;
      print->PotLimit = ante * 50;
      print->JackpotLimit = ante * 1000;
      print->MinMaxBuyIns = net::protocol::MakeList<std::int64_t>({ante * 10, ante * 100});
      print->TableEnabled = true;
      tables->push_back(print);
    }
    return tables;
  }

  platform::SceneObject* root_ = nullptr;
  SelectTableUiView* view_ = nullptr;
};

TEST_F(SelectTableViewTest, ShowsTheWalletTheTogglesAndGrowsOnceItsDataArrived) {
  // Setting a controller, here an empty one, shrinks the screen to nothing, so it stays unseen
  // until its data arrives.
  view_->SetController(std::weak_ptr<app::controllers::IController>());
  EXPECT_EQ(root_->GetTransform().LocalScale(), platform::Vector3::Zero());
  // The last two arguments are the buy-in and buy-at-max toggles; they differ so that a swap would
  // show. The scale is back to one without a frame being stepped.
  view_->OnSelectTableUpdated(1'234'567, Tables(), 100, 300, true, false);
  EXPECT_EQ(Label("WalletText"), "Wallet $1,234,567");
  EXPECT_TRUE(view_->GetBuyInToggleValue());
  EXPECT_FALSE(view_->GetBuyAtMaxToggleValue());
  EXPECT_EQ(root_->GetTransform().LocalScale(), platform::Vector3::One());
}

TEST_F(SelectTableViewTest, TheSliderHasOneStepMarkPerTableTypeAndStepsFromTypeToType) {
  const auto marks = [&] {
    std::vector<float> shown;
    std::function<void(const platform::Transform&)> visit = [&](const platform::Transform& tm) {
      for (std::size_t i = 0; i < tm.ChildCount(); ++i) {
        platform::SceneObject& child = tm.GetChild(i)->GetSceneObject();
        // Hidden marks are skipped, since the view keeps unused ones inactive when the list gets
        // shorter.
        if (auto* mark = child.GetComponent<app::StepUiView>(); mark != nullptr && child.ActiveSelf()) {
          shown.push_back(mark->LocalPosition().x);
        }
        visit(child.GetTransform());
      }
    };
    visit(root_->GetTransform());
    return shown;
  };
  view_->OnSelectTableUpdated(400, Tables(), 100, 300, false, false);
  const std::vector<float> three = marks();
  ASSERT_EQ(three.size(), 3U);
  EXPECT_LT(three[0], three[1]);
  EXPECT_LT(three[1], three[2]);
  EXPECT_EQ(CountLogged("[StepColorSlider]::SetMinMaxBuyInForText: stepCount must be positive"), 0);
  // The id is a position in the list: half of 400 is 200, the ante at position 1.
  EXPECT_EQ(view_->TableId(), 1) << "half the wallet is the middle type's ante";
  view_->AddStep(true);
  EXPECT_EQ(view_->TableId(), 2);
  view_->AddStep(false);
  view_->AddStep(false);
  EXPECT_EQ(view_->TableId(), 0);

  auto two = Tables();
  two->pop_back();
  // The wallet is still 400, so the ante of 200 is chosen again, now the last of two entries.
  view_->OnSelectTableUpdated(400, two, 100, 200, false, false);
  EXPECT_EQ(marks().size(), 2U) << "a shorter list hides the marks it does not use";
  EXPECT_EQ(view_->TableId(), 1);
  view_->AddStep(false);
  EXPECT_EQ(view_->TableId(), 0) << "one button step reaches the other type even with two";
}

TEST_F(SelectTableViewTest, TheBuyButtonReadsPlayNowOrBuyChips) {
  struct Case {
    std::function<void(SelectTableUiView&)> event;
    const char* text;
    bool buyIn;
  };
  // The cases run in order on one view, so the second has to turn back what the first has set. The
  // space before BUY CHIPS is part of the label's text.
  const Case cases[] = {
      {[](SelectTableUiView& v) { v.SetPlayButtonText(false); }, " BUY CHIPS", false},
      {[](SelectTableUiView& v) { v.SetPlayButtonText(true); }, "PLAY NOW", true},
      {[](SelectTableUiView& v) { v.SetOnDisablePlayButton(); }, "PLAY NOW", true},
  };
  for (const Case& c : cases) {
    c.event(*view_);
    EXPECT_EQ(Label("BuyButtonText"), c.text);
    EXPECT_EQ(view_->BuyInEnabled(), c.buyIn);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
