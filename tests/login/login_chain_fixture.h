// The game's sign-in chain against real loopback servers: one HTTP server on 127.0.0.1 answers the
// REST "login", one TCP server is the game server. The popups are the shell's real ones over test
// views, the timers of the deadlines run on a manual timer service, and the socket's events wait in
// a dispatcher the test pumps, so a test decides when the socket connects.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "core/json/json.h"
#include "login/game/login_command.h"
#include "login/legal/legal_service_provider.h"
#include "net/foundation/engine_web_client.h"
#include "net/foundation/net_settings.h"
#include "net/protocol/byte_serializer.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "net/socket/transport_settings.h"
#include "platform/tasks/manual_timer_service.h"
#include "tests/app/keeping_controllers_listener.h"
#include "tests/app/popup_test_views.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "tests/net/web_test_server.h"

namespace kavrik::login::testing {

inline constexpr const char* kDeviceId = "device-3c1f";
inline constexpr const char* kSalt = "$2a$10$abcdefghijklmnopqrstuv";
inline constexpr const char* kVisToken = "VIS-TOKEN-5521";
inline constexpr const char* kGameToken = "GAME-TOKEN-7730";
inline constexpr std::int64_t kPlayerId = 8801;

class FakeDevice final : public core::DeviceInfoBase {
 public:
  core::DeviceText DeviceUniqueIdentifier() override { return std::string(kDeviceId); }
  core::DeviceText OperatingSystem() override { return "Android OS 14"; }
};

// The user data service as the chain sees it: the record and what happened to it.
class FakeUserDataStore final : public game::model::IUserDataStore {
 public:
  game::model::UserData UserData() const override { return data; }
  void SetUserData(const game::model::UserData& userData) override {
    data = userData;
    ++sets;
  }
  void ClearCache() override {
    data = {};
    ++clears;
  }
  game::model::UserData data;
  int sets = 0;
  int clears = 0;
};

class FunnelCalls final : public ISumoLogicTracker {
 public:
  void OnAppStarted(core::DateTime, bool) override { calls.push_back("AppStarted"); }
  void OnInteractive() override { calls.push_back("Interactive"); }
  void OnLoginStart(const std::string& type) override { calls.push_back("LoginStart " + type); }
  void OnVendorLogin(const std::string& name, const OptionalText& error) override {
    calls.push_back("VendorLogin " + name + " " + error.value_or("-"));
  }
  void OnWebLogin() override { calls.push_back("WebLogin"); }
  void OnWebLoginFail(const OptionalText& error) override {
    calls.push_back("WebLoginFail " + error.value_or("-"));
  }
  void OnGameServerLogin(const OptionalText& error) override {
    calls.push_back("GameServerLogin " + error.value_or("-"));
  }
  void OnMainView() override { calls.push_back("MainView"); }
  void OnSocketError(const OptionalText&, const OptionalText&) override { calls.push_back("SocketError"); }
  void OnSuccessfulLogin() override { calls.push_back("SuccessfulLogin"); }
  std::vector<std::string> calls;
};

class NoteRecorder final : public app::reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const app::reporting::UserData&) override {}
  void Trace(std::string_view, const app::reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception& exception) override {
    notes.push_back(std::string("exception ") + exception.what());
  }
  void Notify(std::string_view name, std::optional<std::string_view> message) override {
    notes.push_back(std::string(name) + ": " + std::string(message.value_or("")));
  }
  std::vector<std::string> notes;
};

using KeepingListener = app::testing::KeepingControllersListener;

