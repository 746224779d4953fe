// Both tutorials as a player meets them on every screen size the layout must fit. A player who
// taps what the screen shows, through the event system at its screen point (the bubbles' buttons,
// the overlay's lifted Check, Stand and Discard, the overlay's exit and the exit question's NO),
// goes from the welcome question to the play-now screen. Each bubble is looked at once it has
// opened: its text and captions read whole and centred, its inline icons are registered, its frame
// and buttons lie in the safe area, the tutor stands beside the text, the overlay covers the screen,
// what the page lifts is drawn over the dark layer, and the info bar and the decision panels lie
// over the player's hand. Every frame a bubble is open, its text and buttons lie clear of what the
// table shows (the decision panels, the info bar, the hand's cards, the pointing hand and what the
// page lifts); every frame the pointing hand shows, it is drawn over all else at its point and,
// bobbing over a decision button, it bobs over the button the panel shows.
// Hand cards are picked and played through the hand view's own handlers: their touches are the
// table views' to test.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/tween/tween_values.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/sorting_layers.h"
#include "platform/ui/sprite_atlas.h"
#include "tests/support/screen_checks.h"
#include "tests/tutorial/tutorial_factory_fixture.h"
#include "tests/views/game_texts.h"
#include "tutorial/model/basic_tutorial_player_deck.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/views/tutorial_panels.h"
#include "views/seats/player_deck_skin_view.h"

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

// The screen area that the drawn items of `object` and of everything below it cover, as the
// renderer draws them (nothing transparent); none when nothing of it is drawn.
std::optional<platform::Rect> DrawnArea(const std::vector<platform::DrawItem>& items,
                                        const platform::SceneObject& object) {
  std::optional<platform::Rect> area;
  for (const platform::DrawItem& item : items) {
    if (item.object == nullptr || !sc::IsBelow(*item.object, object)) continue;
    const platform::Rect bounds = item.area.Bounds();
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) continue;
    area = !area ? bounds
                 : platform::Rect::MinMax(
                       std::min(area->XMin(), bounds.XMin()), std::min(area->YMin(), bounds.YMin()),
                       std::max(area->XMax(), bounds.XMax()), std::max(area->YMax(), bounds.YMax()));
  }
  return area;
}

// One thing the screen shows, by name, and where it is drawn; the parts of one thing (a card's
// front, back and shadow) share a `whole`.
struct Drawn {
  std::string name;
  platform::Rect area;
  std::string whole = name;
};

// What one walk through a tutorial saw: the texts its bubbles opened with, by page, and what was
// wrong on the screen when they had opened.
struct Walk {
  std::map<int, std::vector<std::string>> texts;
  Problems problems;
  std::set<int> pagesWithTheHand;
  std::set<std::string> noted;
  // The words the lifted decision buttons read when the pages asked for them.
  std::set<std::string> liftedWords;
};

class TutorialScreensTest : public TutorialFactoryTest {
 protected:
  void SetUp() override {
    TutorialFactoryTest::SetUp();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    texts_.emplace();
  }
  void TearDown() override {
    texts_.reset();
    TutorialFactoryTest::TearDown();
  }

  // The game's own translation table, as the running client has it: the buttons' captions read in it.
  std::optional<kavrik::views::testing::GameTexts> texts_;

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

  // A problem the page shows for as long as it lasts is noted once, by `key`.
  void NoteOnce(const std::string& key, const std::string& problem) {
    if (walk_->noted.insert(std::to_string(PageId()) + " " + key).second) Note(problem);
  }
  // The lifted decision button `button` the page asks the player to press shows `word` drawn on
  // it; a problem of the page otherwise.
  void ExpectLiftedReads(platform::SceneObject& button, const std::string& word) {
    const auto texts = sc::DrawnTexts(platform::DrawList::Collect(platform::DrawList::Purpose::Render));
    const sc::DrawnText* found = nullptr;
    for (const sc::DrawnText& text : texts)
      if (text.label->Text() == word && sc::IsBelow(text.label->GetSceneObject(), button)) found = &text;
    if (found != nullptr && sc::Inside(sc::ScreenRectOf(button), found->glyphs, 1.0f)) {
      walk_->liftedWords.insert(word);
      return;
    }
    NoteOnce("lifted " + word,
             sc::PathOf(button) + " is lifted for the player to press yet does not read \"" + word + "\"");
  }

