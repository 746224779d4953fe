// Cloning UI and world trees (what the view pools do): every component comes along with its settings
// and none of the original's engine state, references inside the tree follow the copy, and the copy
// lays out, draws and takes rays on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/assets/clone.h"
#include "platform/assets/prefab.h"
#include "platform/engine/transform.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_reference_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The child of `parent` named `name`; throws (failing the test) when there is none.
SceneObject& Child(const SceneObject& parent, const std::string& name) {
  // Looks at direct children and returns the first match, so a deeper object is reached by nesting
  // calls, as in Child(Child(view, "Bubble"), "Row"). With duplicate names the lowest child index
  // wins.
  const Transform& transform = parent.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    SceneObject& child = transform.GetChild(i)->GetSceneObject();
    if (child.Name() == name) return child;
  }
  throw std::logic_error("no child \"" + name + "\" under \"" + parent.Name() + "\"");
}

// The object must carry a RectTransform: the pointer is dereferenced without a check, so pass
// elements of a UI tree here, not plain world objects.
RectTransform& RectOf(const SceneObject& object) { return *object.GetComponent<RectTransform>(); }

// Gives the front hit, which is the topmost one, or null when the ray meets nothing. It returns
// the object itself and not its name, because the children of a copy bear the same names as those
// of the original and a name could not tell the two apart.
SceneObject* TopmostObjectAt(Vector2 point) {
  const auto hits = EventSystem::RaycastAll(point);
  return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

// Compares field by field with float tolerance. These are EXPECT checks, so all four numbers are
// reported when a rectangle is off, and the test goes on afterwards.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Base of the cloning tests; the world tests further down derive from it too. The view it builds
// has settings on every object, so a component that lost its settings in the copy shows up as a
// wrong value.
class UiCloneTest : public UiFixture {
 protected:
  // A chat-bubble view on its own overlay canvas (screen pixels, 1280 x 720):
  //   Chat     Canvas (layer Popup, order 5), CanvasReferenceScaler
  //   Bubble   Image (sprite, colour, sliced), CanvasGroup; screen 100..500 x 100..300
  //     Row    HorizontalLayoutGroup (padding 10, spacing 10), ContentSizeFitter; y 100..200
  //       A, B Images of 50 x 40
  //     Label  TextLabel; y 250..300
  // laid out by one frame.
  Canvas& MakeView() {
    Canvas& canvas = MakeCanvas("Chat", "Popup", 5);
    auto* scaler = canvas.GetSceneObject().AddComponent<CanvasReferenceScaler>();
    // The reference resolution equals the screen size, which lets the tests below use one set of
    // numbers for canvas units and for screen points.
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto& bubble = MakeElement<Image>(canvas, "Bubble", {100, 100, 400, 200});
    bubble.SetSprite(MakeSprite("bubble", {64, 64}, {1, 1, 1, 0.5f}));
    bubble.SetColor({1, 0.5f, 0.25f, 1});
    bubble.SetType(ImageType::Sliced);
    auto* group = bubble.GetSceneObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.8f);
    group->SetInteractable(false);
    auto& row = MakeElement<HorizontalLayoutGroup>(bubble, "Row", {0, 0, 400, 100});
    row.SetPadding({10, 10, 10, 10});
    row.SetSpacing(10);
    // The fitter sits on the same object as the layout group and takes its preferred height:
    // padding 10 + child 40 + padding 10 makes 60, which replaces the 100 the row was created
    // with.
    row.GetSceneObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    MakeElement<Image>(row, "A", {0, 0, 50, 40});
    MakeElement<Image>(row, "B", {0, 0, 50, 40});
    auto& label = MakeElement<TextLabel>(bubble, "Label", {0, 150, 400, 50});
    label.SetText("hello");
    label.SetFontSize(20);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Runs the layout once, so a clone is taken from a view that already has its computed sizes
    // and positions, not from a freshly assembled one.
    Frame();
    return canvas;
  }
};

