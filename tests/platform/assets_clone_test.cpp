// Cloning a live scene-object tree: structure, component state, references inside the tree,
// hooks after the copy is whole, placement, and components that declare no copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets_test_fixture.h"
#include "platform/assets/clone.h"
#include "platform/assets/prefab.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Refers to a component of its own tree, to the tree's root and to an object outside it.
class Linker : public Cloneable<Linker> {
 public:
  Counter* face = nullptr;
  Transform* root = nullptr;
  ObjectRef<SceneObject> outside;

  // Runs on the copy, whose fields still hold the original's pointers. Remap swaps those that
  // point into the cloned tree and leaves others as they are, so outside can be passed as well. A
  // reference field added to this class has to be added here, or the copy keeps pointing into the
  // original.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(face);
    map.Remap(root);
    map.Remap(outside);
  }
};

// Two cloneable levels: the copy must keep the most derived type and both levels' fields.
class Shape : public Cloneable<Shape> {
 public:
  int sides = 0;
};
// The second argument names the base level, so this is a Shape too, with a copy step of its own.
// Without that step the copy would be made at Shape's level and colour would be lost.
class ColouredShape : public Cloneable<ColouredShape, Shape> {
 public:
  std::string colour;
};

// Derives from Component directly and so offers no way to copy it.
class Opaque : public Component {};

// Holds the shared original; each test calls MakeOriginal itself if it needs that tree.
class AssetCloneTest : public AssetsFixture {
 protected:
  // Root "Card" (Counter 3, Tally, Linker) with children "Face" (Counter 4, disabled) and
  // "Back" (inactive); then changed by "play", so a re-run of any prefab could not give it.
  SceneObject& MakeOriginal() {
    SceneObject& card = engine().CreateSceneObject("Card");
    auto* counter = card.AddComponent<Counter>(3);
    // Set after construction, like the tally's values below: a copy that merely constructed the
    // components again would miss them.
    counter->label = "played";
    auto* tally = card.AddComponent<Tally>();
    tally->count = 2;
    tally->notes = {"dealt", "flipped"};
    SceneObject& face = CreateChild(card, "Face");
    face.GetTransform().SetLocalPosition({0, 1, 0});
    face.GetTransform().SetLocalScale({2, 2, 2});
    auto* faceCounter = face.AddComponent<Counter>(4);
    // Disables the component while its object stays active; Back below is the reverse case, an
    // inactive object. The two flags have to be copied separately.
    faceCounter->SetEnabled(false);
    CreateChild(card, "Back").SetActive(false);
    // Added last because it needs the addresses of the Face counter and the root transform.
    auto* linker = card.AddComponent<Linker>();
    linker->face = faceCounter;
    linker->root = &card.GetTransform();
    // Table is a root of its own, so it isn't part of the tree being cloned.
    linker->outside = ObjectRef<SceneObject>(engine().CreateSceneObject("Table"));
    return card;
  }
};

// Lists direct children in sibling order, not deeper descendants.
std::vector<std::string> ChildNames(const SceneObject& object) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
    names.push_back(object.GetTransform().GetChild(i)->GetSceneObject().Name());
  return names;
}

TEST_F(AssetCloneTest, TheCopyHasTheTreeAndTheComponentStateOfTheOriginal) {
  SceneObject& original = MakeOriginal();
  SceneObject* copy = Clone(original);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &original);
  EXPECT_EQ(copy->Name(), "Card");
  EXPECT_THAT(ChildNames(*copy), ElementsAre("Face", "Back"));
  SceneObject& face = copy->GetTransform().GetChild(0)->GetSceneObject();
  SceneObject& back = copy->GetTransform().GetChild(1)->GetSceneObject();
  EXPECT_TRUE(face.ActiveSelf());
  EXPECT_FALSE(back.ActiveSelf());
  EXPECT_FLOAT_EQ(face.GetTransform().LocalPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(face.GetTransform().LocalScale().x, 2.0f);

  const auto* counter = copy->GetComponent<Counter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->value, 3);
  EXPECT_EQ(counter->label, "played");
  const auto* tally = copy->GetComponent<Tally>();
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->count, 2);
  EXPECT_THAT(tally->notes, ElementsAre("dealt", "flipped"));
  const auto* faceCounter = face.GetComponent<Counter>();
  EXPECT_EQ(faceCounter->value, 4);
  EXPECT_FALSE(faceCounter->Enabled());

  // Independent of the original.
  copy->GetComponent<Tally>()->notes.push_back("copied");
  // The copy now has three notes and the original still two, so the vector was copied and not
  // shared.
  EXPECT_EQ(original.GetComponent<Tally>()->notes.size(), 2u);
}

TEST_F(AssetCloneTest, ReferencesIntoTheTreeFollowTheCopyAndOthersStay) {
  SceneObject& original = MakeOriginal();
  SceneObject* copy = Clone(original);
  const Linker& linker = *copy->GetComponent<Linker>();
  EXPECT_EQ(linker.face, copy->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Counter>());
  EXPECT_EQ(linker.root, &copy->GetTransform());
  // Table was not cloned, so the copy refers to the same object as the original does.
  EXPECT_EQ(linker.outside.Get(), engine().Find("Table"));
  // Remapping must touch the copy alone; the original still points to its own root.
  EXPECT_EQ(original.GetComponent<Linker>()->root, &original.GetTransform());
}

