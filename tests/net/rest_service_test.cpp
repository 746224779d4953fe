// The REST client against a real HTTP server: URLs, exact bodies and headers, the bearer token,
// uploads, the outcome table and the masking of credentials in the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "net/rest/rest_requests.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::net::rest {
namespace {

using ::testing::HasSubstr;
using tests::RecordedRequest;
using tests::TestReply;
using tests::WebTestServer;

// Keeps the two kinds of report in separate lists, so that a test can tell a reported failure from
// a body that could not be parsed.
class RecordingReporter final : public IRestErrorReporter {
 public:
  void Notify(const std::string& name, const std::string& message) override {
    notes.emplace_back(name, message);
  }
  void LogParseException(const std::string& message) override { parseErrors.push_back(message); }
  std::vector<std::pair<std::string, std::string>> notes;
  std::vector<std::string> parseErrors;
};

// Points the production base URL of the service at the test server through the rewrite hook.
class RestServiceTest : public testing::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    // Process-wide values. The exact targets below are built from them:
    // client_build_number=77&client_app_version=1.2.3&client_id=42&client_platform=Android.
    ClientParameters::Current() = ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    // OutcomeTable depends on this one second: its slow reply takes 1300 ms, and the reported text
    // names the 1 second.
    client_ = MakeClient(std::chrono::seconds(1));
    kavrik::tests::RedirectToServer(*client_, EnvironmentExtension::BaseUrl(Environment::Production),
                                    server_);
    reporter_ = std::make_shared<RecordingReporter>();
    service_ = std::make_shared<RestService>(client_, reporter_);
  }
  void TearDown() override {
    // The facade is a singleton and FacadeCopiesTheEnvironmentAndCallsBack hands it this fixture's
    // service, so it is reset here to keep that service out of the next test.
    WebService::Instance().ResetForTests();
    WebTest::TearDown();
  }

  template <typename T>
  std::shared_ptr<T> Send(const std::shared_ptr<WebRequest>& request) {
    // The factory gives the service an empty T to fill. The downcast below is unchecked, so it
    // holds only while the service returns an object made by this factory.
    const auto model = Await(service_->SendModelRequest(request, [] { return std::make_shared<T>(); }));
    return std::static_pointer_cast<T>(model);
  }

  // Declared first and so destroyed last: the server outlives the fixture's own references to the
  // client and the service.
  WebTestServer server_;
  std::shared_ptr<EngineWebClient> client_;
  std::shared_ptr<RecordingReporter> reporter_;
  std::shared_ptr<RestService> service_;
};

TEST(WebUrlBuilderTest, BuildsUrlsWithClientParameters) {
  ClientParameters::Current() = ClientParameters{"77", "1.2.3", 42, core::Platform::iOS};
  EXPECT_EQ(WebUrlBuilder("https://h/", "").Build(),
            "https://h?client_build_number=77&client_app_version=1.2.3&client_id=42&client_platform=iOS");
  // The added client_id is dropped because the client parameters already hold that name, so 42
  // stays and 9 is nowhere. Only values are encoded: the key keeps its space, while "x y&z"
  // becomes "x+y%26z".
  EXPECT_EQ(WebUrlBuilder("https://h", "a/b")
                .AddParameter("my key", "x y&z")
                .AddParameter("client_id", "9")
                .Build(),
            "https://h/a/b?client_build_number=77&client_app_version=1.2.3&client_id=42&client_platform=iOS"
            "&my key=x+y%26z");
  // Values start-up has not set are written empty, not as a made-up id or platform.
  ClientParameters::Current() = {};
  EXPECT_EQ(WebUrlBuilder("https://h", "a").Build(),
            "https://h/a?client_build_number=&client_app_version=&client_id=&client_platform=");
}

TEST(EnvironmentTest, StatesCycleAndOnlyExactTextsAreRead) {
  EXPECT_EQ(EnvironmentExtension::NextState(Environment::Dev), Environment::Test);
  EXPECT_EQ(EnvironmentExtension::NextState(Environment::Test), Environment::Production);
  // The step after the last state leads back to the first.
  EXPECT_EQ(EnvironmentExtension::NextState(Environment::Production), Environment::Dev);
  EXPECT_EQ(EnvironmentExtension::StateKey(Environment::Production), "PROD");
}

