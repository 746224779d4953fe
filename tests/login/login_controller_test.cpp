// The login screen end to end on the headless engine: the single-sign-on offer, the buttons after a
// logout (across a restart, on a real preferences file), the screen chosen after the game login,
// and the account notices of a refused login.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "core/storage/engine_preferences.h"
#include "game/factories/game_funnels.h"
#include "game/model/constants.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/table_messages.h"
#include "platform/engine/key_value_store.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/richtext/rich_text.h"
#include "tests/login/login_screen_fixture.h"
#include "tests/login/login_test_util.h"
#include "tests/net/loopback_game_service.h"
#include "tests/support/screen_checks.h"
#include "tests/views/game_texts.h"
#include "tests/views/jpeg_capture.h"

namespace kavrik::login::testing {
namespace {

class LoginControllerTest : public LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    // The store has to be open on this test's folder before the preferences that work on it are
    // made.
    platform::KeyValueStore::Open(dir_.Path());
    preferences_ = std::make_shared<core::EnginePreferences>();
    game::factories::GameFunnelSelector::Instance().SetGameFunnelType(
        game::factories::GameFunnelType::Default);
    game::model::Constants::SetIsFirstInstall(false);
  }
  void TearDown() override {
    // The screen is taken down first, while the store it reads its flags from is still open.
    LoginScreenTest::TearDown();
    platform::KeyValueStore::ResetInstance();
    game::factories::GameFunnelSelector::Instance().SetGameFunnelType(
        game::factories::GameFunnelType::Default);
    game::model::Constants::SetIsFirstInstall(false);
  }

  // A new run on the same data folder: the stored flags are read back from the file.
  void Restart() {
    // The old screen and its factory go before the store is closed and opened again, so nothing of
    // the last run works on the new one.
    handler_.reset();
    controllerFactory_.reset();
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(dir_.Path());
    preferences_ = std::make_shared<core::EnginePreferences>();
    // From here Journaled answers for the new run alone; without this, a "game login" of the run
    // before would still count.
    journal_.clear();
  }

  // Gives null once the screen has closed, which the tests use as their check for that. Look the
  // view up again after a Restart, since the earlier pointer belongs to the screen that was taken
  // down.
  LoginUiView* LoginView() const { return Find<LoginUiView>(); }

  // Signs in and runs the game login to its successful end with the bar completed.
  void SignInAndComplete(bool reconnected, bool firstTime) {
    // The caller's flags are handed on as the result of a successful game login. The journal is
    // checked first, because there is nothing to finish until the screen has started that login.
    Start(preferences_);
    ASSERT_TRUE(Journaled("game login"));
    FinishGameLogin(true, reconnected, firstTime);
    Step(300);  // the bar eases to 100% and tells the controller
  }

  // Declared before the preferences and so destroyed after them: the folder outlives the object
  // that works on its file.
  TempDir dir_;
  std::shared_ptr<core::EnginePreferences> preferences_;
};

TEST_F(LoginControllerTest, AFirstStartSignsInByItselfAndRunsTheGameLoginWithTheBar) {
  Start(preferences_);
  EXPECT_TRUE(Journaled("funnel Interactive"));
  EXPECT_TRUE(Journaled("funnel LoginStart AutoLogin"));
  EXPECT_TRUE(Journaled("facade AutoLogin"));
  EXPECT_TRUE(Journaled("funnel VendorLogin Anonymous"));
  ASSERT_TRUE(Journaled("game login"));
  LoginUiView* view = LoginView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Shown(view->buttonHolder));
  EXPECT_TRUE(Shown(view->barHolder));
  // Plays the part of the game login reporting its progress. The bar moves towards the value over
  // the following steps, so the text is read only after them.
  onProgress_(55);
  Step(400);
  EXPECT_EQ(view->barText->Text(), "55%");
}

