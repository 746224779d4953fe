// The settings screen's controller over a scripted login facade: the first page and set-up by
// where it was opened from, the version line and the display name, the attach results, closing by
// page, logout on the real preferences file across a restart, the links through UrlUtils, and a
// whole attach-and-recover run that leaves the other account's address and name, and the code, out
// of every log line and crash note.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/storage/engine_preferences.h"
#include "login/controllers/login_screen_services.h"
#include "login/legal/legal_service_provider.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/settings_ui_view.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"
#include "platform/engine/key_value_store.h"
#include "platform/os/url_opener.h"
#include "tests/core/temp_folder.h"
#include "tests/meta/settings_fixture.h"

namespace kavrik::meta::testing {
namespace {

using login::AccountAttachState;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The rival's address and name and the code are searched for in the captured log messages by the
// attach-and-recover test, so each must be a string that ordinary log text would not contain by
// chance.
constexpr const char* kRivalEmail = "rival@kavrik.example";
constexpr const char* kRivalName = "Rival Rowena";
constexpr const char* kCode = "314159";

// Answers with completed tasks, so a link press can be checked without stepping. The kind asked
// for goes to the journal as its number; a PIN request leaves no line here and shows itself
// through SetPlayerPin on the view.
class ScriptedLegalUrls final : public login::ILegalUrlService {
 public:
  platform::Task<std::optional<std::string>> GetUrl(login::LegalUrl kind) override {
    Record("GetUrl " + std::to_string(static_cast<int>(kind)));
    return platform::Task<std::optional<std::string>>::FromResult(url);
  }
  platform::Task<std::string> GetPinAsync() override {
    return platform::Task<std::string>::FromResult("PIN-9");
  }
  // Read at each GetUrl call, so a test that keeps the shared pointer can change the answer
  // between two presses. nullopt stands for "no address to be had".
  std::optional<std::string> url = "https://privacy.kavrik.example/portal";
};

// A plain TEST without the fixture: these two functions need no open screen, and Account is a
// public static member, so it can be called from here.
TEST(SettingsTextsTest, VersionLineAndDisplayName) {
  EXPECT_EQ(SettingsVersionLine("1.2.3", "456"), "v1.2.3 (456)");
  struct Case {
    bool anonymous;
    std::optional<std::string> name, email;
    std::string shown;
  };
  const Case cases[] = {
      {false, "Ann", "ann@kavrik.example", "Ann"},
      {false, "", "ann@kavrik.example", "ann@kavrik.example"},
      {false, std::nullopt, std::nullopt, "Lobby Ann"},
      {true, std::nullopt, std::nullopt, "Lobby Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(SettingsDisplayName(SettingsTest::Account(c.anonymous, c.name, c.email), "Lobby Ann"), c.shown);
  }
}

TEST_F(SettingsTest, FromTheLobbyTheAccountPageIsSetUp) {
  // The empty name makes the address the identifier expected below.
  account_ = Account(false, "", "ann@kavrik.example");
  OpenFrom(SettingsOpenFrom::Lobby);
  // IsSupersetOf ignores order and allows further calls, so a new set-up step in the controller
  // does not break this test as long as these six lines are still there.
  EXPECT_THAT(journal_,
              IsSupersetOf({"ShowAccountView", "ShowLogoutButton true", "SetIdentifier ann@kavrik.example",
                            "SetVersion v1.2.3 (456)", "SetMusicButton true", "SetSoundButton true"}));
  EXPECT_EQ(settings_->Page(), SettingsViewPage::AccountView);
  EXPECT_TRUE(Logged("[SettingsController]::SetupView IsAnonymous: False"));
}

TEST_F(SettingsTest, AnAnonymousPlayerIsOfferedTheSignInButtonsAndTheLobbysName) {
  account_ = Account(true, std::nullopt, std::nullopt);
  // Setting the identifier also makes the facade's HasSsoToken true. The view is expected to get
  // the text unchanged, angle brackets included.
  facade_->ssoIdentifier = "sso<b>@kavrik.example";
  OpenFrom(SettingsOpenFrom::Lobby);
  settings_->SetUserDisplayName("Lobby Ann");
  EXPECT_THAT(journal_, IsSupersetOf({"ShowEmailLoginButton true", "ShowFacebookLoginButton true",
                                      "ShowSiwaButton false", "SetSso sso<b>@kavrik.example"}));
  // HasSubstr matches the call with whatever value it carries, so the test fails if an identifier
  // is set for the anonymous player at all, even the lobby's name.
  EXPECT_THAT(journal_, Not(Contains(HasSubstr("SetIdentifier"))));
}

// The device's Facebook login: logged in until the screen ends it.
class DeviceFacebook final : public login::FacebookWrapperBase {
 public:
  // Ready and logged in from the start, which is the state the test needs: a device login that
  // belongs to no attached account.
  bool IsInitialized() const override { return true; }
  bool IsLoggedIn() const override { return loggedIn; }
  std::optional<login::FacebookAccessToken> CurrentAccessToken() const override { return std::nullopt; }
  platform::Task<void> Init(const std::string&, const std::optional<std::string>&) override {
    return platform::Task<void>::CompletedTask();
  }
  platform::Task<login::FacebookLoginResult> Login(const std::vector<std::string>&) override {
    return platform::Task<login::FacebookLoginResult>::FromResult(login::FacebookLoginResult{});
  }
  // The journal line lets the test compare the moment of the logout with the moment the button
  // appears. The flag makes later IsLoggedIn calls answer false.
  void Logout() override {
    Record("facebook Logout");
    loggedIn = false;
  }
  bool loggedIn = true;
};

TEST_F(SettingsTest, AStrayDeviceFacebookLoginIsEndedAndTheButtonOffered) {
  auto facebook = std::make_shared<DeviceFacebook>();
  // Must come before OpenFrom, which copies services_ into the controller; a change made
  // afterwards would not reach it.
  services_.Facebook = [facebook] { return facebook; };
  account_ = Account(true, std::nullopt, std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  const auto logout = std::find(journal_.begin(), journal_.end(), "facebook Logout");
  const auto button = std::find(journal_.begin(), journal_.end(), "ShowFacebookLoginButton true");
  ASSERT_NE(logout, journal_.end());
  EXPECT_LT(logout, button);
}

TEST_F(SettingsTest, FromTheLoginScreenOnlyTheFirstPageShows) {
  struct Case {
    SettingsOpenFrom from;
    std::vector<std::string> calls;
    SettingsViewPage page;
  };
  // The journal must match these lists exactly, so a set-up call such as SetVersion would fail the
  // case. The address on the code page is the facade's codeAddress. With LandingWithSiwa the view
  // gets no call, yet the page reads AccountView.
  const Case cases[] = {
      {SettingsOpenFrom::LandingWithEmail, {"ShowSignInView still"}, SettingsViewPage::SignInView},
      {SettingsOpenFrom::LandingWithApple, {"ShowSignInView still"}, SettingsViewPage::SignInView},
      {SettingsOpenFrom::LandingWithFacebook,
       {"SetEnterCodeFields code@kavrik.example", "ShowEnterCodeView still"},
       SettingsViewPage::EnterCodeView},
      {SettingsOpenFrom::LandingWithSiwa, {}, SettingsViewPage::AccountView},
  };
  account_ = Account(false, "Ann", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    // OpenFrom reuses a controller that is still there, so the old one is dropped to get a fresh
    // one. Clearing the journal after this also removes whatever the closing and destruction
    // noted.
    settings_.reset();
    journal_.clear();
    OpenFrom(c.from);
    EXPECT_EQ(journal_, c.calls);
    EXPECT_EQ(settings_->Page(), c.page);
    settings_->ForceToClose();
  }
}

// Each case presses one sign-in button, checks that the overlay is up while the attach is pending,
// completes the attach, then checks that the overlay is gone and that exactly the expected calls
// followed.
TEST_F(SettingsTest, AttachResults) {
  struct Case {
    std::string name;
    SettingsOpenFrom from;
    // A pointer to member lets the table name the handler to press, so handlers listed here must
    // take no arguments and return void.
    void (SettingsController::*press)();
    // What the facade's IsAccountVerified answers. The first two cases differ in this alone: a
    // successful e-mail attach signs in when it is true and does nothing further when it is false.
    bool verified;
    AccountAttachState state;
    // The lines noted after the attach finished, in order. The case opened from the login screen
    // expects "OnLoginWithNewAccount true"; the same call from the lobby carries false.
    std::vector<std::string> expected;
  };
  using S = SettingsController;
  const Case cases[] = {
      {"unverified e-mail stays",
       SettingsOpenFrom::Lobby,
       &S::OnSignInWithEmailPressed,
       false,
       AccountAttachState::SuccessAttach,
       {}},
      {"verified e-mail signs in",
       SettingsOpenFrom::Lobby,
       &S::OnSignInWithEmailPressed,
       true,
       AccountAttachState::SuccessAttach,
       {"OnLoginWithNewAccount false"}},
      {"from the login screen",
       SettingsOpenFrom::LandingWithSiwa,
       &S::OnSignWithApplePressed,
       true,
       AccountAttachState::SuccessAttach,
       {"OnLoginWithNewAccount true"}},
      {"recovered",
       SettingsOpenFrom::Lobby,
       &S::OnSSOLoginPressed,
       true,
       AccountAttachState::LoginWithRecoveredAccount,
       {"OnLoginWithNewAccount false"}},
      {"keep playing",
       SettingsOpenFrom::Lobby,
       &S::OnLoginWithFacebookPressed,
       true,
       AccountAttachState::KeepPlayingCurrentAccount,
       {"OnLogout false"}},
      {"recovery failed",
       SettingsOpenFrom::Lobby,
       &S::OnLoginWithFacebookPressed,
       true,
       AccountAttachState::LoginErrorWithRecoveredAccount,
       {"facade CancelLoginFlow", "popup [login_error_popup_title]: [login_recover_account_error]",
        "popup button [login_error_green_button_text]"}},
      {"cancelled",
       SettingsOpenFrom::Lobby,
       &S::OnLoginWithFacebookPressed,
       true,
       AccountAttachState::CancelLogin,
       {}},
  };
  account_ = Account(true, std::nullopt, std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_.reset();
    OpenFrom(c.from);
    facade_->verified = c.verified;
    ((*settings_).*c.press)();
    // The overlay is still up here because the facade's AttachAccount returns a task that stays
    // pending until Finish.
    EXPECT_EQ(overlay_->count, 1);
    // Drops the set-up lines and the "facade AttachAccount" line, which would otherwise spoil the
    // exact comparison below.
    journal_.clear();
    facade_->Finish(c.state);
    Step(3);
    EXPECT_EQ(overlay_->count, 0);
    EXPECT_EQ(journal_, c.expected);
    settings_->ForceToClose();
  }
  // Overlay timeouts and crash notes are not cleared between cases, so these two checks cover the
  // whole loop: of the seven cases, just the failed recovery may leave a note.
  EXPECT_THAT(overlay_->timeouts, Contains(30));
  EXPECT_THAT(crash_->notes, ElementsAre("VIS Attach Conflict Error: [login_recover_account_error]"));
}

TEST_F(SettingsTest, AnAttachErrorShowsThePopupSetsTheScreenUpAgainAndReportsTheMethod) {
  account_ = Account(true, std::nullopt, std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  settings_->OnLoginWithFacebookPressed();
  // Cleared after the press, so the SetVersion line found below cannot be the one from opening; it
  // has to come from a second set-up after the error.
  journal_.clear();
  facade_->Finish(AccountAttachState::ErrorLogin, "Facebook said no");
  Step(3);
  EXPECT_THAT(journal_,
              IsSupersetOf({"popup [login_error_popup_title]: Facebook said no", "SetVersion v1.2.3 (456)"}));
  // Exactly one note is allowed, and it ties the message to the method whose button was pressed
  // before the failure.
  EXPECT_THAT(crash_->notes, ElementsAre("VIS Attach Error - Facebook: Facebook said no"));
  EXPECT_TRUE(Logged("[SettingsController]::OnLoginError -> Facebook said no"));
}

TEST_F(SettingsTest, ClosingTheCodePageCancelsTheCodeStepFirst) {
  // This way of opening lands straight on the code page, whose close has to reach the facade's
  // CancelAuthCode.
  OpenFrom(SettingsOpenFrom::LandingWithFacebook);
  settings_->OnClosePressed();
  EXPECT_THAT(journal_, Contains("facade CancelAuthCode"));
  // Right after the press the close may still be running or already be done, and both are
  // accepted. Three steps later it must be over.
  EXPECT_TRUE(settings_->IsClosing() || !settings_->IsActive());
  Step(3);
  EXPECT_FALSE(settings_->IsActive());
}

TEST_F(SettingsTest, ClosingGoesByThePageOnScreen) {
  account_ = Account(true, std::nullopt, std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  // Here the facade's prompt, not a button, moves the screen to the sign-in page.
  facade_->promptLogin.Raise();
  EXPECT_EQ(settings_->Page(), SettingsViewPage::SignInView);
  journal_.clear();
  settings_->OnClosePressed();  // the sign-in page slides back to the account page
  // ElementsAre fixes the order: the facade's flow is cancelled before the page slides out, and
  // the account page comes back last.
  EXPECT_THAT(journal_, ElementsAre("facade CancelLoginFlow", "HideSignUpView animated", "ShowAccountView"));
  EXPECT_EQ(settings_->Page(), SettingsViewPage::AccountView);
  auto flow = std::make_shared<login::ConfirmEmailFlowBase>();
  // Raised while the account page is showing, yet declining leads to the sign-in page, as the last
  // check says, not back to where the screen was.
  facade_->confirmEmail.Raise(flow, "new@kavrik.example");
  settings_->OnClosePressed();  // the confirm page answers "not confirmed"
  // Stops the test if the flow was left unanswered, since the next line reads the result of a
  // completed task.
  ASSERT_TRUE(flow->ConfirmEmailTaskCompletionSource().Task().IsCompleted());
  EXPECT_FALSE(flow->ConfirmEmailTaskCompletionSource().Task().Result().Confirmed);
  EXPECT_EQ(settings_->Page(), SettingsViewPage::SignInView);
}

TEST_F(SettingsTest, ACodeIsSubmittedAndARejectionShowsOnThePage) {
  OpenFrom(SettingsOpenFrom::LandingWithFacebook);
  settings_->OnDoneVerifyPressed(kCode);
  EXPECT_EQ(facade_->codes, std::vector<std::string>{kCode});
  // The submit source exists because the press above ran SubmitCode. The second text is the one
  // expected on the page, not "raw". No Step follows, so the handler has to run within
  // TrySetResult.
  facade_->submit->TrySetResult(
      login::VisAuthenticationResult(login::AuthenticationResultState::Error,
                                     login::AuthenticationErrorMessage("raw", "That code is wrong")));
  EXPECT_THAT(journal_, Contains("SetEnterCodeError That code is wrong"));
  // A rejected code must release the overlay too, or the page with its error would stay covered.
  EXPECT_EQ(overlay_->count, 0);
}

TEST_F(SettingsTest, AnInvalidAddressIsNotSubmitted) {
  OpenFrom(SettingsOpenFrom::LandingWithEmail);
  // The address has text on both sides of the @ and is still refused. The refusal comes before the
  // facade is asked, so no SubmitEmail line may appear.
  settings_->OnContinueSignUpPressed("a@b");
  EXPECT_THAT(journal_, Contains("SetSignUpError [submit_invalid_email_address]"));
  EXPECT_THAT(journal_, Not(Contains("facade SubmitEmail")));
}

TEST_F(SettingsTest, AccountDetailShowsTheUserIdAndLaterThePin) {
  // The id 9001 differs from the default 777 in Account, so the number expected below must come
  // from this account.
  account_ = Account(false, "Ann", std::nullopt, 9001);
  auto urls = std::make_shared<ScriptedLegalUrls>();
  services_.LegalUrls = [urls] { return urls; };
  OpenFrom(SettingsOpenFrom::Lobby);
  journal_.clear();
  settings_->OnAccountInfoPressed();
  // The PIN comes from a task and is set last, after the page is shown and the view event is sent.
  // That task is already completed, so no Step is needed.
  EXPECT_THAT(journal_, ElementsAre("SetPlayerVid 9001", "ShowAccountDetailView animated", "HideAccountView",
                                    "view 41 15 user", "SetPlayerPin PIN-9"));
  EXPECT_EQ(settings_->Page(), SettingsViewPage::AccountDetailView);
}

class SettingsLogoutTest : public SettingsTest {
 protected:
  // Drops the store instance and opens the same folder again, so the returned preferences hold
  // what reached the file, not what was in memory. A second call in a test plays the part of a
  // restart.
  std::shared_ptr<core::EnginePreferences> OpenPrefs() {
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(folder_.Path());
    return std::make_shared<core::EnginePreferences>();
  }
  // The store is let go while folder_ still exists: folder_ is destroyed with the fixture object,
  // which happens after TearDown.
  void TearDown() override {
    platform::KeyValueStore::ResetInstance();
    SettingsTest::TearDown();
  }
  core::testing::TempFolder folder_;
};

TEST_F(SettingsLogoutTest, ASuccessfulLogoutIsRememberedAcrossARestart) {
  auto prefs = OpenPrefs();
  services_.Preferences = [&prefs] { return prefs; };
  account_ = Account(false, "Ann", std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  settings_->OnLogoutPressed();
  EXPECT_THAT(journal_, Contains("OnLogout false"));
  EXPECT_EQ(overlay_->count, 0);
  prefs = OpenPrefs();  // a new process reads the file as the logout left it
  // The fallback is false, so true can only come from a stored value.
  EXPECT_TRUE(prefs->GetBool(login::LoggedOutKey, false));
}

TEST_F(SettingsLogoutTest, AFailedLogoutChangesNothing) {
  auto prefs = OpenPrefs();
  services_.Preferences = [&prefs] { return prefs; };
  // The facade's Logout still completes, but with false, so this tests a refused logout rather
  // than one that hangs.
  facade_->logoutSucceeds = false;
  account_ = Account(false, "Ann", std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  settings_->OnLogoutPressed();
  EXPECT_THAT(journal_, Not(Contains("OnLogout false")));
  EXPECT_EQ(overlay_->count, 0);
  prefs = OpenPrefs();
  // HasKey is stricter than reading the flag: even a stored false would fail the test.
  EXPECT_FALSE(prefs->HasKey(login::LoggedOutKey));
}

class SettingsLinksTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The recorder takes the place of the process-wide opener, so the links are noted instead of
    // opened. The reset drops legal links that an earlier test may have set.
    opener_ = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Set(opener_);
    login::LegalServiceProviderOnServer::ResetInstance();
  }
  void TearDown() override {
    // These are process-wide, so they are put back before the base fixture goes; otherwise the
    // next test would see this one's links and recorder.
    login::LegalServiceProviderOnServer::ResetInstance();
    net::socket::GameService::ResetInstance();
    platform::UrlOpener::Set(nullptr);
    SettingsTest::TearDown();
  }
  // Opens the screen with UrlUtils opening the links.
  void OpenWithUrlUtils() {
    // OpenFrom would fill in its own recording OpenUrl, so this makes the controller directly from
    // a copy of services_ and adds just the facade.
    auto services = std::make_shared<SettingsServices>(services_);
    services->Authentication = [facade = facade_] { return facade; };
    settings_ = app::controllers::Controller::Make<SettingsController>(&listener_, nullptr, services);
    // settings_ is already set, so OpenFrom skips making a controller and merely opens this one
    // and waits for its view.
    OpenFrom(SettingsOpenFrom::Lobby);
  }
  void SetLegalPrint(const std::string& pp, const std::string& tos) {
    // The links travel inside a server response. Legal is a pointer, so the print must be created
    // before its fields are set.
    net::protocol::AuthenticateResponse response;
    response.Legal = std::make_shared<net::protocol::LegalUserPrint>();
    response.Legal->LinkPp = pp;
    response.Legal->LinkTos = tos;
    login::LegalServiceProviderOnServer::Instance().Set(response);
  }
  std::shared_ptr<platform::RecordingUrlOpener> opener_;
};

TEST_F(SettingsLinksTest, PrivacyAndTermsOpenOnlySafeAddresses) {
  struct Case {
    std::string link;
    bool opens;
  };
  const Case cases[] = {{"https://kavrik.example/pp", true},
                        {"http://kavrik.example/pp", false},
                        {"javascript:alert(1)", false},
                        {"", false}};
  OpenWithUrlUtils();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    opener_->Clear();
    SetLegalPrint(c.link, c.link);
    // The links change while the screen stays open, so the handlers have to look them up at the
    // moment of the press.
    settings_->OnPpPressed();
    settings_->OnTosPressed();
    // Both links hold the same address, so a case opens two or none. The https row gives 2; the
    // http, javascript and empty rows give 0.
    EXPECT_EQ(opener_->Opened().size(), c.opens ? 2u : 0u);
  }
}

TEST_F(SettingsLinksTest, CcpaSetsTheTriggerBeforeOpeningAndDataLinksUseTheDataRequestOpener) {
  auto urls = std::make_shared<ScriptedLegalUrls>();
  services_.LegalUrls = [urls] { return urls; };
  services_.SetCCPATrigger = [] { Record("SetCCPATrigger"); };
  account_ = Account(false, "Ann", std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  journal_.clear();
  settings_->OnCcpaButtonPressedAsync();
  settings_->OnDataRequestPressedAsync();
  settings_->OnDeleteMyAccountPressedAsync();
  // The order matters for the first press: the trigger is set before the address is fetched and
  // opened. That link goes through OpenUrl, while the other two presses go through
  // OpenDataRequestUrl.
  EXPECT_THAT(journal_,
              ElementsAre("view 47 15 user", "SetCCPATrigger", "GetUrl 3",
                          "OpenUrl https://privacy.kavrik.example/portal", "view 44 15 user", "GetUrl 0",
                          "OpenDataRequestUrl https://privacy.kavrik.example/portal", "view 43 15 user",
                          "GetUrl 1", "OpenDataRequestUrl https://privacy.kavrik.example/portal"));
  // The controller's services share this object, so the next press sees the change: the view event
  // and the request still happen, but nothing is opened.
  urls->url = std::nullopt;
  journal_.clear();
  settings_->OnDataRequestPressedAsync();
  EXPECT_THAT(journal_, ElementsAre("view 44 15 user", "GetUrl 0"));
}

TEST_F(SettingsTest, AWholeAttachAndRecoverRunLogsNoAddressNameOrCode) {
  account_ = Account(true, std::nullopt, std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  // Given to the screen early and kept by it: the matching view call is expected later, when the
  // recover page shows.
  settings_->SetCurrentAccountPlayerSummary(1500, 7);
  settings_->OnLoginWithFacebookPressed();
  auto summary = std::make_shared<net::rest::FetchPlayerSummaryResponse>();
  summary->name = kRivalName;
  summary->chips = 90000;
  summary->level = 12;
  // The controller handed over both callbacks with AttachAccount, so they can be called only after
  // the Facebook press above. The test calls them as the facade would during a running attach.
  facade_->onSummary(summary);
  auto choice = std::make_shared<platform::TaskCompletionSource<bool>>();
  facade_->onRecover(choice, "4242", kRivalEmail);
  EXPECT_EQ(settings_->Page(), SettingsViewPage::RecoverAccountView);
  // The recover fields are set twice, once with the name from the summary and once with the
  // address from the prompt. IsSupersetOf does not check which comes first.
  const std::vector<std::string> recoverPage = {
      std::string("SetRecoverAccountFields ") + kRivalName + " Facebook",
      "SetRecoveredAccountPlayerSummary 90000 12",
      std::string("SetRecoverAccountFields ") + kRivalEmail + " Facebook",
      "ShowRecoverAccountView animated",
      "SetCurrentAccountPlayerSummary 1500 7",
      "HideAccountView"};
  EXPECT_THAT(journal_, IsSupersetOf(recoverPage));
  settings_->OnRecoverAccountPressed();
  settings_->OnKeepPlayingPressed();  // the first answer stands
  // Both buttons answer the same source. Recover was pressed first, so the result must be true
  // even though keep-playing followed.
  ASSERT_TRUE(choice->Task().IsCompleted());
  EXPECT_TRUE(choice->Task().Result());
  facade_->promptCode.Raise();
  settings_->OnDoneVerifyPressed(kCode);
  // The code is accepted first and the attach finished after it, as two separate completions.
  facade_->submit->TrySetResult(login::VisAuthenticationResult(true));
  facade_->Finish(AccountAttachState::LoginWithRecoveredAccount);
  Step(3);
  EXPECT_THAT(journal_, Contains("OnLoginWithNewAccount false"));
  // Goes through the captured messages of the whole run, so a new log line on this path that
  // prints one of the three values fails here.
  for (const auto& message : capture_->Messages()) {
    EXPECT_THAT(message, Not(HasSubstr(kRivalEmail)));
    EXPECT_THAT(message, Not(HasSubstr(kRivalName)));
    EXPECT_THAT(message, Not(HasSubstr(kCode)));
  }
  // The masked line shows that the recover step did log, so the absences above are not owed to a
  // silent log.
  EXPECT_TRUE(Logged("[SettingsController]::OnPromptRecover SetRecoverAccountFields: ***"));
  EXPECT_TRUE(crash_->notes.empty());
}

TEST_F(SettingsTest, ASummaryAfterTheScreenClosedDoesNothing) {
  account_ = Account(true, std::nullopt, std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  settings_->OnLoginWithFacebookPressed();
  settings_->ForceToClose();
  journal_.clear();
  // The facade still holds the callback after the screen has closed. The summary is null as well,
  // so the handler has to give up without touching the view or leaving a crash note.
  facade_->onSummary(nullptr);
  EXPECT_TRUE(journal_.empty());
  EXPECT_TRUE(crash_->notes.empty());
}

TEST_F(SettingsTest, TheSwitchesAreSavedWhenTheViewGoes) {
  account_ = Account(false, "Ann", std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  settings_->OnPressedMusicButton();
  EXPECT_THAT(journal_, Contains("SetMusicButton false"));
  // No Step follows, so the switches must be saved during the forced close itself. The check then
  // reads the audio manager, not the view.
  settings_->ForceToClose();
  EXPECT_FALSE(app::audio::AudioManager::Instance().IsMusicOn());
  EXPECT_TRUE(Logged("[SettingsController]::OnSaveUserSettings: IsMusicActive=False IsSoundActive=True"));
}

TEST_F(SettingsTest, TheRealViewCarriesTheScreen) {
  // Registered under the same key as the recording view from SetUp and before OpenFrom, so the
  // screen loads the real view instead.
  platform::AssetLoader::Instance().RegisterPrefab(
      app::testing::ViewKey(app::views::UiViewName::Settings),
      [](platform::SceneObject& root) { BuildSettingsView(root); });
  account_ = Account(false, "Ann", std::nullopt);
  OpenFrom(SettingsOpenFrom::Lobby);
  // The cast fails if the screen still got the recording view, which is a different class.
  auto* view = dynamic_cast<SettingsUiView*>(settings_->UiView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txtVersion->Text(), "v1.2.3 (456)");
  EXPECT_EQ(view->accountView->accountIdentifierText->Text(), "Ann");
  EXPECT_TRUE(view->accountView->logout->ActiveSelf());
  // Raises the view's own event instead of calling the controller, so the wiring between the two
  // is tested too. The lines expected next come from the facade and the listener.
  view->accountView->OnLogoutPressed.Raise();
  EXPECT_THAT(journal_, IsSupersetOf({"facade Logout", "OnLogout false"}));
  view->OnClosePressed();
  Step(30);
  EXPECT_FALSE(settings_->IsActive());
}

}  // namespace
}  // namespace kavrik::meta::testing
