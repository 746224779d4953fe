// Both tutorials as a player meets them on every screen size the layout must fit. A player who
// taps what the screen shows, through the event system at its screen point (the bubbles' buttons,
// the overlay's lifted Check, Stand and Discard, the overlay's exit and the exit question's NO),
// goes from the welcome question to the play-now screen. Each bubble is looked at once it has
// opened: its text and captions read whole and centred, its frame and buttons lie in the safe area,
// the tutor stands beside the text, the overlay covers the screen and the pointing hand lies on it.
// Hand cards are picked and played through the hand view's own handlers: their touches are the
// table views' to test.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/screen_checks.h"
#include "tests/tutorial/tutorial_factory_fixture.h"
#include "tutorial/model/basic_tutorial_player_deck.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/views/tutorial_panels.h"

namespace kavrik::tutorial::testing {
namespace {

namespace sc = screen_checks;
using Problems = std::vector<std::string>;

platform::SceneObject* Child(platform::SceneObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  const platform::Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    if (auto* found = Child(transform.GetChild(i)->GetSceneObject(), name)) return found;
  return nullptr;
}

// The components of kind T on the shown objects at or below `root`.
template <typename T>
void ShownBelow(platform::SceneObject& root, std::vector<T*>& found) {
  if (!root.ActiveInHierarchy()) return;
  for (T* component : root.GetComponents<T>()) found.push_back(component);
  const platform::Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    ShownBelow(transform.GetChild(i)->GetSceneObject(), found);
}
template <typename T>
std::vector<T*> ShownBelow(platform::SceneObject& root) {
  std::vector<T*> found;
  ShownBelow(root, found);
  return found;
}

bool Shown(const app::ScaleButton* button) {
  return button != nullptr && button->GetSceneObject().ActiveInHierarchy();
}

// What one walk through a tutorial saw: the texts its bubbles opened with, by page, and what was
// wrong on the screen when they had opened.
struct Walk {
  std::map<int, std::vector<std::string>> texts;
  Problems problems;
  std::set<int> pagesWithTheHand;
};

class TutorialScreensTest : public TutorialFactoryTest {
 protected:
  void SetUp() override {
    TutorialFactoryTest::SetUp();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
  }

  static constexpr double kStep = 0.05;
  static constexpr double kPause = 0.4;

  Walk WalkThrough(bool variant, const sc::Resolution& resolution) {
    sc::UseScreen(resolution);
    asksBeforeLeaving_ = !variant;
    StartFor(variant, true);
    Walk walk;
    walk_ = &walk;
    askedToExit_ = false;
    double sinceAct = 0.0;
    for (double t = 0.0; t < 240.0 && !Played(); t += kStep) {
      Frames(1, kStep);
      LookAtTheOpenBubble();
      sinceAct += kStep;
      if (sinceAct >= kPause && Act()) sinceAct = 0.0;
    }
    EXPECT_TRUE(Played()) << "stuck on page " << PageId();
    walk_ = nullptr;
    Stop();
    return walk;
  }

 private:
  bool Played() const { return lobby->exits.size() == 1; }

  void Note(const std::string& problem) {
    if (!problem.empty()) walk_->problems.push_back("page " + std::to_string(PageId()) + ": " + problem);
  }
  // Taps `object` where the screen shows it; a tap nothing lets through is a problem of the page.
  bool Touch(platform::SceneObject& object) {
    const std::string problem = sc::Tap(object);
    Note(problem);
    return problem.empty();
  }

  // Looks at whichever bubble has just opened, once per page and text.
  void LookAtTheOpenBubble() {
    views::BubbleUiViewBase* bubble = nullptr;
    if (Big().GetBubbleState() == views::BubbleState::Opened && Big().GetSceneObject().ActiveInHierarchy()) {
      bubble = &Big();
    } else if (Small().GetBubbleState() == views::BubbleState::Opened) {
      bubble = &Small();
    }
    if (bubble == nullptr || bubble->txtBubble == nullptr) return;
    const int page = Controller()->CommandExecutor().IsCompleted() ? 27 : PageId();
    std::vector<std::string>& seen = walk_->texts[page];
    const std::string& text = bubble->txtBubble->Text();
    if (std::find(seen.begin(), seen.end(), text) != seen.end()) return;
    seen.push_back(text);
    LookAt(*bubble);
    LookAtTheOverlay();
  }