// The offer and its two answers: either stores the flag, the offer is not made again.
class SsoOfferTest : public LoginControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SsoOfferTest, AnEmptyStoreWithATokenOffersItOnceShowingTheNameAsText) {
  // The name contains a markup tag on purpose. Put into the label unchanged, "<b>" would be taken
  // as formatting and vanish from the visible text, so the check below looks for it in what the
  // player reads.
  facade_->ssoIdentifier = "<b>x";
  // The facade learns from the stored flag whether the offer has been answered, as neither button
  // reports it to the facade directly.
  facade_->ssoAnswered = [prefs = preferences_] { return prefs->GetBool(SsoLoginCheckKey, false); };
  Start(preferences_);
  auto* offer = Find<SsoPrePromptPopupView>();
  ASSERT_NE(offer, nullptr);
  const std::string visible = platform::RichText::Parse(offer->identifierText->Text()).VisibleText();
  EXPECT_NE(visible.find("Would you like to use <b>x"), std::string::npos) << visible;
  EXPECT_FALSE(Journaled("facade AutoLogin")) << "the offer waits for the player";

  // True presses the sign-in button, false closes the offer. Both must store the flag, but they
  // lead to different sign-ins.
  const bool signIn = GetParam();
  if (signIn) {
    offer->OnLoginWithSsoPressed();
  } else {
    offer->OnClosePressed();
  }
  Step(3);
  EXPECT_TRUE(preferences_->GetBool(SsoLoginCheckKey, false));
  EXPECT_TRUE(Journaled(signIn ? "facade LoginWithAuthMethod VarloSso" : "facade AutoLogin"));
  EXPECT_EQ(Find<SsoPrePromptPopupView>(), nullptr);

  // The flag now has to come from the file, so this covers that the answer was saved and not just
  // held in memory.
  Restart();
  Start(preferences_);
  EXPECT_EQ(Find<SsoPrePromptPopupView>(), nullptr) << "the offer is made once";
  EXPECT_TRUE(Journaled("facade AutoLogin"));
}

// The suffix makes the two runs readable in the test output, ending in SignIn and Close instead of
// 0 and 1.
INSTANTIATE_TEST_SUITE_P(EitherButton, SsoOfferTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SignIn" : "Close"; });

TEST_F(LoginControllerTest, AfterALogoutOnlyTheButtonsShowAlsoAfterARestartUntilASignInSucceeds) {
  // The flag is saved and read back through a restart before the first Start, so the screen meets
  // it as it would in a new run.
  preferences_->SetBool(LoggedOutKey, true);
  preferences_->Save();
  Restart();
  Start(preferences_);
  LoginUiView* view = LoginView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->buttonHolder));
  EXPECT_TRUE(Shown(view->guestLoginButton));
  EXPECT_FALSE(Shown(view->barHolder));
  EXPECT_FALSE(Journaled("facade AutoLogin"));
  EXPECT_FALSE(Journaled("game login"));

  // Nothing was pressed in the run before: merely showing the buttons must not clear the stored
  // logout.
  Restart();
  Start(preferences_);
  ASSERT_NE(LoginView(), nullptr);
  EXPECT_TRUE(Shown(LoginView()->buttonHolder));
  EXPECT_FALSE(Journaled("game login"));

  LoginView()->OnGuestLoginPressed();
  Step(3);
  EXPECT_TRUE(Journaled("facade LoginAnonymous"));
  EXPECT_TRUE(Journaled("game login"));
  // The default is true, so a missing key would fail here; the sign-in must have stored false.
  EXPECT_FALSE(preferences_->GetBool(LoggedOutKey, true));
}

TEST_F(LoginControllerTest, AFailedSignInShowsTheErrorAndTheButtons) {
  // The two message texts go different ways: "raw" ends up in the funnel line, while the popup
  // shows neither of them but its own text.
  facade_->result = VisAuthenticationResult(AuthenticationResultState::Error,
                                            AuthenticationErrorMessage("raw", "formatted"));
  Start(preferences_);
  ASSERT_NE(LoginView(), nullptr);
  EXPECT_TRUE(Shown(LoginView()->buttonHolder));
  EXPECT_FALSE(Journaled("game login"));
  EXPECT_TRUE(Journaled("funnel VendorLogin Anonymous Error | raw"));
  auto* popup = Find<views::BasicPopupUiView>();
  ASSERT_NE(popup, nullptr);
  // No game texts are loaded in this test, so the label shows the key itself. The next test loads
  // them and checks the wording.
  EXPECT_EQ(popup->bodyText->Text(), "landing_login_authentication_error");
}