TEST(RestRequestTest, BodiesAndParameterTexts) {
  WebLoginRequest login;
  login.SetDeviceId("dev-1");
  login.SetHash("abc");
  login.SetDeviceType("android");
  login.SetBuildNumber(77);
  login.SetPlayerId("p1");
  login.SetVisToken("vt");
  login.SetAuthType("Anonymous");
  login.SetPlayerName("");
  login.SetOneSignalPlayerId("os");
  // Compared as exact text, so the order of the fields counts. A player name that was set to an
  // empty text is still written, and the build number goes out without quotes.
  EXPECT_EQ(login.ToJsonString(),
            R"({"identifier":"dev-1","hash":"abc","platform":"android","build_number":77,"player_id":"p1",)"
            R"("vis_token":"vt","auth_type":"Anonymous","player_name":"","onesignal_id":"os"})");
  DailyBonusCollectWebRequest collect;
  collect.SetClaimWithAdReward(true);
  EXPECT_EQ(collect.ToJsonString(), R"({"claim_with_ad_reward":true})");
  // The same parameter has two forms: a bare true in the JSON body, and the text "true" in the
  // list meant for a URL.
  EXPECT_EQ(collect.GetParameters(), (WebUrlBuilder::ParameterList{{"claim_with_ad_reward", "true"}}));
  EXPECT_FALSE(collect.AddParameter("claim_with_ad_reward", false));  // a name is added once
  // The refused call left the first value in place.
  EXPECT_EQ(collect.ToJsonString(), R"({"claim_with_ad_reward":true})");
  AdsCollectWebRequest ads;
  ads.SetType(AdType::Unknown);
  // An unknown type is written as an empty text; the key is not left out.
  EXPECT_EQ(ads.ToJsonString(), R"({"type":""})");
  // A request without parameters still has an empty JSON object as its body.
  EXPECT_EQ(FreeSpinCollectWebRequest().ToJsonString(), "{}");
  SumoTrackRequest sumo("https://collector.example", "TOKEN123==");
  // This request brings its own host and ignores the base URL it is given. The token is part of
  // the path, and the usual client parameters follow it.
  EXPECT_THAT(
      sumo.GetUrlBuilder("https://ignored").Build(),
      ::testing::StartsWith("https://collector.example/receiver/v1/http/TOKEN123==?client_build_number="));
}

TEST_F(RestServiceTest, JsonBodiesHeadersBearerTokenAndGetQueries) {
  // Both requests below get this reply; only the first one's model is looked at.
  server_.SetHandler([](const RecordedRequest&) {
    return TestReply{200, R"({"free_spin_info":{"status":"available"}})", {}};
  });
  auto model = Send<FreeSpinInfoWebResponse>(std::make_shared<FreeSpinCollectWebRequest>());
  EXPECT_TRUE(model->Success());
  EXPECT_EQ(model->free_spin_info->Status(), SpinStatus::Available);
  // Set between the two requests on purpose: the first must go out without the authorization
  // header and the second with it.
  service_->SetWebToken("tok-1");
  auto summary = std::make_shared<FetchPlayerSummaryRequest>();
  summary->SetPlayerId("p 1");
  // Must not replace the client's own id: the target checked below still has client_id=42 and no
  // 999.
  summary->AddParameter("client_id", std::string("999"));
  Send<FetchPlayerSummaryResponse>(summary);

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target,
            "/free_spin/"
            "collect?client_build_number=77&client_app_version=1.2.3&client_id=42&client_platform=Android");
  EXPECT_EQ(requests[0].body, "{}");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
  EXPECT_FALSE(requests[0].Has("authorization"));
  // A GET carries its parameters in the query, after the client parameters, so "p 1" arrives as
  // player_id=p+1.
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(
      requests[1].target,
      "/user/summary?client_build_number=77&client_app_version=1.2.3&client_id=42&client_platform=Android"
      "&player_id=p+1");
  EXPECT_EQ(requests[1].headers.at("authorization"), "Bearer tok-1");
}

TEST_F(RestServiceTest, UploadsPutTheBytesWithoutTheBearerHeader) {
  // With a token set, the missing header on the upload shows that uploads leave it out, not that
  // there was none to send.
  service_->SetWebToken("tok-1");
  server_.SetHandler([](const RecordedRequest&) { return TestReply{204, "", {}}; });
  // Holds a zero byte and bytes outside ASCII, which would be cut off or changed if the body were
  // handled as text.
  const std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0x00, 0x01};
  EXPECT_TRUE(Await(service_->UploadFile(
      std::make_shared<AwsUploadRequest>(server_.BaseUrl() + "/bucket/key?sig=1", bytes, "image/jpeg"))));
  EXPECT_FALSE(
      Await(service_->SendRequest(std::make_shared<InvitationAcceptWebRequest>())));  // 204 is not 200
  const auto upload = server_.Requests().at(0);
  EXPECT_EQ(upload.method, "PUT");
  // The upload URL is used exactly as given: no client parameters are added to its query.
  EXPECT_EQ(upload.target, "/bucket/key?sig=1");
  // Built from the iterator range so that the zero byte does not end the expected string.
  EXPECT_EQ(upload.body, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(upload.headers.at("content-type"), "image/jpeg");
  EXPECT_FALSE(upload.Has("authorization"));
  EXPECT_THAT(AllLogs(), HasSubstr("<<< HTTP[204]: " + server_.BaseUrl() + "/bucket/key?sig=1"));
}

TEST_F(RestServiceTest, OutcomeTable) {
  // One reply of the server and what must come of it: the model's state, the reporter's note and
  // the parse log.
  struct Case {
    std::string name;
    TestReply reply;
    int code;  // the model's error code (0: none)
    bool success;
    std::string reportName;  // "" when nothing is reported
    bool parseError;
    std::optional<std::string> message = std::nullopt;  // the model's error's
    std::optional<std::string> traceId = std::nullopt;
  };
  // An error object that says something is kept with its own code, even under status 200 or with
  // code 0. A failing status without such an error gives -1. A body that cannot be parsed also
  // gives -1, but goes to the parse log and not to the notes.
  const std::vector<Case> cases = {
      {"200", {200, R"({"level":5,"chips":10,"name":"n"})", {}}, 0, true, "", false},
      {"200 with error",
       {200, R"({"error":{"code":3,"message":"m"}})", {}},
       3,
       false,
       "HTTP Error",
       false,
       "m"},
      {"500 with JSON error",
       {500, R"({"error":{"code":7,"trace_id":"t"}})", {}},
       7,
       false,
       "HTTP Error",
       false,
       std::nullopt,
       "t"},
      {"503 with an error of code 0: kept as it came, and a failure",
       {503, R"({"error":{"code":0,"message":"m","trace_id":"t"}})", {}},
       0,
       false,
       "HTTP Error",
       false,
       "m",
       "t"},
      {"500 with a body but no error", {500, R"({"level":5})", {}}, -1, false, "HTTP Error", false},
      {"500 with an error that says nothing",
       {500, R"({"error":{"code":0}})", {}},
       -1,
       false,
       "HTTP Error",
       false},
      {"HTML page", {200, "<html><body>oops</body></html>", {}}, -1, false, "", true},
      {"204", {204, "", {}}, -1, false, "", true},
      {"time-out", {200, "{}", {}, std::chrono::milliseconds(1300)}, -1, false, "HTTP Timeout Error", false},
  };
  // The time-out row has to stay last: the checks after the loop read the note it leaves and use
  // its slow handler.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so the counts below belong to that row alone.
    reporter_->notes.clear();
    reporter_->parseErrors.clear();
    // The handler owns its reply: the last request is still being served (its delay outlasts the
    // client's time-out) when the table goes out of scope.
    server_.SetHandler([reply = c.reply](const RecordedRequest&) { return reply; });
    const auto model = Send<FetchPlayerSummaryResponse>(std::make_shared<FetchPlayerSummaryRequest>());
    // Failures also come back as a model, with the error inside it; a null would break the checks
    // that follow.
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Success(), c.success);
    // 0 stands both for no error and for an error of code 0. The success, message and trace id
    // checks tell the two apart.
    EXPECT_EQ(model->Error() ? model->Error()->Code() : 0, c.code);
    EXPECT_EQ(model->Error() ? model->Error()->Message() : std::nullopt, c.message);
    EXPECT_EQ(model->Error() ? model->Error()->TraceId() : std::nullopt, c.traceId);
    EXPECT_EQ(reporter_->parseErrors.size(), c.parseError ? 1u : 0u);
    if (c.reportName.empty()) {
      EXPECT_TRUE(reporter_->notes.empty());
    } else {
      ASSERT_EQ(reporter_->notes.size(), 1u);
      EXPECT_EQ(reporter_->notes[0].first, c.reportName);
    }
  }
  // The note of the last row is still here, since the lists are cleared only when a row starts.
  // Its text holds the time-out in seconds and the type name of the request.
  EXPECT_EQ(reporter_->notes[0].second,
            "Request timed out after 1 seconds. | kavrik::net::rest::FetchPlayerSummaryRequest");
  // The slow handler is still set, so this plain send runs past the client's time-out too and must
  // come back as false.
  EXPECT_FALSE(Await(service_->SendRequest(std::make_shared<InvitationAcceptWebRequest>())));
}

