// A planted-secret run: every service path that carries a secret runs against servers on
// 127.0.0.1 with every log level on, through the console, the plain file log, the remote log and
// the crash reporter. Afterwards no planted value shows anywhere a log reaches, the lines that
// named one show the mask, and the requests on the wire carry the values unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/reporting/build_info.h"
#include "app/reporting/crash_reporter.h"
#include "app/reporting/json_file_crash_sdk.h"
#include "core/logging/console_appender.h"
#include "core/logging/secret_masker.h"
#include "core/logging/vtr/logger_config.h"
#include "core/logging/vtr/vtr_logger.h"
#include "core/storage/in_memory_preferences.h"
#include "core/util/uri_utils.h"
#include "kit/compliance/compliance_service.h"
#include "kit/identity/identity_service.h"
#include "kit/remotelog/batched_log_service.h"
#include "kit/remotelog/log_service_appender.h"
#include "login/accounts/siwa_channel.h"
#include "net/rest/rest_requests.h"
#include "net/rest/rest_service.h"
#include "payments/service/in_app_purchase_service.h"
#include "payments/stores/transaction_factory_base.h"
#include "platform/assets/resources.h"
#include "platform/engine/console.h"
#include "platform/secure_keys.h"
#include "tests/core/temp_folder.h"
#include "tests/kit/kit_web_test.h"
#include "tests/net/web_redirect.h"
#include "tests/payments/payments_test_util.h"

namespace kavrik::payments {
namespace {

using core::logging::LogLevel;
using core::logging::SecretMasker;
using tests::RecordedRequest;
using tests::TestReply;

// Each planted value is unique, so a hit in some output tells which service path let it through. A
// value added here must also be added to Planted(), or nothing searches for it.
constexpr const char* kHash = "HASH-PLANTED-01";
constexpr const char* kVisToken = "VISTOKEN-PLANTED-02";
constexpr const char* kWebToken = "WEBTOKEN-PLANTED-03";
constexpr const char* kGameToken = "GAMETOKEN-PLANTED-04";
constexpr const char* kBearer = "BEARER-PLANTED-05";
constexpr const char* kAuthCode = "AUTHCODE-PLANTED-06";
constexpr const char* kLinkingCode = "LINKING-PLANTED-07";
constexpr const char* kAppleCode = "APPLECODE-PLANTED-08";
constexpr const char* kAppleIdToken = "APPLEID-PLANTED-09";
constexpr const char* kAppleAccess = "APPLEACCESS-PLANTED-10";
constexpr const char* kPin = "PIN-PLANTED-11";
constexpr const char* kUploadSignature = "UPLOADSIG-PLANTED-12";
constexpr const char* kUploadCredential = "CREDENTIAL-PLANTED-13";
constexpr const char* kReceipt = "RECEIPT-PLANTED-14";
constexpr const char* kSignature = "SIGNATURE-PLANTED-15";
constexpr const char* kPurchaseToken = "PURCHASETOKEN-PLANTED-16";
// The & and / are deliberate: URL encoding changes them, so the raw and the encoded form differ
// and both have to be searched for. An unencoded & would also end the query value early.
constexpr const char* kUnconsumedToken = "UNCONSUMED&PLANTED/17";
constexpr const char* kSessionToken = "SESSION-PLANTED-18";

// The list every output is searched for. The one value that changes under URL encoding appears
// twice, raw and encoded, because a logged address would hold the encoded form.
const std::vector<std::string>& Planted() {
  static const std::vector<std::string> all = {kHash,
                                               kVisToken,
                                               kWebToken,
                                               kGameToken,
                                               kBearer,
                                               kAuthCode,
                                               kLinkingCode,
                                               kAppleCode,
                                               kAppleIdToken,
                                               kAppleAccess,
                                               kPin,
                                               kUploadSignature,
                                               kUploadCredential,
                                               kReceipt,
                                               kSignature,
                                               kPurchaseToken,
                                               kUnconsumedToken,
                                               core::HttpUtility::UrlEncode(kUnconsumedToken),
                                               kSessionToken};
  return all;
}

// Both answers are tasks that have already finished, so the sign-in channel runs without a
// platform dialog. The planted code and identity token enter the run here.
class AppleAnswers final : public login::SignInWithAppleWrapperBase {
 public:
  platform::Task<login::SiwaAuthenticateResult> Authenticate() override {
    return platform::Task<login::SiwaAuthenticateResult>::FromResult(login::SiwaAuthenticateResult::Success(
        login::SiwaLoginInfo{"Ann", "ann@b.c", kAppleCode, kAppleIdToken, "apple-user"}));
  }
  platform::Task<login::SignInWithAppleCredentialState> GetCredentialState(
      const std::optional<std::string>&) override {
    return platform::Task<login::SignInWithAppleCredentialState>::FromResult(
        login::SignInWithAppleCredentialState::Authorized);
  }
};

// Creates plain transactions, so the saving, retrying and failure reporting seen in the test come
// from the base factory.
class StoreFactory final : public TransactionFactoryBase {
 public:
  using TransactionFactoryBase::TransactionFactoryBase;
  std::shared_ptr<Transaction> Create(const TransactionData& data,
                                      const std::optional<PassthroughData>& passthroughData) override {
    return std::make_shared<Transaction>(data, passthroughData);
  }
};

// Tracking is discarded, since the run judges purchases by the recorded events and the log.
class NoTracking final : public IPurchaseTracker {
 public:
  void LogCount(const std::string&, std::optional<std::int64_t>, const Taxonomy&, const Text&) override {}
};

// The REST client's failures go to the crash reporter, as at start-up.
class CrashNotices final : public net::rest::IRestErrorReporter {
 public:
  explicit CrashNotices(std::shared_ptr<app::reporting::ICrashReporter> reporter)
      : reporter_(std::move(reporter)) {}
  // Name and message are passed on unchanged, so the search through the crash reports also covers
  // the texts of REST failures.
  void Notify(const std::string& name, const std::string& message) override {
    reporter_->Notify(name, message);
  }
  void LogParseException(const std::string& message) override { reporter_->Notify("parse", message); }

