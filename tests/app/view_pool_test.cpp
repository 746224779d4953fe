// The view pools on the real engine, asset loader and view loader: a prototype loaded once, cloned
// copies handed out first in first out, reset on each hand-out, growth by one clone, holders named
// with rising numbers, release and late returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/views/pools/pool_definitions.h"
#include "app/views/pools/view_pool.h"
#include "app/views/pools/view_pool_handler.h"
#include "app/views/view_loader.h"
#include "app_test_fixture.h"
#include "game_log_probe.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/engine.h"

namespace kavrik::app::testing {
namespace {

using views::ObjectName;
using views::PoolDefinition;

// Must equal the key registered in SetUp, since the tests use it to count references to the chip
// asset and to make its load fail.
const platform::AssetReference kChipKey("scene:Chip");

// A pooled chip: `stack` is what a table sets on a chip in use; Reset must clear it.
class ChipView : public platform::Cloneable<ChipView, views::PoolingView> {
 public:
  ChipView() = default;
  // Only copying draws a serial: the instantiated prototype keeps 0 and the first clone gets 1.
  // `resets` and `clears` are left out of the copy, so each clone starts with counts of its own.
  ChipView(const ChipView& other) : Cloneable(other), stack(other.stack), serial(++serials) {}

  void Reset() override {
    ++resets;
    stack = 0;
  }
  void Clear() override { ++(*clears); }

  inline static int serials = 0;
  int stack = 0;
  int serial = 0;
  int resets = 0;
  // Shared so that a test can keep the counter and read it after the view has been destroyed.
  std::shared_ptr<int> clears = std::make_shared<int>(0);
};

// Three copies are few enough that the fourth hand-out already forces the pool to grow.
inline constexpr PoolDefinition kSmallChipPool{ObjectName::Chip, 3};

// The class name shows up in the holder's name and in log lines, so renaming this class changes
// the strings the tests expect.
class TestChipPool final : public views::DefinedViewPool<TestChipPool, ChipView, kSmallChipPool> {};
// Never filled; it exists so that the count and object name of the game's own chip definition can
// be read through a pool.
class ChipPoolCountPool final
    : public views::DefinedViewPool<ChipPoolCountPool, ChipView, views::kChipViewPool> {};

// Stands in for the game's abstract handler of one pool.
class ChipViewPoolHandler {
 public:
  // Lets the handler test delete the implementation through a pointer to this interface.
  virtual ~ChipViewPoolHandler() = default;
  virtual platform::Task<void> InitializePool() = 0;
  virtual void Release() = 0;
};

class ViewPoolTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The counter is static, and the tests expect the first clone of a test to have serial 1.
    ChipView::serials = 0;
    platform::AssetLoader::Instance().RegisterPrefab("scene:Chip", [](platform::SceneObject& root) {
      // Differs on purpose from the name "ChipView" that the prototype must carry after filling,
      // so the renaming is visible.
      root.SetName("Chip(Clone)");
      root.AddComponent<ChipView>();
    });
    // The pool reaches the chip in two steps: this template gives a loader that maps
    // ObjectName::Chip to the asset key, and the registration above supplies the asset behind that
    // key.
    platform::Resources::Instance().RegisterPrefab("ViewLoader", [](platform::SceneObject& root) {
      root.AddComponent<views::ViewLoader>()->ObjectRefPairs().push_back(
          {ObjectName::Chip, platform::AssetReference("scene:Chip")});
    });
  }
  void TearDown() override {
    // Pools are singletons that hold engine objects, so they are emptied before the base class
    // tears down. Holder numbering has to restart too, as several tests expect "[TestChipPool] -
    // 0".
    TestChipPool::ResetForTests();
    ChipPoolCountPool::ResetForTests();
    AppTest::TearDown();
  }