// A web login answer: success with the given servers, or the given error.
inline std::string LoginAnswer(int gamePort, std::optional<int> errorCode = std::nullopt) {
  if (errorCode)
    return R"({"error":{"code":)" + std::to_string(*errorCode) + R"(,"message":"refused","trace_id":"t-1"}})";
  return std::string(R"({"web_token":"WEB-TOKEN-1","game_token":")") + kGameToken +
         R"(","servers":[{"host":"127.0.0.1","port":)" + std::to_string(gamePort) +
         R"(}],"user":{"uid":4242,"auth_type":"anonymous","name":"Guest","level":3,"chips":25000},)"
         R"("client_info":{"ip":"10.1.2.3"},"varlo":{"app_id":4718596,"vid":)" +
         std::to_string(kPlayerId) +
         R"(},"gdpr":{"can_auth":true,"enabled":true,"current_status":0},"free_spin_info":{"status":"Available"}})";
}

class LoginChainTest : public app::testing::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    scopedTimers_ = std::make_unique<platform::ScopedDefaultTimerService>(timers_);
    net::socket::GameService::ResetInstance();
    LegalServiceProviderOnServer::ResetInstance();
    socket_ = std::make_shared<net::socket::SocketService>(
        socketDispatcher_,
        std::make_shared<net::socket::TransportSettings>(net::socket::TransportSettings::StartUp()));
    net::socket::GameService::Instance().SetSocketService(socket_, socketDispatcher_);
    LegalServiceProviderOnServer::Instance();
    net::NetSettings::Builder settings;
    settings.SetDefaultTimeoutTimeSpan(std::chrono::seconds(5));
    rest_ = std::make_shared<net::rest::RestService>(
        std::make_shared<net::EngineWebClient>(settings.Build(), webDispatcher_));
    rest_->SetBaseUrl(http_.BaseUrl());
    net::rest::WebService::Instance().SetWebService(rest_);
    http_.SetHandler([this](const tests::RecordedRequest& request) { return Answer(request); });
    app::controllers::ControllerFactory::SetInstance(&factory_);
    services_->Account = [this] { return account_; };
    services_->AuthMethods = [] { return std::string("Anonymous"); };
    services_->PushUserId = [] { return std::string("push-1"); };
    services_->UserData = store_;
    services_->Device = std::make_shared<app::util::KavrikDeviceInfo>(std::make_shared<FakeDevice>());
    services_->CrashReporter = notes_;
    services_->Funnel = [this] { return funnel_; };
    services_->LoginHash = LoginHashRule(kSalt);
  }
  void TearDown() override {
    command_.reset();
    app::controllers::ControllerFactory::SetInstance(nullptr);
    LegalServiceProviderOnServer::ResetInstance();
    net::socket::GameService::ResetInstance();
    net::rest::WebService::Instance().ResetForTests();
    scopedTimers_.reset();
    // The server answers through Answer, whose state is declared after it (destroyed first).
    http_.Stop();
    PopupTest::TearDown();
  }

  tests::TestReply Answer(const tests::RecordedRequest& request) {
    std::lock_guard lock(answerMutex_);
    tests::TestReply reply;
    if (request.target.find("/login") == std::string::npos) return reply;
    reply.body = webAnswer_ ? *webAnswer_ : LoginAnswer(game_.Port());
    reply.delay = webDelay_;
    reply.drop = dropWeb_;
    return reply;
  }
  void SetWebAnswer(std::optional<std::string> body, std::chrono::milliseconds delay = {},
                    bool drop = false) {
    std::lock_guard lock(answerMutex_);
    webAnswer_ = std::move(body);
    webDelay_ = delay;
    dropWeb_ = drop;
  }

  // Runs frames (the HTTP layer, the delays) and, unless held, the socket's events, until `done`
  // or ten seconds.
  bool PumpUntil(const std::function<bool()>& done, bool socketEvents = true) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      platform::Engine::Instance().Step(1.0 / 60);
      if (socketEvents) socketDispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void PumpFor(std::chrono::milliseconds span, bool socketEvents = true) {
    const auto end = std::chrono::steady_clock::now() + span;
    PumpUntil([end] { return std::chrono::steady_clock::now() > end; }, socketEvents);
  }

  // The requests the game server has read so far, decoded.
  template <typename T>
  std::vector<std::shared_ptr<T>> ServerRequestsOf() {
    return net::socket::testing::RequestsOf<T>(game_.Received());
  }
  template <typename T>
  bool WaitForServerRequest(std::size_t count = 1) {
    return PumpUntil([&] { return ServerRequestsOf<T>().size() >= count; });
  }
  void ServerAnswers(const std::shared_ptr<net::protocol::GameResponse>& response) {
    game_.Send(net::socket::testing::ResponseFrames({response}));
  }
  static std::shared_ptr<net::protocol::AuthenticateResponse> Authenticated(int errorCode = 0,
                                                                            bool reconnected = false,
                                                                            bool firstTime = false) {
    auto response = std::make_shared<net::protocol::AuthenticateResponse>();
    response->ErrorCode = errorCode;
    response->IsReconnectedToTable = reconnected;
    response->IsFirstTimeUser = firstTime;
    return response;
  }

  std::size_t WebLogins() const {
    std::size_t n = 0;
    for (const auto& request : http_.Requests())
      n += request.target.find("/login") != std::string::npos ? 1 : 0;
    return n;
  }

  struct Outcome {
    bool success = false, reconnected = false, firstTime = false;
    bool hasFreeSpin = false;
  };
  // A new command over the fixture's services, recording its outcomes and progress.
  void StartLogin() {
    command_ = std::make_shared<LoginCommand>(
        services_,
        [this](bool success, bool reconnected, bool firstTime, const LoginInfo& info) {
          outcomes_.push_back({success, reconnected, firstTime, info.FreeSpinInfo != nullptr});
        },
        [this](int value) { progress_.push_back(value); });
    command_->Execute();
  }

  // The basic popups made so far, and the message of the last one shown.
  int PopupCount() const {
    int n = 0;
    for (const auto& kept : listener_.kept)
      n += std::dynamic_pointer_cast<app::controllers::BasicPopupController>(kept) ? 1 : 0;
    return n;
  }
  std::string LastPopupMessage() const {
    return app::testing::TestDecisionView::last ? app::testing::TestDecisionView::last->message
                                                : std::string();
  }

  static AccountDetails AnonymousAccount() {
    const auto now = core::TimeUtil::CurrentDateTime();
    return AccountDetails(kit::identity::InstallCredentials{31, "install-secret-31"},
                          kit::identity::GameAccount{5001, kit::Pid(kPlayerId), true, {}},
                          kit::identity::VisToken{kVisToken, now, now + std::chrono::hours(12), {}},
                          std::nullopt, std::nullopt, std::nullopt);
  }

  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  std::unique_ptr<platform::ScopedDefaultTimerService> scopedTimers_;
  std::shared_ptr<net::socket::testing::TestDispatcher> socketDispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<core::threading::ManualThreadDispatcher> webDispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
  net::socket::testing::TestServer game_;
  tests::WebTestServer http_;
  std::shared_ptr<net::socket::SocketService> socket_;
  std::shared_ptr<net::rest::RestService> rest_;
  KeepingListener listener_;
  app::controllers::DefaultControllerFactory factory_{&listener_};
  std::shared_ptr<LoginServices> services_ = std::make_shared<LoginServices>();
  std::shared_ptr<FakeUserDataStore> store_ = std::make_shared<FakeUserDataStore>();
  std::shared_ptr<FunnelCalls> funnel_ = std::make_shared<FunnelCalls>();
  std::shared_ptr<NoteRecorder> notes_ = std::make_shared<NoteRecorder>();
  std::optional<AccountDetails> account_ = AnonymousAccount();
  std::shared_ptr<LoginCommand> command_;
  std::vector<Outcome> outcomes_;
  std::vector<int> progress_;

 private:
  std::mutex answerMutex_;
  std::optional<std::string> webAnswer_;
  std::chrono::milliseconds webDelay_{0};
  bool dropWeb_ = false;
};

}  // namespace kavrik::login::testing