 private:
  std::shared_ptr<app::reporting::ICrashReporter> reporter_;
};

// Joins the contents of all regular files below the folder. A missing folder gives an empty
// string, which the test then reports as an output with nothing in it instead of stopping on an
// exception.
std::string ReadFolder(const std::filesystem::path& folder) {
  std::string all;
  if (!std::filesystem::exists(folder)) return all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The line break keeps the end of one file and the start of the next from forming a match
    // together. Binary mode leaves the bytes as they were written.
    all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()).append("\n");
  }
  return all;
}

class PlantedSecretRunTest : public kit::testing::KitWebTest {
 protected:
  // The base class comes first because it provides the server. The build text, the request handler
  // and the console redirection are in place before the sinks start, so their first lines already
  // go to the right places.
  void SetUp() override {
    KitWebTest::SetUp();
    platform::Resources::Instance().RegisterText("BuildConfig",
                                                 R"({"BuildVersion":"2.4.1","BuildNumber":"318"})");
    server_->SetHandler([this](const RecordedRequest& request) { return Answer(request); });
    previousConsole_ = platform::Console::Instance().SetOutput(&console_);
    StartSinks();
  }
  // The appenders go first so that nothing logs into parts being taken down. The platform console
  // must get its old stream back because console_ dies with the fixture. The remote service is
  // disposed before the client and the collector it sends to.
  void TearDown() override {
    core::logging::Config::ClearAppenders();
    platform::Console::Instance().SetOutput(previousConsole_);
    if (remoteService_) remoteService_->Dispose();
    // The test has already terminated the logger by this point in a full run; this call covers a
    // run that stopped early.
    core::logging::vtr::VtrLogger::Terminate();
    crash_.reset();
    collectorClient_.reset();
    collector_.reset();
    app::reporting::BuildInfo::ResetForTests();
    platform::Resources::Instance().ResetForTests();
    KitWebTest::TearDown();
  }

