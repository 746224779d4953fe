// The shell's message popups loaded by their controllers through the UI view factory from their
// prefabs: what each setter shows or hides, and which controller action each button reaches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"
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

}  // namespace
}  // namespace kavrik::views::testing