// The share of the square before a one-line label's first letter (where its leading inline sprite
// stands) that the screen shows in the error icon's red.
float ErrorRedShareBefore(const platform::TextLabel& label) {
  platform::Texture2D screen;
  platform::ScreenCapture::CaptureScreenshotIntoTexture(screen);
  const platform::Rect text = label.TextBounds();
  // The square's side is the font size, and it starts at the text's left edge, centred in height.
  // With a text 60 high and a font size of 40 it begins 10 above the lower bound.
  const float side = label.FontSize();
  const platform::Rect icon = screen_checks::ScreenRectOfLocal(
      label.GetRectTransform(), {text.x, text.y + (text.height - side) * 0.5f, side, side});
  // The edges are cut to whole pixels, and every pixel from the lower edge up to, but not
  // including, the upper one is counted.
  int red = 0, all = 0;
  for (int y = static_cast<int>(icon.YMin()); y < static_cast<int>(icon.YMax()); ++y) {
    for (int x = static_cast<int>(icon.XMin()); x < static_cast<int>(icon.XMax()); ++x) {
      const platform::Color32 pixel = screen.GetPixel32(x, y);
      ++all;
      // Strong red with little green and blue: (220, 40, 40) counts, while white fails on its
      // green and blue.
      if (pixel.r > 180 && pixel.g < 90 && pixel.b < 90) ++red;
    }
  }
  // A square without pixels gives 0 instead of a division by zero, and so fails the caller's lower
  // bound.
  return all > 0 ? static_cast<float>(red) / static_cast<float>(all) : 0.0f;
}

TEST_F(LoginControllerTest, TheSignInErrorReadsWholeWithItsIconOverTheDimmedScreenAtEverySize) {
  // Has to stand before Start, so that the popup finds the real wording when it is built.
  const views::testing::GameTexts texts;
  screen_checks::UseClientScreens();
  facade_->result = VisAuthenticationResult(AuthenticationResultState::Error,
                                            AuthenticationErrorMessage("raw", "formatted"));
  Start(preferences_);
  auto* popup = Find<views::BasicPopupUiView>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleText->Text(), "<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">Sign-in Failed");
  EXPECT_EQ(popup->bodyText->Text(), "We could not sign you in. Please check your connection and try again.");
  // One popup is kept through all the resolutions, so the loop also covers the layout following a
  // change of screen size.
  platform::SceneObject& root = popup->GetSceneObject();
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // The checks return a description of the problem, and an empty text means that there is none.
    EXPECT_EQ(screen_checks::NotCoveringTheScreen(root), "") << "the dimmer";
    for (const std::string& problem : screen_checks::TextProblemsOf(root)) ADD_FAILURE() << problem;
    for (platform::SceneObject* button : screen_checks::ShownButtons(root))
      EXPECT_EQ(screen_checks::TapProblem(*button), "");
    // A share instead of a pixel count lets one bound serve all screen sizes: in a square of 1000
    // pixels, more than 300 must be red.
    EXPECT_GT(ErrorRedShareBefore(*popup->titleText), 0.3f) << "the error icon is drawn before the title";
    // The checks run at each resolution; pictures are kept for these two widths.
    if (resolution.width == 1280 || resolution.width == 2340)
      views::testing::CaptureScreenAsJpeg(std::string("login_error_popup_") + resolution.name + ".jpg");
  }
  // The popup is not used after this tap, which closes it; the remaining checks look in the scene
  // again.
  ASSERT_EQ(screen_checks::Tap(*popup->greenButton), "");
  EXPECT_EQ(Find<views::BasicPopupUiView>(), nullptr) << "OK closed it";
  EXPECT_TRUE(Shown(LoginView()->buttonHolder)) << "the buttons are there to try again";
}