TEST_F(UiCloneTest, TheCopyCarriesEverySettingAndNoWarning) {
  const Canvas& canvas = MakeView();
  SceneObject* copy = Clone(canvas.GetSceneObject());
  // ASSERT and not EXPECT: the lines below dereference the copy, so the test has to stop here if
  // there is none.
  ASSERT_NE(copy, nullptr);
  // Matches any console text with the word "Clone" in it, so a message about a component that
  // could not be copied fails the test even when the settings checked below are right.
  EXPECT_THAT(ConsoleText(), Not(HasSubstr("Clone")));

  const auto* copiedCanvas = copy->GetComponent<Canvas>();
  ASSERT_NE(copiedCanvas, nullptr);
  EXPECT_EQ(copiedCanvas->SortingLayerName(), "Popup");
  EXPECT_EQ(copiedCanvas->SortingOrder(), 5);
  EXPECT_TRUE(copiedCanvas->IsActiveAndEnabled());
  // The sequence number is state the engine gives when a canvas is enabled, so the copy must get a
  // later one and not inherit the original's. Both canvases share layer Popup and order 5, and
  // this number is what settles which is in front.
  EXPECT_GT(copiedCanvas->EnableSequence(), canvas.EnableSequence());
  const auto* scaler = copy->GetComponent<CanvasReferenceScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{1280, 720}));
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);

  // Both bubbles are looked up by the same name in their own trees, which also shows that the copy
  // keeps the names of its children.
  const SceneObject& original = Child(canvas.GetSceneObject(), "Bubble");
  const SceneObject& bubble = Child(*copy, "Bubble");
  const RectTransform& rect = RectOf(bubble);
  EXPECT_EQ(rect.AnchorMin(), RectOf(original).AnchorMin());
  EXPECT_EQ(rect.AnchorMax(), RectOf(original).AnchorMax());
  EXPECT_EQ(rect.Pivot(), RectOf(original).Pivot());
  // From here the expected values are the literals passed to MakeElement: the rectangle {100, 100,
  // 400, 200} is stored as position (100, 100) and size (400, 200).
  EXPECT_EQ(rect.SizeDelta(), (Vector2{400, 200}));
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, 100}));
  const auto* image = bubble.GetComponent<Image>();
  EXPECT_EQ(image->GetSprite(), original.GetComponent<Image>()->GetSprite());
  EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(image->Type(), ImageType::Sliced);
  const auto* group = bubble.GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
  EXPECT_FALSE(group->Interactable());
  // The draw walk reads these registrations: the copy must draw its own graphic and group.
  EXPECT_EQ(rect.ElementGraphic(), image);
  EXPECT_EQ(rect.ElementGroup(), group);
  // Compares addresses: a graphic that kept the original's RectTransform would have equal values
  // but would draw and be hit in the original's place.
  EXPECT_EQ(&image->GetRectTransform(), &rect);

  const SceneObject& row = Child(bubble, "Row");
  const auto* layout = row.GetComponent<HorizontalLayoutGroup>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->Padding(), (RectOffset{10, 10, 10, 10}));
  EXPECT_FLOAT_EQ(layout->Spacing(), 10);
  EXPECT_EQ(row.GetComponent<ContentSizeFitter>()->VerticalFit(), ContentSizeFitter::FitMode::PreferredSize);
  const auto* label = Child(bubble, "Label").GetComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "hello");
  EXPECT_FLOAT_EQ(label->FontSize(), 20);
  EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
}