  // The engine console (a console appender registered in the engine becomes the engine console
  // appender, which writes to the platform console), plain file log, remote log to its own collector and the
  // crash reporter, all at Trace.
  void StartSinks() {
    using namespace core::logging;
    std::filesystem::create_directories(folder_.Path() / "logs");
    // Debug lines are kept, as a dropped line could not show a leak. The logger's own console
    // output is off because the console is covered by the appender registered below.
    vtr::VtrLogger::Initialize(vtr::LoggerConfig::Builder()
                                   .SetPath((folder_.Path() / "logs").string())
                                   .Prefix("KP-")
                                   .AutoSaveInterval(std::chrono::milliseconds(0))
                                   .SkipDebugLogsInProduction(false)
                                   .EnableConsoleLogs(false)
                                   .Build());
    // Reports go to the SDK's own folder below the same root, apart from the logs folder, so the
    // test can search the two separately.
    auto sdk = std::make_shared<app::reporting::JsonFileCrashSdk>(folder_.Path());
    crash_ =
        std::make_shared<app::reporting::BugSnagCrashReporter>(sdk, app::reporting::CrashReporterSettings{});
    crash_->Init(std::make_shared<kit::testing::FakeDevice>());
    // Feeds each line of the file logger to the crash reporter, which makes the reports a second
    // place where a logged value could show. The callback holds its own shared pointer to the
    // reporter.
    crashLines_ = vtr::VtrLogger::Subscribe(
        [crash = crash_](LogLevel level, const std::string& line) { crash->Trace(level, line); });

    // Log batches go to a server of their own. On the main server they would mix with the real
    // requests, which are meant to contain the planted values.
    collector_ = std::make_unique<tests::WebTestServer>();
    // The bodies of the batches are searched as plain text later, so they must not arrive
    // compressed.
    collectorClient_ =
        std::make_shared<kit::ServiceClient>(MakeClient(),
                                             kit::ServicesSettings::Builder()
                                                 .SetVarloAppId("app-1")
                                                 .SetVarloServiceUrl(collector_->BaseUrl() + "/")
                                                 .SetAllowCustomServiceUrl(true)
                                                 .SetThreadDispatcher(dispatcher_)
                                                 .SetMinimumCompressionLength(std::nullopt)
                                                 .Build(),
                                             std::make_shared<kit::testing::FakeDevice>());
    remoteService_ = std::make_shared<kit::remotelog::BatchedLogService>(
        collectorClient_, "app-1", dispatcher_,
        std::make_shared<kit::remotelog::BatchLogSettings>(10000, 1, 500, 600.0f, 2));

    // The names registered here must match the list given to LogConfig::Create below, or a sink
    // would get no lines.
    Config::RegisterAppender("console", std::make_shared<ConsoleAppender>(console_));
    Config::RegisterAppender("file", vtr::VtrLogger::GetVLoggerAppender(LogLevel::Trace));
    Config::RegisterAppender("remote",
                             std::make_shared<kit::remotelog::LogServiceAppender>(
                                 nullptr, remoteService_, std::make_shared<kit::testing::FakeDevice>(),
                                 kit::remotelog::LogServiceAppender::Modifiers{}));
    // The pattern ".*" covers every logger, and Trace lets every level through. "capture" stays in
    // the list because the test also reads capture_ as one of its outputs.
    Config::SetCurrent(std::make_shared<Config>(std::vector<std::shared_ptr<LogConfig>>{
        LogConfig::Create(true, LogLevel::Trace, ".*", {"capture", "console", "file", "remote"})}));
  }

