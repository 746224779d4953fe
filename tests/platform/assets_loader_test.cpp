// The asset loader: asynchronous instantiation on a later frame, placement under a parent, faults
// (unknown keys, other kinds, injected failures, a parent gone), references and release.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets_test_fixture.h"
#include "platform/assets/asset_load_exception.h"
#include "platform/assets/prefab.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/engine_time.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Registers the "Card" prefab that most of the tests load. Its numbers serve as markers: 7 for the
// root's counter, 8 for the child's, and a local position of (1, 2, 3) for the placement checks.
class AssetLoaderTest : public AssetsFixture {
 protected:
  void SetUp() override {
    AssetsFixture::SetUp();
    // A card: a root with a counter and a "Face" child with a counter of its own.
    loader().RegisterPrefab("Card", [](SceneObject& root) {
      root.AddComponent<Counter>(7);
      root.GetTransform().SetLocalPosition({1, 2, 3});
      CreateChild(root, "Face").AddComponent<Counter>(8);
    });
  }

  // Uses EXPECT because ASSERT macros can't be used in a function that returns a value. The
  // fault's text is printed with the failure, so a failed load shows its cause. Step the engine
  // before calling it.
  static SceneObject& Instance(const Task<ObjectRef<SceneObject>>& task) {
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << FaultMessage(task);
    return *task.Result().Get();
  }
};

TEST_F(AssetLoaderTest, InstantiationCompletesOnTheNextFrameWithTheWholeTree) {
  const auto task = loader().InstantiateAsync(AssetReference("Card"));
  // Asking just queues the load: nothing is in the scene yet and one load is pending. The step
  // below builds the tree, completes the task and empties the queue.
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(engine().Find("Card"), nullptr);
  EXPECT_EQ(loader().PendingLoadCount(), 1u);

  engine().Step(0.1);
  SceneObject& card = Instance(task);
  EXPECT_EQ(card.Name(), "Card");
  EXPECT_EQ(card.GetTransform().Parent(), nullptr);
  ASSERT_EQ(card.GetTransform().ChildCount(), 1u);
  SceneObject& face = card.GetTransform().GetChild(0)->GetSceneObject();
  EXPECT_EQ(face.Name(), "Face");
  // Awake ran once the whole tree existed.
  const Counter& root = *card.GetComponent<Counter>();
  EXPECT_TRUE(root.awoke);
  // The builder adds the root's counter before it creates Face, yet Awake counted one child. The
  // hooks therefore wait until the builder has returned.
  EXPECT_EQ(root.awakeChildCount, 1);
  EXPECT_EQ(face.GetComponent<Counter>()->awakeValue, 8);
  EXPECT_EQ(loader().ReferenceCount(AssetReference("Card")), 1);
  EXPECT_EQ(loader().PendingLoadCount(), 0u);
}

// Asks for loads from its Update; it updates before the loader's hidden object, which could
// otherwise hand the load back in the same frame.
class Requester : public Component {
 public:
  // Zero means that nothing was asked for yet; this works because the first frame counts as 1.
  std::uint64_t requestFrame = 0;
  std::vector<std::uint64_t> completionFrames;

 protected:
  void Update() override {
    // Makes the request once, in the first frame, so the recorded frames come from a single chain
    // of two loads.
    if (requestFrame != 0) return;
    requestFrame = Time::Instance().FrameCount();
    auto first = AssetLoader::Instance().InstantiateAsync(AssetReference("Card"));
    // The test reads what the continuation records, not its task.
    (void)first.ContinueWith([this](const Task<ObjectRef<SceneObject>>&) {
      completionFrames.push_back(Time::Instance().FrameCount());
      // Asked for from a completion: due one frame later still.
      (void)AssetLoader::Instance()
          .InstantiateAsync(AssetReference("Card"))
          .ContinueWith([this](const Task<ObjectRef<SceneObject>>&) {
            completionFrames.push_back(Time::Instance().FrameCount());
          });
    });
  }
};