  void LookAt(views::BubbleUiViewBase& bubble) {
    platform::SceneObject& root = bubble.GetSceneObject();
    for (const std::string& problem : sc::TextProblemsOf(root)) Note(problem);
    for (auto* button : ShownBelow<app::ScaleButton>(root))
      Note(sc::OutsideSafeArea(button->GetSceneObject()));
    platform::SceneObject* frame = Child(root, "Bubble");
    ASSERT_NE(frame, nullptr);
    Note(sc::OutsideSafeArea(*frame));
    for (const char* tutor : {"Tutor", "DefaultWoman", "GlowWoman"}) {
      platform::SceneObject* figure = Child(root, tutor);
      if (figure == nullptr || !figure->ActiveInHierarchy()) continue;
      Note(sc::OutsideSafeArea(*figure));
      if (sc::Overlap(sc::ScreenRectOf(*figure), sc::ScreenRectOf(*frame)))
        Note(sc::PathOf(*figure) + " stands over the bubble " + sc::Describe(sc::ScreenRectOf(*frame)));
    }
  }

  void LookAtTheOverlay() {
    views::TutorialUiView& overlay = Overlay();
    Note(sc::NotCoveringTheScreen(overlay.GetSceneObject()));
    if (overlay.goDarkLayer->ActiveInHierarchy()) Note(sc::NotCoveringTheScreen(*overlay.goDarkLayer));
    if (overlay.goButtonExit->ActiveInHierarchy()) Note(sc::OutsideSafeArea(*overlay.goButtonExit));
    for (const std::string& problem : sc::TextProblemsOf(overlay.GetSceneObject())) Note(problem);
    for (auto* panel : ShownBelow<kavrik::views::DecisionUiView>(overlay.GetSceneObject())) {
      Note(sc::OutsideSafeArea(panel->btnLeft->GetSceneObject()));
      Note(sc::OutsideSafeArea(panel->btnRight->GetSceneObject()));
    }
    platform::SceneObject& hand = PointingHand().GetSceneObject();
    if (!hand.ActiveInHierarchy()) return;
    walk_->pagesWithTheHand.insert(PageId());
    if (!sc::Inside(sc::ScreenArea(), sc::ScreenRectOf(hand)))
      Note("the pointing hand lies off the screen at " + sc::Describe(sc::ScreenRectOf(hand)));
  }

  // One thing a player does, as the screen offers it; false when there is nothing to do yet.
  bool Act() {
    // A page speaks before it asks for a move (a bubble never opened reads Opening, with no text).
    if (Small().GetBubbleState() == views::BubbleState::Opening && !Small().txtBubble->Text().empty())
      return false;
    if (Big().GetBubbleState() == views::BubbleState::Opened && Shown(Big().btnRight)) {
      return Touch(AnswerOf(Big()));
    }
    if (Small().GetBubbleState() == views::BubbleState::Opened && Shown(Small().btnRight)) {
      if (asksBeforeLeaving_ && PageId() == 5 && !askedToExit_ &&
          Overlay().goButtonExit->ActiveInHierarchy()) {
        askedToExit_ = true;
        return Touch(*Overlay().goButtonExit);
      }
      return Touch(Small().btnRight->GetSceneObject());
    }
    auto* check = Overlay().checkOrFoldUiView;
    if (check->GetSceneObject().ActiveInHierarchy() && check->canvasGoCheckButton->OverrideSorting())
      return Touch(check->btnRight->GetSceneObject());
    if (auto* discard = Overlay().DiscardCardsUiView(); discard != nullptr) {
      if (dynamic_cast<platform::Component&>(*discard).GetSceneObject().ActiveInHierarchy()) return Discard();
    }
    if (factory->Holder()->MyPlayerDeck()->IsTurnStarted()) return PlayTheFreeCard();
    return false;
  }