  // Picks a reply by the first part of the target that matches, so the order of the checks
  // matters. Several replies carry planted values themselves, which makes the run cover secrets
  // that arrive from a server as well as those that are sent.
  TestReply Answer(const RecordedRequest& request) {
    const std::string& target = request.target;
    auto ok = [](std::string body) { return TestReply{200, std::move(body), {}, {}, false}; };
    // Searching backwards from position 0 makes this a test for a prefix, while the checks below
    // match anywhere in the target.
    if (target.rfind("/login?", 0) == 0)
      return ok(std::string(R"({"web_token":")") + kWebToken + R"(","game_token":")" + kGameToken +
                R"(","user":{"uid":1}})");
    if (target.find("email_auth/verify") != std::string::npos)
      return ok(R"({"http_code":200,"data":{"account":{"id":"77"}}})");
    if (target.find("account_linking/initialize") != std::string::npos)
      return ok(std::string(R"({"http_code":200,"data":{"linking_code":")") + kLinkingCode +
                R"(","session_id":"s-1"}})");
    if (target.find("issuetoken") != std::string::npos)
      return ok(std::string(R"({"accessToken":")") + kAppleAccess + R"("})");
    // This short fragment matches any target that contains these letters, so a new path with them
    // in it needs its check placed above.
    if (target.find("pin") != std::string::npos)
      return ok(std::string(R"({"status_code":200,"data":{"app_id":7,"player_id":"55","pin":")") + kPin +
                R"("}})");
    if (target.find("/bucket/") != std::string::npos) return TestReply{200, "", {}, {}, false};
    // Has to come before the next check: the target /iap/v3/transactions/unconsumed contains both
    // fragments and would otherwise be answered with the error.
    if (target.find("/unconsumed") != std::string::npos) return ok(R"({"transactions":[]})");
    // Every validation attempt gets a server error, which drives the purchase through its retries
    // to the failed event.
    if (target.find("/v3/transactions") != std::string::npos)
      return TestReply{500, std::string(R"({"error":"receipt rejected"})"), {}, {}, false};
    return ok(R"({"ok":true})");
  }

  // Steps the engine and the dispatcher on this thread until the condition holds or 20 seconds
  // pass. The condition is called again for the final check, so it must be repeatable. A failed
  // ASSERT leaves just this helper; the calling test goes on.
  void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }

  // Returns the first match in the snapshot, or null. The snapshot is empty until the test fills
  // requests_, and the pointer stays valid only while that vector is unchanged.
  const RecordedRequest* Find(const std::string& fragment) const {
    for (const auto& request : requests_) {
      if (request.target.find(fragment) != std::string::npos) return &request;
    }
    return nullptr;
  }

  // Gives the shared client a session, so calls made after this carry the planted session token.
  // It has to run before the steps whose requests are checked for that token.
  void SignIn() {
    auto session = SessionWithToken(kSessionToken);
    session->SetPlayerId(kit::Pid(std::int64_t{55}));
    client_->SetSession(session);
  }

  void GameAuthentication() {
    // The REST client keeps using its production address, but the redirect sends those requests to
    // the local server, so nothing leaves the machine.
    auto web = MakeClient();
    kavrik::tests::RedirectToServer(
        *web, net::rest::EnvironmentExtension::BaseUrl(net::rest::Environment::Production), *server_);
    // Kept in a member because FeedbackUpload sends through the same service; this step must
    // therefore run before it.
    rest_ = std::make_shared<net::rest::RestService>(web, std::make_shared<CrashNotices>(crash_));
    // Travels as the bearer value of the authorization header, which the wire check at the end
    // compares.
    rest_->SetWebToken(kBearer);
    auto login = std::make_shared<net::rest::WebLoginRequest>();
    login->SetDeviceId("dev");
    login->SetHash(kHash);
    login->SetVisToken(kVisToken);
    const auto model =
        Await(rest_->SendModelRequest(login, [] { return std::make_shared<net::rest::WebLoginResponse>(); }));
    ASSERT_TRUE(model);
  }

  // The secrets sit in the query of the address, not in a header or body. The log is expected to
  // keep the path and mask the entire query, while the server must receive it unchanged.
  void FeedbackUpload() {
    const std::string url =
        server_->BaseUrl() +
        "/bucket/feedback.zip?X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=" + kUploadCredential +
        "&X-Amz-Signature=" + kUploadSignature;
    const std::vector<std::uint8_t> bytes = {'P', 'K', 3, 4};
    EXPECT_TRUE(Await(
        rest_->UploadFile(std::make_shared<net::rest::AwsUploadRequest>(url, bytes, "application/zip"))));
  }

  void Identity() {
    kit::identity::IdentityService identity(client_, kit::identity::ServiceEnvironment::Production);
    // Only what the log holds is checked here, not the call's result.
    (void)Run(identity.VerifyEmailAuth("ann@b.c", kAuthCode, "en"));
  }

  // The planted Apple code and identity token come from AppleAnswers, and the access token comes
  // from the server's reply. The key store lives in a folder outside the ones searched, so what it
  // holds does not count as a log.
  void AppleSignIn() {
    login::LoginChannelSignInWithApple channel(
        std::make_shared<AppleAnswers>(), client_, std::make_shared<core::InMemoryPreferences>(),
        std::string(login::LoginChannelSignInWithApple::kDefaultPreferencesKey), std::nullopt,
        std::make_shared<platform::SecureKeys>(folder_.Path() / "keys"));
    EXPECT_TRUE(Run(channel.Login()).IsSuccessful());
  }

  // The PIN exists only in the server's reply, so this step covers the logging of responses.
  void PrivacyPin() {
    kit::ComplianceService compliance(client_);
    EXPECT_TRUE(Run(compliance.PlayerGeneratePin()).IsSuccessful());
  }

  // Pushes one pending Google Play purchase into the factory and waits until the refused
  // validation ends in a failed event. Then it asks for unconsumed transactions with the token
  // that needs encoding.
  void Purchase() {
    InAppPurchaseSettings::Builder builder{*device_};
    builder.GameVersion = "1.2.3";
    builder.TransactionMaxRetries = 1;
    auto settings = std::make_shared<InAppPurchaseSettings>(builder.Build());
    service_ = std::make_shared<InAppPurchaseService>(client_, settings, device_);
    purchaser_ = std::make_shared<testing::RecordingPurchaser>();
    // The delay function returns a finished task, so the wait between retries takes no real time.
    factory_ =
        std::make_unique<StoreFactory>(purchaser_, service_, std::make_shared<NoTracking>(), settings,
                                       [](core::TimeSpan, const platform::CancellationToken&,
                                          const std::shared_ptr<core::threading::ThreadDispatcherBase>&) {
                                         return platform::Task<void>::CompletedTask();
                                       });
    // Receipt, signature and purchase token are all planted. They can reach the log both as JSON
    // in the request and as the text form of the record, and the masks for both forms are checked.
    const TransactionData record(
        "com.kavrik.chips", TransactionState::Pending, nullptr,
        std::make_shared<TransactionData::PurchaseData>(
            "GPA.1234-5678", kReceipt, "2024-06-01",
            TransactionData::GooglePlayData{kSignature, "com.kavrik", 17, kPurchaseToken}));
    factory_->Save(record, std::nullopt, "");
    // Waits for the last event to be "failed", because the warnings for refused attempts arrive
    // before it.
    RunUntil([this] { return !purchaser_->events.empty() && purchaser_->Kinds().back() == "failed"; });
    EXPECT_TRUE(Run(service_->FetchUnconsumed(std::string(kUnconsumedToken))).IsSuccessful());
  }

  std::string ConsoleText() const { return console_.str(); }

  // Declared first and so destroyed last, after the members that write into it.
  core::testing::TempFolder folder_;
  // Receives the console appender's lines as well as what is written to the platform console.
  std::ostringstream console_;
  std::ostream* previousConsole_ = nullptr;
  std::shared_ptr<app::reporting::BugSnagCrashReporter> crash_;
  platform::SubscriptionToken crashLines_{};
  std::unique_ptr<tests::WebTestServer> collector_;
  std::shared_ptr<kit::ServiceClient> collectorClient_;
  std::shared_ptr<kit::remotelog::BatchedLogService> remoteService_;
  std::shared_ptr<net::rest::RestService> rest_;
  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<kit::testing::FakeDevice>();
  std::shared_ptr<InAppPurchaseService> service_;
  std::shared_ptr<testing::RecordingPurchaser> purchaser_;
  std::unique_ptr<StoreFactory> factory_;
  // A copy taken when all traffic is over; Find() searches this copy, not the live server.
  std::vector<RecordedRequest> requests_;
};

// The steps depend on their order: the upload reuses the REST client of the login, and SignIn
// precedes the linking, Apple, PIN and purchase calls. Everything is then flushed and closed
// before any output is read, since a search of unfinished files could miss a value.
TEST_F(PlantedSecretRunTest, NoPlantedValueReachesAnyLogAndTheWireKeepsThem) {
  GameAuthentication();
  FeedbackUpload();
  Identity();
  SignIn();
  // Only what the log holds is checked here, not the call's result.
  (void)Run(kit::identity::IdentityService(client_, kit::identity::ServiceEnvironment::Production)
                .RequestLinkingCode());
  AppleSignIn();
  PrivacyPin();
  Purchase();
  // Makes sure there is a crash report to search.
  crash_->Notify("PlantedRun", "the run is over");
  // Sends what the batching still holds; the wait after it keeps the client running until the
  // collector has received a batch.
  remoteService_->Flush();
  RunUntil([this] { return collector_->RequestCount() > 0; });
  // Ends the file logger before its folder is read, so the search sees the finished files.
  core::logging::vtr::VtrLogger::Terminate();
  requests_ = server_->Requests();

  std::string remote;
  for (const auto& batch : collector_->Requests()) remote += batch.body + "\n";
  std::string facade;
  for (const auto& message : capture_->Messages()) facade += message + "\n";
  const struct {
    const char* name;
    std::string text;
  } outputs[] = {
      {"facade", facade},
      {"console", ConsoleText()},
      {"log files", ReadFolder(folder_.Path() / "logs")},
      {"crash reports", ReadFolder(folder_.Path() / app::reporting::JsonFileCrashSdk::kFolderName)},
      {"remote log batches", remote}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.name);
    // A search in empty text finds nothing and would pass, so each sink must first prove that it
    // received something.
    EXPECT_FALSE(output.text.empty());
    for (const std::string& secret : Planted()) {
      SCOPED_TRACE(secret);
      EXPECT_EQ(output.text.find(secret), std::string::npos);
    }
  }
  // The lines that named a secret show the mask in its place.
  const std::string file = ReadFolder(folder_.Path() / "logs");
  // The opposite check to the search above: it proves that the lines were logged and masked, not
  // just left out. The list covers JSON fields, headers, query strings and the text form of a
  // purchase record.
  for (const char* shown :
       {R"("hash":"***")", R"("vis_token":"***")", R"("web_token":"***")", R"("game_token":"***")",
        R"("Authorization":"***")", R"("auth_code":"***")", R"("linking_code":"***")", "'auth-code:***'",
        R"("accessToken":"***")", R"("pin":"***")", "/bucket/feedback.zip?***", R"("receipt_data":"***")",
        R"("receipt_signature":"***")", "ReceiptData: ***", "Signature: ***", "PurchaseToken: ***",
        "&token=***", "'Authorization:***'"}) {
    SCOPED_TRACE(shown);
    EXPECT_NE(file.find(shown), std::string::npos);
  }
  // Validation was refused until the retries ran out: warnings, then the failed-purchase event,
  // whose message quotes the record in its text form.
  ASSERT_FALSE(purchaser_->events.empty());
  EXPECT_EQ(purchaser_->Kinds().back(), "failed");
  const auto& failed = purchaser_->events.back().data.Failed();
  ASSERT_NE(failed, nullptr);
  EXPECT_NE(failed->ErrorMessage.find("ReceiptData: ***"), std::string::npos) << failed->ErrorMessage;
  // These texts go to the game's event handlers and not just to the log, so they are searched as
  // well.
  for (const auto& event : purchaser_->events) {
    for (const std::string& secret : Planted()) {
      EXPECT_EQ(event.message.find(secret), std::string::npos);
      if (event.data.Failed()) {
        EXPECT_EQ(event.data.Failed()->ErrorMessage.find(secret), std::string::npos);
      }
    }
  }

  // The wire: every value travels as before; only the store token is now one encoded query value.
  const RecordedRequest* login = Find("/login?");
  // Find() returns null when no request matched, so each lookup is asserted before its pointer is
  // used.
  ASSERT_NE(login, nullptr);
  // The closing quote is part of the search, so a value that was cut short or extended would not
  // match.
  EXPECT_NE(login->body.find(std::string(R"("hash":")") + kHash + "\""), std::string::npos);
  EXPECT_NE(login->body.find(std::string(R"("vis_token":")") + kVisToken + "\""), std::string::npos);
  // The recorded headers are looked up by lower-case name. This client uses the Bearer scheme,
  // whereas the service client further down sends its session with the word "token".
  EXPECT_EQ(login->headers.at("authorization"), std::string("Bearer ") + kBearer);
  const RecordedRequest* upload = Find("/bucket/");
  ASSERT_NE(upload, nullptr);
  EXPECT_EQ(upload->target,
            std::string("/bucket/feedback.zip?X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=") +
                kUploadCredential + "&X-Amz-Signature=" + kUploadSignature);
  const RecordedRequest* email = Find("email_auth/verify");
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->body,
            std::string(R"({"email":"ann@b.c","auth_code":")") + kAuthCode + R"(","locale":"en"})");
  const RecordedRequest* linking = Find("account_linking/initialize");
  ASSERT_NE(linking, nullptr);
  EXPECT_EQ(linking->headers.at("authorization"), std::string("token ") + kSessionToken);
  const RecordedRequest* apple = Find("issuetoken");
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(apple->headers.at("auth-code"), kAppleCode);
  // The request for unconsumed transactions contains this fragment too, but it was sent after the
  // validation, and Find() returns the earliest match.
  const RecordedRequest* purchase = Find("/iap/v3/transactions");
  ASSERT_NE(purchase, nullptr);
  EXPECT_NE(purchase->body.find(std::string(R"("receipt_data":")") + kReceipt + "\""), std::string::npos);
  EXPECT_NE(purchase->body.find(std::string(R"("receipt_signature":")") + kSignature + "\""),
            std::string::npos);
  const RecordedRequest* unconsumed = Find("/unconsumed");
  ASSERT_NE(unconsumed, nullptr);
  // The & became %26 and the / became %2f, so the token stays a single query value. The comparison
  // includes the lower-case hex digit.
  EXPECT_EQ(unconsumed->target,
            "/iap/v3/transactions/unconsumed?store=google_play&token=UNCONSUMED%26PLANTED%2f17");
}

}  // namespace
}  // namespace kavrik::payments
