// The settings screen against a scripted login facade: the test completes each facade call when
// it likes and raises the facade's prompts; a recording settings view notes every operation in
// one journal (an animated show or hide runs its callback at once, a still one never); the error
// popup is a recording popup view; the listener notes the two sign-in hand-overs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/popup_views.h"
#include "app/reporting/build_info.h"
#include "login/game/vis_authentication.h"
#include "meta/settings/settings_controller.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/resources.h"
#include "tests/app/app_test_fixture.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {

using login::LoginAuthenticationMethod;

// A function-local static in an inline function is one object for the whole program. It returns a
// reference to the pointer, so SetUp and TearDown can assign through it.
inline Journal*& SettingsJournal() {
  static Journal* journal = nullptr;
  return journal;
}
// Lines are dropped while no journal is set, so a view or service that outlives the test's
// TearDown can still call this without writing into a destroyed vector.
inline void Record(const std::string& line) {
  if (SettingsJournal() != nullptr) SettingsJournal()->push_back(line);
}

// AttachAccount, SubmitEmail and SubmitCode return tasks that stay pending until the test
// completes them. The other task calls are completed on return, so code waiting on those needs no
// help from the test.
class ScriptedFacade final : public login::IVisAuthenticationService {
 public:
  using Attach = platform::TaskCompletionSource<login::VisAccountAttachResult>;
  using Auth = platform::TaskCompletionSource<login::VisAuthenticationResult>;

  // The events are handed out by reference: the controller subscribes to the same objects that a
  // test raises through the public fields.
  platform::Event<>& OnPromptUserAccountLoginTriggered() override { return promptLogin; }
  platform::Event<>& OnPromptAuthCodeTriggered() override { return promptCode; }
  platform::Event<std::shared_ptr<login::ConfirmEmailFlowBase>, std::string>& OnConfirmEmailTriggered()
      override {
    return confirmEmail;
  }
  platform::Event<std::string>& OnVerificationLinkSentTriggered() override { return linkSent; }
  std::string AuthCodeIdentifier() override { return codeAddress; }
  std::optional<kit::identity::SsoToken> SsoToken() override { return std::nullopt; }
  // Follows ssoIdentifier, so one field switches both answers on. SsoToken stays empty even then.
  bool HasSsoToken() override { return ssoIdentifier.has_value(); }
  bool ShouldShowSsoPopup() override { return false; }
  std::optional<std::string> SsoTokenIdentifier() override { return ssoIdentifier; }
  // Read at each call, so a test may change the field after the screen is open, as the attach
  // cases do.
  bool IsAccountVerified() override { return verified; }
  bool IsAccountSecuredByEmail() override { return false; }
  platform::Task<login::VisAuthenticationResult> LoginWithLastUsedAccountOrCreateNewAnonymous() override {
    return Done();
  }
  platform::Task<login::VisAuthenticationResult> LoginAnonymous() override { return Done(); }
  platform::Task<login::VisAuthenticationResult> LoginWithAuthMethod(LoginAuthenticationMethod) override {
    return Done();
  }
  // Starts a new source for each attach and keeps both callbacks, so a test can play the facade's
  // part in the middle of a login. A later attach replaces all three.
  platform::Task<login::VisAccountAttachResult> AttachAccount(
      LoginAuthenticationMethod method, login::FetchPlayerSummaryCallback onSummary,
      login::PromptRecoverCallback onRecover) override {
    Record("facade AttachAccount " + login::MethodName(method));
    attach = std::make_shared<Attach>();
    // The parameters have the same names as the members, so this-> is needed to reach the members.
    this->onSummary = std::move(onSummary);
    this->onRecover = std::move(onRecover);
    return attach->Task();
  }
  platform::Task<login::VisAuthenticationResult> SubmitEmail(const std::string&) override {
    // The address is left out of the journal; a test sees just that a submit happened.
    Record("facade SubmitEmail");
    submit = std::make_shared<Auth>();
    return submit->Task();
  }
  platform::Task<login::VisAuthenticationResult> SubmitCode(const std::string& code) override {
    Record("facade SubmitCode");
    codes.push_back(code);
    // E-mail and code submits share this one field, so it refers to the latest of the two and must
    // be completed before another submit replaces it.
    submit = std::make_shared<Auth>();
    return submit->Task();
  }
  platform::Task<bool> Logout() override {
    Record("facade Logout");
    // Takes logoutSucceeds at the moment of the call, so a failing logout has to be set up before
    // the button is pressed.
    return platform::Task<bool>::FromResult(logoutSucceeds);
  }
  platform::Task<void> ResendAuthCode() override {
    Record("facade ResendAuthCode");
    return platform::Task<void>::CompletedTask();
  }
  void CancelAuthCode() override { Record("facade CancelAuthCode"); }
  void CancelLoginFlow() override { Record("facade CancelLoginFlow"); }

