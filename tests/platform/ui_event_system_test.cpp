// The event system: which component gets which pointer event, in what order, for taps, drags,
// hovering, bubbling, scrolling and selection; and that handlers which throw or destroy things do
// not break the rest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/ui/text_label.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Writes "<object>:<event>" into a shared journal.
class Noter : public Component {
 public:
  explicit Noter(Journal& journal) : journal_(journal) {}
  // Reads the name at the moment of the event, so the component must still be attached to a living
  // scene object when it notes something.
  void Note(const std::string& event) { journal_.push_back(GetSceneObject().Name() + ":" + event); }

 private:
  // A reference, so the notes of all components that a test makes land in one list, in the order
  // the handlers were called.
  Journal& journal_;
};

class Hover : public Noter, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  using Noter::Noter;
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

// Handles hovering and the whole press, but neither drags, scrolling nor selection; the tests rely
// on those events passing it by and going to a parent.
class Button : public Hover,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  using Hover::Hover;
  std::function<void(PointerEventData&)> onClick;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& data) override {
    Note("click");
    // Runs after the note because the callback may destroy this very object, as
    // AHandlerMayDestroyItsObjectMidSequence does, and the note needs the object's name.
    if (onClick) onClick(data);
  }
};

// Adds the three drag handlers to a Noter-derived Base and inherits its constructor. Note is
// called through this-> because Base is a template parameter, and an unqualified name would not be
// looked up in it.
template <typename Base>
class WithDrag : public Base, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using Base::Base;
  // One entry for each OnDrag, so a test can tell that several moves in one frame were delivered
  // separately and not merged.
  std::vector<Vector2> dragPositions;
  void OnBeginDrag(PointerEventData&) override { this->Note("beginDrag"); }
  void OnDrag(PointerEventData& data) override {
    this->Note("drag");
    dragPositions.push_back(data.position);
  }
  void OnEndDrag(PointerEventData&) override { this->Note("endDrag"); }
};

using Card = WithDrag<Button>;
using DragArea = WithDrag<Hover>;

class ScrollArea : public Noter, public IScrollHandler {
 public:
  using Noter::Noter;
  // Holds only the last scroll; each new one overwrites it.
  Vector2 delta;
  void OnScroll(PointerEventData& data) override {
    Note("scroll");
    delta = data.scrollDelta;
  }
};

class Panel : public Noter, public ISelectHandler, public IDeselectHandler {
 public:
  using Noter::Noter;
  // When set, OnDeselect asks for another selection while the event system is still in the middle
  // of changing it. Null leaves the deselection plain.
  SceneObject* selectWhileDeselecting = nullptr;
  void OnSelect(BaseEventData&) override { Note("select"); }
  void OnDeselect(BaseEventData&) override {
    Note("deselect");
    if (selectWhileDeselecting != nullptr)
      EventSystem::Current()->SetSelectedGameObject(selectWhileDeselecting);
  }
};

// Not a Noter: it leaves no trace in the journal, so its effect shows only in the console text and
// in whether the neighbouring handlers still run.
class Thrower : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

class InputEventSystemTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeEventSystem();
    canvas_ = &MakeCanvas("Canvas");
  }

  template <typename T>
  T& Make(Component& parent, const std::string& name, Rect rect) {
    // The T goes on the same object as the element's Image. The rect counts from the parent's
    // lower-left corner: {10, 10, 50, 50} inside a parent at (100, 100) covers 110..160 on both
    // axes.
    Image& image = MakeElement(parent, name, rect);
    return *image.GetSceneObject().AddComponent<T>(journal);
  }

  Canvas& canvas() { return *canvas_; }

  Journal journal;

 private:
  Canvas* canvas_ = nullptr;
};

TEST_F(InputEventSystemTest, ATapIsEnterDownUpClickExitOnTheNextFrame) {
  Make<Button>(canvas(), "button", {100, 100, 100, 50});
  input().InjectTap(0, {150.0f, 120.0f});
  // Injection only queues the tap; handlers run inside Frame().
  EXPECT_THAT(journal, IsEmpty());
  Frame();
  // The exit comes in the same frame because a lifted finger no longer points at anything, unlike
  // a mouse, which stays where it is.
  EXPECT_THAT(journal,
              ElementsAre("button:enter", "button:down", "button:up", "button:click", "button:exit"));

  journal.clear();
  input().InjectTap(0, {50.0f, 50.0f});
  Frame();
  EXPECT_THAT(journal, IsEmpty());
}

// The move to (350, 120) changes what is hovered, hence a's exit and b's enter before the release.
// The up still goes to "a", which took the press, and "b" gets no up because it was never pressed.
TEST_F(InputEventSystemTest, ReleasingElsewhereSendsUpToThePressedObjectButNoClick) {
  Make<Button>(canvas(), "a", {100, 100, 100, 50});
  Make<Button>(canvas(), "b", {300, 100, 100, 50});
  input().InjectTouchDown(0, {150.0f, 120.0f});
  input().InjectTouchMove(0, {350.0f, 120.0f});
  input().InjectTouchUp(0, {350.0f, 120.0f});
  Frame();
  EXPECT_THAT(journal, ElementsAre("a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"));
}

