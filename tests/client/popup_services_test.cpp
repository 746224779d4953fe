// The shared popups on the running client's own services: the invite button shares through the
// platform's share sheet the link the attribution facade holds, the invitation info comes from a
// loopback REST backend, and the verify-account popup reads the account store of the kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "app/controllers/popups/popup_services.h"
#include "app/controllers/popups/verify_account_popup_controller.h"
#include "kit/metrics/acquisition/apps_flyer_wrapper.h"
#include "login/accounts/authentication_package.h"
#include "login/views/login_ui_views.h"
#include "platform/share/share_sheet.h"
#include "platform/ui/text_label.h"
#include "tests/client/sign_in_fixture.h"

namespace kavrik::client {
namespace {

using app::controllers::ControllerFactory;
using app::controllers::InvitationPopupInfo;
using app::controllers::PopupServices;

constexpr const char* kInviteLink = "https://kavrik.example/invite/3030";
// The invite popup's own wording, repeated here so that a change of it fails the test. The shared
// text is this message, one space, then the link.
constexpr const char* kShareMessage = "Come and play Kavrik Plus with me!";

// The share sheet the popups use, seen as the headless one that keeps what was shared. If the
// sheet is absent or of another type, the check fails without ending the test, and the empty
// static sheet is handed back so that callers still get a valid reference.
platform::HeadlessShareSheet& Sheet() {
  auto* sheet = dynamic_cast<platform::HeadlessShareSheet*>(PopupServices::Instance().shareSheet.get());
  EXPECT_NE(sheet, nullptr);
  static platform::HeadlessShareSheet none;
  return sheet != nullptr ? *sheet : none;
}

class ClientPopups : public testing::ClientSignIn {
 protected:
  std::shared_ptr<app::controllers::InvitePopupController> Invite() {
    return ControllerFactory::Instance()->CreateInvitePopupController();
  }
  // The attribution facade, on the SDK object the acquisition session makes when it starts (the
  // loopback kit never starts one, so the test makes the object as the session would).
  std::shared_ptr<app::IKavrikAppsFlyerService> StartedFacade() {
    // Starts the client itself, so a test that uses this helper does not call Start() as well.
    Start();
    const auto wrapper = Provider()->Get<kit::acquisition::AppsFlyerWrapperBase>();
    EXPECT_NE(wrapper, nullptr);
    // The object is made only while the provider has no facade yet. The provider is asked again
    // afterwards, as its answer changes once the object exists. Without a wrapper the result may
    // be null, which the caller has to check.
    if (wrapper != nullptr && Provider()->KavrikAppsFlyerService() == nullptr)
      wrapper->CreateAppsFlyerObject();
    return Provider()->KavrikAppsFlyerService();
  }
  // Counts what the loopback server received for this path, leaving the query out: in
  // "/invitation/info?a=1" the '?' is at 16, so the first 16 characters are compared. Without a
  // '?' find gives npos and substr keeps the whole target.
  std::size_t InvitationRequests() const {
    std::size_t count = 0;
    for (const auto& request : server_.Requests())
      if (request.target.substr(0, request.target.find('?')) == "/invitation/info") ++count;
    return count;
  }
};

TEST_F(ClientPopups, TheInviteButtonSharesTheFacadesLinkAndAnEmptyLinkSharesNothing) {
  const auto facade = StartedFacade();
  ASSERT_NE(facade, nullptr);
  // Comes before the press, because the line about the empty link is looked for among the traced
  // messages.
  TraceEveryLogger();
  const auto invite = Invite();
  // Clears the link explicitly, so the first press meets no link whatever start-up left in the
  // facade.
  facade->SetInviteUrl(std::nullopt);
  invite->OnPressedInviteButton();
  EXPECT_TRUE(Sheet().Shared().empty());
  const auto traced = trace_->Messages();
  EXPECT_NE(std::find(traced.begin(), traced.end(),
                      "[InvitePopupController]::OnPressedInviteButton: InviteUrl IsNullOrEmpty."),
            traced.end());

  // The same controller is pressed again after the link changed, so it has to read the facade at
  // the press and not keep what it found when it was made.
  facade->SetInviteUrl(kInviteLink);
  invite->OnPressedInviteButton();
  // Compares the whole list: exactly one share, from the second press, with both its text and the
  // title of the chooser.
  EXPECT_EQ(Sheet().Shared(),
            (std::vector<platform::SharedText>{
                {std::string(kShareMessage) + " " + kInviteLink, "Select App To Share With"}}));
}

TEST_F(ClientPopups, TheInvitationInfoComesFromTheRestBackendOnce) {
  // The route is in place before the client starts, so no request can arrive ahead of its answer.
  restRoutes_["/invitation/info"] =
      tests::TestReply{200,
                       R"({"invitation_popup_info":{"show_invite_popup":true,"current_invited_count":4,)"
                       R"("invitation_config":[{"invitationCount":5,"invitationReward":25000}]}})",
                       {},
                       {},
                       false};
  Start();
  AcceptGameLogin();
  const auto invite = Invite();
  invite->SendRequestAndUpdateInfo();
  // The call above does not hand back the info: it arrives while the client is stepped, and until
  // then the controller's optional is empty.
  ASSERT_TRUE(StepUntil([&] { return invite->GetInvitationPopUpInfo().has_value(); }));
  const InvitationPopupInfo info = *invite->GetInvitationPopUpInfo();
  EXPECT_EQ(info.current_invited_count, 4);
  ASSERT_TRUE(info.invitation_config.has_value());
  ASSERT_EQ(info.invitation_config->size(), 1U);
  EXPECT_EQ(info.invitation_config->front().invitationReward, 25000);
  // Counts from start-up on, so a fetch made by the sign-in as well as the popup's would give 2
  // here.
  EXPECT_EQ(InvitationRequests(), 1U);
}

TEST_F(ClientPopups, AFailedInvitationInfoLeavesThePopupAsItWas) {
  // The HTTP status is 200 and the failure stands only in the body, so the client must look for
  // the error record and not rely on the status.
  restRoutes_["/invitation/info"] =
      tests::TestReply{200, R"({"error":{"code":12,"message":"not now"}})", {}, {}, false};
  Start();
  AcceptGameLogin();
  const auto invite = Invite();
  InvitationPopupInfo before;
  // A count of 2 tells the kept info apart from one that was cleared or replaced by an answer.
  before.current_invited_count = 2;
  invite->SetInvitationPopupInfoAndEnqueueForOpen(before);
  invite->SendRequestAndUpdateInfo();
  // The REST client's report names the backend's error; the popup adds no line of its own.
  ASSERT_TRUE(StepUntil([&] { return Logged("WebError => ErrorCode: 12 Message: not now"); }));
  // Checked only after the backend's error has been logged; before that, the absence of the line
  // would prove nothing.
  EXPECT_FALSE(Logged("[InvitePopupController]::SendRequestAndUpdateInfo"));
  ASSERT_TRUE(invite->GetInvitationPopUpInfo().has_value());
  EXPECT_EQ(invite->GetInvitationPopUpInfo()->current_invited_count, 2);
  EXPECT_EQ(InvitationRequests(), 1U);
}

TEST_F(ClientPopups, TheVerifyAccountPopupShowsTheStoredAccountsAddress) {
  withLoginScreen_ = false;
  Start();
  kit::identity::UserAccount user;
  user.Email = kit::identity::EmailState{"player@kavrik.test", false, false};
  // Saved before the popup is made. The factory receives only two empty callbacks, so the address
  // can reach the view only by way of the stored account.
  Provider()->Get<login::AuthenticationPackageBase>()->AccountStore()->Save(
      login::AccountDetails(kit::identity::InstallCredentials{55, "install-secret-55"}, std::nullopt,
                            std::nullopt, user, std::nullopt, std::nullopt));
  const auto popup = ControllerFactory::Instance()->CreateVerifyAccountPopupController([] {}, [] {});
  popup->Open();
  login::VerifyAccountPopupUiView* view = nullptr;
  // The view may not be in the scene at once, so each step searches every root object again. The
  // assignment inside the condition leaves the found view in the outer variable and ends the
  // search at the first match.
  ASSERT_TRUE(StepUntil([&] {
    for (platform::SceneObject* root : platform::Engine::Instance().RootObjects())
      if ((view = root->GetComponentInChildren<login::VerifyAccountPopupUiView>()) != nullptr) return true;
    return false;
  }));
  ASSERT_NE(view->emailText, nullptr);
  EXPECT_EQ(view->emailText->Text(), "player@kavrik.test");
}

}  // namespace
}  // namespace kavrik::client
