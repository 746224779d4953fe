// The client signs the player in through the provider's login facade on the kit's own flow, against
// a loopback identity service, with the kit's preferences in a real file of the temporary data
// folder: a fresh install gets an anonymous account and its session, the next start refreshes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/util/util.h"
#include "core/container/vdk_initializer.h"
#include "core/util/type_name.h"
#include "kit/common/services_common_package.h"
#include "login/accounts/authentication_package.h"
#include "login/acquisition/ua_authentication_bridge.h"
#include "login/game/vis_authentication.h"
#include "net/socket/neighbour_services.h"
#include "tests/client/client_fixture.h"
#include "tests/login/identity_test_server.h"

namespace kavrik::client {
namespace {

using login::testing::CountPath;
using login::testing::CreatedAccount;
using login::testing::IdentityRoutes;
using testing::ReadFolder;

constexpr const char* kVisToken = "VISTOKEN-PLANTED-28";
constexpr const char* kInstallSecret = "install-secret-8801";

// The settings a player on a French device gets: the anonymous creation must still send "en_US".
class FrenchSettings final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.AddDecorator<login::AuthenticationFlowSettings>(
        [](core::Vdk::Initializer&, std::shared_ptr<login::AuthenticationFlowSettings> settings) {
          settings->ChangeLocale("fr_FR");
          return settings;
        });
  }
};

class ClientLogin : public testing::ClientStartUp {
 protected:
  void SetUp() override {
    ClientStartUp::SetUp();
    server_.SetHandler([this](const tests::RecordedRequest& request) { return routes_.Answer(request); });
    routes_.Set("account/create", IdentityRoutes::Data(CreatedAccount(8801, kVisToken).ToJson().ToString()));
  }

  void StartFrench() { Start({core::DependencyType::Of<FrenchSettings>()}); }

  // Stops the client the way quitting does and starts it again on the same data folder.
  void Restart() {
    game_->Dispose();
    game_.reset();
    login::LegalServiceProviderOnServer::ResetInstance();
    net::socket::NeighbourServices::Reset();
    platform::Engine::Instance().ResetForTests();
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    platform::KeyValueStore::Open(folder_.Path());
    RegisterStartUpTypes(reporter_);
    StartFrench();
  }

  login::VisAuthenticationResult SignIn() {
    auto task =
        Provider()->Get<login::IVisAuthenticationService>()->LoginWithLastUsedAccountOrCreateNewAnonymous();
    EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }

  IdentityRoutes routes_;
};

TEST_F(ClientLogin, AFreshInstallGetsAnAnonymousAccountAndTheNextStartRefreshesIt) {
  StartFrench();
  ASSERT_TRUE(SignIn().IsSuccessful());
  auto requests = server_.Requests();
  ASSERT_EQ(CountPath(requests, "account/create"), 1U);
  for (const auto& request : requests) {
    if (request.target.find("account/create") == std::string::npos) continue;
    EXPECT_FALSE(request.Has("authorization"));
    EXPECT_NE(request.body.find(R"("locale":"en_US")"), std::string::npos) << request.body;
  }
  // The account's session is the client's: the next session request carries it.
  const auto client = Provider()->Get<kit::ServicesCommonPackageBase>()->Client();
  auto ping = client->RequestString(std::string("identity/v1/ping"), net::WebMethod::Get);
  ASSERT_TRUE(StepUntil([&] { return ping.IsCompleted(); }));
  const auto last = server_.Requests().back();
  EXPECT_EQ(last.headers.at("authorization"), std::string("token ") + kVisToken);
  EXPECT_EQ(last.headers.at("network-id"), "47");

  routes_.Set("token/refresh/v2",
              IdentityRoutes::Data(login::testing::RefreshedAccount("VISTOKEN-2").ToJson().ToString()));
  Restart();
  const std::size_t before = server_.Requests().size();
  ASSERT_TRUE(SignIn().IsSuccessful());
  requests = server_.Requests();
  const std::vector<tests::RecordedRequest> after(requests.begin() + static_cast<std::ptrdiff_t>(before),
                                                  requests.end());
  EXPECT_EQ(CountPath(after, "account/create"), 0U);
  ASSERT_EQ(CountPath(after, "token/refresh/v2"), 1U);
  for (const auto& request : after) {
    if (request.target.find("token/refresh/v2") != std::string::npos) {
      EXPECT_NE(request.body.find(R"("id":"8801")"), std::string::npos) << request.body;
    }
  }

  // Neither the log lines nor the stored preferences show a secret in clear.
  std::string lines;
  for (const auto& line : Lines()) lines += line + "\n";
  const std::string stored = ReadFolder(folder_.Path());
  for (const std::string& secret :
       {std::string(kVisToken), std::string(kInstallSecret), std::string("VISTOKEN-2")}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(lines.find(secret), std::string::npos);
    EXPECT_EQ(stored.find(secret), std::string::npos);
  }
}

TEST_F(ClientLogin, ARefreshTheServiceRefusesAsUnknownForgetsTheAccountForTheNextStart) {
  StartFrench();
  ASSERT_TRUE(SignIn().IsSuccessful());
  routes_.Set("token/refresh/v2", IdentityRoutes::Failure(7, "vis.account.accountNotFound"));
  Restart();
  const auto refused = SignIn();
  EXPECT_EQ(refused.State, login::AuthenticationResultState::Error);
  EXPECT_TRUE(Logged("Token issue failed") || Logged("AccountNotFound"));
  Restart();
  const std::size_t before = server_.Requests().size();
  ASSERT_TRUE(SignIn().IsSuccessful());
  const auto requests = server_.Requests();
  const std::vector<tests::RecordedRequest> after(requests.begin() + static_cast<std::ptrdiff_t>(before),
                                                  requests.end());
  EXPECT_EQ(CountPath(after, "token/refresh/v2"), 0U);
  EXPECT_EQ(CountPath(after, "account/create"), 1U);
}

TEST_F(ClientLogin, AnExpiredSessionIsRestoredByRefreshingTheStoredAccount) {
  StartFrench();
  ASSERT_TRUE(SignIn().IsSuccessful());
  tests::TestReply expired;
  expired.status = 403;
  expired.headers = {{"ERROR-CATEGORY", "pbr.auth.Expired"}};
  expired.body = R"({"success":false})";
  routes_.Set("identity/v1/ping", expired);
  routes_.Set(
      "token/refresh/v2",
      IdentityRoutes::Data(login::testing::RefreshedAccount("VISTOKEN-RESTORED").ToJson().ToString()));
  const auto client = Provider()->Get<kit::ServicesCommonPackageBase>()->Client();
  ASSERT_TRUE(StepUntil([&] { return Logged("ServicesCommon.Client READY"); }));
  // The test reads what the session did from the log, not the request's answer.
  (void)client->RequestString(std::string("identity/v1/ping"), net::WebMethod::Get);
  ASSERT_TRUE(StepUntil([&] { return Logged("Session restored"); }));
  EXPECT_EQ(CountPath(server_.Requests(), "token/refresh/v2"), 1U);
  ASSERT_TRUE(client->Session());
  EXPECT_EQ(client->Session()->Token(), "VISTOKEN-RESTORED");
}

TEST_F(ClientLogin, PlayerNamesShortenOnlyForAnAccountSignedInWithFacebook) {
  auto created = CreatedAccount(8802, "VISTOKEN-FB");
  kit::identity::UserAccount user;
  user.Id = kit::Vid(std::int64_t{901});
  created.UserAccount = user;
  created.SsoToken = kit::identity::SsoToken{
      "SSO-FB", core::TimeUtil::CurrentDateTime(), {kit::identity::AuthenticationMethod::Facebook}};
  routes_.Set("account/create", IdentityRoutes::Data(created.ToJson().ToString()));
  Start();
  EXPECT_EQ(app::Util::SetPlayerName("Ruby Stone"), "Ruby Stone");
  ASSERT_TRUE(SignIn().IsSuccessful());
  EXPECT_EQ(app::Util::SetPlayerName("Ruby Stone"), "Ruby");
}