TEST_F(LoginControllerTest, AnEmailSignInOfAnUnverifiedAccountStaysInTheSettingsAndStartsNoGameLogin) {
  // The stored logout keeps the screen from signing in by itself, so the e-mail button starts the
  // first sign-in of this test.
  preferences_->SetBool(LoggedOutKey, true);
  Start(preferences_);
  ASSERT_NE(LoginView(), nullptr);
  facade_->OnPromptUserAccountLoginTriggered().Raise();
  EXPECT_TRUE(Journaled("settings Open 1"))
      << "the facade's e-mail prompt opens the settings from the landing";
  facade_->verified = false;
  LoginView()->OnSignWithEmailPressed();
  Step(3);
  EXPECT_TRUE(Journaled("funnel LoginStart VarloEmailUnverified"));
  EXPECT_TRUE(Journaled("funnel VendorLogin VarloEmailUnverified"));
  EXPECT_FALSE(Journaled("game login"));
  EXPECT_TRUE(settings_->IsActive());
  // The overlay counts how often it was shown, so 0 means that each show had its hide, also on
  // this path that ends without a game login.
  EXPECT_EQ(LoadingController::Instance()->ShowStack(), 0) << "the overlay came down";
  // Here the default is false, so true proves that the flag is still stored: an unverified sign-in
  // does not end the logout.
  EXPECT_TRUE(preferences_->GetBool(LoggedOutKey, false));

  // The same screen is used again, so the first attempt must have left its button working.
  facade_->verified = true;
  LoginView()->OnSignWithEmailPressed();
  Step(3);
  EXPECT_TRUE(Journaled("game login"));
  EXPECT_FALSE(settings_->IsActive()) << "a verified sign-in closes the settings";
  EXPECT_FALSE(preferences_->GetBool(LoggedOutKey, true));
}

TEST_F(LoginControllerTest, AnUnverifiedEmailAccountChoosesBetweenVerifyingAndPlayingAsAGuest) {
  // Both conditions together bring up the choice: an account secured by e-mail that is not
  // verified yet.
  facade_->securedByEmail = true;
  facade_->verified = false;
  Start(preferences_);
  auto* popup = Find<VerifyAccountPopupUiView>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Journaled("game login"));
  facade_->securedByEmail = false;
  popup->OnPlayAsGuestPressed();
  Step(3);
  EXPECT_TRUE(Journaled("facade Logout"));
  EXPECT_TRUE(Journaled("facade LoginAnonymous"));
  EXPECT_TRUE(Journaled("game login"));
  EXPECT_EQ(Find<VerifyAccountPopupUiView>(), nullptr);
}

TEST_F(LoginControllerTest, AReconnectOpensTheScreenAgainWithAFreshLogin) {
  SignInAndComplete(false, false);
  ASSERT_EQ(LoginView(), nullptr);
  handler_->OnReconnect();
  Step(3);
  ASSERT_NE(LoginView(), nullptr);
  // The journal was not cleared in between, so two entries mean one game login for each opening of
  // the screen.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "game login"), 2);
  EXPECT_TRUE(Shown(LoginView()->barHolder));
}

TEST_F(LoginControllerTest, AReconnectionToATableOpensTheGameWhateverTheFunnel) {
  // With this funnel an ordinary login goes to a quick play, as a later test shows. Choosing it
  // here proves that the reconnection is looked at before the funnel.
  game::factories::GameFunnelSelector::Instance().SetGameFunnelType(
      game::factories::GameFunnelType::VariantC);
  SignInAndComplete(true, true);
  EXPECT_TRUE(Journaled("post-login steps reconnected=true"));
  EXPECT_TRUE(Journaled("lobby OpenGame firstTime=true"));
  EXPECT_FALSE(Journaled("lobby Open"));
  EXPECT_TRUE(Journaled("funnel MainView"));
  EXPECT_EQ(LoginView(), nullptr) << "the login screen closed";
}

TEST_F(LoginControllerTest, AFirstInstallStartsTheTutorial) {
  // The install flag decides here: the funnel is still the default one, which would otherwise lead
  // to the lobby.
  game::model::Constants::SetIsFirstInstall(true);
  SignInAndComplete(false, true);
  EXPECT_TRUE(Journaled("lobby HowToPlay"));
  EXPECT_FALSE(Journaled("lobby Open"));
  EXPECT_EQ(LoginView(), nullptr);
  // The service must be running again once the screen has handed over, or the game's messages
  // would stay held back.
  EXPECT_FALSE(net::socket::GameService::Instance().IsPaused());
}

TEST_F(LoginControllerTest, OtherwiseTheTileTransitionCoversTheWayToTheLobby) {
  SignInAndComplete(false, false);
  EXPECT_TRUE(Journaled("lobby Open"));
  EXPECT_FALSE(Journaled("lobby HowToPlay"));
  // The image transition belongs to the direct practice funnel; its absence tells the two ways
  // apart, as both end with the screen closed.
  EXPECT_FALSE(Journaled("lobby SetChainTransition image"));
  EXPECT_EQ(LoginView(), nullptr);
  EXPECT_TRUE(Journaled("funnel MainView"));
  EXPECT_FALSE(net::socket::GameService::Instance().IsPaused());
}

