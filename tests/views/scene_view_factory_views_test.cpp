// The table's scene views from the running client's assets: the scene view factory delivers a new
// instance of each online-table view and of the coached practice table's (the tutorial's own deck
// faults until the tutorial registers it); the pointing hand starts hidden and shows, hides and goes away on
// request; the chat bubbles' pool hands out visible bubbles, grows when it runs dry and takes a
// finished bubble back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/model/in_game_chat_controller.h"
#include "views/chat/chat_view_pool.h"
#include "views/jackpot/jackpot_view.h"
#include "views/mono_view_factory.h"
#include "views/practice/practice_views.h"
#include "views/seats/hand_view.h"
#include "views/seats/player_deck_view.h"
#include "views/table/table_view.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

class SceneViewsTest : public ViewsTest {
 protected:
  // Steps up to five frames for the load to finish. A faulted or still pending task records a
  // failure and gives null without its result being read, so the caller's own null check fails
  // too.
  template <typename T>
  T* Await(platform::Task<T*> task) {
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
  }
  // The counterpart of Await for a task that is meant to fail: the fault is the wanted outcome and
  // records nothing here. A task still pending after five frames returns false, just like one that
  // succeeded.
  template <typename T>
  bool Faults(platform::Task<T*> task) {
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    if (task.IsFaulted()) (void)task.Exception();
    return task.IsFaulted();
  }
  MonoViewFactory views_;
};

TEST_F(SceneViewsTest, EachOnlineTableOperationDeliversANewViewOfItsAsset) {
  // Nothing in this fixture registers views_, so this shows that constructing the factory is
  // enough to make it the shared instance.
  EXPECT_EQ(game::factories::ViewFactory::Instance(), &views_);
  // dynamic_cast gives null both for a missing view and for one of another type, so a single check
  // covers delivery and concrete class.
  EXPECT_NE(dynamic_cast<TableView*>(Await(views_.CreateTableView())), nullptr);
  auto* first = Await(views_.CreateDeckView());
  auto* second = Await(views_.CreateDeckView());
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second) << "a new remote deck view per seat";
  EXPECT_NE(dynamic_cast<PlayerDeckView*>(Await(views_.CreatePlayerDeckView())), nullptr);
  EXPECT_NE(Await(views_.CreatePlayerDeckSkinView()), nullptr);
  EXPECT_NE(dynamic_cast<JackpotView*>(Await(views_.CreateJackpotView())), nullptr);
  EXPECT_NE(dynamic_cast<HandView*>(Await(views_.CreateHand())), nullptr);

  EXPECT_TRUE(Faults(views_.CreateTutorialDeckView()));
  EXPECT_NE(dynamic_cast<VariantPracticeGameTableView*>(Await(views_.CreateVariantPracticeGameTableView())),
            nullptr);
  EXPECT_NE(dynamic_cast<VariantPracticeGamePlayerDeckView*>(
                Await(views_.CreateVariantPracticeGamePlayerDeckView())),
            nullptr);
  EXPECT_NE(dynamic_cast<DarkView*>(Await(views_.CreateVariantPracticeGameDarkView())), nullptr);
}

TEST_F(SceneViewsTest, ThePointingHandStartsHiddenShowsHidesAndIsReleased) {
  auto* hand = dynamic_cast<HandView*>(Await(views_.CreateHand()));
  ASSERT_NE(hand, nullptr);
  // Taken while the object exists, because hand must not be used after Clear; the reference can
  // still be asked whether its object is alive.
  const platform::ObjectRef<platform::SceneObject> object(&hand->GetSceneObject());
  EXPECT_FALSE(object->ActiveSelf());
  hand->SetPosition({1.0f, 2.0f, 0.0f});
  hand->SetScale(0.5f);
  hand->Show(game::tables::HandAnimType::Pressed);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_NEAR(hand->LocalScale().x, 0.5f, 1e-6f);
  const platform::Quaternion turned = platform::Quaternion::Euler(0.0f, 0.0f, HandView::DefaultAngle);
  // Comparing z is enough to tell the angle, since a turn about the z axis leaves x and y of the
  // quaternion at zero.
  EXPECT_NEAR(hand->Transform().Rotation().z, turned.z, 1e-5f) << "turned to its fixed angle";
  hand->Hide();
  EXPECT_FALSE(object->ActiveSelf());
  hand->Clear();
  // The object is checked one frame after Clear, which leaves time for a destruction deferred to
  // the end of the frame.
  Frames(1);
  EXPECT_FALSE(object.IsAlive());
}

TEST_F(SceneViewsTest, TheChatPoolHandsOutVisibleBubblesGrowsAndTakesThemBack) {
  auto* pool = game::model::ChatViewPoolHandler::Instance();
  ASSERT_NE(pool, nullptr);
  auto fill = pool->InitializePool();
  for (int i = 0; i < 5 && !fill.IsCompleted(); ++i) Frames(1);
  ASSERT_TRUE(fill.IsCompletedSuccessfully());

  std::set<game::tables::IChatMessageView*> taken;
  // Takes one bubble more than the pool was filled with and gives none back. The set keeps
  // distinct pointers, so a bubble handed out twice would leave it one short of poolCount + 1.
  for (int i = 0; i < app::views::kChatViewPool.poolCount + 1; ++i) taken.insert(pool->GetChatMessageView());
  EXPECT_EQ(taken.size(), static_cast<std::size_t>(app::views::kChatViewPool.poolCount + 1))
      << "it grows by one";
  auto* bubble = dynamic_cast<game::model::ChatMessageView*>(*taken.begin());
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->GetSceneObject().ActiveSelf());

  bool done = false;
  // No frame runs between this call and the checks, so the callback and the hiding must both
  // happen inside Display.
  bubble->Display(99, "", nullptr, [&] { done = true; });  // no emoji 99: back at once
  EXPECT_TRUE(done);
  EXPECT_FALSE(bubble->GetSceneObject().ActiveSelf()) << "hidden in the pool again";
  // The test still holds the other bubbles, so getting this same pointer shows that the finished
  // one went back to the pool and was reused in place of a new one.
  EXPECT_EQ(pool->GetChatMessageView(), bubble) << "the returned bubble is handed out first";
}

}  // namespace
}  // namespace kavrik::views::testing
