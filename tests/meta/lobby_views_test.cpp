// What the covers and the lobby screen do beyond their main passages: a cover closed at once
// (a transition opened again while it still closes) reports only its close end, and a running
// image fade stopped so never reports its open end; the tile cover's chip sounds; the ticket
// flight to the rewards button gives its five items back and completes once.
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "app/audio/sound_type.h"
#include "app/controllers/i_controller.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/transition_ui_views.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "tests/views/views_test_fixture.h"
#include "views/items/collect_item_view.h"

namespace kavrik::meta {
namespace {

using platform::SceneObject;

// Counts the ends a view reports.
class EndsController final : public app::controllers::IController {
 public:
  void OnOpenAnimationEnded() override { ++opens; }
  void OnCloseAnimationEnded() override { ++closes; }
  void Open(Action) override {}
  void Close(Action) override {}
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  void ForceToClose() override {}
  void Clear() override {}
  bool IsActive() const override { return true; }
  bool IsAutoClear() const override { return false; }
  int opens = 0;
  int closes = 0;
};

class LobbyViewsTest : public views::testing::ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    audioScope_ = std::make_unique<views::testing::AudioScope>(audio_);
  }
  void TearDown() override {
    audioScope_.reset();
    ViewsTest::TearDown();
  }

  template <typename View>
  View& Build(void (*build)(SceneObject&), const char* name) {
    SceneObject& root = platform::Engine::Instance().CreateSceneObject(name);
    build(root);
    View* view = root.GetComponent<View>();
    view->Initialize();
    view->SetController(controller_);
    return *view;
  }

  views::testing::RecordingAudio audio_;
  std::unique_ptr<views::testing::AudioScope> audioScope_;
  std::shared_ptr<EndsController> controller_ = std::make_shared<EndsController>();
};

TEST_F(LobbyViewsTest, ACoverClosedAtOnceReportsOnlyItsCloseEnd) {
  auto& tiles = Build<TileTransitionUiView>(BuildTileTransition, "TileTransition");
  tiles.Show();
  tiles.Hide();
  tiles.ForceCloseAnimation();
  EXPECT_EQ(controller_->opens, 0);
  EXPECT_EQ(controller_->closes, 1);
  EXPECT_FALSE(tiles.GetSceneObject().ActiveSelf());
  EXPECT_EQ(audio_.played, (std::vector<app::audio::SoundType>{app::audio::SoundType::ChipsTransitionIn,
                                                               app::audio::SoundType::ChipsTransitionOut}));

  auto& image = Build<ImageTransitionUiView>(BuildImageTransition, "ImageTransition");
  image.Show();
  Frames(10);
  image.ForceCloseAnimation();
  Frames(90);  // well past the 1 s fade: the stopped fade never reports
  EXPECT_EQ(controller_->opens, 0);
  EXPECT_EQ(controller_->closes, 2);
  EXPECT_FALSE(image.GetSceneObject().ActiveSelf());
}

TEST_F(LobbyViewsTest, TheTicketFlightGivesItsFiveItemsBackAndCompletesOnce) {
  auto filling = game::model::CollectItemViewPoolHandler::Instance()->InitializePool();
  for (int i = 0; i < 5 && !filling.IsCompleted(); ++i) Frames(1);
  ASSERT_TRUE(filling.IsCompleted());
  auto& pool = views::CollectItemViewPool::Instance();
  const auto idle = [&pool] { return pool.IdleCount(std::type_index(typeid(views::CollectItemView))); };
  const std::size_t full = idle();

  auto& lobby = Build<LobbyUiView>(BuildLobbyView, "Lobby");
  int completed = 0;
  lobby.PlayTicketAnimationToRewardCenter([&] { ++completed; });
  EXPECT_EQ(idle(), full - 5);
  Frames(240);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(idle(), full);
}

}  // namespace
}  // namespace kavrik::meta
