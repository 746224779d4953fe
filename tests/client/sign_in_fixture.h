// ClientSignIn: the whole client signing in on 127.0.0.1 from a fresh data folder, with the login
// screen: one HTTP server is the identity service, the game's REST backend and the login-funnel
// collector, a loopback TCP server is the game server. The web login names that game server; the
// game server's side is the test's (game_). Taps go where the player sees a button, through the
// engine's input and event system; the collector's tracked events are read back as it got them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/views/widgets/buttons/button_base.h"
#include "core/json/json.h"
#include "net/protocol/session_messages.h"
#include "platform/ui/input.h"
#include "tests/client/client_fixture.h"
#include "tests/client/scene_query.h"
#include "tests/core/log_capture.h"
#include "tests/kit/kit_test_util.h"
#include "tests/login/identity_test_server.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"

namespace kavrik::client::testing {

using login::testing::CreatedAccount;
using login::testing::IdentityRoutes;

inline constexpr const char* kVisToken = "VISTOKEN-SIGNIN-30";
inline constexpr const char* kGameToken = "GAMETOKEN-SIGNIN-30";
inline constexpr const char* kWebToken = "WEBTOKEN-SIGNIN-30";
inline constexpr const char* kSalt = "$2a$10$SignInSaltOfThirtyAbcd";
inline constexpr std::int64_t kPlayerId = 3030;

inline std::string Member(const std::string& body, const std::string& key) {
  const core::JsonValue value = core::Json::Deserialize(body);
  const auto* object = value.GetIf<core::JsonObject>();
  const core::JsonValue* member = object ? object->Find(key) : nullptr;
  const std::string* text = member ? member->GetIf<std::string>() : nullptr;
  return text ? *text : std::string();
}

class ClientSignIn : public ClientStartUp {
 protected:
  void SetUp() override {
    ClientStartUp::SetUp();
    routes_.Set("account/create",
                IdentityRoutes::Data(CreatedAccount(3001, kVisToken, kPlayerId).ToJson().ToString()));
    server_.SetHandler([this](const tests::RecordedRequest& request) { return Answer(request); });
    app::ProviderSettings settings = app::ProviderSettings::LoadPackaged();
    settings.RestBaseUrl = server_.BaseUrl();
    settings.SumoLogicCollectorUrl = server_.BaseUrl();
    settings.SumoLogicCollectorToken = collectorToken_;
    settings.LoginHashSalt = kSalt;
    settings_ = settings;
    withLoginScreen_ = true;
  }
  void TearDown() override {
    core::logging::Config::UnRegisterAppender("trace");
    ClientStartUp::TearDown();
  }

  tests::TestReply Answer(const tests::RecordedRequest& request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/login") {
      return tests::TestReply{
          200,
          std::string(R"({"web_token":")") + kWebToken + R"(","game_token":")" + kGameToken +
              R"(","servers":[{"host":"127.0.0.1","port":)" + std::to_string(game_.Port()) +
              R"(}],"user":{"uid":77,"auth_type":"anonymous","name":"Guest"},"client_info":{"ip":"10.0.0.9"},)"
              R"("varlo":{"app_id":4718596,"vid":)" +
              std::to_string(kPlayerId) + "}}",
          {},
          {},
          false};
    }
    if (path.starts_with("/receiver/v1/http/")) return tests::TestReply{200, "{}", {}, {}, false};
    if (const auto found = restRoutes_.find(path); found != restRoutes_.end()) return found->second;
    return routes_.Answer(request);
  }

  // The collector's records' step numbers, in the order they arrived.
  std::vector<std::string> CollectorSteps() const {
    std::vector<std::string> steps;
    for (const auto& request : server_.Requests())
      if (request.target.starts_with("/receiver/v1/http/")) steps.push_back(Member(request.body, "step"));
    return steps;
  }
  std::vector<tests::RecordedRequest> WebLogins() const {
    std::vector<tests::RecordedRequest> found;
    for (const auto& request : server_.Requests())
      if (request.target.substr(0, request.target.find('?')) == "/login") found.push_back(request);
    return found;
  }
  template <typename T>
  std::vector<std::shared_ptr<T>> GameRequests() {
    return net::socket::testing::RequestsOf<T>(game_.Received());
  }