TEST_F(UiCloneTest, TheCopyLaysOutAndTakesRaysIndependentlyOfTheOriginal) {
  const Canvas& canvas = MakeView();
  SceneObject& original = Child(canvas.GetSceneObject(), "Bubble");
  // Cloned without a parent, so the copy's canvas is a root of its own, lying exactly over the
  // original until its bubble is moved.
  SceneObject* copy = Clone(canvas.GetSceneObject());
  ASSERT_NE(copy, nullptr);
  SceneObject& bubble = Child(*copy, "Bubble");
  SceneObject& row = Child(bubble, "Row");
  // Gives the copy its own layout pass before the first ray is cast at it.
  Frame();
  // Enabled later at the same layer and order, the copy is on top until it moves away.
  EXPECT_EQ(TopmostObjectAt({300, 225}), &bubble);
  // The copied bubble now covers x 600..1000 and the original still covers 100..500, so no point
  // can hit both. A ray at x 300 must reach the original again, and one at x 800 can meet the copy
  // alone.
  RectOf(bubble).SetAnchoredPosition({600, 100});
  EXPECT_EQ(TopmostObjectAt({300, 225}), &original);
  EXPECT_EQ(TopmostObjectAt({800, 225}), &bubble);
  // The label covers y 250..300 inside the bubble, so a ray at y 275 meets it first, while the
  // rays at y 225 pass below it and land on the bubble's image.
  EXPECT_EQ(TopmostObjectAt({800, 275}), &Child(bubble, "Label"));

  // The copy's row lays out and fits its own children: padding 30 + 10 and a child 40 high.
  auto* layout = row.GetComponent<HorizontalLayoutGroup>();
  // Both changes go to the copied row alone; the checks after the frame then look at the two rows
  // side by side.
  layout->SetSpacing(30);
  layout->SetPadding({10, 10, 30, 10});
  Frame();
  EXPECT_FLOAT_EQ(RectOf(row).GetRect().height, 80);
  // Child B starts after the left padding 10, child A's width 50 and the new spacing 30, at x 90.
  // Its y of 10 is the bottom padding, so the 30 in SetPadding is the top side.
  ExpectRect(RectOf(Child(row, "B")).RectInParent(), {90, 10, 50, 40});
  SceneObject& originalRow = Child(original, "Row");
  // The original row went through the same frame and must still show the old numbers: height 10 +
  // 40 + 10 = 60, and B at x 10 + 50 + 10 = 70.
  EXPECT_FLOAT_EQ(RectOf(originalRow).GetRect().height, 60);
  ExpectRect(RectOf(Child(originalRow, "B")).RectInParent(), {70, 10, 50, 40});

  // The same independence for drawing and hits: recolouring the copy must leave the original's
  // colour alone, and shutting off rays in the copy's group must leave the original hittable.
  bubble.GetComponent<Image>()->SetColor(Color::Black());
  bubble.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(original.GetComponent<Image>()->GetColor(), (Color{1, 0.5f, 0.25f, 1}));
  // Nothing but the copied bubble lies under this point, so once its group lets rays through the
  // result is null.
  EXPECT_EQ(TopmostObjectAt({800, 225}), nullptr);
  EXPECT_EQ(TopmostObjectAt({300, 225}), &original);
}

