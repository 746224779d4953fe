// The bars at the top of the screen on the assembled client, shown as the client shows them: the
// top message through the top message queue, a coaching tip through the tips' queue, the level-up
// banner through its controller. At every resolution of the table each comes to rest with its top
// edge on the top of the screen, centred across it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/tips_top_popup_controller.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "app/localization/localization.h"
#include "platform/engine/engine.h"
#include "tests/client/client_fixture.h"
#include "tests/client/scene_query.h"
#include "tests/support/screen_checks.h"
#include "views/popups/message_bar_ui_views.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using app::localization::Localization;

class ClientTopBars : public testing::ClientStartUp {
 protected:
  void TearDown() override {
    app::controllers::TipsTopPopupController::ResetForTests();
    ClientStartUp::TearDown();
  }

  // The T on screen once it has stopped moving (the same rectangle ten frames running), or null.
  template <typename T>
  platform::SceneObject* AtRest() {
    platform::SceneObject* bar = nullptr;
    platform::Rect last{};
    int still = 0;
    const bool rested = StepUntil([&] {
      const auto shown = testing::Shown<T>();
      bar = shown.empty() ? nullptr : &shown[0]->GetSceneObject();
      if (bar == nullptr) return false;
      const platform::Rect now = checks::ScreenRectOf(*bar);
      still = now == last ? still + 1 : 0;
      last = now;
      return still >= 10;
    });
    return rested ? bar : nullptr;
  }
  // Empty when `bar` lies with its top edge on the screen's top, centred across the screen.
  static std::string TopCentreProblem(platform::SceneObject& bar) {
    const platform::Rect rect = checks::ScreenRectOf(bar);
    const platform::Rect screen = checks::ScreenArea();
    if (std::abs(rect.YMax() - screen.YMax()) <= 1.0f &&
        std::abs(rect.Center().x - screen.Center().x) <= 1.0f)
      return {};
    return checks::PathOf(bar) + " rests at " + checks::Describe(rect) + ", not at the top centre of " +
           checks::Describe(screen);
  }
  template <typename T>
  void ExpectAtTheTopCentre(const char* what, const std::function<void()>& show) {
    SCOPED_TRACE(what);
    show();
    platform::SceneObject* bar = AtRest<T>();
    ASSERT_NE(bar, nullptr) << "it never came to rest on the screen";
    EXPECT_EQ(TopCentreProblem(*bar), "");
  }
};

TEST_F(ClientTopBars, TheTopMessageTheTipAndTheLevelUpBannerRestAtTheTopCentreOfEveryScreen) {
  Start();
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    const auto top = app::controllers::TopPopupController::Instance();
    ExpectAtTheTopCentre<views::TopPopupUiView>("the top message", [&] {
      top->TriggerPersistentMessage(Localization::Localized("toppopup_insufficientchips"), true);
    });
    top->HidePersistentMessage();
    ASSERT_TRUE(StepUntil([] { return !testing::OnScreen<views::TopPopupUiView>(); }));

    const auto tips = app::controllers::TipsTopPopupController::Instance();
    ExpectAtTheTopCentre<views::TipsPopupUiView>("the tip", [&] {
      tips->TriggerMessage(app::controllers::Tips(Localization::Localized("toppopup_enableautobuyin"), 30.0f,
                                                  Localization::Localized("tips_header")));
    });
    tips->Terminate();
    ASSERT_TRUE(StepUntil([] { return !testing::OnScreen<views::TipsPopupUiView>(); }));

    ExpectAtTheTopCentre<views::LevelTopPopUpUiView>("the level-up banner", [] {
      const auto banner = app::controllers::ControllerFactory::Instance()->CreateLevelTopPopUpController();
      banner->SetMessage(Localization::Localized("level_reward_toppopup"));
      banner->SetLevel(188);
      banner->Open();
    });
    ASSERT_TRUE(StepUntil([] { return !testing::OnScreen<views::LevelTopPopUpUiView>(); }))
        << "the banner closes itself";
  }
}

}  // namespace
}  // namespace kavrik::client
