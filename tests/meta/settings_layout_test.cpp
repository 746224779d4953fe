// The settings screen's and the feedback form's real assets as their controllers open them from the
// lobby, on every screen the game must fit: the account page of a signed-in and of an anonymous
// player, and each of the other pages as the screen's prompts or its view operations bring it up,
// filled with long addresses and the game's own English texts; the feedback form opened by a tap
// on the settings panel, with and without its address warning. Every button lies in the safe area
// where a tap reaches it and every text reads whole. Captured at 1280x720 and 2340x1080.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/feedback/feedback_controller.h"
#include "meta/views/asset_parts.h"
#include "meta/views/feedback_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/settings_ui_view.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/settings_fixture.h"

namespace kavrik::meta::testing {
namespace {

using PlayerCCPAStatus = app::experiments::ExperimentDetails::PlayerCCPAStatus;

// Long, and valid to the mail check (whose top-level names have 2 to 4 letters).
constexpr const char* kAddress = "alexandra.featherstonehaugh@kavrikgames.com";

// Half a second of frames: past every slide.
void Settle() {
  for (int i = 0; i < 30; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
}

class SettingsLayoutTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    screen_ = std::make_unique<ReferenceScreen>();
    texts_->Install();
    app::controllers::ControllerServices::Instance().localizer = texts_;
    auto& loader = platform::AssetLoader::Instance();
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Settings), BuildSettingsView);
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::FeedBack), BuildFeedbackView);
    // The longer of the two captions the privacy button takes.
    SettingsUiView::SetPrivacyStatusSource([] { return PlayerCCPAStatus::OptedOut; });
    form_ = app::controllers::Controller::Make<FeedbackController>(&listener_);
    auto services = std::make_shared<SettingsServices>(services_);
    services->Authentication = [facade = facade_] { return facade; };
    services->Account = [this] { return account_; };
    settings_ = app::controllers::Controller::Make<SettingsController>(&listener_, form_, services);
  }
  void TearDown() override {
    if (settings_ != nullptr) settings_->ForceToClose();
    form_.reset();
    SettingsUiView::SetPrivacyStatusSource({});
    EnglishTexts::Uninstall();
    screen_.reset();
    SettingsTest::TearDown();
  }

  // The screen opened from the lobby and settled; its view.
  SettingsUiView* Open() {
    OpenFrom(SettingsOpenFrom::Lobby);
    Step(30);
    return dynamic_cast<SettingsUiView*>(settings_->UiView());
  }
  void Close() {
    settings_->ForceToClose();
    Step(3);
  }
  bool PumpUntilShown() {
    for (int i = 0; i < 60 && !form_->ViewLoaded(); ++i) Step();
    Settle();
    return form_->ViewLoaded();
  }
  bool PumpUntilClosed() {
    for (int i = 0; i < 60 && form_->IsActive(); ++i) Step();
    return !form_->IsActive();
  }

  std::unique_ptr<ReferenceScreen> screen_;
  std::shared_ptr<EnglishTexts> texts_ = std::make_shared<EnglishTexts>();
  std::shared_ptr<FeedbackController> form_;
};

struct Page {
  const char* name;
  bool anonymous;
  // What brings the page up once the account page shows, by the steps of the screen's own flows.
  std::function<void(SettingsUiView&, ScriptedFacade&)> bringUp;
};