  kavrik::views::PlayerDeckSkinView& Skin() const {
    return dynamic_cast<kavrik::views::PlayerDeckSkinView&>(*factory->PlayerDeckSkinView());
  }

  // The bubble's text and its shown buttons, where they are drawn.
  static std::vector<Drawn> PartsOf(views::BubbleUiViewBase& bubble,
                                    const std::vector<platform::DrawItem>& items) {
    std::vector<Drawn> parts;
    const platform::TextLabel& text = *bubble.txtBubble;
    if (!text.Text().empty())
      parts.push_back({sc::PathOf(text.GetSceneObject()),
                       sc::ScreenRectOfLocal(text.GetRectTransform(), text.TextBounds())});
    for (platform::SceneObject* button : sc::ShownButtons(bubble.GetSceneObject()))
      if (const auto area = DrawnArea(items, *button)) parts.push_back({sc::PathOf(*button), *area});
    return parts;
  }

  // What the page shows on the table that a bubble must leave clear: the shown decision panels,
  // the info bar, the hand's cards, the pointing hand and, while the table is dimmed, what the page
  // lifts above the dark layer.
  std::vector<Drawn> TableParts(const std::vector<platform::DrawItem>& items) const {
    std::vector<Drawn> parts;
    const auto add = [&](const std::string& name, const platform::SceneObject& object) {
      if (const auto area = DrawnArea(items, object)) parts.push_back({name, *area});
    };
    platform::SceneObject& overlay = Overlay().GetSceneObject();
    for (auto* panel : ShownBelow<kavrik::views::DecisionUiView>(overlay))
      add(sc::PathOf(panel->GetSceneObject()), panel->GetSceneObject());
    add("the info bar", Skin().tfInFoBar->GetSceneObject());
    for (const auto* card : Hand().CardViews())
      if (card->GetCard())
        add("the hand's card " + std::to_string(card->GetCard()->Id()), card->GetSceneObject());
    platform::SceneObject& hand = PointingHand().GetSceneObject();
    if (hand.ActiveInHierarchy()) add("the pointing hand", hand);
    if (!Overlay().goDarkLayer->ActiveInHierarchy()) return parts;
    for (const platform::DrawItem& item : items) {
      if (!Lifted(item)) continue;
      const platform::Transform* owner = item.object->GetTransform().Parent();
      parts.push_back({"the lifted " + sc::PathOf(*item.object), item.area.Bounds(),
                       sc::PathOf(owner != nullptr ? owner->GetSceneObject() : *item.object)});
    }
    return parts;
  }

  // An item the page has lifted above the dark layer: one of the table's on the "Tutorial" layer.
  bool Lifted(const platform::DrawItem& item) const {
    const int tutorial = platform::SortingLayers::Instance().NameToId("Tutorial");
    if (item.sortingLayerId != tutorial || item.object == nullptr) return false;
    for (const platform::SceneObject* own : {&Overlay().GetSceneObject(), &PointingHand().GetSceneObject(),
                                             &Small().GetSceneObject(), &Big().GetSceneObject()})
      if (sc::IsBelow(*item.object, *own)) return false;
    return true;
  }

  // While the table is dimmed, what the page lifts is drawn over the dark layer.
  void LookAtTheLifted() {
    const platform::SceneObject* dark = Overlay().goDarkLayer;
    if (!dark->ActiveInHierarchy()) return;
    const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
    const auto layer =
        std::find_if(items.begin(), items.end(), [dark](const auto& item) { return item.object == dark; });
    for (auto item = items.begin(); item < layer; ++item)
      if (Lifted(*item)) Note("the lifted " + sc::PathOf(*item->object) + " is drawn under the dark layer");
  }

  // Every frame a bubble is open: none of its text and buttons lies over what the table shows.
  void LookForOverlaps(views::BubbleUiViewBase& bubble) {
    const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
    const std::vector<Drawn> shown = TableParts(items);
    for (const Drawn& part : PartsOf(bubble, items)) {
      for (const Drawn& thing : shown) {
        if (!sc::Overlap(part.area, thing.area)) continue;
        NoteOnce(part.name + " over " + thing.whole, part.name + " at " + sc::Describe(part.area) +
                                                         " overlaps " + thing.name + " at " +
                                                         sc::Describe(thing.area));
      }
    }
  }

