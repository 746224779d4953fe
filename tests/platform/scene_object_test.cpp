// Scene objects: hierarchy, transforms, activation, components, destruction and scene changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_test_fixture.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Compares with a small tolerance because rotations go through sines and square roots and rarely
// give exact floats.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Reads the names in sibling order, so one comparison checks both who the children are and how
// they are ordered.
std::vector<std::string> ChildNames(const Transform& parent) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    names.push_back(parent.GetChild(i)->GetSceneObject().Name());
  return names;
}

TEST_F(EngineTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
  Transform& parent = engine().CreateSceneObject("P").GetTransform();
  for (const char* name : {"a", "b", "c"}) engine().CreateSceneObject(name).GetTransform().SetParent(&parent);
  EXPECT_THAT(ChildNames(parent), ElementsAre("a", "b", "c"));

  Transform& c = *parent.GetChild(2);
  // The others shift to make room and keep their own order: a, b, c becomes c, a, b.
  c.SetSiblingIndex(0);
  EXPECT_THAT(ChildNames(parent), ElementsAre("c", "a", "b"));
  EXPECT_EQ(c.SiblingIndex(), 0u);
  // An index past the end is clamped to the last place and is not an error, unlike GetChild below,
  // which logs one and returns null.
  c.SetSiblingIndex(99);
  EXPECT_THAT(ChildNames(parent), ElementsAre("a", "b", "c"));

  c.SetParent(nullptr);
  EXPECT_THAT(ChildNames(parent), ElementsAre("a", "b"));
  // An object that loses its parent joins the roots at the end of the list.
  EXPECT_EQ(engine().RootObjects().back(), &c.GetSceneObject());
  EXPECT_EQ(parent.GetChild(5), nullptr);
  EXPECT_THAT(ConsoleText(), HasSubstr("Error: GetChild: index 5 is out of range; \"P\" has 2 children"));
}

TEST_F(EngineTest, SetParentRefusesCyclesAndDestroyedParents) {
  Transform& root = engine().CreateSceneObject("Root").GetTransform();
  Transform& child = engine().CreateSceneObject("Child").GetTransform();
  child.SetParent(&root);
  // A refused call changes nothing: Root stays a root and Child stays under it. Allowing either
  // call would make a loop that a walk up the parents never leaves.
  root.SetParent(&child);
  root.SetParent(&root);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &root);
  EXPECT_THAT(ConsoleText(),
              HasSubstr("SetParent refused: \"Root\" cannot become a child of itself or of its "
                        "descendant \"Child\""));

  SceneObject& doomed = engine().CreateSceneObject("Doomed");
  class Adopter : public Component {
   public:
    Transform* orphan = nullptr;

   protected:
    // Runs while Doomed is already being destroyed. Accepting the orphan at this point would tie
    // it to a parent that is about to disappear, so it has to stay under Root.
    void OnDestroy() override { orphan->SetParent(&GetTransform()); }
  };
  doomed.AddComponent<Adopter>()->orphan = &child;
  engine().DestroyImmediate(doomed);
  EXPECT_EQ(child.Parent(), &root);
  EXPECT_THAT(ConsoleText(), HasSubstr("the new parent \"Doomed\" is destroyed or being destroyed"));
}

TEST_F(EngineTest, ReparentingKeepsWorldOrLocalPlacement) {
  Transform& parent = engine().CreateSceneObject("Parent").GetTransform();
  parent.SetLocalPosition({10, 0, 0});
  // With turn, offset and scale all set, a conversion that skips one of them or applies them in
  // the wrong order gives a different result.
  parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});

  struct Case {
    bool worldStays;
    Vector3 expectedLocal;
    Vector3 expectedWorld;
  };
  // A 90 degree turn about Y takes +X to -Z and +Z to +X.
  const Case cases[] = {
      {true, {0, 0, 0.5f}, {11, 0, 0}},
      {false, {1, 0, 0}, {10, 0, -2}},
  };
  // Worked through: the world point (11, 0, 0) is (1, 0, 0) from the parent; turned back that is
  // (0, 0, 1), and divided by the scale 2 it is (0, 0, 0.5). The other way, local (1, 0, 0) scales
  // to (2, 0, 0), turns to (0, 0, -2) and lands at (10, 0, -2).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldStays);
    Transform& child = engine().CreateSceneObject("Child").GetTransform();
    child.SetLocalPosition(c.worldStays ? Vector3{11, 0, 0} : Vector3{1, 0, 0});
    child.SetParent(&parent, c.worldStays);
    ExpectNear(child.LocalPosition(), c.expectedLocal);
    ExpectNear(child.Position(), c.expectedWorld);
    // Keeping the world placement also keeps the world size, so the child's own scale has to make
    // up for the parent's 2; keeping the local one lets the child grow.
    ExpectNear(child.LossyScale(), c.worldStays ? Vector3{1, 1, 1} : Vector3{2, 2, 2});
    child.SetPosition({10, 5, 0});
    ExpectNear(child.Position(), {10, 5, 0});
    // The position written in world space must agree with the local one: (10, 5, 0) is (0, 2.5, 0)
    // as seen from the parent.
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
  }
}

TEST_F(EngineTest, DeactivatingAParentDisablesTheSubtreeAndHidesItFromFind) {
  journal.clear();
  SceneObject& parent = engine().CreateSceneObject("Parent");
  SceneObject& child = engine().CreateSceneObject("Child");
  child.GetTransform().SetParent(&parent.GetTransform());
  child.AddComponent<Probe>(journal, "Child");
  journal.clear();

  parent.SetActive(false);
  // The child's own flag is untouched. It is inactive only through its parent, and so comes back
  // by itself when the parent does.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(engine().Find("Child"), nullptr);
  // A frame passes while the subtree is inactive and adds nothing to the journal: neither Start
  // nor Update runs.
  engine().Step(0.1);
  parent.SetActive(true);
  EXPECT_EQ(engine().Find("Child"), &child);
  EXPECT_THAT(journal, ElementsAre("Child:OnDisable", "Child:OnEnable"));
}

TEST_F(EngineTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
  journal.clear();
  SceneObject& parent = engine().CreateSceneObject("Parent");
  parent.SetActive(false);
  SceneObject& child = engine().CreateSceneObject("Child");
  child.GetTransform().SetParent(&parent.GetTransform());
  child.AddComponent<Probe>(journal, "Child");
  engine().Step(0.1);
  EXPECT_THAT(journal, IsEmpty());

  // Leaving the inactive parent makes the child active for the first time, and Awake and OnEnable
  // run inside SetParent, with no step needed.
  child.GetTransform().SetParent(nullptr);  // out from under the inactive parent
  EXPECT_THAT(journal, ElementsAre("Child:Awake", "Child:OnEnable"));
  journal.clear();
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  parent.SetActive(true);
  engine().Step(0.1);
  // Awake does not come a second time. Start was still owed, since no frame had run while the
  // child was active, and it comes before the first Update.
  EXPECT_THAT(journal, ElementsAre("Child:OnDisable", "Child:OnEnable", "Child:Start", "Child:Update",
                                   "Child:LateUpdate"));
}

// An empty type that no Probe lookup may match.
class Other : public Component {};

TEST_F(EngineTest, ComponentLookupsFindByTypeAndSkipInactiveChildren) {
  journal.clear();
  SceneObject& root = engine().CreateSceneObject("Root");
  Probe* first = root.AddComponent<Probe>(journal, "first");
  Probe* second = root.AddComponent<Probe>(journal, "second");
  SceneObject& child = engine().CreateSceneObject("Child");
  child.GetTransform().SetParent(&root.GetTransform());
  Other* other = child.AddComponent<Other>();

  EXPECT_EQ(root.GetComponent<Probe>(), first);
  EXPECT_THAT(root.GetComponents<Probe>(), ElementsAre(first, second));
  // Asking for the base class returns every component in the order of adding, and the transform is
  // not among them.
  EXPECT_THAT(root.GetComponents<Component>(), ElementsAre(first, second));
  EXPECT_EQ(root.GetComponent<Other>(), nullptr);
  // The search begins with the object itself and only then goes to its children. Inactive children
  // are skipped unless true is passed.
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), first);
  EXPECT_EQ(root.GetComponentInChildren<Other>(), other);
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Other>(true), other);
  EXPECT_EQ(&other->GetSceneObject(), &child);
  EXPECT_EQ(&other->GetTransform(), &child.GetTransform());
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    engine().ResetForTests();
    journal.clear();
    SceneObject& parent = engine().CreateSceneObject("Parent");
    SceneObject& child = engine().CreateSceneObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Probe* probe = child.AddComponent<Probe>(journal, "Child");
    // These references report the end of an object without keeping it alive. The plain C++
    // references must not be used once the objects are destroyed, so the checks go through these.
    const ObjectRef<SceneObject> parentRef(parent);
    const ObjectRef<SceneObject> childRef(child);
    const ObjectRef<Probe> probeRef(probe);
    journal.clear();

    if (immediate) {
      engine().DestroyImmediate(parent);
    } else {
      engine().Destroy(parent);
      engine().Destroy(parent);  // harmless again
      // Destroy only marks the object. Until the end of the frame it can still be found and its
      // components still get their hooks, which is why the deferred journal below begins with
      // Start, Update and LateUpdate.
      EXPECT_TRUE(childRef.IsAlive());
      EXPECT_EQ(engine().Find("Child"), &child);
      engine().Step(0.1);
    }
    EXPECT_FALSE(parentRef.IsAlive());
    // The child goes with its parent although only the parent was named.
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(engine().Find("Parent"), nullptr);
    EXPECT_EQ(engine().SceneObjectCount(), 0u);
    const Journal expected = immediate ? Journal{"Child:OnDisable", "Child:OnDestroy"}
                                       : Journal{"Child:Start", "Child:Update", "Child:LateUpdate",
                                                 "Child:OnDisable", "Child:OnDestroy"};
    EXPECT_EQ(journal, expected);
  }
}

// Destroys its own object from inside its Update; the engine must not free it under the call.
class SelfDestructor : public Component {
 public:
  bool after = false;
  Journal* journal = nullptr;

 protected:
  // The component is still on the call stack when its object is destroyed, so the memory must last
  // at least until this returns; the line after the destroy call reads it to show that.
  void Update() override {
    Engine::Instance().DestroyImmediate(GetSceneObject());
    after = GetSceneObject().IsDestroyed();  // still readable: freed only after the frame
    journal->push_back(after ? "destroyed, still readable" : "not destroyed");
  }
};

TEST_F(EngineTest, DestroyingItselfInsideAHookIsSafe) {
  journal.clear();
  // The pointer is set after AddComponent has returned, so a hook that runs during the adding
  // would still see null; only Update uses it.
  engine().CreateSceneObject("Self").AddComponent<SelfDestructor>()->journal = &journal;
  engine().CreateSceneObject("Next").AddComponent<Probe>(journal, "Next");
  journal.clear();
  engine().Step(0.1);
  // Start of the new components comes before any Update, so Next:Start is first. The object that
  // destroys itself does not cost the one after it its turn in the same frame.
  EXPECT_THAT(journal,
              ElementsAre("Next:Start", "destroyed, still readable", "Next:Update", "Next:LateUpdate"));
  EXPECT_EQ(engine().SceneObjectCount(), 1u);
}

TEST_F(EngineTest, AddComponentToADestroyedObjectIsRefused) {
  SceneObject& object = engine().CreateSceneObject("Gone");
  class AddsInOnDestroy : public Component {
   public:
    Component* added = this;

   protected:
    // OnDestroy is the last moment at which the component can reach its own object. A component
    // added here would come too late for the teardown, so the call is refused with a log entry.
    void OnDestroy() override { added = GetSceneObject().AddComponent<Other>(); }
  };
  auto* adder = object.AddComponent<AddsInOnDestroy>();
  const ObjectRef<AddsInOnDestroy> adderRef(adder);
  engine().Destroy(object);
  engine().Step(0.1);
  EXPECT_FALSE(adderRef.IsAlive());
  EXPECT_THAT(ConsoleText(),
              HasSubstr("Error: AddComponent refused: scene object \"Gone\" is destroyed or being "
                        "destroyed"));
}

TEST_F(EngineTest, SceneChangeKeepsOnlySurvivingRootsWithTheirChildren) {
  SceneObject& kept = engine().CreateSceneObject("Kept");
  kept.SetSurvivesSceneChange(true);
  kept.SetHideFlags(HideFlags::HideInHierarchy | HideFlags::DontSave);
  SceneObject& keptChild = engine().CreateSceneObject("KeptChild");
  keptChild.GetTransform().SetParent(&kept.GetTransform());
  SceneObject& dropped = engine().CreateSceneObject("Dropped");
  SceneObject& flaggedChild = engine().CreateSceneObject("FlaggedChild");
  // Only the flag on a root decides, and it decides for the whole tree below it: KeptChild stays
  // without a flag and FlaggedChild goes despite one.
  flaggedChild.SetSurvivesSceneChange(true);  // no effect below a root that goes
  flaggedChild.GetTransform().SetParent(&dropped.GetTransform());
  const ObjectRef<SceneObject> keptChildRef(keptChild);
  const ObjectRef<SceneObject> flaggedRef(flaggedChild);

  engine().ChangeScene();
  EXPECT_THAT(engine().RootObjects(), ElementsAre(&kept));
  EXPECT_TRUE(keptChildRef.IsAlive());
  // No step runs in between: ChangeScene destroys the dropped trees before it returns.
  EXPECT_FALSE(flaggedRef.IsAlive());
  // HideAndDontSave is exactly the two flags set above taken together.
  EXPECT_EQ(kept.GetHideFlags(), HideFlags::HideAndDontSave);
  EXPECT_TRUE(HasFlag(kept.GetHideFlags(), HideFlags::DontSave));
  EXPECT_EQ(engine().SceneObjectCount(), 2u);
}

TEST(EngineMathTest, QuaternionsComposeAndRotateLikeTheEngine) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Vector3 right{1, 0, 0};
  ExpectNear(yaw * right, {0, 0, -1});
  // Turning and turning back must give the starting vector; two 90 degree turns make 180, which
  // sends +X to -X.
  ExpectNear(yaw.Inverse() * (yaw * right), right);
  ExpectNear((yaw * yaw) * right, {-1, 0, 0});
  // Euler order: Z first, then X, then Y.
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3{0, 0, 1},
             Quaternion::Euler(0, 90, 0) * Vector3{0, -1, 0});
  // A zero axis has no direction to turn about, so the result is no rotation instead of NaN from
  // normalising it.
  EXPECT_EQ(Quaternion::AngleAxis(45, {0, 0, 0}), Quaternion::Identity());
  // Divides component by component, and a zero divisor gives 0 instead of infinity: 1/0 becomes 0,
  // 2/2 and 3/3 become 1. A parent flattened on one axis therefore still yields finite numbers.
  EXPECT_EQ(Vector3::InverseScale({1, 2, 3}, {0, 2, 3}), (Vector3{0, 1, 1}));
}

}  // namespace
}  // namespace kavrik::platform
