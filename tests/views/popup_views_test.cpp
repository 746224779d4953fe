// The shell's modal popups loaded by their controllers through the UI view factory from their
// prefabs: what each setter shows or hides, which controller action each button reaches, and the
// invitation popup's steps and open animation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "platform/engine/transform.h"
#include "tests/game/debug_log_capture.h"
#include "views/popups/invite_popup_ui_view.h"
#include "views/popups/popup_ui_views.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

class PopupViewsTest : public ViewsTest {
 protected:
  void TearDown() override {
    if (popup_) popup_->ForceToClose();
    popup_.reset();
    Frames(1);
    ViewsTest::TearDown();
  }
  template <typename View>
  View* OpenWith(std::shared_ptr<app::controllers::BasicPopupController> popup) {
    popup_ = std::move(popup);
    popup_->SetMessage("body");
    popup_->SetOnClosed([this] { actions_.push_back("closed"); });
    popup_->SetOnActionSelected([this] { actions_.push_back("green"); });
    popup_->Open();
    Frames(1);
    return dynamic_cast<View*>(popup_->UiView());
  }

  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<app::controllers::BasicPopupController> popup_;
  std::vector<std::string> actions_;
};

TEST_F(PopupViewsTest, TheBasicPopupShowsWhatItsControllerSetAndHidesTheRest) {
  struct Case {
    const char* name;
    std::optional<std::string> title, button;
    bool closeDisabled, warning;
  };
  const Case cases[] = {
      {"everything", "title", "OK", false, false},
      {"no title, no button, no close, warning", std::nullopt, std::nullopt, true, true},
      {"an empty title still shows", "", "OK", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto popup = controllerFactory_.CreateBasicPopupController();
    popup->SetTitle(c.title);
    popup->SetButtonText(c.button);
    if (c.closeDisabled) popup->SetCloseDisabled();
    if (c.warning) popup->SetWarningColor();
    auto* view = OpenWith<BasicPopupUiView>(popup);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->bodyText->Text(), "body");
    EXPECT_EQ(view->titleText->GetSceneObject().ActiveSelf(), c.title.has_value());
    EXPECT_EQ(view->greenButton->ActiveSelf(), c.button.has_value());
    EXPECT_EQ(view->closeButton->ActiveSelf(), !c.closeDisabled);
    EXPECT_EQ(view->bodyText->GetColor() == view->warningColor, c.warning);
    popup_->Close();
    Frames(1);
  }
}

TEST_F(PopupViewsTest, EachButtonReachesItsOwnActionAndNoneClosesThePopupByItself) {
  auto decision = controllerFactory_.CreateDecisionPopupController();
  decision->SetButtonText("stay");
  decision->SetRedButtonText("leave");
  decision->SetOnRedButtonActionSelected([this] { actions_.push_back("red"); });
  auto* view = OpenWith<DecisionPopupUiView>(decision);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->redButtonText->Text(), "leave");
  view->OnCallToActionButtonPressed();
  view->OnCallToActionRedButtonPressed();
  view->OnCloseButtonPressed();
  EXPECT_EQ(actions_, (std::vector<std::string>{"green", "red", "closed"}));
  EXPECT_NE(popup_->UiView(), nullptr) << "the owner's actions close it";

  popup_->ForceToClose();
  auto withoutRed = controllerFactory_.CreateDecisionPopupController();
  auto* plain = OpenWith<DecisionPopupUiView>(withoutRed);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->redButton->ActiveSelf()) << "no text hides the red button";
}

TEST_F(PopupViewsTest, TheAdsPopupIsItsOwnAssetWithTheBasicPopupsBehaviour) {
  auto ads = controllerFactory_.CreateAdsPopupController();
  ads->SetTitle(std::nullopt);
  ads->SetButtonText("Retry");
  auto* view = OpenWith<AdsPopupUiView>(ads);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->titleText->GetSceneObject().ActiveSelf());
  view->OnCallToActionButtonPressed();
  view->OnCloseButtonPressed();
  EXPECT_EQ(actions_, (std::vector<std::string>{"green", "closed"}));
}

class WelcomePopUpTest : public PopupViewsTest {
 protected:
  WelcomePopUpUiView* OpenPrompt(std::optional<std::string> second) {
    prompt_ = controllerFactory_.CreateWelcomePopUpController();
    prompt_->SetMessage("A new version is out");
    prompt_->SetFirstButtonText("Update");
    prompt_->SetSecondButtonText(std::move(second));
    prompt_->SetOnActionSelected(
        [this] { actions_.push_back("first"); },
        [this] {
          actions_.push_back(prompt_->UiView() == nullptr ? "second after hiding" : "second while shown");
        });
    prompt_->Open();
    Frames(1);
    return dynamic_cast<WelcomePopUpUiView*>(prompt_->UiView());
  }
  void TearDown() override {
    if (prompt_) prompt_->ForceToClose();
    prompt_.reset();
    PopupViewsTest::TearDown();
  }
  std::shared_ptr<app::controllers::WelcomePopUpController> prompt_;
};