  // Finishes the running attach.
  void Finish(login::AccountAttachState state, const std::string& message = "") {
    // An empty message means a result without an error. Otherwise the same text fills both parts
    // of the error: "Facebook said no" is then what the popup shows and what the crash note
    // carries.
    std::optional<login::AuthenticationErrorMessage> error;
    if (!message.empty()) error.emplace(message, message);
    // Needs an earlier AttachAccount, because attach is null until then. TrySetResult leaves an
    // already completed task as it is.
    attach->TrySetResult(login::VisAccountAttachResult(state, error));
  }

  platform::Event<> promptLogin, promptCode;
  platform::Event<std::shared_ptr<login::ConfirmEmailFlowBase>, std::string> confirmEmail;
  platform::Event<std::string> linkSent;
  std::string codeAddress = "code@kavrik.example";
  std::optional<std::string> ssoIdentifier;
  bool verified = true;
  bool logoutSucceeds = true;
  // Both sources are null until the matching call arrives, so a test must press the button before
  // it completes them.
  std::shared_ptr<Attach> attach;
  std::shared_ptr<Auth> submit;
  // Kept after the attach has finished or the screen has closed, which lets a test call them late.
  login::FetchPlayerSummaryCallback onSummary;
  login::PromptRecoverCallback onRecover;
  std::vector<std::string> codes;

 private:
  static platform::Task<login::VisAuthenticationResult> Done() {
    return platform::Task<login::VisAuthenticationResult>::FromResult(login::VisAuthenticationResult(true));
  }
};

// Turns view calls into journal lines made of the method's name and its values, so tests compare
// plain strings. Changing the wording here breaks the expected lists in the tests.
class RecordingSettingsView final : public app::testing::TestView, public ISettingsUiView {
 public:
  void SetIdentifier(const std::string& v) override { Record("SetIdentifier " + v); }
  void ShowEmailLoginButton(bool v) override { Record("ShowEmailLoginButton " + B(v)); }
  // This flag has three states: a missing value is written as "none", so it stays distinct from
  // false.
  void ShowFacebookLoginButton(std::optional<bool> v) override { Record("ShowFacebookLoginButton " + B(v)); }
  void ShowSiwaButton(std::optional<bool> v) override { Record("ShowSiwaButton " + B(v)); }
  void ShowLogoutButton(bool v) override { Record("ShowLogoutButton " + B(v)); }
  void SetSso(const std::string& v) override { Record("SetSso " + v); }
  void SetEnterCodeError(const std::string& v) override { Record("SetEnterCodeError " + v); }
  void SetSignUpError(const std::string& v) override { Record("SetSignUpError " + v); }
  void ShowSignInView(bool a, Action c) override { Page("ShowSignInView", a, c); }
  void SetEnterCodeFields(const std::string& v) override { Record("SetEnterCodeFields " + v); }
  void ShowEnterCodeView(bool a, Action c) override { Page("ShowEnterCodeView", a, c); }
  void ShowRecoverAccountView(bool a, Action c) override { Page("ShowRecoverAccountView", a, c); }
  void HideSignUpView(bool a, Action c) override { Page("HideSignUpView", a, c); }
  void HideEnterCodeView(bool a, Action c) override { Page("HideEnterCodeView", a, c); }
  void HideRecoverAccountView(bool a, Action c) override { Page("HideRecoverAccountView", a, c); }
  void ShowAccountView() override { Record("ShowAccountView"); }
  void HideAccountView() override { Record("HideAccountView"); }
  // The method is written by name after the value, giving for example "SetRecoverAccountFields
  // Rival Rowena Facebook".
  void SetRecoverAccountFields(const std::string& v, LoginAuthenticationMethod m) override {
    Record("SetRecoverAccountFields " + v + " " + login::MethodName(m));
  }
  void SetPlayerVid(const std::string& v) override { Record("SetPlayerVid " + v); }
  void SetPlayerPin(const std::string& v) override { Record("SetPlayerPin " + v); }
  void ShowAccountDetailView(bool a, Action c) override { Page("ShowAccountDetailView", a, c); }
  void HideAccountDetailView(bool a, Action c) override { Page("HideAccountDetailView", a, c); }
  void SetRecoveredAccountPlayerSummary(int chips, int level) override {
    Record("SetRecoveredAccountPlayerSummary " + std::to_string(chips) + " " + std::to_string(level));
  }
  void SetCurrentAccountPlayerSummary(std::int64_t chips, int level) override {
    Record("SetCurrentAccountPlayerSummary " + std::to_string(chips) + " " + std::to_string(level));
  }
  void SetConfirmEmail(const std::string& v) override { Record("SetConfirmEmail " + v); }
  void ShowConfirmEmailView(bool a, Action c) override { Page("ShowConfirmEmailView", a, c); }
  void HideConfirmEmailView(bool a, Action c) override { Page("HideConfirmEmailView", a, c); }
  void ShowVerifyEmailView(bool a, Action c) override { Page("ShowVerifyEmailView", a, c); }
  void HideVerifyEmailView(bool a, Action c) override { Page("HideVerifyEmailView", a, c); }
  void SetVerifyEmail(const std::string& v) override { Record("SetVerifyEmail " + v); }
  void SetVerifyEmailError(const std::string& v) override { Record("SetVerifyEmailError " + v); }
  void SetVersion(const std::string& v) override { Record("SetVersion " + v); }
  void SetMusicButton(bool v) override { Record("SetMusicButton " + B(v)); }
  void SetSoundButton(bool v) override { Record("SetSoundButton " + B(v)); }