  // The question the overlay's exit button asks is declined; every other big bubble is answered
  // with its right button.
  platform::SceneObject& AnswerOf(views::BigWomanBubbleUiView& big) {
    const bool exitQuestion = askedToExit_ && PageId() == 5;
    return (exitQuestion ? big.btnLeft : big.btnRight)->GetSceneObject();
  }

  // Taps the lifted Stand, or picks the cards a discard asks for and then taps the lifted Discard.
  bool Discard() {
    auto* panel = dynamic_cast<kavrik::views::DecisionUiView*>(Overlay().DiscardCardsUiView());
    if (LiftedStand()) return Touch(panel->btnLeft->GetSceneObject());
    auto& hand = Hand();
    const auto& selected = factory->Holder()->MyPlayerDeck()->GetSelectedCards();
    for (auto* view : hand.CardViews()) {
      const auto& card = view->GetCard();
      if (!card || hand.CheckCardBlocked(*card)) continue;
      if (std::find(selected.begin(), selected.end(), *card) != selected.end()) continue;
      hand.OnCardViewClicked(view);
      return true;
    }
    if (LiftedDiscard()) return Touch(panel->btnRight->GetSceneObject());
    return false;
  }
  template <typename Read>
  bool LiftedBy(Read read) {
    if (auto* basic = Overlay().discardCardsUiView) return read(*basic)->OverrideSorting();
    auto* variant =
        dynamic_cast<views::VariantTutorialUiView&>(Overlay()).variantBasicTutorialDiscardCardsUiView;
    return read(*variant)->OverrideSorting();
  }
  bool LiftedDiscard() {
    return LiftedBy([](auto& panel) { return panel.canvasGoDiscardButton; });
  }
  bool LiftedStand() {
    return LiftedBy([](auto& panel) { return panel.canvasGoStandButton; });
  }

  bool PlayTheFreeCard() {
    auto& hand = Hand();
    for (auto* view : hand.CardViews()) {
      if (view->GetCard() && !hand.CheckCardBlocked(*view->GetCard())) {
        hand.OnDoubleTap(view);
        return true;
      }
    }
    return false;
  }

  Walk* walk_ = nullptr;
  bool askedToExit_ = false;

 protected:
  // The basic tutorial asks before it lets the player leave; the variant leaves at once, so its
  // walk does not press the overlay's exit.
  bool asksBeforeLeaving_ = true;
};

// The pages whose bubble opens, as the basic tutorial walks them; 27 is the play-now screen. The
// variant's page 2 shows nothing.
const std::set<int> kPagesWithABubble = {1, 2, 5, 6, 8, 10, 11, 12, 13, 15, 16, 18, 21, 23, 24, 26, 27};

// The pages on which the pointing hand shows when their bubble has opened.
const std::set<int> kPagesWithTheHand = {6, 8, 10, 11, 12, 13, 21, 23, 24};

TEST_F(TutorialScreensTest, EveryPagesBubbleReadsWholeInsideTheSafeAreaAndEveryButtonTakesItsTap) {
  for (const bool variant : {false, true}) {
    for (const sc::Resolution& resolution : sc::kResolutions) {
      SCOPED_TRACE(std::string(variant ? "variant " : "basic ") + resolution.name);
      const Walk walk = WalkThrough(variant, resolution);
      std::set<int> pages;
      for (const auto& [page, texts] : walk.texts) pages.insert(page);
      std::set<int> expected = kPagesWithABubble;
      if (variant) expected.erase(2);
      EXPECT_EQ(pages, expected);
      EXPECT_EQ(walk.problems, Problems{});
      EXPECT_EQ(walk.pagesWithTheHand, kPagesWithTheHand)
          << "where the hand points the way as the bubble opens";
      EXPECT_EQ(walk.texts.count(5) ? walk.texts.at(5).size() : 0u, variant ? 1u : 2u)
          << "page 5's commentary, then the question the overlay's exit button asks";
    }
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing
