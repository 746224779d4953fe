// Sign-in work outlives the kit: disposing the kit while a channel's sign-in waits on the SDK, then
// letting the SDK answer, finishes the sign-in without touching the disposed channel (the
// sanitizer build would report a use after free).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "game/model/game_services.h"
#include "login/accounts/facebook_channel.h"
#include "login/controllers/lobby_contracts.h"
#include "net/socket/game_service.h"
#include "platform/tasks/task_completion_source.h"
#include "tests/client/client_fixture.h"

namespace kavrik::client {
namespace {

using testing::ClientStartUp;

// An SDK whose first initialisation waits until the test answers it; initialised and signed in
// once answered.
class PendingFacebook final : public login::FacebookWrapperBase {
 public:
  static std::shared_ptr<platform::TaskCompletionSource<void>>& Pending() {
    static std::shared_ptr<platform::TaskCompletionSource<void>> pending;
    return pending;
  }
  bool IsInitialized() const override { return answered_; }
  bool IsLoggedIn() const override { return answered_; }
  std::optional<login::FacebookAccessToken> CurrentAccessToken() const override { return std::nullopt; }
  platform::Task<void> Init(const std::string&, const std::optional<std::string>&) override {
    if (answered_) return platform::Task<void>::FromResult();
    auto source = std::make_shared<platform::TaskCompletionSource<void>>();
    Pending() = source;
    answered_ = false;
    // The test reads what the continuation records, not its task.
    (void)source->Task().ContinueWith([this](const platform::Task<void>&) { answered_ = true; });
    return source->Task();
  }
  platform::Task<login::FacebookLoginResult> Login(const std::vector<std::string>&) override {
    login::FacebookLoginResult result;
    result.AccessToken = login::FacebookAccessToken{"fb-token", {}, {}, "fb-user", std::nullopt};
    return platform::Task<login::FacebookLoginResult>::FromResult(result);
  }
  void Logout() override {}

 private:
  bool answered_ = false;
};

class PendingFacebookPackage final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.SetFactory<login::FacebookWrapperBase>(
        [](core::Vdk::Initializer&) -> std::shared_ptr<login::FacebookWrapperBase> {
          return std::make_shared<PendingFacebook>();
        });
  }
};

TEST_F(ClientStartUp, ASignInPendingWhenTheKitIsDisposedFinishesSafely) {
  struct Case {
    const char* name;
    bool frictionless;
  };
  for (const Case& c : {Case{"frictionless sign-in", true}, Case{"sign-in", false}}) {
    SCOPED_TRACE(c.name);
    Start({core::DependencyType::Of<PendingFacebookPackage>()});
    login::ChannelLoginTask signIn;
    {
      auto channel = Provider()->Get<login::LoginChannelFacebook>();
      signIn = c.frictionless ? channel->LoginFrictionless() : channel->Login();
    }
    ASSERT_FALSE(signIn.IsCompleted());
    const auto pending = PendingFacebook::Pending();
    ASSERT_NE(pending, nullptr);

    game_->Dispose();
    game_.reset();
    EXPECT_EQ(Provider(), nullptr);  // the kit and its channel are gone

    pending->TrySetResult();
    ASSERT_TRUE(signIn.IsCompleted());
    ASSERT_TRUE(signIn.Result().IsSuccessful());
    EXPECT_EQ(signIn.Result().SuccessValue().Secret, "fb-token");
    PendingFacebook::Pending().reset();
  }
}

// The shutdown empties the registrations the composition made while the provider and the game
// service still stand, so that the game service may go first, as it does at exit, and the start-up's
// own destruction reaches nothing of it (the sanitized build would report a use after free).
TEST_F(ClientStartUp, DisposeEmptiesTheRegistrationsBeforeTheServicesGo) {
  withLoginScreen_ = true;
  Start();
  ASSERT_TRUE(app::controllers::DefaultControllerFactory::HasLoginController());
  ASSERT_NE(game::model::GameServices::Instance().userData, nullptr);
  game_->Dispose();
  EXPECT_FALSE(app::controllers::DefaultControllerFactory::HasLoginController());
  EXPECT_FALSE(login::LobbyControllerBuilders::Registered().lobby);
  EXPECT_EQ(game::model::GameServices::Instance().userData, nullptr);
  EXPECT_EQ(app::controllers::ControllerServices::Instance().eventTracker, nullptr);
  EXPECT_EQ(app::controllers::ControllerServices::Instance().loadingOverlay, nullptr);
  EXPECT_EQ(composition_->LoginServices(), nullptr);
  net::socket::GameService::ResetInstance();
  game_.reset();
  composition_.reset();
}

}  // namespace
}  // namespace kavrik::client