  template <typename Pool>
  void Fill(Pool& pool) {
    // Loading needs frames to pass. The limit of five turns a load that never ends into a failed
    // assertion instead of a hang.
    auto task = pool.InitializePool();
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
  }
  static std::size_t Idle(const views::ViewPoolCore& pool) {
    return pool.IdleCount(std::type_index(typeid(ChipView)));
  }
  static bool Exists(const std::string& name) { return platform::Engine::Instance().Find(name) != nullptr; }

  TestChipPool& pool_ = TestChipPool::Instance();
};

TEST_F(ViewPoolTest, FillsWithHiddenClonesUnderANumberedHolder) {
  Fill(pool_);
  EXPECT_EQ(Idle(pool_), 3u);
  ASSERT_NE(pool_.Holder(), nullptr);
  EXPECT_EQ(pool_.Holder()->Name(), "[TestChipPool] - 0");
  ChipView* prototype = static_cast<ChipView*>(pool_.Prototype());
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->GetSceneObject().Name(), "ChipView");
  EXPECT_FALSE(prototype->GetSceneObject().ActiveSelf());
  EXPECT_EQ(prototype->GetTransform().Parent(), nullptr);
  // The three children are the idle clones; the prototype stays outside the holder and is not one
  // of the copies handed out.
  EXPECT_EQ(pool_.Holder()->GetTransform().ChildCount(), 3u);
  EXPECT_EQ(ChipView::serials, 3);  // the copies are clones; the asset was instantiated once
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(kChipKey), 1);
  EXPECT_EQ(ChipPoolCountPool::Instance().PoolCount(), 40);
  EXPECT_EQ(ChipPoolCountPool::Instance().GetObjectName(), ObjectName::Chip);
}

TEST_F(ViewPoolTest, HandsOutFirstInFirstOutAndResetsOnEachHandOut) {
  Fill(pool_);
  ChipView* first = pool_.GetView(false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->serial, 1);
  EXPECT_TRUE(first->GetSceneObject().ActiveSelf());
  EXPECT_EQ(first->resets, 1);
  first->stack = 500;
  pool_.AddToPool(*first);
  // State is cleared on the way out, not on the way in, so an idle copy may still carry what its
  // last user set.
  EXPECT_EQ(first->stack, 500) << "returning does not reset";
  EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
  EXPECT_EQ(&first->GetTransform().Parent()->GetSceneObject(), pool_.Holder());

  // The queue was 1, 2, 3; taking 1 and returning it made it 2, 3, 1. Serials 2 and 3 therefore
  // come first, whatever the flag passed.
  EXPECT_EQ(pool_.GetView(false)->serial, 2);
  EXPECT_EQ(pool_.GetView(true)->serial, 3);
  ChipView* again = pool_.GetView(false);
  EXPECT_EQ(again, first) << "the returned copy queues behind the others";
  EXPECT_EQ(again->stack, 0);
  EXPECT_EQ(again->resets, 2);
}

TEST_F(ViewPoolTest, GrowsByOneCloneWhenDryAndKeepsTheGrowth) {
  Fill(pool_);
  std::vector<ChipView*> out;
  out.reserve(5);

  // The first three views come from the idle copies; the fourth and fifth are cloned one at a
  // time, which brings the serials to 5.
  for (int i = 0; i < 5; ++i) out.push_back(pool_.GetView(false));
  EXPECT_EQ(ChipView::serials, 5);
  EXPECT_EQ(Idle(pool_), 0u);
  for (ChipView* view : out) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetSceneObject().ActiveSelf());
    EXPECT_EQ(view->resets, 1);
    pool_.AddToPool(*view);
  }
  // The pool keeps all five instead of shrinking back to its defined count of 3.
  EXPECT_EQ(Idle(pool_), 5u);
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(kChipKey), 1) << "no asset load on growth";
}