const Page kPages[] = {
    {"the account page, signed in", false, [](SettingsUiView&, ScriptedFacade&) {}},
    {"the account page, anonymous with a single sign-on account", true,
     [](SettingsUiView&, ScriptedFacade&) {}},
    {"the sign-in page with its error", true,
     [](SettingsUiView& view, ScriptedFacade& facade) {
       facade.promptLogin.Raise();
       Settle();
       ASSERT_EQ(checks::Tap(*Named(view.signInView->GetSceneObject(), "ContinueButton")), "");
     }},
    {"the sign-in page's second page", true,
     [](SettingsUiView& view, ScriptedFacade& facade) {
       facade.promptLogin.Raise();
       Settle();
       ASSERT_EQ(checks::Tap(*Named(view.signInView->GetSceneObject(), "AboutAccountsButton")), "");
     }},
    {"the code page with six digits and an error", true,
     [](SettingsUiView& view, ScriptedFacade& facade) {
       facade.promptLogin.Raise();
       Settle();
       facade.codeAddress = kAddress;
       facade.promptCode.Raise();
       Settle();
       view.enterCodeView->codeTextField->textField->SetText("482913");
       view.SetEnterCodeError("The code is not valid. Please check it and try again.");
     }},
    {"the recover page", false,
     [](SettingsUiView& view, ScriptedFacade&) {
       view.SetRecoverAccountFields(kAddress, LoginAuthenticationMethod::VarloEmailUnverified);
       view.SetRecoveredAccountPlayerSummary(1'234'567, 57);
       view.SetCurrentAccountPlayerSummary(9'876'543'210, 12);
       view.ShowRecoverAccountView(true, [&view] { view.HideAccountView(); });
     }},
    {"the account detail page", false,
     [](SettingsUiView& view, ScriptedFacade&) {
       view.SetPlayerVid("VID 5f3a9c21-7b4e-4d8a-9e61-0c2b7d4f8a13");
       view.SetPlayerPin("PIN 4829 1375");
       view.ShowAccountDetailView(true, [&view] { view.HideAccountView(); });
     }},
    {"the confirm page", true,
     [](SettingsUiView&, ScriptedFacade& facade) {
       facade.promptLogin.Raise();
       Settle();
       facade.confirmEmail.Raise(std::make_shared<login::ConfirmEmailFlowBase>(), kAddress);
     }},
    {"the verify page", true,
     [](SettingsUiView&, ScriptedFacade& facade) {
       facade.promptLogin.Raise();
       Settle();
       facade.confirmEmail.Raise(std::make_shared<login::ConfirmEmailFlowBase>(), kAddress);
       Settle();
       facade.linkSent.Raise(kAddress);
     }},
};

TEST_F(SettingsLayoutTest, EveryPageIsWhereThePlayerCanUseItOnEveryScreen) {
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    for (const Page& page : kPages) {
      SCOPED_TRACE(page.name);
      account_ = Account(page.anonymous, "", kAddress);
      facade_->ssoIdentifier =
          page.anonymous ? std::optional<std::string>("sso.player.one@kavrik.example") : std::nullopt;
      SettingsUiView* view = Open();
      ASSERT_NE(view, nullptr);
      page.bringUp(*view, *facade_);
      Settle();
      platform::SceneObject& root = view->GetSceneObject();
      EXPECT_EQ(checks::NotCoveringTheScreen(root), "") << "the dimmer";
      KAVRIK_EXPECT_LAID_OUT(root);
      if (Captured(resolution) && &page == &kPages[0]) {
        const auto picture =
            views::testing::CaptureScreenAsJpeg(std::string("settings_") + resolution.name + ".jpg");
        ASSERT_TRUE(picture.has_value());
        EXPECT_TRUE(
            Looks(SeenAt(*picture, *Named(root, "LogoutButton"), {0.05f, 0.5f}), assets::kButtonGreen));
      }
      Close();
    }
  }
}