  // Every frame the pointing hand shows: it is drawn, and at its point it is drawn over all else.
  void LookAtThePointingHand() {
    platform::SceneObject& hand = PointingHand().GetSceneObject();
    if (!hand.ActiveInHierarchy()) return;
    const auto area = DrawnArea(platform::DrawList::Collect(platform::DrawList::Purpose::Render), hand);
    if (!area) return NoteOnce("hand not drawn", "the pointing hand shows but is not drawn");
    const auto at = platform::DrawList::Collect(platform::DrawList::Purpose::Render, area->Center());
    const platform::SceneObject* top = at.empty() ? nullptr : at.back().object;
    if (top != nullptr && sc::IsBelow(*top, hand)) return;
    const std::string over = top != nullptr ? sc::PathOf(*top) : "nothing";
    NoteOnce("hand under " + over, "the pointing hand at " + sc::Describe(*area) + " is drawn under " + over);
  }

  // The decision button a panel of the overlay lifts above the dark layer, if any.
  platform::SceneObject* LiftedButton() const {
    for (auto* panel : ShownBelow<kavrik::views::DecisionUiView>(Overlay().GetSceneObject())) {
      for (auto* button : {panel->btnLeft, panel->btnRight}) {
        const auto* canvas = button->GetSceneObject().GetComponent<platform::Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
          return &button->GetSceneObject();
      }
    }
    return nullptr;
  }

  // Every frame the pointing hand bobs over a lifted decision button, it bobs over the button the
  // panel shows: a third of a unit to the hand's right lies across the button, whose middle lies one
  // to two units under the hand.
  void LookAtTheHandsTarget() {
    auto& hand = PointingHand();
    platform::SceneObject* button = LiftedButton();
    if (button == nullptr || !hand.GetSceneObject().ActiveInHierarchy() || hand.DragSequence() == nullptr)
      return;
    const float angle = platform::EulerAngles(hand.GetSceneObject().GetTransform().Rotation()).z;
    if (std::abs(angle - pages::PageSteps::ButtonHandAngle) > 0.5f) return;
    const platform::Camera& camera = *platform::Camera::Main();
    const platform::Vector3 at = hand.GetSceneObject().GetTransform().Position();
    const platform::Vector3 aim = camera.WorldToScreenPoint(at + platform::Vector3{1.0f / 3.0f, 0.0f, 0.0f});
    const float unit = aim.y - camera.WorldToScreenPoint(at - platform::Vector3{0.0f, 1.0f, 0.0f}).y;
    const platform::Rect target = sc::ScreenRectOf(*button);
    const float below = aim.y - target.Center().y;
    if (aim.x >= target.XMin() && aim.x <= target.XMax() && below >= 0.9f * unit && below <= 2.1f * unit)
      return;
    NoteOnce("hand off " + sc::PathOf(*button),
             "the pointing hand aims at " + sc::Describe(platform::Vector2{aim.x, aim.y}) + ", not over " +
                 sc::PathOf(*button) + " at " + sc::Describe(target));
  }

  // The info bar and the shown decision panels lie over the player's hand: across its frame, above
  // the middle of it and under the top of the table.
  void LookOverTheHand() {
    const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
    const auto frame = DrawnArea(items, Skin().tfHolder->GetSceneObject());
    const auto panels = ShownBelow<kavrik::views::DecisionUiView>(Overlay().GetSceneObject());
    if (!frame) {
      // Before the deal there is no hand to lie over, and nothing to decide on it.
      for (auto* panel : panels) Note(sc::PathOf(panel->GetSceneObject()) + " shows with no hand under it");
      return;
    }
    const auto over = [&](const std::string& name, platform::Rect rect) {
      const float y = rect.Center().y;
      if (rect.XMin() >= frame->XMin() - sc::kTolerance && rect.XMax() <= frame->XMax() + sc::kTolerance &&
          y >= frame->Center().y && y <= frame->YMax() + frame->height)
        return;
      Note(name + " at " + sc::Describe(rect) + " does not lie over the player's hand " +
           sc::Describe(*frame));
    };
    over("the info bar", sc::ScreenRectOf(Skin().tfInFoBar->GetSceneObject()));
    for (auto* panel : panels)
      if (const auto area = DrawnArea(items, panel->GetSceneObject()))
        over(sc::PathOf(panel->GetSceneObject()), *area);
  }

