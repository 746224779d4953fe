// A signed-in guest gives the lobby's settings a new e-mail address, by touch, on the assembled
// client against the loopback identity service: the address typed and Continue tapped, the confirm
// page's Continue tapped, the code page comes on top with no loading overlay left over it, six
// digits typed and Done tapped send the code's verification once and then the attach; the settings
// then show the new account's address and the logout button.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "login/controllers/loading_controllers.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/settings_ui_view.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/login/login_test_util.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using login::testing::IdentityRoutes;

constexpr const char* kNewAddress = "new.player@kavrikgames.com";
constexpr const char* kCode = "482913";

class NewAddressFromTheSettings : public testing::ClientInTheLobby,
                                  public ::testing::WithParamInterface<checks::Resolution> {
 protected:
  void SetUp() override {
    ClientInTheLobby::SetUp();
    checks::UseScreen(GetParam());
    // A new address: the service sends a code, the address has no account yet, the code checks
    // out and the attach answers with the account that now carries the address, verified.
    routes_.Set("email_auth/initialize",
                IdentityRoutes::Data(R"({"verification_required":true,"method":"code"})"));
    routes_.Set("user_account/exists", IdentityRoutes::Data(R"({"user_account_exists":false})"));
    routes_.Set("email_auth/verify", IdentityRoutes::Data(R"({"email_token":"EMAIL-TOKEN-NEW-ADDRESS"})"));
    kit::identity::AccountUpdated attached =
        login::testing::RefreshedAccount(testing::kVisToken, testing::kPlayerId);
    attached.UserAccount = login::testing::MakeUser(testing::kPlayerId);
    // A new account has no name yet: the address is what names it.
    attached.UserAccount->Name.reset();
    attached.UserAccount->Email = kit::identity::EmailState{kNewAddress, true, false};
    routes_.Set("account/attach", IdentityRoutes::Data(attached.ToJson().ToString()));
  }

  static meta::SettingsUiView* Settings() {
    const auto shown = testing::Shown<meta::SettingsUiView>();
    return shown.empty() ? nullptr : shown[0];
  }
  // Where in the identity service's requests the first one whose path ends in `suffix` came.
  std::ptrdiff_t FirstAt(const std::string& suffix) const {
    const auto requests = server_.Requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
      const std::string path = requests[i].target.substr(0, requests[i].target.find('?'));
      if (path.ends_with(suffix)) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  static bool OverlayDown() {
    return login::LoadingController::Instance()->ShowStack() == 0 &&
           testing::Shown<app::views::LoadingView>().empty();
  }
};

TEST_P(NewAddressFromTheSettings, IsConfirmedItsCodeTypedAndAttachedByTouch) {
  SignInToTheLobby();
  ASSERT_TRUE(TapWhenShown("SettingsButton"));
  ASSERT_TRUE(ServeUntil([] { return Settings() != nullptr; }));
  ASSERT_TRUE(TapWhenShown("SignInWithEmail"));
  ASSERT_TRUE(ServeUntil(
      [] { return Settings() != nullptr && Settings()->signInView->GetSceneObject().ActiveInHierarchy(); }));
  Frames(30);
  meta::SettingsUiView* view = Settings();
  platform::InputField* address = view->signInView->pageOneEmailInput;
  ASSERT_TRUE(TapOn(address->GetSceneObject()));
  address->Type(kNewAddress);
  ASSERT_TRUE(TapWhenShown("ContinueButton", &view->signInView->GetSceneObject()));
  ASSERT_TRUE(ServeUntil([&] { return view->confirmEmailView->IsShown(); })) << "the confirm page came";
  Frames(30);
  ASSERT_TRUE(TapWhenShown("ContinueButton", &view->confirmEmailView->GetSceneObject()));

  // The code page comes on top, and no overlay outlives the confirm: a second later none is up.
  ASSERT_TRUE(ServeUntil([&] { return view->enterCodeView->IsShown() && OverlayDown(); }));
  Frames(60);
  EXPECT_TRUE(OverlayDown()) << "no loading overlay a second after the confirm";
  EXPECT_FALSE(view->confirmEmailView->IsShown()) << "the confirm page is gone";
  meta::EnterCodeView& code = *view->enterCodeView;
  platform::SceneObject& field = code.codeTextField->GetSceneObject();
  ASSERT_EQ(code.codeTextField->childTextFields.size(), 6U);
  for (platform::TextLabel* digit : code.codeTextField->childTextFields) {
    SCOPED_TRACE(digit->GetSceneObject().Name());
    EXPECT_EQ(checks::TapProblem(field, checks::ScreenPointOf(digit->GetSceneObject())), "");
  }
  EXPECT_EQ(checks::TapProblem(code.doneButton->GetSceneObject()), "");

  ASSERT_EQ(
      checks::Tap(field, checks::ScreenPointOf(code.codeTextField->childTextFields[0]->GetSceneObject())),
      "");
  code.codeTextField->textField->Type(kCode);
  Frames(2);
  const int connections = game_.Accepted();
  ASSERT_TRUE(TapOn(code.doneButton->GetSceneObject()));
  ASSERT_TRUE(ServeUntil([&] { return FirstAt("account/attach") >= 0; })) << "the attach was sent";
  Frames(30);
  const auto requests = server_.Requests();
  EXPECT_EQ(login::testing::CountPath(requests, "email_auth/verify"), 1U) << "the code is verified once";
  EXPECT_EQ(login::testing::CountPath(requests, "account/attach"), 1U);
  EXPECT_LT(FirstAt("email_auth/verify"), FirstAt("account/attach"))
      << "the code is verified before the attach";
  for (const auto& request : requests) {
    if (request.target.find("email_auth/verify") != std::string::npos) {
      EXPECT_NE(request.body.find(kCode), std::string::npos) << "the typed code is the one verified";
    }
  }

  // The lobby's settings then show the new account: its address and the logout button.
  // The attached account is the player's from now on: the client signs in again with it, on a new
  // connection, and comes back to the lobby.
  ASSERT_TRUE(ServeUntil([&] { return game_.Accepted() == connections + 1; }))
      << "the client signed in again";
  ForgetAnswered();
  AcceptLoginWithTheChallengeStarted(71 * testing::kHourMs, testing::kChips);
  ASSERT_TRUE(ServeUntil([] { return testing::OnScreen<meta::LobbyUiView>(); }));
  Frames(60);
  ASSERT_TRUE(TapWhenShown("SettingsButton"));
  ASSERT_TRUE(ServeUntil([] { return Settings() != nullptr; }));
  Frames(30);
  view = Settings();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->accountView->IsShown());
  EXPECT_NE(view->accountView->accountIdentifierText->Text().find(kNewAddress), std::string::npos)
      << view->accountView->accountIdentifierText->Text();
  ASSERT_NE(view->accountView->logout, nullptr);
  EXPECT_TRUE(view->accountView->logout->ActiveInHierarchy()) << "the logout button shows";
  std::vector<app::ButtonBase*> buttons;
  testing::Collect(view->accountView->logout->GetTransform(), buttons);
  ASSERT_EQ(buttons.size(), 1U);
  EXPECT_EQ(checks::TapProblem(buttons[0]->GetSceneObject()), "") << "the logout button takes a touch";
}

INSTANTIATE_TEST_SUITE_P(Phones, NewAddressFromTheSettings,
                         ::testing::Values(checks::kResolutions[1], checks::kResolutions[3]),
                         [](const auto& info) { return checks::TestNameOf(info.param); });

}  // namespace
}  // namespace kavrik::client