  // Every logger of the kit and the game at Trace, beside the game's own log and its file.
  void TraceEveryLogger() {
    using core::logging::Config;
    using core::logging::LogConfig;
    Config::RegisterAppender("trace", trace_);
    Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<LogConfig>>{
        LogConfig::Create(true, core::logging::LogLevel::Trace, ".*", {"console", "trace"})}));
  }

  // The game server accepts the login and holds the funnel the client declares; the post-login
  // steps then end.
  void AcceptGameLogin() {
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::AuthenticateRequest>().empty(); }));
    auto accepted = std::make_shared<net::protocol::AuthenticateResponse>();
    accepted->IsFirstTimeUser = true;
    game_.Send(net::socket::testing::ResponseFrames({accepted}));
    ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::SetVariantRequest>().empty(); }));
    auto variant = std::make_shared<net::protocol::SetVariantResponse>();
    variant->VariantGameFunnel = GameRequests<net::protocol::SetVariantRequest>()[0]->VariantGameFunnel;
    game_.Send(net::socket::testing::ResponseFrames({variant}));
  }

  // The game server answers each ping as it comes, as the real one does: a client whose server is
  // silent for a while takes the link for lost, and a test may take that long under load.
  void BeforeFrame() override {
    if (game_.Accepted() != pingsOn_) {
      pingsOn_ = game_.Accepted();
      pingsAnswered_ = 0;
    }
    for (const std::size_t asked = GameRequests<net::protocol::PingRequest>().size(); pingsAnswered_ < asked;
         ++pingsAnswered_)
      game_.Send(net::socket::testing::ResponseFrames({std::make_shared<net::protocol::PingResponse>()}));
  }

  // The batches of tracked events the collector received, unpacked.
  std::vector<std::string> Collected() const {
    std::vector<std::string> bodies;
    for (const auto& request : server_.Requests())
      if (request.target == "/track/events") {
        const std::string unpacked = kit::testing::Gunzip(request.body);
        bodies.push_back(unpacked.empty() ? request.body : unpacked);
      }
    return bodies;
  }
  // The tracked events of `counter` ("view", "click", ...) the collector received, with `with` in
  // their record.
  std::size_t Tracked(const std::string& counter, const std::string& with = {}) const {
    std::size_t count = 0;
    const std::string key = R"("counter":")" + counter + "\"";
    for (const std::string& body : Collected()) {
      for (auto at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
        const auto end = body.find('}', at);
        if (with.empty() || body.substr(at, end - at).find(with) != std::string::npos) ++count;
      }
    }
    return count;
  }
  // Steps frames until the collector has `count` events of `counter` (with `with`).
  bool Collects(const std::string& counter, const std::string& with, std::size_t count) {
    return StepUntil([&] { return Tracked(counter, with) >= count; });
  }
  // Taps the button named `name` (below `under`) where the player sees it, once a finger can
  // reach it there: its screen point on the screen, nothing lying over it. The centre of its
  // rectangle goes in as a touch and the event system delivers it. False, with the button's path
  // and why it cannot be tapped ("off the screen at (x, y)", "covered by ..."), when that does not
  // happen within the wait.
  bool TapWhenShown(const std::string& name, platform::SceneObject* under = nullptr) {
    platform::SceneObject* target = nullptr;
    std::string problem;
    // The screen may go while the wait lasts.
    const platform::ObjectRef<platform::SceneObject> screen(under);
    const bool ready = StepUntil([&] {
      std::vector<app::ButtonBase*> buttons;
      if (under != nullptr) {
        platform::SceneObject* live = screen.Get();
        if (live == nullptr) return false;
        Collect(live->GetTransform(), buttons);
      } else {
        buttons = Shown<app::ButtonBase>();
      }
      for (app::ButtonBase* button : buttons) {
        if (button->GetSceneObject().Name() != name) continue;
        target = &button->GetSceneObject();
        if (Tappable(*target, problem)) return true;
      }
      return false;
    });
    if (!ready) {
      ADD_FAILURE() << (problem.empty() ? "no button " + name + " on screen" : problem);
      return false;
    }
    return TapOn(*target);
  }
  // Taps `object` at its screen point; false, with the reason, when a finger cannot reach it there.
  bool TapOn(platform::SceneObject& object) {
    if (std::string problem = screen_checks::Tap(object, 3); !problem.empty()) {
      ADD_FAILURE() << problem;
      return false;
    }
    return true;
  }
  // Further answers of the REST backend, by path ("/invitation/info").
  std::map<std::string, tests::TestReply> restRoutes_;
  std::shared_ptr<core::testing::CaptureAppender> trace_ = std::make_shared<core::testing::CaptureAppender>();
  const std::string collectorToken_ = std::string(118, 'C') + "==";
  IdentityRoutes routes_;
  net::socket::testing::TestServer game_;

 private:
  // The connection whose pings were counted, and how many of them were answered.
  int pingsOn_ = 0;
  std::size_t pingsAnswered_ = 0;
};

}  // namespace kavrik::client::testing
