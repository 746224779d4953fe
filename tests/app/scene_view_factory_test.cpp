// The scene views of the table through the view loader: each operation's asset, a new initialised
// instance per call at the scene's root, delivered as its interface; subclasses found; failed
// loads fault the task.
#include <gtest/gtest.h>

#include <string>

#include "app/views/scene_view_factory.h"
#include "app/views/view_loader.h"
#include "app_test_fixture.h"
#include "platform/assets/asset_loader.h"

namespace kavrik::app::testing {
namespace {

using views::ObjectName;
using views::SceneViewOperation;

// Checks that a scene-view operation leads through the entry table to its asset and comes back as
// a view. SetUp walks SceneViewEntries to register a prefab for each object name, and the
// ViewLoader prefab walks it again to pair the names with references to the same keys. A prefab
// adds one probe component and stamps it with the object name, so AssetName tells which asset was
// built. Loads return tasks, which the tests drive by calling Step until they complete.
class ISceneProbe {
 public:
  virtual ~ISceneProbe() = default;
  virtual std::string AssetName() const = 0;
};
// Shares no base with ISceneProbe and is implemented just by the two table views, so asking
// another asset for it has to fail.
class ITableView {
 public:
  virtual ~ITableView() = default;
  virtual bool IsTutorial() const = 0;
};

// What every test asset carries: the name of the asset that built it.
class SceneProbeView : public views::MonoView, public ISceneProbe {
 public:
  std::string AssetName() const override { return asset; }
  std::string asset;
};
class TableView : public SceneProbeView, public ITableView {
 public:
  bool IsTutorial() const override { return false; }
};
// Adds no state. It makes a lookup by TableView accept a derived component, and IsTutorial tells
// the two apart.
class BasicTutorialTableView : public TableView {
 public:
  bool IsTutorial() const override { return true; }
};

// Registration, the loader's references and the reference counts must agree on this key, so they
// all build it here; Table gives "scene:Table".
std::string AssetKey(ObjectName name) { return "scene:" + std::string(views::ToString(name)); }

class SceneViewFactoryTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    for (const auto& entry : views::SceneViewEntries()) RegisterAsset(entry.objectName);
    platform::Resources::Instance().RegisterPrefab("ViewLoader", [](platform::SceneObject& root) {
      auto* loader = root.AddComponent<views::ViewLoader>();
      for (const auto& entry : views::SceneViewEntries())
        loader->ObjectRefPairs().push_back(
            {entry.objectName, platform::AssetReference(AssetKey(entry.objectName))});
    });
  }

  // Picks the component by name. Every choice is a SceneProbeView, so a request for that type
  // suits all the assets, while a request for TableView suits two. The lambda copies the name
  // because the prefab can be built after this call has returned.
  static void RegisterAsset(ObjectName name) {
    platform::AssetLoader::Instance().RegisterPrefab(AssetKey(name), [name](platform::SceneObject& root) {
      SceneProbeView* view = nullptr;
      if (name == ObjectName::Table)
        view = root.AddComponent<TableView>();
      else if (name == ObjectName::BasicTutorialTable)
        view = root.AddComponent<BasicTutorialTableView>();
      else
        view = root.AddComponent<SceneProbeView>();
      view->asset = views::ToString(name);
    });
  }

  // Steps at most five times, so a load that hangs fails the test instead of blocking it. A task
  // that is unfinished or faulted records a failure and yields T{}, which is null for the pointers
  // used here; callers must check before they dereference.
  template <typename T>
  T Await(platform::Task<T> task) {
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.Result() : T{};
  }
};

// The row is written out by hand so that a change to the entry table shows as a mismatch; value is
// the number behind the ObjectName.
struct ExpectedEntry {
  SceneViewOperation operation;
  const char* operationName;
  const char* component;
  const char* objectName;
  int value;
};