TEST_F(AssetLoaderTest, ALoadAskedForDuringAFrameCompletesInTheNextOne) {
  auto* requester = engine().CreateSceneObject("Requester").AddComponent<Requester>();
  // Makes the hidden object, after the requester; the test reads the requester's frames.
  (void)loader().LoadAssetAsync<Prefab>(AssetReference("Card"));
  // The request is made in frame 1, the first load completes in 2 and the nested one in 3. The
  // fourth step would expose a completion too many.
  Steps(4);
  EXPECT_EQ(requester->requestFrame, 1u);
  EXPECT_THAT(requester->completionFrames, ElementsAre(2u, 3u));
}

TEST_F(AssetLoaderTest, LoadsCompleteInTheOrderAskedForAndSurviveASceneChange) {
  // The continuations capture this by reference and run inside the step below, while it is still
  // in scope.
  std::vector<std::string> order;
  loader().RegisterAsset("Clip", std::make_shared<AudioClip>("Click", 0.5));
  // The test reads what the continuation records, not its task.
  (void)loader().InstantiateAsync(AssetReference("Card")).ContinueWith([&](auto) {
    order.push_back("card");
  });
  (void)loader().LoadAssetAsync<AudioClip>(AssetReference("Clip")).ContinueWith([&](auto) {
    order.push_back("clip");
  });
  (void)loader().InstantiateAsync(AssetReference("Nope")).ContinueWith([&](auto t) {
    // This key isn't registered, so the fault is expected and is marked as seen here.
    t.MarkExceptionObserved();
    order.push_back("nope");
  });
  // Changes the scene while all three loads are pending; the loader has to keep its queue across
  // the change.
  engine().ChangeScene();
  engine().Step(0.1);
  // One step completes the whole queue in the order asked for. The faulted load takes its turn
  // like the others, and its continuation runs too.
  EXPECT_THAT(order, ElementsAre("card", "clip", "nope"));
}

TEST_F(AssetLoaderTest, InstancesGoUnderTheirParentKeepingLocalOrWorldPlacement) {
  struct Case {
    const char* name;
    bool inWorldSpace;
    Vector3 expectedWorld;
  };
  // The parent stands at x = 10. Keeping the local position gives 10 + 1 = 11 in the world;
  // keeping the world position leaves x at 1, which makes the local x -9.
  for (const Case& c : {Case{"local", false, {11, 2, 3}}, Case{"world", true, {1, 2, 3}}}) {
    SCOPED_TRACE(c.name);
    SceneObject& canvas = engine().CreateSceneObject("Canvas");
    canvas.GetTransform().SetLocalPosition({10, 0, 0});
    const auto task =
        loader().InstantiateAsync(AssetReference("Card"), &canvas.GetTransform(), c.inWorldSpace);
    engine().Step(0.1);
    SceneObject& card = Instance(task);
    EXPECT_EQ(card.GetTransform().Parent(), &canvas.GetTransform());
    EXPECT_FLOAT_EQ(card.GetTransform().Position().x, c.expectedWorld.x);
    EXPECT_FLOAT_EQ(card.GetTransform().Position().y, c.expectedWorld.y);
    // Removes the parent together with the card below it, so the second round starts without
    // leftovers of the first.
    engine().DestroyImmediate(canvas);
  }
}

