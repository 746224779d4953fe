// The engine's lobby and tutorial controls: sorting groups in the drawing and hit order, the
// scroll-snap carousel, the text input field, scroll-rect enable and the shine effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/prefab.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_data.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/sorting_group.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

// The tween manager is a singleton that outlives a test, so it is reset on both sides. On the way
// out this happens before the base fixture is torn down, so no tween is left holding on to an
// object that is going away.
class ControlsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    TweenManager::Instance().ResetForTests();
  }
  void TearDown() override {
    TweenManager::Instance().ResetForTests();
    UiFixture::TearDown();
  }

  static Camera& MakeCamera() {
    SceneObject& object = engine().CreateSceneObject("Main Camera");
    // The camera looks at the origin, which makes the world point (0, 0) the middle of the screen,
    // (640, 360). Sprites created below stay at the origin and so lie under that point.
    object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = *object.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    return camera;
  }

  // A 1 x 1 sprite with a collider at the centre of the screen, in a group when `group` is set.
  static SceneObject& MakeSprite(const std::string& name, int ownOrder, const char* groupLayer,
                                 int groupOrder) {
    SceneObject& object = engine().CreateSceneObject(name);
    if (groupLayer != nullptr) {
      auto* group = object.AddComponent<SortingGroup>();
      // Add also serves as a lookup here: the same layer name is added several times across these
      // tests and has to yield one and the same layer.
      group->SetSortingLayerId(SortingLayers::Instance().Add(groupLayer));
      group->SetSortingOrder(groupOrder);
    }
    // Renderer and collider sit on a child, so the group on the parent has a member to rank. The
    // name ends in "Art" because the draw list reports the child, not the parent.
    SceneObject& art = CreateChild(object, name + "Art");
    auto* renderer = art.AddComponent<SpriteRenderer>();
    // Qualified because the function being defined hides the fixture's helper of the same name.
    renderer->SetSprite(UiFixture::MakeSprite(name, {100.0f, 100.0f}));
    renderer->SetSortingLayerId(SortingLayers::Instance().Add("Tutorial"));
    renderer->SetSortingOrder(ownOrder);
    // Added after the sprite is set, so the collider can take its size from it; without a collider
    // the sprite would not appear in the hit order.
    art.AddComponent<BoxCollider2D>();
    return object;
  }

  // Lists what lies at the screen's centre from back to front, so the last name is the topmost.
  static std::vector<std::string> Names(DrawList::Purpose purpose) {
    std::vector<std::string> names;
    for (const DrawItem& item : DrawList::Collect(purpose, Vector2{640.0f, 360.0f}))
      names.push_back(item.object->Name());
    return names;
  }
};

TEST_F(ControlsTest, ASortingGroupIsDrawnAndHitAtItsOwnPlace) {
  MakeCamera();
  SortingLayers::Instance().Add("Tutorial");
  // The members' own orders would put them the other way round; the groups decide.
  MakeSprite("Three", -50, "Tutorial", 3);
  MakeSprite("Two", 100, "Tutorial", 2);
  MakeSprite("One", 500, "Tutorial", 1);
  // Group orders 1, 2, 3 give One, Two, Three; the members' own orders 500, 100, -50 would give
  // the reverse.
  const std::vector<std::string> drawn{"OneArt", "TwoArt", "ThreeArt"};
  EXPECT_EQ(Names(DrawList::Purpose::Render), drawn);
  EXPECT_EQ(Names(DrawList::Purpose::Raycast), drawn);
  EXPECT_EQ(TopmostAt({640.0f, 360.0f}), "ThreeArt");
  // Three now ranks by its own -50 and falls behind the others, which still rank by their groups
  // at 1 and 2 despite their own 500 and 100.
  engine().Find("Three")->GetComponent<SortingGroup>()->SetEnabled(false);
  EXPECT_EQ(Names(DrawList::Purpose::Render), (std::vector<std::string>{"ThreeArt", "OneArt", "TwoArt"}))
      << "without its group a member ranks by its own order";
}

TEST_F(ControlsTest, ASortingGroupLiftsCanvasElementsAsOneBlock) {
  Canvas& canvas = MakeCanvas("Canvas");
  // Both images cover the same rectangle, so order alone decides the hit. High is created later
  // and wins by default, until the group with order 5 lifts Low above it.
  Image& low = MakeElement(canvas, "Low", Rect{0, 0, 100, 100});
  Image& high = MakeElement(canvas, "High", Rect{0, 0, 100, 100});
  auto* group = low.GetSceneObject().AddComponent<SortingGroup>();
  group->SetSortingOrder(5);
  EXPECT_EQ(TopmostAt({50.0f, 50.0f}), "Low");
  group->SetEnabled(false);
  EXPECT_EQ(TopmostAt({50.0f, 50.0f}), "High");
  (void)high;
}

class CarouselTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    SceneObject& root = engine().CreateSceneObject("Carousel");
    snap = root.AddComponent<ScrollSnap>();
    content = &CreateChild(root, "Content");
    pagination = &CreateChild(root, "Pagination");
    snap->SetContent(content);
    snap->SetPagination(pagination);
    // Panel i lies at x = 10 * i, which is where the positions expected below come from.
    snap->SetPanelWidth(10.0f);
    for (const char* name : {"A", "B", "C"}) {
      SceneObject& card = engine().CreateSceneObject(name);
      // The templates are inactive and the carousel adds copies of them, so the same template can
      // be used again and stays out of the scene itself.
      card.SetActive(false);
      templates.push_back(&card);
    }
  }

  std::vector<std::string> Panels() const {
    std::vector<std::string> names;
    names.reserve(snap->NumberOfPanels());

    for (int i = 0; i < snap->NumberOfPanels(); ++i) names.push_back(snap->Panel(i)->Name());
    return names;
  }

  ScrollSnap* snap = nullptr;
  SceneObject* content = nullptr;
  SceneObject* pagination = nullptr;
  std::vector<SceneObject*> templates;
};

TEST_F(CarouselTest, PanelsGoInAtTheirIndexAndComeOutByIndex) {
  ASSERT_NE(snap->Add(*templates[0], 0), nullptr);
  snap->Add(*templates[1], 1);
  // Inserting at an occupied index moves the later panels up: B goes from 1 to 2, hence its x of
  // 20. Removing index 1 brings it back to 10.
  snap->Add(*templates[2], 1);
  EXPECT_EQ(Panels(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_FLOAT_EQ(snap->Panel(2)->GetTransform().LocalPosition().x, 20.0f);
  EXPECT_TRUE(snap->Remove(1));
  EXPECT_EQ(Panels(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(snap->Panel(1)->GetTransform().LocalPosition().x, 10.0f);
  // With two panels left, an index beyond the end is refused: Remove returns false and Add returns
  // null, and neither throws.
  EXPECT_FALSE(snap->Remove(5));
  EXPECT_EQ(snap->Add(*templates[0], 7), nullptr);
  EXPECT_TRUE(templates[0]->ActiveSelf() == false) << "the template itself stays as it was";
}

TEST_F(CarouselTest, MovesBetweenPanelsLightsItsDotAndTurnsPagesOnADrag) {
  for (int i = 0; i < 3; ++i) {
    snap->Add(*templates[static_cast<std::size_t>(i)], i);
    // One dot for each panel, in the same order, since the child index of a dot is what links it
    // to its panel.
    MakeElement(RectTransform::Of(*pagination), "Dot" + std::to_string(i), Rect{0, 0, 4, 4});
  }
  std::vector<int> changes;
  // Subscribed after the panels are added, so the record holds page changes alone.
  snap->OnPanelChanged().Subscribe([&changes](int index) { changes.push_back(index); });
  snap->GoToNextPanel();
  // Past the end, so it is clamped to the last of the three panels; listeners are told 2, not 9.
  snap->GoToPanel(9);
  EXPECT_EQ(snap->CurrentPanel(), 2);
  // Gives the slide time to finish: the content ends at -20, which is panel 2 times the width 10,
  // moved left.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().x, -20.0f);
  EXPECT_FLOAT_EQ(
      pagination->GetTransform().GetChild(2)->GetSceneObject().GetComponent<Image>()->GetColor().a, 1.0f);
  EXPECT_FLOAT_EQ(
      pagination->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Image>()->GetColor().a,
      ScrollSnap::kDimAlpha);
  PointerEventData drag;
  // Three against a panel width of 10 is past the threshold of a fifth, which is 2. A drag to the
  // right goes back one panel, from 2 to 1.
  drag.delta = {3.0f, 0.0f};
  snap->OnBeginDrag(drag);
  snap->OnDrag(drag);
  snap->OnEndDrag(drag);
  EXPECT_EQ(snap->CurrentPanel(), 1) << "a drag of more than a fifth of a panel turns the page";
  snap->SetDragEnabled(false);
  snap->OnBeginDrag(drag);
  snap->OnDrag(drag);
  snap->OnEndDrag(drag);
  EXPECT_EQ(snap->CurrentPanel(), 1);
  // Next, the clamped jump and the first drag raise one event each; the drag made while dragging
  // is off adds none.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(ControlsTest, TheInputFieldCountsUtf16UnitsAndShowsMarkupLiterally) {
  SceneObject& object = engine().CreateSceneObject("Input");
  auto* field = object.AddComponent<InputField>();
  auto* label = CreateChild(object, "Text").AddComponent<TextLabel>();
  field->SetTextComponent(label);
  std::vector<std::string> changes;
  field->OnValueChanged().Subscribe([&changes](const std::string& text) { changes.push_back(text); });
  // Typing goes in character by character, with one event after each, so listeners see every
  // intermediate text.
  field->Type("abc");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
  struct Case {
    const char* name;
    // Counted in UTF-16 units; 0 means no limit, as the eight characters of the markup case show.
    int limit;
    const char* typed;
    const char* kept;
  };
  // The four escaped bytes are one character that takes two UTF-16 units. After "ab" it needs a
  // limit of 4: at 3 it is dropped whole instead of being cut in half, and at 4 it fits but leaves
  // no room for the "x".
  for (const Case& c : {Case{"ascii past the limit", 5, "abcdefg", "abcde"},
                        Case{"a pair that would split", 3, "ab\xF0\x9F\x98\x80", "ab"},
                        Case{"a pair that fits", 4, "ab\xF0\x9F\x98\x80x", "ab\xF0\x9F\x98\x80"},
                        Case{"markup", 0, "<b>x</b>", "<b>x</b>"}}) {
    SCOPED_TRACE(c.name);
    field->SetCharacterLimit(c.limit);
    field->SetText("");
    field->Type(c.typed);
    EXPECT_EQ(field->Text(), c.kept);
    EXPECT_EQ(label->Text(), c.kept);
  }
  // Works on the text left by the last case, "<b>x</b>", and so shows that a lower limit applies
  // to existing text at once.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->Text(), "<b") << "a smaller limit cuts the text";
  changes.clear();
  field->SetText("<b");
  EXPECT_TRUE(changes.empty()) << "no change, no event";
}

TEST_F(ControlsTest, AnIntegerInputFieldLetsOnlyDigitsIn) {
  SceneObject& object = engine().CreateSceneObject("Code");
  auto* field = object.AddComponent<InputField>();
  field->SetText("a1b2");
  // Set after the text, so the filter has to run over what is already there: "a1b2" loses its
  // letters.
  field->SetContentType(InputField::ContentType::IntegerNumber);
  EXPECT_EQ(field->Text(), "12") << "the current text keeps its digits";
  std::vector<std::string> changes;
  field->OnValueChanged().Subscribe([&changes](const std::string& text) { changes.push_back(text); });
  // The literal is split because a hex escape takes in all hex digits that follow, so a "4"
  // written directly after it would become part of the escape. Rejected characters raise no event,
  // which leaves two events for the two digits accepted.
  field->Type(
      "3x"
      "\xD9\xA3"
      "4");  // an Arabic-Indic three is no 0-9 digit
  EXPECT_EQ(field->Text(), "1234");
  EXPECT_EQ(changes, (std::vector<std::string>{"123", "1234"}));
  field->SetText("98-76");
  EXPECT_EQ(field->Text(), "9876");
}

TEST_F(ControlsTest, ADisabledScrollRectIgnoresDrags) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& viewport = MakeElement(canvas, "Viewport", Rect{0, 0, 200, 200});
  Image& list = MakeElement(viewport, "List", Rect{0, 0, 200, 600});
  auto* scroll = viewport.GetSceneObject().AddComponent<ScrollRect>();
  scroll->SetContent(&list.GetRectTransform());
  // With the horizontal axis off, the drag's x of 5 is dropped and its y of 30 moves the list,
  // which is 400 taller than its viewport.
  scroll->SetHorizontal(false);
  PointerEventData drag;
  drag.delta = {5.0f, 30.0f};
  scroll->OnBeginDrag(drag);
  scroll->OnDrag(drag);
  scroll->OnEndDrag(drag);
  EXPECT_EQ(list.GetRectTransform().AnchoredPosition(), (Vector2{0.0f, 30.0f}));
  // The handlers are called directly, so it is the scroll rect itself that must ignore them once
  // disabled.
  scroll->SetEnabled(false);
  scroll->OnBeginDrag(drag);
  scroll->OnDrag(drag);
  EXPECT_EQ(list.GetRectTransform().AnchoredPosition(), (Vector2{0.0f, 30.0f}));
}

TEST_F(ControlsTest, TheShineSweepsItsMaterialFloatAndTheTransitionRevealsTheImage) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& image = MakeElement(canvas, "Star", Rect{0, 0, 10, 10});
  auto* shine = image.GetSceneObject().AddComponent<ShineEffect>();
  IShineEffect& effect = *shine;
  shine->SetSweepDuration(1.0f);
  shine->SetTransitionDuration(0.5f);
  effect.Play();
  effect.PlayShowTransition();
  // Checked before any step: the transition hides the image as soon as it starts.
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
  // Fifteen steps make a quarter of a second: a quarter of the one-second sweep, and half of the
  // half-second transition, hence 0.25 and 0.5.
  for (int i = 0; i < 15; ++i) engine().Step(1.0 / 60.0);
  EXPECT_NEAR(image.Material().GetFloat(ShineEffect::kShineLocation), 0.25f, 1e-4f);
  EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
  effect.Stop();
  // A full second more would have carried the sweep far past 0.25, so an unchanged value shows
  // that Stop ended it without resetting it.
  for (int i = 0; i < 60; ++i) engine().Step(1.0 / 60.0);
  EXPECT_NEAR(image.Material().GetFloat(ShineEffect::kShineLocation), 0.25f, 1e-4f)
      << "stopped where it stood";
  EXPECT_FALSE(effect.IsPlaying());
}

}  // namespace
}  // namespace kavrik::platform
