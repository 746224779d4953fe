// The settings screen's view and pages as built from their asset, on the headless engine: page
// slides and their callbacks, the code page's digits and done button, the sign-in page's two
// pages, the privacy-choice button by status, the rich-text formats with outside text escaped, the
// option buttons' backgrounds, and the taps reaching the controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/controllers/i_controller.h"
#include "core/text/format.h"
#include "meta/views/feedback_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/settings_ui_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/rect_transform.h"
#include "tests/views/views_test_fixture.h"

namespace kavrik::meta {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using PlayerCCPAStatus = app::experiments::ExperimentDetails::PlayerCCPAStatus;
using platform::SceneObject;

// The screen's controller as the view sees it: it notes the taps that reach it.
class TapsController final : public login::ISettingsController {
 public:
  using Action = app::controllers::Action;
  // The ends of the opening and closing animations go into the same list as the presses, so a test
  // can also check that they come in the right order among them.
  void OnOpenAnimationEnded() override { taps.push_back("opened"); }
  void OnCloseAnimationEnded() override { taps.push_back("closed"); }
  void Open(SettingsOpenFrom, Action) override {}
  void Open(Action) override {}
  void Close(Action) override {}
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  void ForceToClose() override {}
  void Clear() override {}
  bool IsActive() const override { return true; }
  bool IsAutoClear() const override { return false; }
  // The value is joined to the entry's name, so one comparison proves both that the call arrived
  // and what it carried, as in "done 123456".
  void OnDoneVerifyPressed(const std::string& code) override { taps.push_back("done " + code); }
  void OnContinueSignUpPressed(const std::string& email) override { taps.push_back("continue " + email); }
  void OnConfirmCreateResult(bool confirmed) override {
    taps.push_back(confirmed ? "confirm yes" : "confirm no");
  }
  void OnLogoutPressed() override { taps.push_back("logout"); }
  void OnPressedMusicButton() override { taps.push_back("music"); }
  void SetUserDisplayName(const std::string&) override {}
  void SetCurrentAccountPlayerSummary(std::int64_t, std::int32_t) override {}
  // Entries stand in order of arrival and are compared as a whole list, so an extra or repeated
  // call fails a test as surely as a missing one.
  std::vector<std::string> taps;
};

class SettingsViewsTest : public views::testing::ViewsTest {
 protected:
  // The status source is set on the class and not on one view, so it would outlive the test that
  // set it; an empty function is put back here.
  void TearDown() override {
    SettingsUiView::SetPrivacyStatusSource({});
    ViewsTest::TearDown();
  }
  // Returns a view that is shown, settled and wired to the controller. The controller is set
  // before Show, so the end of the opening is reported to it; 15 frames of 0.017 s make 0.255 s,
  // enough for that.
  SettingsUiView& Build() {
    SceneObject& root = platform::Engine::Instance().CreateSceneObject("Settings");
    BuildSettingsView(root);
    root.SetActive(true);
    auto* view = root.GetComponent<SettingsUiView>();
    view->Initialize();
    view->SetController(controller_);
    view->Show();
    Frames(15, 0.017);
    // The opening has put "opened" in the list by now; left there, it would stand first in every
    // list the tests compare.
    controller_->taps.clear();
    return *view;
  }
  // Reads the holder that the slide moves, so a test can tell where a page is in the middle of its
  // slide.
  static platform::Vector2 Position(const BaseSettingsSubView& page) {
    return page.slide.holderRectTransform->AnchoredPosition();
  }
  std::shared_ptr<TapsController> controller_ = std::make_shared<TapsController>();
};

// The frames bracket the fifth of a second: 11 of them make 0.187 s, when the callback must not
// have run, and two more make 0.221 s, when it must have run once.
TEST_F(SettingsViewsTest, PagesSlideFiveHundredToTheRightInAFifthOfASecond) {
  SettingsUiView& view = Build();
  BaseSettingsSubView& page = *view.confirmEmailView;
  // Taken before the first show, so this is the page's place at rest, where a slide in has to end.
  const platform::Vector2 opened = Position(page);
  int completes = 0;
  view.ShowConfirmEmailView(true, [&] { ++completes; });
  // No frame has run since the call: showing puts the page at the start of its slide at once, so
  // it is not seen at rest first.
  EXPECT_FLOAT_EQ(Position(page).x, opened.x + 500.0f);
  Frames(11, 0.017);  // 0.187 s
  EXPECT_EQ(completes, 0);
  Frames(2, 0.017);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(Position(page).x, opened.x);
  EXPECT_TRUE(page.IsShown());

  int starts = 0;
  view.HideConfirmEmailView(true, [&] { ++starts; });
  // The two callbacks differ in time: the one given to a show waits for the end of the slide,
  // while the one given to a hide runs inside the call.
  EXPECT_EQ(starts, 1);  // at once, as the page starts going
  Frames(13, 0.017);
  EXPECT_FALSE(page.IsShown());
  EXPECT_FLOAT_EQ(Position(page).x, opened.x + 500.0f);
}

// With false as the first argument a page changes state within the call, with no slide and no
// callback. The four calls share one counter, so a callback from any of them fails the test.
TEST_F(SettingsViewsTest, StillShowsAndHidesCallNeitherCallback) {
  SettingsUiView& view = Build();
  int calls = 0;
  view.ShowAccountDetailView(false, [&] { ++calls; });
  EXPECT_TRUE(view.accountDetailView->IsShown());
  view.HideAccountDetailView(false, [&] { ++calls; });
  EXPECT_FALSE(view.accountDetailView->IsShown());
  view.ShowSignInView(false, [&] { ++calls; });
  view.HideSignUpView(false, [&] { ++calls; });
  // Gives a callback that was merely delayed the time to arrive before the counter is read.
  Frames(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(SettingsViewsTest, TheCodePageTakesDigitsAndEnablesDoneAtTheSixth) {
  SettingsUiView& view = Build();
  view.ShowEnterCodeView(false, {});
  Frames(1);  // the code field starts
  EnterCodeView& page = *view.enterCodeView;
  platform::InputField& input = *page.codeTextField->textField;
  // The letter and the dash are dropped and the digits around them kept, which leaves five, one
  // short of what the done button needs.
  input.Type("12a3-45");
  EXPECT_EQ(page.codeTextField->Value(), "12345");
  EXPECT_FALSE(page.doneButton->ButtonEnabled());
  EXPECT_FALSE(page.doneButton->Interactable());
  input.Type("6");
  EXPECT_TRUE(page.doneButton->ButtonEnabled());
  EXPECT_TRUE(page.doneButton->Interactable());
  EXPECT_EQ(page.codeTextField->childTextFields[5]->Text(), "6");
  input.Type("7");  // one digit field each: the seventh does not enter
  EXPECT_EQ(page.codeTextField->Value(), "123456");
  // Pressed while six digits stand in the field. The backspace after it brings the value back to
  // five, which turns the button off again and empties the sixth label.
  page.PressDone();
  input.Backspace();
  EXPECT_FALSE(page.doneButton->ButtonEnabled());
  EXPECT_EQ(page.codeTextField->childTextFields[5]->Text(), "");
  EXPECT_THAT(controller_->taps, ElementsAre("done 123456"));
}

// An error goes to whichever of the two pages is open when it is set. The first is set before page
// two opens and the second after the change has settled, so each page holds its own.
TEST_F(SettingsViewsTest, TheSignInPagesKeepTheirOwnErrors) {
  SettingsUiView& view = Build();
  SignInView& page = *view.signInView;
  view.ShowSignInView(false, {});
  view.SetSignUpError("page one error");
  page.OpenPageTwo();
  Frames(15, 0.017);
  EXPECT_FALSE(page.pageOneContent->ActiveSelf());
  view.SetSignUpError("page two error");
  page.pageTwoEmailInput->SetText("two@kavrik.example");
  // Continue sends the address typed on the open page and takes down that page's error alone; page
  // one's error must still be there with its text.
  page.PressContinue();
  EXPECT_FALSE(page.pageTwoErrorText->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(page.pageOneErrorText->GetSceneObject().ActiveSelf());
  EXPECT_EQ(page.pageOneErrorText->Text(), "page one error");
  // Showing the sign-in view again starts from page one, even though it was left on page two.
  view.ShowSignInView(true, {});
  EXPECT_FALSE(page.PageTwoOpened());
  EXPECT_TRUE(page.pageOneContent->ActiveSelf());
  EXPECT_THAT(controller_->taps, ElementsAre("continue two@kavrik.example"));
}

// None hides the button, while a missing status leaves it shown. Both leave the caption as it was;
// only the two opted statuses write one.
TEST_F(SettingsViewsTest, ThePrivacyButtonFollowsTheStatus) {
  struct Case {
    std::optional<PlayerCCPAStatus> status;
    bool shown;
    std::string caption;
  };
  const Case cases[] = {{PlayerCCPAStatus::None, false, "laid out"},
                        {PlayerCCPAStatus::OptedOut, true, "ccpa_opt_out"},
                        {PlayerCCPAStatus::OptedIn, true, "ccpa_opt_in"},
                        {std::nullopt, true, "laid out"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    SettingsUiView::SetPrivacyStatusSource([status = c.status] { return status; });
    SceneObject& root = platform::Engine::Instance().CreateSceneObject("Settings");
    BuildSettingsView(root);
    auto* view = root.GetComponent<SettingsUiView>();
    // A marker written before Initialize, which is when the status is read. If it is still there
    // afterwards, Initialize did not touch the caption. Build would be too late for this, since it
    // initializes the view itself.
    view->buttonCcpaText->SetText("laid out");
    view->Initialize();
    EXPECT_EQ(view->buttonCcpa->ActiveSelf(), c.shown);
    EXPECT_EQ(view->buttonCcpaText->Text(), c.caption);
  }
}

TEST_F(SettingsViewsTest, OutsideTextShowsLiterallyInTheUnchangedFormats) {
  SettingsUiView& view = Build();
  const std::string email = "<b>x@y.com";
  view.SetConfirmEmail(email);
  const std::string& text = view.confirmEmailView->emailText->Text();
  // Only the address is escaped, before it goes into the format. Escaping the finished text would
  // also turn any tags of the format itself into plain characters.
  EXPECT_EQ(text, core::Format(ConfirmEmailView::EmailFormat, platform::RichText::Escape(email)));
  EXPECT_THAT(platform::RichText::Parse(text).VisibleText(), HasSubstr("<b>x@y.com"));
  view.SetEnterCodeFields(email);
  EXPECT_THAT(platform::RichText::Parse(view.enterCodeView->emailText->Text()).VisibleText(),
              HasSubstr(email));
  view.SetSso(email);
  EXPECT_THAT(platform::RichText::Parse(view.accountView->ssoAccountIdentifierText->Text()).VisibleText(),
              HasSubstr("Would you like to use <b>x@y.com, your existing Varlo account?"));
  view.SetRecoverAccountFields(email, login::LoginAuthenticationMethod::Facebook);
  EXPECT_THAT(
      platform::RichText::Parse(view.recoverAccountView->recoverAccountInfoText->Text()).VisibleText(),
      HasSubstr(email));
}

TEST_F(SettingsViewsTest, AnAppleConflictNamesNoAccount) {
  SettingsUiView& view = Build();
  view.SetRecoverAccountFields("apple-relay@kavrik.example",
                               login::LoginAuthenticationMethod::SignInWithApple);
  EXPECT_EQ(view.recoverAccountView->recoverAccountInfoText->Text(),
            RecoverAccountView::AssociatedAccountInfoFormatWithApple);
  // The method differs from the call before, so the Apple text could only survive if an empty
  // identifier makes the call return without writing.
  view.SetRecoverAccountFields("", login::LoginAuthenticationMethod::Facebook);  // no identifier: unchanged
  EXPECT_EQ(view.recoverAccountView->recoverAccountInfoText->Text(),
            RecoverAccountView::AssociatedAccountInfoFormatWithApple);
}

// The two accounts get different levels, 7 and 12, so summaries written to each other's labels
// would fail. The close button is locked by showing the page and unlocked by hiding it, also
// without a slide.
TEST_F(SettingsViewsTest, TheRecoverPageShowsBothSummariesAndLocksItsClose) {
  SettingsUiView& view = Build();
  view.SetCurrentAccountPlayerSummary(1500, 7);
  view.SetRecoveredAccountPlayerSummary(90000, 12);
  view.ShowRecoverAccountView(false, {});
  EXPECT_THAT(view.recoverAccountView->currentAccountInfoText->Text(),
              HasSubstr("Current Level 7 \nWallet : $"));
  EXPECT_THAT(view.recoverAccountView->recoverAccountDetailText->Text(),
              HasSubstr("Saved Level 12 \nWallet : $"));
  EXPECT_FALSE(view.recoverAccountView->closeScaleButton->Interactable());
  view.HideRecoverAccountView(false, {});
  EXPECT_TRUE(view.recoverAccountView->closeScaleButton->Interactable());
}

TEST_F(SettingsViewsTest, OptionButtonsAndTapsReachTheController) {
  SettingsUiView& view = Build();
  view.SetMusicButton(false);
  EXPECT_EQ(view.imgMusicBtnBackground->GetSprite(), view.iconGameOptionOff);
  view.SetMusicButton(true);
  EXPECT_EQ(view.imgMusicBtnBackground->GetSprite(), view.iconGameOptionOn);
  view.OnPressedMusicButton();
  view.accountView->OnLogoutPressed.Raise();
  // Closing the confirm page counts as an answer: it reaches the controller as a refusal, "confirm
  // no".
  view.confirmEmailView->OnClosePressed.Raise();
  // Build cleared its own "opened", so the one expected below comes from this second Show. The
  // frames after it let the opening finish before Hide starts the closing.
  view.Show();
  Frames(15, 0.017);
  view.Hide();
  Frames(15, 0.017);
  EXPECT_THAT(controller_->taps, ElementsAre("music", "logout", "confirm no", "opened", "closed"));
}

}  // namespace
}  // namespace kavrik::meta