TEST_F(AssetCloneTest, HooksOfTheCopyRunOnceItIsWhole) {
  SceneObject& original = MakeOriginal();
  // Differs from the 3 given to the constructor. Awake seeing 9 in the copy means that the fields
  // were copied before the hook ran, and a child count of 2 means that Face and Back were already
  // attached.
  original.GetComponent<Counter>()->value = 9;
  SceneObject* copy = Clone(original);
  const Counter& counter = *copy->GetComponent<Counter>();
  EXPECT_TRUE(counter.awoke);
  EXPECT_EQ(counter.awakeValue, 9);
  EXPECT_EQ(counter.awakeChildCount, 2);

  // An inactive original (a pool's hidden prototype) gives an inactive copy, not awake until shown.
  original.SetActive(false);
  SceneObject* hidden = Clone(original);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_FALSE(hidden->GetComponent<Counter>()->awoke);
  hidden->SetActive(true);
  EXPECT_TRUE(hidden->GetComponent<Counter>()->awoke);
}

TEST_F(AssetCloneTest, ACloneableLevelKeepsTheDerivedTypeAndBothLevelsOfState) {
  SceneObject& original = engine().CreateSceneObject("Shape");
  auto* shape = original.AddComponent<ColouredShape>();
  shape->sides = 5;
  shape->colour = "red";
  SceneObject* copy = Clone(original);
  // Looked up by the derived type: a copy cut down to Shape would give null here.
  const auto* copied = copy->GetComponent<ColouredShape>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->sides, 5);
  EXPECT_EQ(copied->colour, "red");
  // The lookup by base type finds the derived component as well, so a count of 1 rules out an
  // extra plain Shape beside it.
  EXPECT_EQ(copy->GetComponents<Shape>().size(), 1u);
}

TEST_F(AssetCloneTest, AComponentWithoutACopyIsLeftOutWithAWarning) {
  SceneObject& original = engine().CreateSceneObject("Mixed");
  original.AddComponent<Opaque>();
  original.AddComponent<Tally>()->count = 1;
  // One component that can't be copied doesn't stop the clone: it is dropped, and the Tally added
  // after it is still copied.
  SceneObject* copy = Clone(original);
  EXPECT_EQ(copy->GetComponent<Opaque>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Tally>()->count, 1);
  // The warning carries the full type name, so renaming Opaque or moving it to another namespace
  // changes the expected text.
  EXPECT_THAT(ConsoleText(), HasSubstr("Warning: Clone: kavrik::platform::(anonymous namespace)::Opaque on "
                                       "scene object \"Mixed\" implements no ICloneable"));
}

TEST_F(AssetCloneTest, TheCopyIsPlacedByLocalOrWorldValues) {
  SceneObject& holder = engine().CreateSceneObject("Holder");
  holder.GetTransform().SetLocalPosition({100, 0, 0});
  SceneObject& original = CreateChild(holder, "Chip");
  original.GetTransform().SetLocalPosition({5, 0, 0});
  SceneObject& pool = engine().CreateSceneObject("Pool");
  pool.GetTransform().SetLocalPosition({-50, 0, 0});

  struct Case {
    const char* name;
    Transform* parent;
    bool inWorldSpace;
    float expectedWorldX;
  };
  // Chip's world x is 100 + 5 = 105. With no parent the copy takes that world value, although
  // inWorldSpace is false. Under Pool at -50 the local 5 gives -45, while keeping the world
  // position gives 105 again, which means a local x of 155.
  for (const Case& c : {Case{"root: world values", nullptr, false, 105},
                        Case{"parent: local values", &pool.GetTransform(), false, -45},
                        Case{"parent, in world space", &pool.GetTransform(), true, 105}}) {
    SCOPED_TRACE(c.name);
    SceneObject* copy = Clone(original, c.parent, c.inWorldSpace);
    ASSERT_NE(copy, nullptr);
    // The copy doesn't inherit Holder: in the first case its parent is null although the original
    // has one.
    EXPECT_EQ(copy->GetTransform().Parent(), c.parent);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, c.expectedWorldX);
  }
}

TEST_F(AssetCloneTest, AnInstanceFromTheLoaderClonesLikeAnyTree) {
  loader().RegisterPrefab("Chip", [](SceneObject& root) { root.AddComponent<Tally>()->count = 1; });
  const auto task = loader().InstantiateAsync(AssetReference("Chip"));
  // The load completes during a step, so the task has no result to read before this.
  engine().Step(0.1);
  SceneObject& prototype = *task.Result().Get();
  // The builder sets 1 and the live instance now holds 40. The copy having 40 shows that cloning
  // reads the live tree and doesn't run the builder again.
  prototype.GetComponent<Tally>()->count = 40;
  SceneObject* copy = Clone(prototype);
  EXPECT_EQ(copy->GetComponent<Tally>()->count, 40);
  // Clones are not the loader's: they do not count as references to the asset.
  EXPECT_EQ(loader().ReferenceCount(AssetReference("Chip")), 1);
}

}  // namespace
}  // namespace kavrik::platform