TEST_F(InputEventSystemTest, DraggingAnObjectThatAlsoClicksBeginsPastTheThresholdAndEndsAfterTheClick) {
  Card& card = Make<Card>(canvas(), "card", {100, 100, 100, 100});
  input().InjectTouchDown(0, {110.0f, 110.0f});
  Frame();
  input().InjectTouchMove(0, {115.0f, 110.0f});  // 5 px: not yet a drag
  Frame();
  EXPECT_THAT(journal, ElementsAre("card:enter", "card:down"));
  // From the press at (110, 110) this is 20 px across and 10 px up, about 22 px in all, which is
  // past the threshold. The same move both begins the drag and delivers the first "drag", so two
  // moves give one beginDrag and two drags.
  input().InjectTouchMove(0, {130.0f, 120.0f});
  input().InjectTouchMove(0, {160.0f, 150.0f});
  Frame();
  input().InjectTouchUp(0, {160.0f, 150.0f});
  Frame();
  // The card handles both press and drag, so the drag does not take the press away; the release at
  // (160, 150) is still on the card and therefore clicks.
  EXPECT_THAT(journal, ElementsAre("card:enter", "card:down", "card:beginDrag", "card:drag", "card:drag",
                                   "card:up", "card:click", "card:endDrag", "card:exit"));
  EXPECT_THAT(card.dragPositions, ElementsAre(Vector2{130.0f, 120.0f}, Vector2{160.0f, 150.0f}));
  // The press position stays at the point of the down event through the drag and the release.
  EXPECT_EQ(EventSystem::Current()->PointerData(0)->pressPosition, (Vector2{110.0f, 110.0f}));
}

TEST_F(InputEventSystemTest, DraggingTheListUnderAButtonCancelsTheButtonsPress) {
  DragArea& list = Make<DragArea>(canvas(), "list", {0, 0, 600, 600});
  Make<Button>(list, "button", {100, 100, 100, 50});
  input().InjectTouchDown(0, {150.0f, 120.0f});
  input().InjectTouchMove(0, {150.0f, 200.0f});
  // The release is back over the button on purpose: a click is missing here because the press was
  // cancelled, not because the finger came up somewhere else.
  input().InjectTouchUp(0, {150.0f, 120.0f});
  Frame();
  // The move leaves the button (exit) and starts the list's drag, which takes the press from the
  // button (up, and the release clicks nothing).
  EXPECT_THAT(journal, ElementsAre("button:enter", "list:enter", "button:down", "button:exit",
                                   "list:beginDrag", "button:up", "list:drag", "list:endDrag", "list:exit"));
}

TEST_F(InputEventSystemTest, EventsGoUpToTheNearestHandlerAndEnterOnlyWhatIsNew) {
  Button& button = Make<Button>(canvas(), "button", {100, 100, 200, 100});
  TextLabel& label = MakeElement<TextLabel>(button, "label", {10, 10, 50, 20});
  label.SetText("Play");
  // The point lies on the label, which covers 110..160 x 110..130 and has no handlers of its own,
  // so the events have to climb to the button.
  input().InjectTap(0, {120.0f, 120.0f});
  Frame();
  EXPECT_THAT(journal,
              ElementsAre("button:enter", "button:down", "button:up", "button:click", "button:exit"));

  // The mouse hovers: moving from the button onto its child keeps the button entered.
  journal.clear();
  // Covers 250..270 x 150..170 on the screen, inside the button's 100..300 x 100..200. It handles
  // enter and exit only.
  Hover& badge = Make<Hover>(button, "badge", {150, 50, 20, 20});
  input().InjectMouseMove({180.0f, 120.0f});
  input().InjectMouseMove({260.0f, 160.0f});
  input().InjectMouseMove({180.0f, 120.0f});
  input().InjectMouseDown({180.0f, 120.0f});
  input().InjectMouseUp({180.0f, 120.0f});
  // The mouse still hovers after its button is released, so the button's exit needs this move off
  // it.
  input().InjectMouseMove({500.0f, 500.0f});
  Frame();
  EXPECT_THAT(journal, ElementsAre("button:enter", "badge:enter", "badge:exit", "button:down", "button:up",
                                   "button:click", "button:exit"));
  EXPECT_TRUE(badge.IsActiveAndEnabled());
}

TEST_F(InputEventSystemTest, ScrollGoesToTheScrollHandlerUnderThePoint) {
  ScrollArea& area = Make<ScrollArea>(canvas(), "list", {0, 0, 400, 400});
  // The row covers the scrolled point (20, 20) but has no scroll handler, so the event must pass
  // from it up to the list.
  Make<Button>(area, "row", {0, 0, 400, 50});
  input().InjectScroll({20.0f, 20.0f}, {0.0f, -3.0f});
  Frame();
  EXPECT_THAT(journal, ElementsAre("list:scroll"));
  EXPECT_EQ(area.delta, (Vector2{0.0f, -3.0f}));
}

