// The three transition covers on the headless engine: when each reports its open and close ends,
// what it shows meanwhile, the plain fade turned around by a hide during its show, and each cover
// over the whole screen, taking every tap, on every screen the game must fit.
#include <gtest/gtest.h>

#include "login/controllers/transition_controllers.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/transition_ui_views.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/app/app_test_fixture.h"
#include "tests/meta/meta_screen.h"

namespace kavrik::meta::testing {
namespace {

using app::views::UiViewName;

// Records the ends a view reports.
class EndsRecorder final : public app::controllers::IController {
 public:
  void OnOpenAnimationEnded() override { ++opens; }
  void OnCloseAnimationEnded() override { ++closes; }
  void Open(app::controllers::Action) override {}
  void Close(app::controllers::Action) override {}
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  void ForceToClose() override {}
  void Clear() override {}
  bool IsActive() const override { return false; }
  bool IsAutoClear() const override { return false; }
  int opens = 0;
  int closes = 0;
};

class TransitionViewsTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto& loader = platform::AssetLoader::Instance();
    loader.RegisterPrefab(app::testing::ViewKey(UiViewName::TileTransition), BuildTileTransition);
    loader.RegisterPrefab(app::testing::ViewKey(UiViewName::ImageTransition), BuildImageTransition);
  }

  // Opens `cover`, then closes it; the frames (of 1/60 s) each end took.
  struct Timing {
    int openFrames = -1;
    int closeFrames = -1;
  };
  Timing OpenAndClose(app::controllers::ITransitionController& cover) {
    Timing timing;
    bool opened = false, closed = false;
    cover.Open([&] { opened = true; });
    for (int frame = 1; frame <= 240 && !opened; ++frame) {
      Step();
      if (opened) timing.openFrames = frame;
    }
    cover.Close([&] { closed = true; });
    for (int frame = 1; frame <= 240 && !closed; ++frame) {
      Step();
      if (closed) timing.closeFrames = frame;
    }
    return timing;
  }
};

TEST_F(TransitionViewsTest, TheTileCoverReportsEachEndWithItsAnimationsCue) {
  auto cover = app::controllers::Controller::Make<login::TileTransitionController>();
  const Timing timing = OpenAndClose(*cover);
  // The view arrives a frame or two after the request; each animation lasts half a second.
  EXPECT_GE(timing.openFrames, 30);
  EXPECT_LE(timing.openFrames, 34);
  EXPECT_GE(timing.closeFrames, 30);
  EXPECT_LE(timing.closeFrames, 32);
}

TEST_F(TransitionViewsTest, TheImageCoverFadesInOverASecondAndOutOverHalfASecond) {
  auto cover = app::controllers::Controller::Make<login::ImageTransitionController>();
  const Timing timing = OpenAndClose(*cover);
  EXPECT_GE(timing.openFrames, 60);
  EXPECT_LE(timing.openFrames, 64);
  EXPECT_GE(timing.closeFrames, 30);
  EXPECT_LE(timing.closeFrames, 32);
}

TEST_F(TransitionViewsTest, APlainFadeHiddenHalfWayReversesAndReportsOnlyTheCloseEnd) {
  platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("Transition");
  BuildTransition(root);
  auto* view = root.GetComponent<TransitionUiView>();
  auto* image = root.GetComponentInChildren<platform::Image>(true);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(image, nullptr);
  view->Initialize();
  auto recorder = std::make_shared<EndsRecorder>();
  view->SetController(recorder);
  EXPECT_FALSE(root.ActiveSelf());

  view->Show();
  EXPECT_TRUE(root.ActiveSelf());
  Step(8);  // less than the 0.3 s fade
  const float halfWay = image->GetColor().a;
  EXPECT_GT(halfWay, 0.0f);
  EXPECT_LT(halfWay, 1.0f);
  view->Hide();
  Step(2);
  EXPECT_LT(image->GetColor().a, halfWay) << "the fade turned around from where it stood";
  Step(30);
  EXPECT_EQ(recorder->opens, 0);
  EXPECT_EQ(recorder->closes, 1);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
  EXPECT_FALSE(root.ActiveSelf());

  view->Show();
  Step(30);
  EXPECT_EQ(recorder->opens, 1);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
}

TEST_F(TransitionViewsTest, EachCoverLiesOverTheWholeScreenAndTakesEveryTapOnEveryScreen) {
  platform::AssetLoader::Instance().RegisterPrefab(app::testing::ViewKey(UiViewName::Transition),
                                                   BuildTransition);
  const ReferenceScreen screen;
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    auto tiles = app::controllers::Controller::Make<login::TileTransitionController>();
    auto image = app::controllers::Controller::Make<login::ImageTransitionController>();
    std::vector<platform::SceneObject*> covers;
    for (app::controllers::ITransitionController* cover :
         std::initializer_list<app::controllers::ITransitionController*>{tiles.get(), image.get()}) {
      bool opened = false;
      cover->Open([&] { opened = true; });
      for (int frame = 0; frame < 120 && !opened; ++frame) Step();
      ASSERT_TRUE(opened);
    }
    covers.push_back(&ShownView<TileTransitionUiView>()->GetSceneObject());
    covers.push_back(&ShownView<ImageTransitionUiView>()->GetSceneObject());
    factory_->Create<app::views::ITransitionView>(app::views::UiViewOperation::CreateTransitionUiView,
                                                  [](app::views::ITransitionView* view) { view->Show(); });
    Step(30);
    ASSERT_NE(ShownView<TransitionUiView>(), nullptr);
    covers.push_back(&ShownView<TransitionUiView>()->GetSceneObject());
    for (platform::SceneObject* cover : covers) {
      SCOPED_TRACE(cover->Name());
      for (const platform::Image* picture : ComponentsBelow<platform::Image>(*cover)) {
        platform::SceneObject& object = picture->GetSceneObject();
        EXPECT_EQ(checks::NotCoveringTheScreen(object), "");
      }
      // Every corner of the screen and its middle reach the cover, whatever lies under it.
      const platform::Rect area = checks::ScreenArea();
      for (const platform::Vector2 at :
           {platform::Vector2{1.0f, 1.0f}, platform::Vector2{area.width - 1.0f, 1.0f}, area.Center(),
            platform::Vector2{1.0f, area.height - 1.0f},
            platform::Vector2{area.width - 1.0f, area.height - 1.0f}}) {
        const auto hits = platform::EventSystem::RaycastAll(at);
        const bool reached = std::any_of(hits.begin(), hits.end(), [&](const auto& hit) {
          return hit.gameObject.Get() != nullptr && checks::IsBelow(*hit.gameObject.Get(), *cover);
        });
        EXPECT_TRUE(reached) << checks::Describe(at);
      }
    }
    for (platform::SceneObject* cover : covers) cover->GetComponent<app::views::MonoUiView>()->Release();
    tiles->ForceToClose();
    image->ForceToClose();
    Step(3);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