  // Every inline icon of a bubble's text is an entry of a registered sprite asset.
  void LookAtTheIcons(const std::string& text) {
    const std::string open = "<sprite=\"", name = "name=\"";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const std::size_t assetEnd = text.find('"', at + open.size());
      const std::size_t nameAt = text.find(name, assetEnd);
      const std::size_t nameEnd = nameAt == std::string::npos ? nameAt : text.find('"', nameAt + name.size());
      if (assetEnd == std::string::npos || nameEnd == std::string::npos) {
        Note("a sprite tag without its asset and name in \"" + text + "\"");
        continue;
      }
      const std::string asset = text.substr(at + open.size(), assetEnd - at - open.size());
      const std::string entry = text.substr(nameAt + name.size(), nameEnd - nameAt - name.size());
      const auto atlas = platform::Resources::Instance().LoadSpriteAsset(asset);
      if (atlas == nullptr || atlas->GetSprite(entry) == nullptr)
        Note(fmt::format("the icon \"{0}\" of \"{1}\" is not registered, so it draws nothing", entry, asset));
    }
  }

  // The bubble that is open, if any.
  views::BubbleUiViewBase* OpenBubble() const {
    if (Big().GetBubbleState() == views::BubbleState::Opened && Big().GetSceneObject().ActiveInHierarchy())
      return &Big();
    if (Small().GetBubbleState() == views::BubbleState::Opened) return &Small();
    return nullptr;
  }

  // Looks at the pointing hand each frame and at the open bubble each frame it is open, and at the
  // rest of the screen once per page and text of the bubble.
  void LookAtTheOpenBubble() {
    LookAtThePointingHand();
    LookAtTheHandsTarget();
    views::BubbleUiViewBase* bubble = OpenBubble();
    if (bubble == nullptr || bubble->txtBubble == nullptr) return;
    LookForOverlaps(*bubble);
    const int page = Controller()->CommandExecutor().IsCompleted() ? 27 : PageId();
    std::vector<std::string>& seen = walk_->texts[page];
    const std::string& text = bubble->txtBubble->Text();
    if (std::find(seen.begin(), seen.end(), text) != seen.end()) return;
    seen.push_back(text);
    LookAt(*bubble);
    LookAtTheIcons(text);
    LookAtTheOverlay();
    LookOverTheHand();
    LookAtTheLifted();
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
    // The dark layer dims what the page does not lift, the decision buttons' captions with the rest
    // of the table: a text under it is dimmed, not hidden.
    const std::string dimmed = " is drawn over by " + sc::PathOf(*overlay.goDarkLayer) + " at ";
    for (const std::string& problem : sc::TextProblemsOf(overlay.GetSceneObject()))
      if (problem.find(dimmed) == std::string::npos) Note(problem);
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
    if (check->GetSceneObject().ActiveInHierarchy() && check->canvasGoCheckButton->OverrideSorting()) {
      // The player reads the panel once it has faded in.
      if (check->canvasGroup != nullptr && check->canvasGroup->Alpha() < 1.0f) return false;
      ExpectLiftedReads(check->btnRight->GetSceneObject(), "CHECK");
      return Touch(check->btnRight->GetSceneObject());
    }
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
    if (LiftedStand()) {
      ExpectLiftedReads(panel->btnLeft->GetSceneObject(), "STAND");
      return Touch(panel->btnLeft->GetSceneObject());
    }
    auto& hand = Hand();
    const auto& selected = factory->Holder()->MyPlayerDeck()->GetSelectedCards();
    for (auto* view : hand.CardViews()) {
      const auto& card = view->GetCard();
      if (!card || hand.CheckCardBlocked(*card)) continue;
      if (std::find(selected.begin(), selected.end(), *card) != selected.end()) continue;
      hand.OnCardViewClicked(view);
      return true;
    }
    if (LiftedDiscard()) {
      ExpectLiftedReads(panel->btnRight->GetSceneObject(), "DISCARD");
      return Touch(panel->btnRight->GetSceneObject());
    }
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
      EXPECT_EQ(walk.liftedWords, (std::set<std::string>{"CHECK", "DISCARD", "STAND"}))
          << "the pages that ask for Check, Discard and Stand show the word on the lifted button";
    }
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing
