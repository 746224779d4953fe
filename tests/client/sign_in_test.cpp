// The whole client signs in on 127.0.0.1, from a fresh data folder: one HTTP server is the identity
// service, the game's REST backend and the login-funnel collector, a loopback TCP server is the game
// server. Every logger runs at Trace with the file log on; no credential of the sign-in may show in
// a log line, a file of the data folder or a crash report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/json/json.h"
#include "core/util/crypto_util.h"
#include "net/protocol/table_messages.h"
#include "tests/client/client_fixture.h"
#include "tests/core/log_capture.h"
#include "tests/login/identity_test_server.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"

namespace kavrik::client {
namespace {

using testing::ReadFolder;
using login::testing::CreatedAccount;
using login::testing::IdentityRoutes;

constexpr const char* kVisToken = "VISTOKEN-SIGNIN-30";
constexpr const char* kGameToken = "GAMETOKEN-SIGNIN-30";
constexpr const char* kWebToken = "WEBTOKEN-SIGNIN-30";
constexpr const char* kSalt = "$2a$10$SignInSaltOfThirtyAbcd";
constexpr std::int64_t kPlayerId = 3030;

std::string Member(const std::string& body, const std::string& key) {
  const core::JsonValue value = core::Json::Deserialize(body);
  const auto* object = value.GetIf<core::JsonObject>();
  const core::JsonValue* member = object ? object->Find(key) : nullptr;
  const std::string* text = member ? member->GetIf<std::string>() : nullptr;
  return text ? *text : std::string();
}

class ClientSignIn : public testing::ClientStartUp {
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
              R"("varlo":{"app_id":4718596,"vid":)" + std::to_string(kPlayerId) + "}}",
          {},
          {},
          false};
    }
    if (path.starts_with("/receiver/v1/http/")) return tests::TestReply{200, "{}", {}, {}, false};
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

  std::shared_ptr<core::testing::CaptureAppender> trace_ = std::make_shared<core::testing::CaptureAppender>();
  const std::string collectorToken_ = std::string(118, 'C') + "==";
  IdentityRoutes routes_;
  net::socket::testing::TestServer game_;
};

TEST_F(ClientSignIn, AFreshInstallSignsInToTheKitTheWebAndTheGameServerAndDeclaresItsFunnel) {
  Start();
  TraceEveryLogger();
  ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::AuthenticateRequest>().empty(); }));
  ASSERT_EQ(login::testing::CountPath(server_.Requests(), "account/create"), 1U);
  const auto logins = WebLogins();
  ASSERT_EQ(logins.size(), 1U);
  const std::string deviceId = Member(logins[0].body, "identifier");
  EXPECT_FALSE(deviceId.empty());
  EXPECT_EQ(Member(logins[0].body, "auth_type"), "Anonymous");
  const std::string hash = Member(logins[0].body, "hash");
  EXPECT_EQ(hash, core::CryptoUtil::ToHex(core::CryptoUtil::ComputeSHA256Hash(core::CryptoUtil::AsBytes(deviceId + kSalt))));
  EXPECT_EQ(Member(logins[0].body, "vis_token"), kVisToken);
  EXPECT_EQ(GameRequests<net::protocol::AuthenticateRequest>()[0]->Token, kGameToken);

  auto accepted = std::make_shared<net::protocol::AuthenticateResponse>();
  accepted->IsFirstTimeUser = true;
  game_.Send(net::socket::testing::ResponseFrames({accepted}));
  ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::SetVariantRequest>().empty(); }));
  // Answered as a server would; the client waits for it unless its funnel is VariantC.
  auto variant = std::make_shared<net::protocol::SetVariantResponse>();
  variant->VariantGameFunnel = GameRequests<net::protocol::SetVariantRequest>()[0]->VariantGameFunnel;
  game_.Send(net::socket::testing::ResponseFrames({variant}));
  // The post-login steps are over. With no experiment assigned the funnel is VariantC, whose first
  // install passes under the image transition straight to a practice table: the lobby asks the
  // server for one.
  ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::QuickPlayRequest>().empty(); }));
  EXPECT_EQ(GameRequests<net::protocol::QuickPlayRequest>().size(), 1U);
  // Launch, login screen, login click, vendor login, web and game-server login, then the login time.
  // (Posted in this order; parallel connections may deliver neighbours the other way round.)
  ASSERT_TRUE(StepUntil([&] { return CollectorSteps().size() >= 7; }));
  auto steps = CollectorSteps();
  std::sort(steps.begin(), steps.end());
  EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "8"}));

  std::string lines;
  for (const auto& line : Lines()) lines += line + "\n";
  for (const auto& line : trace_->Messages()) lines += line + "\n";
  std::string reports;
  for (const auto& report : reporter_->Exceptions()) reports += report.name + " " + report.message + "\n";
  for (const auto& user : reporter_->Users()) reports += user + "\n";
  EXPECT_FALSE(reporter_->Users().empty()) << "the signed-in user reaches the crash reports";
  const std::string stored = ReadFolder(folder_.Path());
  for (const std::string& secret : {std::string(kVisToken), std::string(kGameToken), std::string(kWebToken), hash,
                                    std::string(kSalt), collectorToken_}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(lines.find(secret), std::string::npos);
    EXPECT_EQ(reports.find(secret), std::string::npos);
    EXPECT_EQ(stored.find(secret), std::string::npos);
  }
}

}  // namespace
}  // namespace kavrik::client