 private:
  // A plain bool converts to the optional, so both kinds of flag go through here.
  static std::string B(std::optional<bool> v) { return !v.has_value() ? "none" : *v ? "true" : "false"; }
  // The line is noted before the callback runs, so calls made by the callback follow it in the
  // journal. ShowSignInView with animate false gives "ShowSignInView still" and its callback is
  // dropped.
  static void Page(const std::string& name, bool animate, const Action& callback) {
    Record(name + (animate ? " animated" : " still"));
    if (animate && callback) callback();
  }
};

class SettingsPopupView final : public app::testing::TestView, public app::controllers::IBasicPopupUiView {
 public:
  void SetMessage(const std::string& message, const std::optional<std::string>& title) override {
    // Title and message go into one line, as in "popup [login_error_popup_title]: Facebook said
    // no". A missing title leaves that place empty.
    Record("popup " + title.value_or("") + ": " + message);
  }
  void SetButtonText(const std::optional<std::string>& text) override {
    Record("popup button " + text.value_or(""));
  }
  void SetCloseDisabled() override {}
  void SetWarningColor() override {}
};

// Notes the sign-in hand-overs; the rest of a listener's news is not this screen's.
class HandOverListener final : public app::controllers::IControllerListener {
 public:
  void OnControllerCreated(app::controllers::Controller&) override {}
  void OnControllerCleared(app::controllers::Controller&) override {}
  void OnControllerOpened(app::controllers::Controller&) override {}
  void OnControllerClosed(app::controllers::Controller&) override {}
  void OnControllerOpenedAsSub(app::controllers::Controller&, app::controllers::Controller&) override {}
  // The flag is spelt out, so a test can tell a hand-over from the lobby (false) from one that
  // began on the login screen (true).
  void OnLogout(bool fromLoginView) override {
    Record(std::string("OnLogout ") + (fromLoginView ? "true" : "false"));
  }
  void OnLoginWithNewAccount(bool fromLoginView) override {
    Record(std::string("OnLoginWithNewAccount ") + (fromLoginView ? "true" : "false"));
  }
};

// Notes the view and feedback events.
class SettingsTracker final : public tests::EventTrackerStub {
 public:
  void TriggerViewEvent(DirectoryPage placement, DirectoryPage page, bool userTrigger) override {
    // Placement and page are written as their enum numbers, as in "view 41 15 user". Renumbering
    // DirectoryPage therefore changes the lines that tests expect.
    Record("view " + std::to_string(static_cast<int>(placement)) + " " +
           std::to_string(static_cast<int>(page)) + (userTrigger ? " user" : ""));
  }
  void TriggerFeedbackEvent(DirectoryPage page, bool anonymous) override {
    Record("feedback event " + std::to_string(static_cast<int>(page)) + (anonymous ? " anonymous" : ""));
  }
};

