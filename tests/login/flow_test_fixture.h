// The account flow over the real identity client and a loopback identity service on 127.0.0.1;
// the stores are the sealed preference stores over a temporary key folder. Shared by the flow and
// account command tests.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fstream>
#include <sstream>

#include "core/storage/engine_preferences.h"
#include "kit/identity/identity_service.h"
#include "kit/messaging/messaging_service.h"
#include "login/accounts/authentication_flow.h"
#include "login/game/vis_authentication.h"
#include "platform/engine/engine.h"
#include "platform/engine/key_value_store.h"
#include "tests/kit/kit_web_test.h"
#include "tests/login/identity_test_server.h"
#include "tests/login/login_test_util.h"

namespace kavrik::login::testing {

class FlowTest : public kit::testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    // The stores write a real preferences file in the test's folder.
    std::filesystem::create_directories(dir_.Path() / "prefs");
    platform::KeyValueStore::Open(dir_.Path() / "prefs");
    server_ = std::make_unique<tests::WebTestServer>(
        [this](const RecordedRequest& r) { return routes_.Answer(r); });
    client_ = MakeServiceClient();
    AuthenticationFlowSettings::Builder builder(std::make_shared<AuthenticationFlowCallbacksNoOp>());
    builder.Locale = "fr_FR";
    builder.HandleFrictionlessRecovery = [this](const FrictionlessRecovery& recovery) {
      asked_.push_back(recovery.AuthenticationMethod);
      return platform::Task<FrictionlessRecoveryChoice>::FromResult(choice_);
    };
    settingsBuilder_ = builder;
  }

  // The flow over the parts; built on first use so a test can change the settings first.
  AuthenticationFlow& Flow() {
    if (!flow_) flow_ = std::make_shared<AuthenticationFlow>(Parts());
    return *flow_;
  }
  AuthenticationFlowParts Parts() {
    return AuthenticationFlowParts{settingsBuilder_.Build(),
                                   accounts_,
                                   sso_,
                                   tracking_,
                                   std::make_shared<kit::identity::IdentityService>(
                                       client_, kit::identity::ServiceEnvironment::Production),
                                   std::make_shared<kit::messaging::MessagingService>(client_),
                                   client_,
                                   channels_};
  }

  // The game's facade over this flow, also serving as the flow's callbacks (as the client wires it).
  std::shared_ptr<VisAuthenticationService> FacadeAsCallbacks() {
    VisAuthenticationDependencies deps;
    deps.Flow = [this]() -> std::shared_ptr<AuthenticationFlowBase> {
      Flow();
      return flow_;
    };
    auto facade = std::make_shared<VisAuthenticationService>(std::move(deps));
    AuthenticationFlowSettings::Builder builder(facade);
    builder.Locale = "fr_FR";
    settingsBuilder_ = builder;
    return facade;
  }

  void TearDown() override {
    platform::KeyValueStore::ResetInstance();
    KitWebTest::TearDown();
  }

  // Saves the preferences file and loads it again, as a new run of the game would.
  void Restart() {
    ASSERT_TRUE(platform::KeyValueStore::Instance().Save());
    platform::KeyValueStore::ResetInstance();
    platform::KeyValueStore::Open(dir_.Path() / "prefs");
    flow_.reset();
  }
  std::string PreferencesFile() const {
    std::ifstream in(dir_.Path() / "prefs" / platform::KeyValueStore::kFileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<RecordedRequest> Requests() const { return server_->Requests(); }
  // The track texts of every count, "phylum/class" per count.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const auto& count : track_->counts)
      steps.push_back(count.taxonomy.Kingdom().value_or("") + "/" + count.taxonomy.Phylum().value_or("") +
                      "/" + count.taxonomy.Class().value_or(""));
    return steps;
  }
  void StoreSso(std::int64_t vid) { sso_->Save(testing::MakeSso(vid, 100)); }

  testing::IdentityRoutes routes_;
  testing::TempDir dir_;
  std::shared_ptr<platform::SecureKeys> keys_ = std::make_shared<platform::SecureKeys>(dir_.Path());
  std::shared_ptr<core::PreferencesBase> prefs_ = std::make_shared<core::EnginePreferences>();
  std::shared_ptr<AccountStorePreferences> accounts_ = std::make_shared<AccountStorePreferences>(
      prefs_, "5001", AccountStorePreferences::kDefaultPreferencesKey, keys_);
  std::shared_ptr<SingularSsoTokenStoreWrappingMultiple> sso_ =
      std::make_shared<SingularSsoTokenStoreWrappingMultiple>(std::make_shared<SsoTokenStorePreferences>(
          prefs_, "5001", SsoTokenStorePreferences::kDefaultPreferencesKey, keys_));
  std::shared_ptr<testing::RecordingTrackService> track_ = std::make_shared<testing::RecordingTrackService>();
  std::shared_ptr<AuthenticationFlowTracking> tracking_ =
      std::make_shared<AuthenticationFlowTracking>(track_);
  std::shared_ptr<LoginChannels> channels_ = std::make_shared<LoginChannels>();
  AuthenticationFlowSettings::Builder settingsBuilder_{std::shared_ptr<AuthenticationFlowCallbacksBase>()};
  FrictionlessRecoveryChoice choice_ = FrictionlessRecoveryChoice::Cancel;
  std::vector<kit::identity::AuthenticationMethod> asked_;
  std::shared_ptr<AuthenticationFlow> flow_;
};

// Drives frames and the dispatcher until `done` holds (or ten seconds pass).
template <typename Done>
void PumpUntil(const std::shared_ptr<core::threading::ManualThreadDispatcher>& dispatcher, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    platform::Engine::Instance().Step(0.016);
    dispatcher->ProcessQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done());
}

}  // namespace kavrik::login::testing