TEST_F(InputEventSystemTest, APressOutsideTheSelectedObjectDeselectsItFirst) {
  Panel& panel = Make<Panel>(canvas(), "panel", {100, 100, 300, 300});
  Make<Button>(panel, "inner button", {10, 10, 50, 50});
  Make<Button>(canvas(), "outside button", {600, 100, 50, 50});
  EventSystem& events = *EventSystem::Current();
  events.SetSelectedGameObject(&panel.GetSceneObject());
  EXPECT_EQ(events.CurrentSelectedGameObject(), &panel.GetSceneObject());

  // Lands on the inner button, a child of the selected panel, so the selection must stay.
  input().InjectTap(0, {120.0f, 120.0f});
  Frame();
  EXPECT_EQ(events.CurrentSelectedGameObject(), &panel.GetSceneObject());
  journal.clear();
  input().InjectTap(0, {620.0f, 120.0f});
  Frame();
  // The deselection comes even before the enter. The outside button handles no selection, so
  // afterwards nothing is selected.
  EXPECT_THAT(journal, ElementsAre("panel:deselect", "outside button:enter", "outside button:down",
                                   "outside button:up", "outside button:click", "outside button:exit"));
  EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);

  events.SetSelectedGameObject(&panel.GetSceneObject());
  journal.clear();
  input().InjectTap(0, {900.0f, 600.0f});  // on nothing
  Frame();
  EXPECT_THAT(journal, ElementsAre("panel:deselect"));
}

TEST_F(InputEventSystemTest, SelectingFromInsideASelectionChangeIsRefused) {
  Panel& a = Make<Panel>(canvas(), "a", {0, 0, 10, 10});
  Panel& b = Make<Panel>(canvas(), "b", {20, 0, 10, 10});
  EventSystem& events = *EventSystem::Current();
  events.SetSelectedGameObject(&a.GetSceneObject());
  // Set only once "a" is selected, so the nested request comes from the deselection that selecting
  // "b" causes.
  a.selectWhileDeselecting = &a.GetSceneObject();
  events.SetSelectedGameObject(&b.GetSceneObject());
  // A nested request that got through would show as a second "a:select"; instead the outer change
  // to "b" runs to its end.
  EXPECT_THAT(journal, ElementsAre("a:select", "a:deselect", "b:select"));
  EXPECT_EQ(events.CurrentSelectedGameObject(), &b.GetSceneObject());
  EXPECT_THAT(ConsoleText(), HasSubstr("Attempting to select a while already selecting an object."));
}

TEST_F(InputEventSystemTest, AThrowingHandlerDoesNotStopTheOthers) {
  Button& button = Make<Button>(canvas(), "button", {100, 100, 100, 50});
  // Sits on the button's own object, so both components receive the same down event and the
  // exception is thrown between the button's other notes.
  button.GetSceneObject().AddComponent<Thrower>();
  input().InjectTap(0, {150.0f, 120.0f});
  Frame();
  EXPECT_THAT(journal,
              ElementsAre("button:enter", "button:down", "button:up", "button:click", "button:exit"));
  EXPECT_THAT(ConsoleText(), HasSubstr("handler failed"));
}

TEST_F(InputEventSystemTest, AHandlerMayDestroyItsObjectMidSequence) {
  Button& doomed = Make<Button>(canvas(), "doomed", {100, 100, 100, 50});
  doomed.onClick = [](PointerEventData& data) {
    // During the click, pointerClick is the clicked object, so "doomed" is gone before the rest of
    // its tap is handled.
    Engine::Instance().DestroyImmediate(*data.pointerClick.Get());
  };
  Button& next = Make<Button>(canvas(), "next", {300, 100, 100, 50});
  input().InjectTap(0, {150.0f, 120.0f});
  input().InjectTap(0, {350.0f, 120.0f});
  Frame();
  // There is no "doomed:exit", since the object no longer exists by then, and the second tap of
  // the same frame is still delivered in full.
  EXPECT_THAT(journal, ElementsAre("doomed:enter", "doomed:down", "doomed:up", "doomed:click", "next:enter",
                                   "next:down", "next:up", "next:click", "next:exit"));
  EXPECT_TRUE(next.IsActiveAndEnabled());
}

TEST_F(InputEventSystemTest, OnlyTheFirstFingerActsWithMultiTouchOff) {
  Application::Instance().SetMultiTouchEnabled(false);
  Make<Button>(canvas(), "a", {100, 100, 100, 50});
  Make<Button>(canvas(), "b", {300, 100, 100, 50});
  input().InjectTouchDown(0, {150.0f, 120.0f});
  // A whole tap of finger 1 between the down and the up of finger 0, so it is a second finger
  // throughout and "b" must hear nothing.
  input().InjectTap(1, {350.0f, 120.0f});
  input().InjectTouchUp(0, {150.0f, 120.0f});
  Frame();
  EXPECT_THAT(journal, ElementsAre("a:enter", "a:down", "a:up", "a:click", "a:exit"));
}

}  // namespace
}  // namespace kavrik::platform
