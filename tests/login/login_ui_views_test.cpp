// The sign-in's views built from their real assets on the headless engine: the login bar's per-frame
// easing and completion, the buttons, and the escaped texts of the two popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controllers/popups/verify_account_popup_controller.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/login/login_screen_fixture.h"

namespace kavrik::login::testing {
namespace {

// Counts what the login view tells its controller.
class CountingLogin final : public app::controllers::Controller, public app::controllers::ILoginController {
 public:
  CountingLogin() : Controller(nullptr) {}
  void OnReconnect() override {}
  void OnLogout(Action) override {}
  void OnLoginWithNewAccount(Action) override {}
  void OnGuestLoginPressed() override { ++guest; }
  void OnFeedbackPressed() override {}
  void OnSignWithEmailPressed() override { ++email; }
  void OnFacebookLoginPressed() override {}
  void OnSiwaPressed() override {}
  void OnLoginSliderProgressCompleted() override { ++completed; }
  int guest = 0;
  int email = 0;
  int completed = 0;

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};

class LoginUiViewTest : public LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    factory_->Create<ILoginUiView>(app::views::UiViewOperation::CreateLoginView,
                                   [this](ILoginUiView* view) { view_ = dynamic_cast<LoginUiView*>(view); });
    Step(3);
    ASSERT_NE(view_, nullptr);
    view_->SetController(login_);
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Release();
    LoginScreenTest::TearDown();
  }

  LoginUiView* view_ = nullptr;
  std::shared_ptr<CountingLogin> login_ = std::make_shared<CountingLogin>();
};

TEST_F(LoginUiViewTest, TheCreatedScreenHidesTheServerPanelAndNeverOffersSignInWithAppleHere) {
  EXPECT_FALSE(Shown(view_->toggleServerContainer));
  view_->ShowButtons();
  EXPECT_TRUE(Shown(view_->buttonHolder));
  EXPECT_TRUE(Shown(view_->guestLoginButton));
  EXPECT_FALSE(Shown(view_->signInWithAppleButton));
  view_->OnGuestLoginPressed();
  view_->OnSignWithEmailPressed();
  EXPECT_EQ(login_->guest, 1);
  EXPECT_EQ(login_->email, 1);
  view_->HideButtons();
  EXPECT_FALSE(Shown(view_->buttonHolder));
  EXPECT_FALSE(Shown(view_->guestLoginButton));
}

TEST_F(LoginUiViewTest, ATargetOf99Shows99PercentAndNeverCompletes) {
  view_->ShowBar();
  view_->ProgressBar(99);
  Step(900);
  EXPECT_EQ(view_->barText->Text(), "99%");
  EXPECT_FLOAT_EQ(view_->bar->Value(), 99.0f);
  EXPECT_EQ(view_->sliderImage->GetSprite(), view_->halfImage);
  EXPECT_EQ(login_->completed, 0);
  EXPECT_TRUE(view_->BarRunning());
}

TEST_F(LoginUiViewTest, ATargetOf100CompletesTheBarOnceWithTheFullFill) {
  view_->ShowBar();
  view_->ProgressBar(100);
  Step(900);
  EXPECT_EQ(view_->barText->Text(), "100%");
  EXPECT_EQ(view_->sliderImage->GetSprite(), view_->fullImage);
  EXPECT_EQ(login_->completed, 1);
  EXPECT_FALSE(view_->BarRunning());
  view_->ProgressBar(100);
  Step(60);
  EXPECT_EQ(login_->completed, 1);
}

TEST_F(LoginUiViewTest, TheBarEasesSlowlyAtFirstAndShowBarRestartsItFromZero) {
  view_->ShowBar();
  view_->ProgressBar(10);
  Step(1);
  const float first = view_->SliderValue();
  Step(1);
  const float second = view_->SliderValue();
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.1f) << "a frame in, the ease has barely started";
  EXPECT_GT(second - first, first) << "each frame moves further";
  Step(600);
  EXPECT_EQ(view_->barText->Text(), "10%");

  view_->ShowBar();
  EXPECT_FLOAT_EQ(view_->SliderValue(), 0.0f);
  view_->ProgressBar(100);
  Step(2);
  EXPECT_LT(view_->SliderValue(), 10.0f) << "the new routine eases from zero again";
  view_->HideBar();
  EXPECT_FALSE(Shown(view_->barHolder));
  EXPECT_FALSE(view_->BarRunning());
}

TEST_F(LoginScreenTest, ThePopupsShowTheOfferedNameAndTheEmailAsText) {
  SsoPrePromptPopupView* offer = nullptr;
  factory_->Create<ISsoPrePromptPopupView>(
      app::views::UiViewOperation::CreateSsoPrePromptPopupView,
      [&offer](ISsoPrePromptPopupView* view) { offer = dynamic_cast<SsoPrePromptPopupView*>(view); });
  VerifyAccountPopupUiView* verify = nullptr;
  factory_->Create<app::controllers::IVerifyAccountPopupUiView>(
      app::views::UiViewOperation::CreateVerifyAccountPopupUiViewCreated,
      [&verify](app::controllers::IVerifyAccountPopupUiView* view) {
        verify = dynamic_cast<VerifyAccountPopupUiView*>(view);
      });
  Step(3);
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(verify, nullptr);
  offer->SetIdentifier("<b>x</b>");
  const std::string shown = platform::RichText::Parse(offer->identifierText->Text()).VisibleText();
  EXPECT_EQ(shown.find("Would you like to use <b>x</b>"), 0u) << shown;
  EXPECT_NE(shown.find("your existing Varlo account?"), std::string::npos) << shown;
  verify->SetEmail("<color=red>a@b.c");
  EXPECT_EQ(platform::RichText::Parse(verify->emailText->Text()).VisibleText(), "<color=red>a@b.c");
  offer->Release();
  verify->Release();
}

}  // namespace
}  // namespace kavrik::login::testing