TEST_F(ClientLogin, AuthMethodsNameTheSignedInAccountsContexts) {
  Start();
  const auto flow = Provider()->Get<login::AuthenticationFlowBase>();
  EXPECT_EQ(GetAuthMethods(flow->Account(), reporter_.get()), "");
  ASSERT_TRUE(SignIn().IsSuccessful());
  EXPECT_EQ(GetAuthMethods(flow->Account(), reporter_.get()), "Anonymous");
  auto created = CreatedAccount(8803, "VISTOKEN-3");
  kit::identity::UserAccount user;
  user.Id = kit::Vid(std::int64_t{903});
  created.UserAccount = user;
  auto secured = login::AccountDetails::From(created, std::nullopt);
  EXPECT_EQ(GetAuthMethods(secured, reporter_.get()), "Unknown");
  const auto reports = reporter_->Exceptions();
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                          [](const auto& report) { return report.name == "Auth Method Empty Error"; }),
            1);
  created.VisToken->AuthenticationContexts = {kit::identity::AuthenticationMethod::VarloEmailAuthCode,
                                              kit::identity::AuthenticationMethod::Facebook};
  EXPECT_EQ(GetAuthMethods(login::AccountDetails::From(created, std::nullopt), reporter_.get()),
            "VarloEmailAuthCode,Facebook");
}

TEST_F(ClientLogin, TheContainerBuildsTheKitOnceAndTheFacadeIsTheFlowsCallbacks) {
  std::vector<std::string> built;
  const auto started = core::VdkInitializer::OnTypeConstructionStarted().Subscribe(
      [&](std::string_view name) { built.emplace_back(name); });
  Start();
  core::VdkInitializer::OnTypeConstructionStarted().Unsubscribe(started);
  const std::vector<std::string_view> parts = {core::TypeName<login::AuthenticationFlowSettings>(),
                                               core::TypeName<login::VisAuthenticationService>(),
                                               core::TypeName<login::AuthenticationPackageBase>(),
                                               core::TypeName<login::AccountStoreBase>(),
                                               core::TypeName<login::SingularSsoTokenStoreBase>(),
                                               core::TypeName<login::SsoTokenStoreBase>(),
                                               core::TypeName<login::SsoTokenStoreFactoryBase>(),
                                               core::TypeName<login::AuthenticationFlowTrackingBase>(),
                                               core::TypeName<login::AuthenticationFlow>(),
                                               core::TypeName<login::AuthenticationFlowBase>(),
                                               core::TypeName<login::MigrationFlowBase>(),
                                               core::TypeName<login::LoginChannels>()};
  std::size_t previous = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(std::string(parts[i]));
    EXPECT_EQ(std::count(built.begin(), built.end(), parts[i]), 1);
    const auto at = static_cast<std::size_t>(std::find(built.begin(), built.end(), parts[i]) - built.begin());
    // The settings (and with them the facade) come first, then the package with what it holds.
    if (i < 3) {
      EXPECT_GE(at, previous);
      previous = at;
    }
  }
  const auto provider = Provider();
  const auto facade = provider->Get<login::IVisAuthenticationService>();
  const auto settings = provider->Get<login::AuthenticationFlowSettings>();
  ASSERT_TRUE(facade && settings);
  EXPECT_EQ(std::dynamic_pointer_cast<login::IVisAuthenticationService>(settings->AuthFlowCallbacks()),
            facade);
  EXPECT_EQ(provider->Get<login::VisAuthenticationService>(), facade);
  const auto package = provider->Get<login::AuthenticationPackageBase>();
  ASSERT_TRUE(package);
  EXPECT_EQ(package->Flow(), provider->Get<login::AuthenticationFlowBase>());
  // The container's flow is the account kit's own, wrapped by the user-acquisition bridge that
  // reports attachments as registrations.
  const auto bridge =
      std::dynamic_pointer_cast<login::acquisition::AuthenticationFlowUserAcquisitionBridge>(package->Flow());
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->Decorated(), std::static_pointer_cast<login::AuthenticationFlowBase>(
                                     provider->Get<login::AuthenticationFlow>()));
  EXPECT_EQ(package->Settings(), settings);
  EXPECT_EQ(package->AccountStore(), provider->Get<login::AccountStoreBase>());
  ASSERT_TRUE(settings->CustomAttributes());
  // In the order the identity service is sent them, not sorted by name.
  std::vector<std::string> names;
  for (const auto& [name, value] : *settings->CustomAttributes()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"request.client.appversion", "request.client.client_id",
                                             "request.client.platform", "request.client.disableCaptcha"}));
  EXPECT_EQ(settings->CustomAttributes()->back().second, "True");
  EXPECT_FALSE(settings->DisableSso());
}

}  // namespace
}  // namespace kavrik::client