// Each concrete group copies itself: the copy must keep its kind and the settings of every level.
TEST_F(UiCloneTest, EveryKindOfLayoutGroupKeepsItsKindAndAllItsSettings) {
  Canvas& canvas = MakeCanvas("Lists");
  auto& column = MakeElement<VerticalLayoutGroup>(canvas, "Column", {0, 0, 100, 300});
  // Four different numbers, so two sides swapped in the copy would be noticed.
  column.SetPadding({1, 2, 3, 4});
  column.SetChildAlignment(TextAnchor::LowerRight);
  column.SetSpacing(6);
  column.SetChildControlWidth(true);
  column.SetChildForceExpandHeight(true);
  auto& grid = MakeElement<GridLayoutGroup>(canvas, "Grid", {200, 0, 300, 300});
  grid.SetPadding({5, 5, 5, 5});
  grid.SetCellSize({40, 60});
  grid.SetSpacing({2, 3});
  grid.SetStartCorner(GridLayoutGroup::Corner::LowerLeft);
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
  grid.SetConstraintCount(3);

  SceneObject* copy = Clone(canvas.GetSceneObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_THAT(ConsoleText(), Not(HasSubstr("Clone")));
  const SceneObject& copiedColumn = Child(*copy, "Column");
  // Asked for by the base class: the copy must hold exactly one layout group, so neither a second
  // one nor one of another kind may have been added beside the vertical group.
  EXPECT_EQ(copiedColumn.GetComponents<LayoutGroup>().size(), 1u);
  const auto* vertical = copiedColumn.GetComponent<VerticalLayoutGroup>();
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->Padding(), (RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(vertical->ChildAlignment(), TextAnchor::LowerRight);
  EXPECT_FLOAT_EQ(vertical->Spacing(), 6);
  EXPECT_TRUE(vertical->ChildControlWidth());
  // Not set on the source column, so this checks that the copy did not switch on the neighbour of
  // a flag that was set.
  EXPECT_FALSE(vertical->ChildControlHeight());
  EXPECT_TRUE(vertical->ChildForceExpandHeight());
  // The column has no children, so both sizes follow from the groups' settings alone and must
  // agree.
  EXPECT_EQ(vertical->PreferredSize(), column.PreferredSize());

  const auto* copiedGrid = Child(*copy, "Grid").GetComponent<GridLayoutGroup>();
  ASSERT_NE(copiedGrid, nullptr);
  EXPECT_EQ(copiedGrid->Padding(), (RectOffset{5, 5, 5, 5}));
  EXPECT_EQ(copiedGrid->CellSize(), (Vector2{40, 60}));
  EXPECT_EQ(copiedGrid->Spacing(), (Vector2{2, 3}));
  EXPECT_EQ(copiedGrid->StartCorner(), GridLayoutGroup::Corner::LowerLeft);
  EXPECT_EQ(copiedGrid->GetConstraint(), GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_EQ(copiedGrid->ConstraintCount(), 3);
}

// Layout through two levels: a stretched panel moves from a 200 x 100 parent to a 600 x 300 one,
// and a badge pinned to the panel's top right corner must keep its distance from that corner.
TEST_F(UiCloneTest, ChildrenOfACopiedStretchedElementFollowItsNewSize) {
  Canvas& canvas = MakeCanvas("Table");
  auto& small = MakeElement<Image>(canvas, "Small", {0, 0, 200, 100});
  auto& large = MakeElement<Image>(canvas, "Large", {300, 300, 600, 300});
  for (Image* slot : {&small, &large}) slot->GetRectTransform().SetPivot({0.5f, 0.5f});
  RectTransform& panel = MakeStretched(small, "Panel");
  RectTransform& badge = RectTransform::Of(engine().CreateSceneObject("Badge"));
  // False keeps the local values instead of the world position. The anchors and offsets are set
  // after this call, so they are relative to the panel from the start.
  badge.SetParent(&panel.GetTransform(), false);
  badge.SetAnchorMin({1, 1});
  badge.SetAnchorMax({1, 1});
  badge.SetPivot({1, 1});
  badge.SetSizeDelta({20, 20});
  badge.SetAnchoredPosition({-5, -5});

  // False again: the copy takes over anchors and offsets as they are and lets them resolve against
  // the new parent. Keeping the world placement would give it the old 200 x 100 area instead.
  SceneObject* copy = Clone(panel.GetSceneObject(), &large.GetTransform(), false);
  ASSERT_NE(copy, nullptr);
  // The rectangle is measured from the panel's own pivot at its middle, so a width of 600 runs
  // from -300 to 300 and a height of 300 from -150 to 150.
  ExpectRect(RectOf(*copy).GetRect(), {-300, -150, 600, 300});
  const RectTransform& copiedBadge = RectOf(Child(*copy, "Badge"));
  EXPECT_EQ(copiedBadge.AnchoredPosition(), (Vector2{-5, -5}));
  // The panel's top right corner is (300, 150); the offset -5 puts the badge's upper corner at
  // (295, 145), and its size of 20 puts the lower one at (275, 125).
  ExpectRect(copiedBadge.RectInParent(), Rect::MinMax(275, 125, 295, 145));
  // The original stays with its 200 x 100 panel: corner (100, 50), less 5 gives (95, 45), less 20
  // gives (75, 25).
  ExpectRect(badge.RectInParent(), Rect::MinMax(75, 25, 95, 45));
}

// A world tree: a card sprite with a collider sized by hand, and a camera with a camera canvas.
class UiWorldCloneTest : public UiCloneTest {
 protected:
  SceneObject& MakeTable() {
    SceneObject& table = engine().CreateSceneObject("Table");
    SceneObject& card = CreateChild(table, "Card");
    auto* renderer = card.AddComponent<SpriteRenderer>();
    renderer->SetSprite(MakeSprite("card", {100, 150}));
    renderer->SetSortingOrder(7);
    renderer->SetColor({0.5f, 0.5f, 0.5f, 1});
    auto* collider = card.AddComponent<BoxCollider2D>();
    // Differs from the 1 x 1.5 that fitting to the 100 x 150 sprite would give, so a collider
    // fitted anew in the copy would be noticed.
    collider->SetSize({3, 4});
    collider->SetOffset({0.5f, 0});
    SceneObject& eye = CreateChild(table, "Eye");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = eye.AddComponent<Camera>();
    camera->SetOrthographicSize(3);
    camera->SetBackgroundColor({0, 0, 1, 1});
    return table;
  }
};

TEST_F(UiWorldCloneTest, WorldComponentsKeepTheirSettingsAndRegisterAsTheirKind) {
  SceneObject& table = MakeTable();
  Camera* originalCamera = Child(table, "Eye").GetComponent<Camera>();
  // Precondition for the end of the test: the original is the main camera before the copy appears,
  // so the later check can show that the copy did not take its place.
  ASSERT_EQ(Camera::Main(), originalCamera);
  SceneObject* copy = Clone(table);
  ASSERT_NE(copy, nullptr);
  EXPECT_THAT(ConsoleText(), Not(HasSubstr("Clone")));

  const SceneObject& card = Child(*copy, "Card");
  const auto* renderer = card.GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->GetSprite(), Child(table, "Card").GetComponent<SpriteRenderer>()->GetSprite());
  EXPECT_EQ(renderer->SortingOrder(), 7);
  EXPECT_EQ(renderer->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Not fitted again to the sprite when the copy awakes.
  const auto* collider = card.GetComponent<BoxCollider2D>();
  EXPECT_EQ(collider->Size(), (Vector2{3, 4}));
  EXPECT_EQ(collider->Offset(), (Vector2{0.5f, 0}));
  // Newly enabled components stand at the back of the list for their kind. Finding the copy there
  // shows that it registered itself, and with its concrete type.
  EXPECT_EQ(SpriteRenderer::Live().back().component, renderer);
  EXPECT_EQ(BoxCollider2D::Live().back().component, collider);

  Camera* camera = Child(*copy, "Eye").GetComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3);
  EXPECT_EQ(camera->BackgroundColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(Camera::Main(), originalCamera);
  // With the original disabled the copy becomes the main camera, so it had been registered all
  // along and was merely ranked behind.
  originalCamera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(UiWorldCloneTest, AColliderWhoseOriginalNeverAwokeFitsItsSpriteWhenItAwakes) {
  SceneObject& card = engine().CreateSceneObject("Card");
  // Has to come before the components are added: on an inactive object the collider does not
  // awake, so its size has not yet been fitted when the clone is taken.
  card.SetActive(false);
  card.AddComponent<SpriteRenderer>()->SetSprite(MakeSprite("card", {100, 150}));
  card.AddComponent<BoxCollider2D>();
  SceneObject* copy = Clone(card);
  ASSERT_NE(copy, nullptr);
  // The copy is inactive like its original, and this call awakes its collider for the first time.
  // That fits it to the sprite: 100 x 150 pixels at 100 pixels to a unit gives 1 x 1.5.
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->Size(), (Vector2{1, 1.5f}));
}

// One reference, two outcomes: a target inside the cloned tree is replaced by its counterpart in
// the copy, and a target outside it is kept as it is.
TEST_F(UiWorldCloneTest, ACanvasCameraFollowsTheCopyOnlyWhenItIsInTheTree) {
  SceneObject& table = MakeTable();
  Camera* originalCamera = Child(table, "Eye").GetComponent<Camera>();
  SceneObject& hud = CreateChild(table, "Hud");
  auto* canvas = hud.AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(originalCamera);
  canvas->SetPlaneDistance(5);

  SceneObject* wholeTable = Clone(table);
  ASSERT_NE(wholeTable, nullptr);
  const auto* copied = Child(*wholeTable, "Hud").GetComponent<Canvas>();
  EXPECT_EQ(copied->GetRenderMode(), RenderMode::ScreenSpaceCamera);
  EXPECT_FLOAT_EQ(copied->PlaneDistance(), 5);
  // The camera lies in the cloned table, so the copied canvas must point at the copied Eye.
  // Pointing at the original would tie the new table to the old one.
  EXPECT_EQ(copied->WorldCamera(), Child(*wholeTable, "Eye").GetComponent<Camera>());

  // Here the canvas alone is cloned and its camera stays outside the tree, so there is no
  // counterpart to switch to.
  SceneObject* hudOnly = Clone(hud);
  ASSERT_NE(hudOnly, nullptr);
  EXPECT_EQ(hudOnly->GetComponent<Canvas>()->WorldCamera(), originalCamera);
}

TEST_F(UiCloneTest, ACopiedEventSystemWaitsIdleWithItsSettingAndNoSelection) {
  EventSystem& system = MakeEventSystem();
  system.SetPixelDragThreshold(25);
  SceneObject& selected = engine().CreateSceneObject("Selected");
  // The selected object lies outside the cloned tree, so a reference carried over as a setting
  // would still point at it. The null expected below shows that the selection is not carried over
  // at all.
  system.SetSelectedGameObject(&selected);

  SceneObject* copy = Clone(system.GetSceneObject());
  ASSERT_NE(copy, nullptr);
  EventSystem* copied = copy->GetComponent<EventSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->PixelDragThreshold(), 25);
  EXPECT_EQ(copied->CurrentSelectedGameObject(), nullptr);
  // The copy is enabled but must not push out the event system in charge; it takes over once that
  // one is destroyed.
  EXPECT_EQ(EventSystem::Current(), &system);
  engine().DestroyImmediate(system.GetSceneObject());
  EXPECT_EQ(EventSystem::Current(), copied);
}

// Records where its element lies when its tree goes live, as a view reading its layout in OnEnable.
class LayoutProbe final : public Cloneable<LayoutProbe> {
 public:
  // Written anew each time the object is enabled, so a cloned probe reports its own place and not
  // the one its original saw.
  Rect seen;

 protected:
  void OnEnable() override {
    // Corners 0 and 2 are opposite ones, lower left and upper right, which is enough to rebuild
    // the rectangle.
    const auto corners = RectTransform::Of(GetSceneObject()).GetWorldCorners();
    seen = Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  }
};

TEST_F(UiCloneTest, ANewTreesRootKeepsItsAnchorsUnderItsParentAtEveryScreenSize) {
  // A screen's backdrop stretched over the canvas, and a bar anchored at its top centre.
  const Prefab cover("Cover", [](SceneObject& root) {
    // Anchors at the parent's two corners and a zero size delta make the backdrop as large as its
    // parent, whatever size that has.
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<LayoutProbe>();
  });
  const Prefab bar("Bar", [](SceneObject& root) {
    // Anchor and pivot both sit at the top centre, so the bar keeps its 400 x 80 size, stays
    // centred, and its top edge lies 10 below the parent's.
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({400, 80});
    rect.SetAnchoredPosition({0, -10});
    root.AddComponent<LayoutProbe>();
  });
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The resolution is set before the canvas is created, and a frame follows, so the canvas has
    // its final size when the prefabs are instantiated under it.
    Screen::Instance().SetResolution(width, height, true);
    Canvas& canvas = MakeCanvas("Canvas");
    Frame();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // No frame runs between this call and the checks. The probe therefore sees the right rectangle
    // only if the root already has its parent and its anchors when OnEnable is called.
    SceneObject* screen = cover.Instantiate(&canvas.GetTransform());
    SceneObject* top = bar.Instantiate(&canvas.GetTransform());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(top, nullptr);
    const Rect whole = Rect::MinMax(0, 0, w, h);
    // At 1280 x 720 this is x 440..840 and y 630..710: half the width give or take 200, and a top
    // edge 10 below the screen's.
    const Rect atTop = Rect::MinMax(w / 2 - 200, h - 90, w / 2 + 200, h - 10);
    ExpectRect(screen->GetComponent<LayoutProbe>()->seen, whole);
    ExpectRect(top->GetComponent<LayoutProbe>()->seen, atTop);
    // The stored offset must still be the prefab's. Attaching the root by its world position would
    // have rewritten it to suit the parent.
    EXPECT_EQ(RectOf(*top).AnchoredPosition(), (Vector2{0, -10}));
    EXPECT_EQ(RectOf(*screen).SizeDelta(), (Vector2{0, 0}));
    // A copy under a parent of another size keeps the same anchors and offsets there.
    auto& half = MakeElement<Image>(canvas, "Half", {0, 0, w / 2, h / 2});
    // At 1280 x 720 the new parent is 640 x 360, so the copied bar lies at x 120..520 and y
    // 270..350.
    SceneObject* copy = Clone(*top, &half.GetTransform(), false);
    ASSERT_NE(copy, nullptr);
    ExpectRect(copy->GetComponent<LayoutProbe>()->seen,
               Rect::MinMax(w / 4 - 200, h / 2 - 90, w / 4 + 200, h / 2 - 10));
    EXPECT_EQ(RectOf(*copy).AnchoredPosition(), (Vector2{0, -10}));
    // Takes the screen, the bar and the copy along, so the next resolution starts without elements
    // of the previous one.
    engine().DestroyImmediate(canvas.GetSceneObject());
  }
}

}  // namespace
}  // namespace kavrik::platform