TEST_F(AssetLoaderTest, LoadsFaultWithAClearErrorAndAConsoleLine) {
  loader().RegisterAsset("Clip", std::make_shared<AudioClip>("Click", 0.5));
  struct Case {
    const char* name;
    // Converting to Task<void> lets loads with different result types share one table. The call is
    // wrapped in a function so that it starts in its own round, not while the table is built.
    std::function<Task<void>()> load;
    std::string operation;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"unknown key", [] { return Task<void>(loader().InstantiateAsync(AssetReference("Nope"))); },
       "InstantiateAsync", "No asset is registered under the key \"Nope\""},
      {"empty reference", [] { return Task<void>(loader().InstantiateAsync(AssetReference())); },
       "InstantiateAsync", "No asset is registered under the key \"\""},
      {"data asset as prefab", [] { return Task<void>(loader().InstantiateAsync(AssetReference("Clip"))); },
       "InstantiateAsync", "The asset \"Clip\" is not a prefab"},
      {"prefab as clip",
       [] { return Task<void>(loader().LoadAssetAsync<AudioClip>(AssetReference("Card"))); },
       "LoadAssetAsync", "The asset \"Card\" is not of the requested type"},
      {"clip as another type",
       [] { return Task<void>(loader().LoadAssetAsync<int>(AssetReference("Clip"))); }, "LoadAssetAsync",
       "The asset \"Clip\" is not of the requested type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Even a wrong key is reported through the task: the request returns normally and the fault is
    // there after the next step.
    const Task<void> task = c.load();
    engine().Step(0.1);
    ASSERT_TRUE(task.IsFaulted());
    // The task wraps the exception it was given, so the inner one is taken out to check its own
    // text and type.
    const auto error = task.Exception()->InnerException();
    EXPECT_EQ(DescribeException(error), c.message);
    // An exception pointer shows its type when it is rethrown, hence the rethrow inside the check.
    EXPECT_THROW(std::rethrow_exception(error), AssetLoadException);
    EXPECT_THAT(ConsoleText(), HasSubstr("Error: " + c.operation + " failed: " + c.message));
  }
  // Asking for the prefab as a clip must not build it as a side effect.
  EXPECT_EQ(engine().Find("Card"), nullptr);
}

TEST_F(AssetLoaderTest, InjectedFailuresFaultTheNextLoadsThenStop) {
  const AssetReference card("Card");
  // The count limits the failure to the next two loads. Of the three below, the first two fault
  // and the third succeeds, which also leaves the reference count at 1: failed loads hold no
  // reference.
  loader().SetLoadFailure(card, "the bundle is corrupt", 2);
  std::vector<Task<ObjectRef<SceneObject>>> tasks;
  tasks.reserve(3);

  for (int i = 0; i < 3; ++i) tasks.push_back(loader().InstantiateAsync(card));
  engine().Step(0.1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(FaultMessage(tasks[i]), "Loading the asset \"Card\" failed: the bundle is corrupt");
  }
  EXPECT_TRUE(tasks[2].IsCompletedSuccessfully());
  EXPECT_THAT(ConsoleText(),
              HasSubstr("InstantiateAsync failed: Loading the asset \"Card\" failed: the bundle"));
  EXPECT_EQ(loader().ReferenceCount(card), 1);

  // Until cleared, and for keys not even registered (a download that never arrives).
  loader().SetLoadFailure(AssetReference("Later"), "offline");
  // Without a count the failure stays in force until ClearLoadFailure is called for the key.
  loader().SetLoadFailure(card, "offline");
  const auto unregistered = loader().LoadAssetAsync<AudioClip>(AssetReference("Later"));
  const auto failing = loader().InstantiateAsync(card);
  engine().Step(0.1);
  // The injected reason appears instead of the message for an unregistered key, so the injected
  // failure takes precedence over the lookup.
  EXPECT_EQ(FaultMessage(unregistered), "Loading the asset \"Later\" failed: offline");
  EXPECT_EQ(FaultMessage(failing), "Loading the asset \"Card\" failed: offline");
  loader().ClearLoadFailure(card);
  const auto cleared = loader().InstantiateAsync(card);
  engine().Step(0.1);
  EXPECT_TRUE(cleared.IsCompletedSuccessfully());
}

TEST_F(AssetLoaderTest, AParentDestroyedBeforeCompletionFaultsTheLoad) {
  SceneObject& canvas = engine().CreateSceneObject("Canvas");
  const auto task = loader().InstantiateAsync(AssetReference("Card"), &canvas.GetTransform());
  // The parent existed when the load was asked for and is gone when it completes, so the loader
  // has to check it at completion. The load then builds no card and counts no reference.
  engine().DestroyImmediate(canvas);
  engine().Step(0.1);
  EXPECT_EQ(FaultMessage(task),
            "The parent of the new instance of \"Card\" was destroyed before the load completed");
  EXPECT_EQ(engine().Find("Card"), nullptr);
  EXPECT_EQ(loader().ReferenceCount(AssetReference("Card")), 0);
}

TEST_F(AssetLoaderTest, ABuilderThatThrowsFaultsTheLoadAndLeavesNothingBehind) {
  // The throw comes after a child was added, so cleaning up has to remove the half-built root and
  // everything below it.
  loader().RegisterPrefab("Broken", [](SceneObject& root) {
    CreateChild(root, "Half");
    throw std::runtime_error("missing sprite");
  });
  // Taken after registration but before the first request, which is what creates the loader's
  // hidden object; hence the one extra object at the end.
  const std::size_t before = engine().SceneObjectCount();
  const auto task = loader().InstantiateAsync(AssetReference("Broken"));
  engine().Step(0.1);
  // The builder's own message comes through unchanged, without the "Loading the asset" text that
  // injected failures get.
  EXPECT_EQ(FaultMessage(task), "missing sprite");
  EXPECT_THAT(ConsoleText(), HasSubstr("InstantiateAsync failed: missing sprite"));
  EXPECT_EQ(engine().SceneObjectCount(), before + 1);  // the loader's hidden object only
  EXPECT_EQ(engine().Find("Half"), nullptr);
}

TEST_F(AssetLoaderTest, ReleaseDestroysTheInstanceAtOnceAndDropsItsReference) {
  const AssetReference key("Card");
  const auto first = loader().InstantiateAsync(key);
  const auto second = loader().InstantiateAsync(key);
  engine().Step(0.1);
  const ObjectRef<SceneObject>& handle = first.Result();
  // A handle to the child's component, kept to see that releasing the root takes the whole tree
  // with it. These handles observe the objects and don't keep them alive.
  const ObjectRef<Counter> face(
      Instance(first).GetTransform().GetChild(0)->GetSceneObject().GetComponent<Counter>());
  // Two loads of one prefab give two separate instances, each counted.
  EXPECT_NE(first.Result(), second.Result());
  EXPECT_EQ(loader().ReferenceCount(key), 2);

  // Destroys the instance at once: the handles are dead on the next lines without a step in
  // between. The result is true because the loader made this object.
  EXPECT_TRUE(loader().ReleaseInstance(*handle.Get()));
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_FALSE(face.IsAlive());
  EXPECT_EQ(loader().ReferenceCount(key), 1);

  // Destroyed some other way: it stops counting.
  engine().DestroyImmediate(*second.Result().Get());
  EXPECT_EQ(loader().ReferenceCount(key), 0);

  // Not made by the loader: destroyed all the same, with a warning.
  SceneObject& stray = engine().CreateSceneObject("Stray");
  const ObjectRef<SceneObject> strayHandle(stray);
  // False tells that no reference was dropped; the object is gone either way, so the caller must
  // not use it after the call.
  EXPECT_FALSE(loader().ReleaseInstance(stray));
  EXPECT_FALSE(strayHandle.IsAlive());
  EXPECT_THAT(ConsoleText(), HasSubstr("ReleaseInstance: \"Stray\" was not made by the asset loader"));
}

TEST_F(AssetLoaderTest, DataAssetsAreSharedAndCountedUntilReleased) {
  const auto clip = std::make_shared<AudioClip>("Click", 0.5);
  const AssetReference key("Click");
  // Registers under the same text that the reference carries, so the two can't drift apart.
  loader().RegisterAsset(key.RuntimeKey(), clip);
  const auto a = loader().LoadAssetAsync<AudioClip>(key);
  const auto b = loader().LoadAssetAsync<AudioClip>(key);
  EXPECT_FALSE(a.IsCompleted());
  engine().Step(0.1);
  // Compares pointers: both loads hand out the registered clip itself, not a copy, unlike prefabs,
  // which are built anew for each load.
  EXPECT_EQ(a.Result(), clip);
  EXPECT_EQ(b.Result(), clip);
  EXPECT_EQ(loader().ReferenceCount(key), 2);
  // Each load took one reference and each release gives one back, 2 to 1 to 0. The third release
  // finds none held, returns false and writes a console line.
  EXPECT_TRUE(loader().ReleaseAsset(key));
  EXPECT_TRUE(loader().ReleaseAsset(key));
  EXPECT_EQ(loader().ReferenceCount(key), 0);
  EXPECT_FALSE(loader().ReleaseAsset(key));
  EXPECT_THAT(ConsoleText(), HasSubstr("ReleaseAsset: no load of \"Click\" is held"));
}