TEST_F(ViewPoolTest, ReleaseDestroysIdleCopiesHolderAndPrototypeAndLateReturnsDie) {
  Fill(pool_);
  ChipView* out = pool_.GetView(false);
  auto outClears = out->clears;
  std::vector<std::shared_ptr<int>> idleClears;
  // Each round takes the front copy and puts it at the back, so the two rounds collect the
  // counters of both idle copies, serials 2 and 3, while serial 1 stays out.
  for (int i = 0; i < 2; ++i) {
    ChipView* view = pool_.GetView(false);
    idleClears.push_back(view->clears);
    pool_.AddToPool(*view);
  }
  pool_.Release();
  for (const auto& clears : idleClears) EXPECT_EQ(*clears, 1);
  EXPECT_FALSE(Exists("[TestChipPool] - 0"));
  EXPECT_EQ(pool_.Prototype(), nullptr);
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(kChipKey), 0);
  EXPECT_EQ(*outClears, 0) << "a copy in use is left alone";
  // A handed-out copy is not under the holder, which is why it survives the holder's destruction.
  EXPECT_EQ(out->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(out->GetSceneObject().ActiveSelf());

  // Watches the object without keeping it alive. After the return below, `out` must not be used,
  // as the released pool clears and destroys the copy instead of queueing it.
  platform::ObjectRef<ChipView> late(out);
  pool_.AddToPool(*out);
  EXPECT_EQ(*outClears, 1);
  EXPECT_FALSE(late.IsAlive());
}

TEST_F(ViewPoolTest, GetViewOfAnUnfilledOrReleasedPoolGivesNoneWithALogLine) {
  GameLogProbe log;
  EXPECT_EQ(pool_.GetView(false), nullptr);
  // Starting the load is not enough: until the task has completed, the pool answers like one that
  // was never filled.
  auto pending = pool_.InitializePool();
  EXPECT_EQ(pool_.GetView(false), nullptr) << "still loading";
  for (int i = 0; i < 5 && !pending.IsCompleted(); ++i) Step();
  pool_.Release();
  EXPECT_EQ(pool_.GetView(false), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "[ViewPool]::GetView: the pool TestChipPool is not filled"));
}

TEST_F(ViewPoolTest, RefillingReplacesTheOldContentsAndNumbersHoldersOnward) {
  Fill(pool_);
  Fill(pool_);  // a new lobby after a relogin, without a release in between
  EXPECT_FALSE(Exists("[TestChipPool] - 0"));
  EXPECT_TRUE(Exists("[TestChipPool] - 1"));
  EXPECT_EQ(Idle(pool_), 3u);
  // Still one reference, so the second fill gave back the one held by the first prototype.
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(kChipKey), 1);
  pool_.Release();
  Fill(pool_);
  // Release does not restart the numbering, so holders 0, 1 and 2 never share a name.
  EXPECT_EQ(pool_.Holder()->Name(), "[TestChipPool] - 2");
}

TEST_F(ViewPoolTest, AFailedLoadFaultsTheInitializationAndLeavesThePoolEmpty) {
  platform::AssetLoader::Instance().SetLoadFailure(kChipKey, "disk gone");
  auto task = pool_.InitializePool();
  for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
  // The load error reaches the caller through the task, while GetView goes on answering null.
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(pool_.GetView(false), nullptr);
}

TEST_F(ViewPoolTest, HandlerServesThePoolInstance) {
  using Handler = views::ViewPoolHandlerImp<TestChipPool, ChipViewPoolHandler>;
  std::unique_ptr<ChipViewPoolHandler> handler = std::make_unique<Handler>();
  auto task = handler->InitializePool();
  for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  // Read from the singleton, not from the handler, to show that the handler fills that very
  // instance and has no pool of its own.
  EXPECT_EQ(Idle(TestChipPool::Instance()), 3u);
  handler->Release();
  EXPECT_EQ(TestChipPool::Instance().Holder(), nullptr);
  EXPECT_EQ(Idle(TestChipPool::Instance()), 0u);
}

}  // namespace
}  // namespace kavrik::app::testing