// A new address, by touch from the lobby's settings: the address typed and Continue tapped, the
// confirm page's Continue tapped, and the flow asks for the code as soon as it hears the answer, as
// the account flow does. Within a second no overlay is left and the code page, on top, takes the
// digits and Done at their screen points; Done sends the code once.
TEST_F(SettingsLayoutTest, ANewAddressIsConfirmedAndItsCodeTypedByTouch) {
  constexpr const char* kNewAddress = "new.player@kavrikgames.com";
  for (const checks::Resolution& resolution : {checks::kResolutions[1], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    account_ = Account(true, "", std::nullopt);
    facade_->ssoIdentifier = std::nullopt;
    facade_->codes.clear();
    overlay_->Reset();
    SettingsUiView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(checks::Tap(*Named(view->accountView->GetSceneObject(), "SignInWithEmail")), "");
    facade_->promptLogin.Raise();
    Settle();
    view->signInView->pageOneEmailInput->SetText(kNewAddress);
    ASSERT_EQ(checks::Tap(*Named(view->signInView->GetSceneObject(), "ContinueButton")), "");
    ASSERT_NE(facade_->submit, nullptr);
    auto flow = std::make_shared<login::ConfirmEmailFlowBase>();
    facade_->codeAddress = kNewAddress;
    (void)flow->ConfirmEmailTaskCompletionSource().Task().ContinueWith(
        [facade = facade_](const platform::Task<login::ConfirmCreateResult>& answer) {
          if (answer.Result().Confirmed) facade->promptCode.Raise();
        });
    facade_->confirmEmail.Raise(flow, kNewAddress);
    Settle();
    ASSERT_EQ(checks::Tap(*Named(view->confirmEmailView->GetSceneObject(), "ContinueButton"), 1), "");
    for (int frame = 0; frame < 60; ++frame) platform::Engine::Instance().Step(1.0 / 60.0);
    EXPECT_EQ(overlay_->count, 0) << "no loading overlay within a second";
    EXPECT_EQ(settings_->Page(), SettingsViewPage::EnterCodeView);
    EXPECT_FALSE(view->confirmEmailView->IsShown()) << "the confirm page is gone";
    EnterCodeView& code = *view->enterCodeView;
    platform::SceneObject& field = code.codeTextField->GetSceneObject();
    for (platform::TextLabel* digit : code.codeTextField->childTextFields) {
      SCOPED_TRACE(digit->GetSceneObject().Name());
      EXPECT_EQ(checks::TapProblem(field, checks::ScreenPointOf(digit->GetSceneObject())), "");
    }
    EXPECT_EQ(checks::TapProblem(code.doneButton->GetSceneObject()), "");
    ASSERT_EQ(
        checks::Tap(field, checks::ScreenPointOf(code.codeTextField->childTextFields[0]->GetSceneObject())),
        "");
    code.codeTextField->textField->Type("482913");
    Step(2);
    ASSERT_EQ(checks::Tap(code.doneButton->GetSceneObject()), "");
    EXPECT_EQ(facade_->codes, std::vector<std::string>{"482913"}) << "the code is sent once";
    facade_->submit->TrySetResult(login::VisAuthenticationResult(true));
    EXPECT_EQ(overlay_->count, 0) << "the code's answer takes the overlay down";
    Close();
  }
}

// A refused address: the confirm page's close answers no; no overlay, the sign-in page again.
TEST_F(SettingsLayoutTest, ARefusedAddressShowsTheSignInPageAgainWithoutAnOverlay) {
  checks::UseScreen(checks::kResolutions[1]);
  account_ = Account(true, "", std::nullopt);
  SettingsUiView* view = Open();
  ASSERT_NE(view, nullptr);
  facade_->promptLogin.Raise();
  Settle();
  auto flow = std::make_shared<login::ConfirmEmailFlowBase>();
  facade_->confirmEmail.Raise(flow, kAddress);
  Settle();
  ASSERT_EQ(checks::Tap(*Named(view->confirmEmailView->GetSceneObject(), "CloseButton")), "");
  Settle();
  ASSERT_TRUE(flow->ConfirmEmailTaskCompletionSource().Task().IsCompleted());
  EXPECT_FALSE(flow->ConfirmEmailTaskCompletionSource().Task().Result().Confirmed);
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_EQ(settings_->Page(), SettingsViewPage::SignInView);
  EXPECT_TRUE(view->signInView->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view->confirmEmailView->IsShown());
  EXPECT_EQ(checks::TapProblem(*Named(view->signInView->GetSceneObject(), "ContinueButton")), "");
  Close();
}

TEST_F(SettingsLayoutTest, TheFeedbackFormOpensByATapAndReadsWholeWithItsWarning) {
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    account_ = Account(false, "Ann", std::nullopt);
    SettingsUiView* settings = Open();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(checks::Tap(*Named(settings->GetSceneObject(), "FeedbackButton")), "");
    ASSERT_TRUE(PumpUntilShown());
    auto& form = *dynamic_cast<FeedbackUiView*>(form_->UiView());
    platform::SceneObject& root = form.GetSceneObject();
    EXPECT_TRUE(checks::NotCoveringTheScreen(root).empty()) << checks::NotCoveringTheScreen(root);
    Named(root, "FeedbackField")
        ->GetComponent<platform::InputField>()
        ->SetText("The table froze after the third trick and my chips did not come back when I rejoined.");
    for (const char* address : {kAddress, "ann@"}) {
      SCOPED_TRACE(address);
      Named(root, "EmailField")->GetComponent<platform::InputField>()->SetText(address);
      Step(3);
      EXPECT_EQ(form.emailWarningText->GetSceneObject().ActiveSelf(), std::string(address) == "ann@");
      KAVRIK_EXPECT_LAID_OUT(root);
    }
    EXPECT_EQ(checks::Tap(*Named(root, "CloseButton")), "");
    EXPECT_TRUE(PumpUntilClosed());
    Close();
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