TEST_F(AssetLoaderTest, PendingLoadsAreCancelledWhenTheEngineGoesDown) {
  const auto task = loader().InstantiateAsync(AssetReference("Card"));
  // Shuts the engine down while the load is still queued. The task ends as cancelled and not
  // faulted, so code waiting on it isn't left hanging, and no error is logged.
  engine().ResetForTests();
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(loader().PendingLoadCount(), 0u);

  // The loader comes back with the next request.
  const auto again = loader().InstantiateAsync(AssetReference("Card"));
  engine().Step(0.1);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_THAT(ConsoleText(), Not(HasSubstr("Error")));
}

}  // namespace
}  // namespace kavrik::platform

namespace kavrik::platform {
namespace {

// Registers no prefabs of its own; each test sets up the keys it extends.
class AssetLoaderExtensionTest : public AssetsFixture {};

TEST_F(AssetLoaderExtensionTest, AnExtendedPrefabBuildsItsOwnTreeThenTheAdditionsOnTheSameRoot) {
  loader().RegisterPrefab("Table",
                          [](SceneObject& root) { CreateChild(root, "Felt").AddComponent<Counter>(1); });
  // Asked for before the prefab is extended but completed in the same step as the later load, so
  // both instances get the additions.
  const auto before = loader().InstantiateAsync(AssetReference("Table"));
  // Stores the number of children the addition sees. Felt is there and Glow isn't, so the value is
  // 1; it would be 0 if additions ran before the owner's builder, and 2 if Glow were added first.
  ASSERT_TRUE(loader().ExtendPrefab("Table", [](SceneObject& root) {
    // The owner's tree is complete when the addition runs.
    root.AddComponent<Counter>(static_cast<int>(root.GetTransform().ChildCount()));
  }));
  ASSERT_TRUE(loader().ExtendPrefab("Table", [](SceneObject& root) { CreateChild(root, "Glow"); }));
  const auto after = loader().InstantiateAsync(AssetReference("Table"));
  engine().Step(0.1);
  ASSERT_TRUE(after.IsCompletedSuccessfully()) << FaultMessage(after);
  SceneObject& table = *after.Result().Get();
  ASSERT_NE(table.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(table.GetComponent<Counter>()->awakeValue, 1);
  // Felt comes from the owner's builder and Glow from the second addition, so Glow is at index 1.
  ASSERT_EQ(table.GetTransform().ChildCount(), 2u);
  EXPECT_EQ(table.GetTransform().GetChild(1)->GetSceneObject().Name(), "Glow");
  // A load asked for before the extension builds the prefab as it is when the load completes.
  ASSERT_TRUE(before.IsCompletedSuccessfully());
  EXPECT_EQ(before.Result().Get()->GetTransform().ChildCount(), 2u);
}

TEST_F(AssetLoaderExtensionTest, OnlyARegisteredPrefabCanBeExtended) {
  // A registered asset that isn't a prefab. It is refused just like the missing key, with the same
  // message.
  loader().RegisterAsset("Clip", std::make_shared<int>(3));
  for (const char* key : {"Missing", "Clip"}) {
    SCOPED_TRACE(key);
    // The addition is empty because it must not run; the result and the console line are what
    // count.
    EXPECT_FALSE(loader().ExtendPrefab(key, [](SceneObject&) {}));
    EXPECT_THAT(ConsoleText(),
                HasSubstr(std::string("No prefab is registered under the key \"") + key + "\" to extend"));
  }
  // The refused call must not create an entry for the key as a side effect.
  EXPECT_FALSE(loader().IsRegistered(AssetReference("Missing")));
}

}  // namespace
}  // namespace kavrik::platform