// Rows stand in the order of SceneViewEntries, since the test compares them by index. That order
// is not the numeric one: Table is 0 and the next row, BasicTutorialTable, is 8.
constexpr ExpectedEntry kExpected[] = {
    {SceneViewOperation::CreateTableView, "CreateTableView", "TableView", "Table", 0},
    {SceneViewOperation::CreateTableViewForTutorial, "CreateTableViewForTutorial", "TableView",
     "BasicTutorialTable", 8},
    {SceneViewOperation::CreateDeckView, "CreateDeckView", "RemoteDeckView", "RemoteDeck", 1},
    {SceneViewOperation::CreatePlayerDeckView, "CreatePlayerDeckView", "PlayerDeckView", "PlayerDeck", 2},
    {SceneViewOperation::CreatePlayerDeckSkinView, "CreatePlayerDeckSkinView", "PlayerDeckSkinView",
     "PlayerDeckSkinView", 11},
    {SceneViewOperation::CreateTutorialPlayerDeckView, "CreateTutorialPlayerDeckView",
     "BasicTutorialPlayerDeckView", "BasicTutorialPlayerDeck", 7},
    {SceneViewOperation::CreateTutorialDeckView, "CreateTutorialDeckView", "BasicTutorialRemoteDeckView",
     "BasicTutorialRemoteDeck", 10},
    {SceneViewOperation::CreateJackpotView, "CreateJackpotView", "JackpotView", "Jackpot", 4},
    {SceneViewOperation::CreateHand, "CreateHand", "HandView", "Hand", 9},
    {SceneViewOperation::CreateVariantPracticeGameTableView, "CreateVariantPracticeGameTableView",
     "VariantPracticeGameTableView", "VariantPracticeGameTable", 12},
    {SceneViewOperation::CreateVariantPracticeGamePlayerDeckView, "CreateVariantPracticeGamePlayerDeckView",
     "VariantPracticeGamePlayerDeckView", "VariantPracticeGamePlayerDeck", 13},
    {SceneViewOperation::CreateVariantPracticeGameDarkView, "CreateVariantPracticeGameDarkView", "DarkView",
     "VariantPracticeGameDarkView", 14},
};

TEST_F(SceneViewFactoryTest, EachOperationLoadsItsOwnAssetAsANewInitialisedRootView) {
  // Must stop the test on a mismatch, because the loop uses one index for both tables and could
  // run past the end of the shorter one.
  ASSERT_EQ(views::SceneViewEntries().size(), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    const ExpectedEntry& expected = kExpected[i];
    SCOPED_TRACE(expected.operationName);
    const auto& entry = views::SceneViewEntries()[i];
    EXPECT_EQ(entry.operation, expected.operation);
    EXPECT_EQ(entry.operationName, expected.operationName);
    EXPECT_EQ(entry.componentName, expected.component);
    EXPECT_EQ(views::ToString(entry.objectName), expected.objectName);
    EXPECT_EQ(static_cast<int>(entry.objectName), expected.value);

    // Asks for SceneProbeView whatever component the row names: the prefabs here carry no
    // RemoteDeckView or HandView, so componentName is compared as text alone.
    ISceneProbe* view = Await(views::LoadSceneView<ISceneProbe, SceneProbeView>(expected.operation));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->AssetName(), expected.objectName);
    // Crosses from the interface to the component, where the initialised flag and the transform
    // can be reached. A null parent means the view sits at the scene's root.
    auto* mono = dynamic_cast<SceneProbeView*>(view);
    EXPECT_TRUE(mono->IsInitialized());
    EXPECT_EQ(mono->GetTransform().Parent(), nullptr);
  }
}

TEST_F(SceneViewFactoryTest, BothTableOperationsDeliverATableViewFromDifferentAssets) {
  ITableView* table = Await(views::LoadSceneView<ITableView, TableView>(SceneViewOperation::CreateTableView));
  ITableView* tutorial =
      Await(views::LoadSceneView<ITableView, TableView>(SceneViewOperation::CreateTableViewForTutorial));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(table->IsTutorial());
  EXPECT_TRUE(tutorial->IsTutorial()) << "a request for TableView finds its subclass";
}

TEST_F(SceneViewFactoryTest, EveryCallMakesANewView) {
  ISceneProbe* first =
      Await(views::LoadSceneView<ISceneProbe, SceneProbeView>(SceneViewOperation::CreateDeckView));
  ISceneProbe* second =
      Await(views::LoadSceneView<ISceneProbe, SceneProbeView>(SceneViewOperation::CreateDeckView));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // Two loads of one asset leave two references, one for each view made.
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(
                platform::AssetReference(AssetKey(ObjectName::RemoteDeck))),
            2);
}

TEST_F(SceneViewFactoryTest, AFailedLoadOrAMissingComponentFaultsTheTask) {
  platform::AssetLoader::Instance().SetLoadFailure(platform::AssetReference(AssetKey(ObjectName::Hand)),
                                                   "gone");
  auto failed = views::LoadSceneView<ISceneProbe, SceneProbeView>(SceneViewOperation::CreateHand);
  // The Jackpot asset itself loads, but its component is a plain SceneProbeView, so the search for
  // a TableView finds nothing.
  auto wrong = views::LoadSceneView<ITableView, TableView>(SceneViewOperation::CreateJackpotView);
  // Await would record a failure for a faulted task, so both tasks are stepped here by hand.
  for (int i = 0; i < 5 && !(failed.IsCompleted() && wrong.IsCompleted()); ++i) Step();
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_TRUE(wrong.IsFaulted());
  // The failed request must give back its hold on the asset; a leak would leave 1.
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(
                platform::AssetReference(AssetKey(ObjectName::Jackpot))),
            0);
}

}  // namespace
}  // namespace kavrik::app::testing