// Owns the journal, the scripted facade and the controller. A test sets account_, facade_ and
// services_ first, then calls OpenFrom, then presses buttons and reads the journal.
class SettingsTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Set before any view or service can be made, so nothing they note is lost.
    SettingsJournal() = &journal_;
    auto& loader = platform::AssetLoader::Instance();
    // This just registers how to build the view. The view itself is made when the controller loads
    // it, which is why a test can still register another one before opening.
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Settings),
                          [](platform::SceneObject& root) { root.AddComponent<RecordingSettingsView>(); });
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::BasicPopup),
                          [](platform::SceneObject& root) { root.AddComponent<SettingsPopupView>(); });
    // These values give the version line "v1.2.3 (456)" that the tests expect. The reset after it
    // makes BuildInfo forget anything read by an earlier test.
    platform::Resources::Instance().RegisterText(std::string(app::reporting::BuildData::ResourceName),
                                                 R"({"BuildVersion":"1.2.3","BuildNumber":"456"})");
    app::reporting::BuildInfo::ResetForTests();
    auto& services = app::controllers::ControllerServices::Instance();
    // The test keeps its own pointers to the overlay and the crash notes, so it can read the
    // counts and notes that the controller causes.
    services.loadingOverlay = overlay_;
    services.crashNotifier = crash_;
    services.localizer = std::make_shared<IdentityLocalizer>();
    services.eventTracker = std::make_shared<SettingsTracker>();
  }
  void TearDown() override {
    // The controller goes first, while the services and the journal it may still use are in place.
    // The journal pointer is cleared before journal_ itself is destroyed with the fixture.
    settings_.reset();
    // Drops the music and sound switches, so a test that turned music off does not affect the next
    // one.
    app::audio::AudioManager::ResetInstance();
    app::reporting::BuildInfo::ResetForTests();
    SettingsJournal() = nullptr;
    AppTest::TearDown();
  }

  // Makes the screen over the facade and `account`, opens it from `from` and waits for its view.
  void OpenFrom(SettingsOpenFrom from) {
    // A controller made earlier by the test is kept with its own services. To get a new one, reset
    // settings_ first.
    if (settings_ == nullptr) {
      // A copy is taken here, so later changes to services_ do not reach this controller. The
      // callables set below replace whatever the test put in those fields.
      auto services = std::make_shared<SettingsServices>(services_);
      services->Authentication = [facade = facade_] { return facade; };
      // Reads account_ at each call through the fixture, so the account may still be changed after
      // the controller is made.
      services->Account = [this] { return account_; };
      services->OpenUrl = [](const std::string& url) { Record("OpenUrl " + url); };
      services->OpenDataRequestUrl = [](const std::string& url) { Record("OpenDataRequestUrl " + url); };
      settings_ = app::controllers::Controller::Make<SettingsController>(&listener_, nullptr, services);
    }
    settings_->Open(from, {});
    // Loading the view takes some steps. The loop ends as soon as the view is there and gives up
    // after ten.
    for (int i = 0; i < 10 && !settings_->ViewLoaded(); ++i) Step();
    // A failed ASSERT leaves just this helper; the test that called it carries on with its next
    // line.
    ASSERT_TRUE(settings_->ViewLoaded());
  }

  // The journal from the last line equal to `from` on (all of it when `from` is empty).
  Journal After(const std::string& from = "") const {
    if (from.empty()) return journal_;
    // Searches from the end. base() points one past the line found, so one is taken off to include
    // it: in {a, b, a, c}, "a" is found at index 2, base() is index 3, and the result is {a, c}. A
    // line that is not there gives an empty journal.
    const auto at = std::find(journal_.rbegin(), journal_.rend(), from);
    return at == journal_.rend() ? Journal{} : Journal(at.base() - 1, journal_.end());
  }

 public:
  static login::AccountDetails Account(bool anonymous, std::optional<std::string> name,
                                       std::optional<std::string> email, std::int64_t pid = 777) {
    kit::identity::GameAccount game;
    game.PlayerId = kit::Pid(pid);
    // An anonymous account has neither a login nor a user, so name and email are ignored for it.
    // Otherwise the one pid serves as player id, login id and user id.
    if (!anonymous) game.Logins.emplace(kit::Snid::Email, kit::Vid(pid));
    std::optional<kit::identity::UserAccount> user;
    if (!anonymous) {
      user.emplace();
      user->Id = kit::Vid(pid);
      // An empty name is kept as "" and not turned into nullopt, because the display name tests
      // need both.
      user->Name = std::move(name);
      // The e-mail record is made only when there is an address, so an account without one has no
      // record rather than an empty one.
      if (email.has_value()) {
        user->Email.emplace();
        user->Email->Id = std::move(email);
      }
    }
    return login::AccountDetails(std::nullopt, game, std::nullopt, user, std::nullopt, std::nullopt);
  }

 protected:
  Journal journal_;
  std::shared_ptr<ScriptedFacade> facade_ = std::make_shared<ScriptedFacade>();
  // Empty unless the test sets it, so a screen opened without an account gets nullopt.
  std::optional<login::AccountDetails> account_;
  SettingsServices services_;
  // Declared before the factory that takes its address. Members are destroyed in reverse order, so
  // the factory is gone before the listener.
  HandOverListener listener_;
  app::controllers::DefaultControllerFactory controllerFactory_{&listener_};
  std::shared_ptr<CountingOverlay> overlay_ = std::make_shared<CountingOverlay>();
  std::shared_ptr<RecordingCrashNotes> crash_ = std::make_shared<RecordingCrashNotes>();
  std::shared_ptr<SettingsController> settings_;
};

}  // namespace kavrik::meta::testing