TEST_F(WelcomePopUpTest, WithoutASecondTextOnlyTheFirstButtonShows) {
  auto* view = OpenPrompt(std::nullopt);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->bodyText->Text(), "A new version is out");
  EXPECT_EQ(view->firstButtonText->Text(), "Update");
  EXPECT_TRUE(view->firstButton->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view->secondButton->GetSceneObject().ActiveSelf());
  view->firstButton->onClick.Invoke();
  EXPECT_EQ(actions_, (std::vector<std::string>{"first"}));
  EXPECT_NE(prompt_->UiView(), nullptr) << "the first button's action decides";
}

TEST_F(WelcomePopUpTest, TheSecondButtonHidesThePopupBeforeItsAction) {
  auto* view = OpenPrompt("Later");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->secondButton->GetSceneObject().ActiveSelf());
  EXPECT_EQ(view->secondButtonText->Text(), "Later");
  view->secondButton->onClick.Invoke();
  EXPECT_EQ(actions_, (std::vector<std::string>{"second after hiding"}));
  EXPECT_FALSE(prompt_->ViewLoaded()) << "the hide closed the prompt";
}

class InvitePopupViewTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    debugLog_.emplace();
  }
  void TearDown() override {
    if (invite_) invite_->ForceToClose();
    invite_.reset();
    Frames(1);
    debugLog_.reset();
    ViewsTest::TearDown();
  }
  InvitePopupUiView* OpenWith(const app::controllers::InvitationPopupInfo& info) {
    invite_ = controllerFactory_.CreateInvitePopupController();
    invite_->SetInvitationPopupInfoAndEnqueueForOpen(info);
    invite_->Open();
    Frames(1);
    return dynamic_cast<InvitePopupUiView*>(invite_->UiView());
  }
  static const InviteItemView* Step(const InvitePopupUiView& view, int id) {
    for (const InviteItemView& step : view.inviteItemViews)
      if (step.Id() == id) return &step;
    return nullptr;
  }

  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<app::controllers::InvitePopupController> invite_;
  std::optional<game::testing::DebugLogCapture> debugLog_;  // the steps and buttons log at Debug
};

TEST_F(InvitePopupViewTest, StepsUpToTheInvitedCountAreCompletedAndTheSliderShowsIt) {
  app::controllers::InvitationPopupInfo info;
  info.current_invited_count = 3;
  info.invitation_config =
      std::vector<app::controllers::InviteConfig>{{1, 1000}, {3, 1500000}, {5, 25000000}, {4, 7}};
  auto* view = OpenWith(info);
  ASSERT_NE(view, nullptr);
  const struct {
    int id;
    bool completed;
    const char* reward;
  } steps[] = {{1, true, "1,000"}, {3, true, "1,500,000"}, {5, false, "25,000,000"}};
  for (const auto& expected : steps) {
    SCOPED_TRACE(expected.id);
    const InviteItemView* step = Step(*view, expected.id);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->goCompletedPoint->ActiveSelf(), expected.completed);
    EXPECT_EQ(step->goNotCompletedPoint->ActiveSelf(), !expected.completed);
    EXPECT_EQ(step->txtReward->Text(), expected.reward);
  }
  EXPECT_FLOAT_EQ(view->sliderInviteProgress->Value(), 3.0f);
  EXPECT_EQ(debugLog_->Count("[InviteItemView]::SetComplete: Completed="), 3u)
      << "the config without a step is skipped";
  EXPECT_TRUE(debugLog_->Has(
      "[InviteItemView]::SetInfo: [InviteConfig]:: InvitationCount=5 InvitationReward=25000000"));

  EXPECT_FLOAT_EQ(view->backgroundFadeImage->GetColor().a, 0.0f) << "the open animation starts from nothing";
  EXPECT_FLOAT_EQ(view->popUpTransforms.front()->LocalScale().x, 0.0f);
  Frames(20, 0.1);  // the fade, then the pop-in parts after their delay
  EXPECT_NEAR(view->backgroundFadeImage->GetColor().a, 0.71f, 1e-4f);
  EXPECT_FLOAT_EQ(view->backgroundImages.front()->GetColor().a, 1.0f);
  EXPECT_NEAR(view->popUpHolder->LocalPosition().y, 1.0f, 1e-4f);
  for (platform::Transform* part : view->popUpTransforms) EXPECT_FLOAT_EQ(part->LocalScale().x, 1.0f);
}

TEST_F(InvitePopupViewTest, MissingConfigsLeaveThePopupInvisibleAndTheButtonsStillReachTheController) {
  app::controllers::InvitationPopupInfo info;
  info.current_invited_count = 2;
  info.invitation_config = std::vector<app::controllers::InviteConfig>{};
  auto* view = OpenWith(info);
  ASSERT_NE(view, nullptr);
  Frames(20, 0.1);
  EXPECT_FLOAT_EQ(view->backgroundFadeImage->GetColor().a, 0.0f);
  for (platform::Transform* part : view->popUpTransforms) EXPECT_FLOAT_EQ(part->LocalScale().x, 0.0f);
  EXPECT_FLOAT_EQ(view->sliderInviteProgress->Value(), 0.0f);

  view->OnPressedCloseButton();
  EXPECT_TRUE(debugLog_->Has("[InvitePopupUiView]::OnPressedCloseButton"));
  Frames(1);
  EXPECT_FALSE(invite_->IsActive()) << "the controller closed it";
}

}  // namespace
}  // namespace kavrik::views::testing