TEST_F(LoginControllerTest, TheDirectPracticeFunnelGoesThroughTheImageTransitionToAQuickPlay) {
  net::socket::testing::TestServer server;
  auto dispatcher = std::make_shared<net::socket::testing::TestDispatcher>();
  const auto socket = net::socket::testing::ConnectGameService(server, dispatcher);
  // Takes away whatever the connection itself sent, so that the bytes compared at the end are
  // those of the quick play alone.
  net::socket::testing::TakeReceived(server, *dispatcher);
  game::factories::GameFunnelSelector::Instance().SetGameFunnelType(
      game::factories::GameFunnelType::VariantC);

  SignInAndComplete(false, false);
  EXPECT_TRUE(Journaled("lobby SetChainTransition image"));
  EXPECT_TRUE(Journaled("lobby SetLeaveTableReason NewSimilarTable"));
  EXPECT_FALSE(Journaled("lobby Open"));
  EXPECT_EQ(LoginView(), nullptr);
  EXPECT_TRUE(Journaled("funnel MainView"));

  // The expected bytes come from the formatter, so the test does not repeat the wire layout. Their
  // size tells TakeReceived how much to wait for.
  const auto quickPlay = net::protocol::MessageFormatter().FormatRequest(net::protocol::QuickPlayRequest{});
  EXPECT_EQ(net::socket::testing::TakeReceived(server, *dispatcher, quickPlay.size()), quickPlay)
      << "the game server hears the quick play";
}

// hasButton is checked twice: the button must be visible exactly when it is true, and pressing it
// must open the account page exactly then.
struct AccountNotice {
  const char* name;
  net::rest::GdprStatus status;
  const char* title;
  bool hasButton;
};

TEST_F(LoginControllerTest, ARefusedGameLoginShowsTheAccountNoticeOfItsGdprStatus) {
  const AccountNotice cases[] = {
      {"deleted", net::rest::GdprStatus::Deleted, "popup_account_blocked_title", true},
      {"suspended", net::rest::GdprStatus::Suspend, "popup_account_suspended_title", false},
  };
  for (const auto& notice : cases) {
    SCOPED_TRACE(notice.name);
    Restart();
    // The provider is shared by the process and outlives the Restart above, so the status of the
    // case before has to be dropped here.
    LegalServiceProviderOnServer::ResetInstance();
    net::rest::WebLoginResponse answer;
    // The status travels as a plain number in the web answer, hence the cast from the enum.
    answer.gdpr = net::rest::GdprInfo{true, true, static_cast<std::int32_t>(notice.status)};
    LegalServiceProviderOnServer::Instance().Set(answer);
    auto screen = Screen(preferences_);
    class Urls final : public ILegalUrlService {
     public:
      platform::Task<std::optional<std::string>> GetUrl(LegalUrl url) override {
        // Any other page gives a different text, so asking for the wrong one would show up as a
        // missing journal entry. The tasks are already finished, so no waiting is needed.
        return Done<std::optional<std::string>>(url == LegalUrl::DeletedAccount ? "https://portal/deleted"
                                                                                : "other");
      }
      platform::Task<std::string> GetPinAsync() override { return Done<std::string>("..."); }
    };
    screen.LegalUrls = [] { return std::make_shared<Urls>(); };
    Start(preferences_, std::move(screen));
    // The game login is refused; the notice must come from the GDPR status set above, as the
    // refusal itself carries no reason here.
    FinishGameLogin(false);
    ASSERT_NE(LoginView(), nullptr);
    EXPECT_TRUE(Shown(LoginView()->buttonHolder));
    EXPECT_FALSE(Shown(LoginView()->barHolder));
    auto* popup = Find<views::BasicPopupUiView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->Text(), notice.title);
    EXPECT_EQ(Shown(popup->greenButton), notice.hasButton);
    // The handler is called in both cases, even where the button is hidden: for the suspended
    // account it must open nothing.
    popup->OnCallToActionButtonPressed();
    EXPECT_EQ(Journaled("OpenUrl https://portal/deleted"), notice.hasButton);
  }
}

}  // namespace
}  // namespace kavrik::login::testing