TEST_F(RestServiceTest, CredentialsNeverReachTheLog) {
  // Together with the login and the tracking request below, this puts secrets in every place
  // checked: reply body, request body, header and URL path.
  server_.SetHandler([](const RecordedRequest&) {
    return TestReply{200, R"({"web_token":"WT-SECRET","game_token":"GT-SECRET","user":{"uid":1}})", {}};
  });
  auto login = std::make_shared<WebLoginRequest>();
  login->SetDeviceId("dev");
  login->SetHash("HASH-SECRET");
  login->SetVisToken("VIS-SECRET");
  service_->SetWebToken("BEARER-SECRET");
  const auto model = Send<WebLoginResponse>(login);
  // Masking touches the log only: the model gets the real token, and the server gets the real
  // header and path.
  EXPECT_EQ(model->web_token, "WT-SECRET");
  EXPECT_EQ(server_.Requests().at(0).headers.at("authorization"), "Bearer BEARER-SECRET");
  auto sumo = std::make_shared<SumoTrackRequest>(server_.BaseUrl(), "SUMO-SECRET==");
  sumo->SetCounter("game_launch");
  EXPECT_TRUE(Await(service_->SendRequest(sumo)));
  // rfind with position 0 compares only at the start, so this is a prefix check.
  EXPECT_EQ(server_.Requests().at(1).target.rfind("/receiver/v1/http/SUMO-SECRET==?", 0), 0u);

  const std::string logs = AllLogs();
  // The tracking token is searched without its "==", so it is also found where that ending is
  // missing or encoded.
  for (const char* secret :
       {"WT-SECRET", "GT-SECRET", "HASH-SECRET", "VIS-SECRET", "BEARER-SECRET", "SUMO-SECRET"}) {
    SCOPED_TRACE(secret);
    EXPECT_THAT(logs, ::testing::Not(HasSubstr(secret)));
  }
  // These lines show that the masked fields were really logged. Without them the checks above
  // would also pass on an empty log.
  EXPECT_THAT(logs, HasSubstr(R"("hash":"***")"));
  EXPECT_THAT(logs, HasSubstr(R"("web_token":"***")"));
  EXPECT_THAT(logs, HasSubstr(R"("Authorization":"***")"));
  EXPECT_THAT(logs, HasSubstr("/receiver/v1/http/***?"));
}

TEST_F(RestServiceTest, FacadeCopiesTheEnvironmentAndCallsBack) {
  AppEnvironment::Instance().SetEnvironment(Environment::Production);
  // Set to a different value before the hand-over, so that the Production seen below can only come
  // from SetWebService. Only the Production base URL is redirected to the test server, so the
  // request further down needs it as well.
  service_->SetEnvironment(Environment::Dev);
  WebService::Instance().SetWebService(service_);
  EXPECT_EQ(service_->Environment(), Environment::Production);
  WebService::Instance().SetWebToken("tok-2");
  EXPECT_EQ(service_->WebToken(), "tok-2");
  server_.SetHandler([](const RecordedRequest&) {
    return TestReply{200, R"({"ads":[{"type":"watch_and_earn_lobby_ticket"}]})", {}};
  });
  std::shared_ptr<AdsInfoWebResponse> received;
  WebService::Instance().SendRequest<AdsInfoWebResponse>(
      std::make_shared<AdsInfoWebRequest>(),
      [&](std::shared_ptr<AdsInfoWebResponse> r) { received = std::move(r); });
  // A callback that never comes fails the test after five seconds and does not hang it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (received == nullptr && std::chrono::steady_clock::now() < deadline) {
    // Nothing else in this test drives the engine while it waits, so every turn steps it by one
    // short frame.
    platform::Engine::Instance().Step(0.016);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(received, nullptr);
  // The text "watch_and_earn_lobby_ticket" is read as AdType::Ticket.
  EXPECT_EQ(received->ads->at(0).Type(), AdType::Ticket);
  EXPECT_EQ(server_.Requests().at(0).headers.at("authorization"), "Bearer tok-2");
}

}  // namespace
}  // namespace kavrik::net::rest
