/*
 * Drives the purchase service against a fake web server and checks both directions: the method,
 * target and JSON body that go out, and the result each canned status and body becomes. A test
 * adjusts builder_, calls Service() to build a service from those settings, and calls SignIn()
 * where the operation needs a session. Answer() sets the reply, Run() yields the finished result,
 * and LastRequest(), LastBody() and CountLogs() show what the call left behind. Builder changes
 * reach services built afterwards, while the session sits on the shared client, so signing in also
 * affects a service that already exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/util/collections_util.h"
#include "payments/service/in_app_purchase_service.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;
using core::JsonValue;
using tests::TestReply;

// Fixed device identity that the expected values are derived from: client id 13 reappears in
// request bodies, and the strings reappear in the "device" block. With no store override, the
// tests on this Android device expect the google_play store.
class PhoneDevice final : public core::DeviceInfoBase {
 public:
  int GetClientId() override { return 13; }
  core::Platform Platform() override { return core::Platform::Android; }
  core::DeviceText DeviceUniqueIdentifier() override { return "dev-1"; }
  core::DeviceText OperatingSystem() override { return "Android OS 14"; }
  core::FormFactor FormFactor() override { return core::FormFactor::Phone; }
  // The capital matters: the device block is expected to carry "google" in lower case, while the
  // model "Pixel 8" goes out unchanged.
  core::DeviceText Manufacturer() override { return "Google"; }
  core::DeviceText DeviceModel() override { return "Pixel 8"; }
};

class InAppPurchaseServiceTest : public kit::testing::KitWebTest {
 protected:
  void SetUp() override {
    // Must run first, because server_ and dispatcher_, both used just below, belong to the base
    // fixture.
    KitWebTest::SetUp();
    // Service calls are pointed at the fake server. LastBody() parses the recorded body as plain
    // JSON, so a compressed request would break the body checks.
    auto settings = kit::ServicesSettings::Builder()
                        .SetVarloAppId("app-1")
                        .SetVarloServiceUrl(server_->BaseUrl() + "/")
                        .SetAllowCustomServiceUrl(true)
                        .SetThreadDispatcher(dispatcher_)
                        .SetMinimumCompressionLength(std::nullopt)
                        .Build();
    client_ = std::make_shared<kit::ServiceClient>(MakeClient(), settings, std::make_shared<PhoneDevice>());
    builder_.GameVersion = "1.2.3";
  }

  // Takes a snapshot of builder_ at the moment of the call. Change the builder before calling
  // this; a service built earlier keeps the settings object it was given.
  std::shared_ptr<InAppPurchaseService> Service() {
    settings_ = std::make_shared<InAppPurchaseSettings>(builder_.Build());
    return std::make_shared<InAppPurchaseService>(client_, settings_, device_);
  }
  // Passing false gives a session with a token but no player ID, which separates the "no session"
  // refusal from the "no player" one.
  void SignIn(bool withPlayer = true) {
    auto session = SessionWithToken();
    if (withPlayer) session->SetPlayerId(kit::Pid::FromVid(kit::Vid(std::int64_t{77})));
    client_->SetSession(session);
  }
  // The reply stays in force until the next call, so several requests in a row can receive the
  // same answer.
  void Answer(int status, std::string body) { reply_ = TestReply{status, std::move(body), {}, {}, false}; }
  // A body that is not a JSON object comes back as an empty object. Checks that a key is absent
  // would pass on that, so pair them with a check that finds a key.
  JsonObject LastBody() const {
    JsonValue parsed = core::Json::Deserialize(LastRequest().body);
    const auto* object = parsed.GetIf<JsonObject>();
    return object ? *object : JsonObject();
  }
  // The "<missing>" default keeps an absent key apart from one sent as an empty string, a
  // difference several tests depend on.
  static std::string Member(const JsonObject& map, const char* key) {
    return core::CollectionsUtil::GetString(map, key, "<missing>");
  }

  // Has to stay declared above builder_, whose initializer dereferences it; members are
  // initialized in declaration order.
  std::shared_ptr<core::DeviceInfoBase> device_ = std::make_shared<PhoneDevice>();
  InAppPurchaseSettings::Builder builder_{*device_};
  std::shared_ptr<InAppPurchaseSettings> settings_;
};

TEST_F(InAppPurchaseServiceTest, ServiceNameFollowsTheEnvironment) {
  // The environment selects the first path segment: Staging gives "iap-staging" and Smoke3 gives
  // "iap-smoke-3". The value 42 matches no enumerator used here and is expected to fall back to
  // the production name "iap".
  const struct {
    Environment environment;
    std::string target;
  } cases[] = {{Environment::Production, "/iap/v3/config?store=google_play"},
               {Environment::Staging, "/iap-staging/v3/config?store=google_play"},
               {Environment::Smoke3, "/iap-smoke-3/v3/config?store=google_play"},
               {Environment::Smoke4, "/iap-smoke-4/v3/config?store=google_play"},
               {static_cast<Environment>(42), "/iap/v3/config?store=google_play"}};
  SignIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    builder_.Environment = c.environment;
    // The service is rebuilt for each row, since one built before the assignment above would still
    // hold the previous environment.
    const auto result = Run(Service()->GetConfig());
    EXPECT_TRUE(result.IsSuccessful());
    ASSERT_TRUE(result.Response().has_value());
    // Answer() is not called in this test, so this is the fixture's default reply, handed back
    // parsed.
    EXPECT_EQ(*result.Response(), (JsonObject{{"ok", true}}));
    EXPECT_EQ(LastRequest().method, "GET");
    EXPECT_EQ(LastRequest().target, c.target);
    EXPECT_EQ(LastRequest().headers["iap-user-agent"], "IAP/10.0.0");
  }
}

TEST_F(InAppPurchaseServiceTest, LocalEnvironmentGoesToTheLocalAddressOnlyWhenOneIsSet) {
  // A second server with its own request list, so the counts show which address a call went to.
  tests::WebTestServer local([](const tests::RecordedRequest&) {
    return TestReply{200, "{}", {}, {}, false};
  });
  SignIn();
  builder_.Environment = Environment::Local;
  builder_.LocalEnvironmentIp = local.BaseUrl() + "/";
  EXPECT_TRUE(Run(Service()->GetConfig()).IsSuccessful());
  ASSERT_EQ(local.Requests().size(), 1u);
  EXPECT_EQ(local.Requests()[0].target, "/iap/v3/config?store=google_play");
  // Together with the count of one above, this shows that the local address replaces the
  // configured service URL and is not called in addition to it.
  EXPECT_TRUE(server_->Requests().empty());

  // With an empty address, the Local environment falls back to the configured service URL. The
  // local server's count therefore stays at 1 and the main server records the request.
  builder_.LocalEnvironmentIp = "";
  EXPECT_TRUE(Run(Service()->GetConfig()).IsSuccessful());
  EXPECT_EQ(local.Requests().size(), 1u);
  EXPECT_EQ(LastRequest().target, "/iap/v3/config?store=google_play");
}

TEST_F(InAppPurchaseServiceTest, TransactionHistoryPagesAreClamped) {
  // A page below 1 becomes 1. A page size that is negative or above 100 becomes 100, but 0 is sent
  // as it is: (-3, -1) gives page=1 and per_page=100, while (2, 0) gives per_page=0.
  const struct {
    int page, perPage;
    std::string query;
  } cases[] = {{0, 150, "?page=1&per_page=100"},
               {-3, -1, "?page=1&per_page=100"},
               {2, 0, "?page=2&per_page=0"},
               {4, 100, "?page=4&per_page=100"}};
  SignIn();
  auto service = Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_TRUE(Run(service->FetchTransactionHistory(c.page, c.perPage)).IsSuccessful());
    EXPECT_EQ(LastRequest().target, "/iap/v3/transactions" + c.query);
  }
}

// The operations report a missing session in different forms: an error message,
// ConsumeResult::Failed, or an error value such as NoUserAuth. Callers depend on the form that
// belongs to each one.
TEST_F(InAppPurchaseServiceTest, OperationsRefuseWithoutASessionAndSendNothing) {
  auto service = Service();
  const auto history = Run(service->FetchTransactionHistory(1, 10));
  ASSERT_FALSE(history.IsSuccessful());
  EXPECT_EQ(history.ErrorInfo()->Message(),
            "No session is available with a user to get transaction history for.");
  const auto config = Run(service->GetConfig());
  ASSERT_FALSE(config.IsSuccessful());
  EXPECT_EQ(config.ErrorInfo()->Message(), "No session is available to request the IAP SDK config info.");
  PurchaseRequest request(Text("chips"));
  const auto init =
      Run(service->InitializePurchase(std::make_shared<const PurchaseRequest>(request), std::nullopt,
                                      std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  ASSERT_FALSE(init.IsSuccessful());
  EXPECT_EQ(init.ErrorInfo()->Message(), "No session is available to screen the user for risk.");
  EXPECT_EQ(Run(service->Consume("t-1", true)), ConsumeResult::Failed);
  EXPECT_EQ(Run(service->FetchUnconsumed(std::nullopt)).ErrorValue(), FetchUnconsumedError::NoUserAuth);
  const auto reclaim = Run(service->Reclaim(Text("receipt"), std::nullopt));
  ASSERT_FALSE(reclaim.IsSuccessful());
  EXPECT_EQ(reclaim.ErrorInfo()->Message(), "Client does not have user authentication.");
  // The empty request list shows that the refusals above were decided on the client, before any
  // network traffic.
  EXPECT_TRUE(server_->Requests().empty());

  // The same service is reused: the session is now present but has no player ID, so history fails
  // with the second message, again without a request.
  SignIn(false);
  const auto noPlayer = Run(service->FetchTransactionHistory(1, 10));
  ASSERT_FALSE(noPlayer.IsSuccessful());
  EXPECT_EQ(noPlayer.ErrorInfo()->Message(),
            "User does not have a player ID to get transaction history for.");
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(InAppPurchaseServiceTest, FetchProductsSendsDefaultsOnlyForAbsentLocaleAndCurrency) {
  // Absent and empty are different inputs. A nullopt is replaced by "USD" or "en_US", whereas an
  // empty string is the caller's choice and is sent as an empty string.
  const struct {
    OptionalText currency, locale;
    std::string sentCurrency, sentLocale;
  } cases[] = {
      {std::nullopt, std::nullopt, "USD", "en_US"}, {"", "", "", ""}, {"EUR", "de_DE", "EUR", "de_DE"}};
  SignIn();
  auto service = Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentCurrency);
    EXPECT_TRUE(Run(service->FetchProducts({"a", "b"}, c.currency, c.locale)).IsSuccessful());
    const JsonObject body = LastBody();
    EXPECT_EQ(LastRequest().target, "/iap/v3/products");
    EXPECT_EQ(Member(body, "currency"), c.sentCurrency);
    EXPECT_EQ(Member(body, "locale"), c.sentLocale);
    EXPECT_EQ(*body.Find("product_ids"), JsonValue(JsonValue::List{"a", "b"}));
    // Without a GameSkuLabel the product request leaves game_sku out. Transaction bodies differ:
    // they carry the bare store name in that case.
    EXPECT_FALSE(body.Contains("game_sku"));
  }
}

TEST_F(InAppPurchaseServiceTest, DeviceBlockDescribesTheDeviceAndStore) {
  SignIn();
  // The label is joined to the upper-case store name, so "gold" becomes "GOOGLE_PLAY-gold".
  builder_.GameSkuLabel = "gold";
  EXPECT_TRUE(Run(Service()->FetchProducts({"a"}, std::nullopt, std::nullopt)).IsSuccessful());
  const JsonObject body = LastBody();
  EXPECT_EQ(Member(body, "game_sku"), "GOOGLE_PLAY-gold");
  // The whole object is compared, so an added, renamed or dropped member fails here. The store is
  // in lower case in this block, unlike the upper-case prefix in game_sku.
  EXPECT_EQ(*body.Find("device"), JsonValue(JsonObject{{"device_id", "dev-1"},
                                                       {"os", "Android"},
                                                       {"os_version", "Android OS 14"},
                                                       {"form_factor", "Phone"},
                                                       {"manufacturer", "google"},
                                                       {"model", "Pixel 8"},
                                                       {"game_version", "1.2.3"},
                                                       {"sdk_version", "10.0.0"},
                                                       {"store", "google_play"}}));
}

TEST_F(InAppPurchaseServiceTest, InitializePurchaseBody) {
  SignIn();
  auto metadata = std::make_shared<const JsonObject>(JsonObject{{"slot", 3}});
  auto request = std::make_shared<const PurchaseRequest>(Text("chips"), metadata);
  auto service = Service();
  // Locale comes before currency here, the reverse of FetchProducts. Both are empty in this call,
  // which leads to their keys being left out of the body.
  EXPECT_TRUE(Run(service->InitializePurchase(request, "", "", std::nullopt, std::nullopt, std::nullopt))
                  .IsSuccessful());
  JsonObject body = LastBody();
  EXPECT_EQ(LastRequest().target, "/iap/v3/transactions/initialize");
  EXPECT_EQ(Member(body, "store"), "google_play");
  EXPECT_EQ(Member(body, "product_id"), "chips");
  // The id and start time are read back from the request object because the test does not choose
  // them; the body has to repeat exactly what that object holds.
  EXPECT_EQ(Member(body, "request_id"), request->RequestId());
  EXPECT_EQ(Member(body, "request_date"), InAppPurchaseServiceBase::FormatDateTime(request->StartTime()));
  EXPECT_EQ(*body.Find("custom_attributes"), JsonValue(*metadata));
  EXPECT_EQ(*body.Find("client_id"), JsonValue(13));
  // Absent vendors, language and token are sent as explicit nulls, unlike the empty locale and
  // currency, whose keys are missing altogether. The ASSERT keeps Find() from being dereferenced
  // when a key is not there.
  for (const char* key : {"vendors", "language", "token"}) {
    ASSERT_TRUE(body.Contains(key)) << key;
    EXPECT_TRUE(body.Find(key)->IsNull()) << key;
  }
  EXPECT_FALSE(body.Contains("locale"));
  EXPECT_FALSE(body.Contains("localized_currency"));

  EXPECT_TRUE(Run(service->InitializePurchase(request, "fr_FR", "EUR", TextList{"STRIPE"}, "fr", "tok"))
                  .IsSuccessful());
  body = LastBody();
  EXPECT_EQ(Member(body, "locale"), "fr_FR");
  EXPECT_EQ(Member(body, "localized_currency"), "EUR");
  EXPECT_EQ(*body.Find("vendors"), JsonValue(JsonValue::List{"STRIPE"}));
  EXPECT_EQ(Member(body, "token"), "tok");
}

TEST_F(InAppPurchaseServiceTest, ServiceErrorsAreForwarded) {
  SignIn();
  Answer(500, R"({"error":"boom"})");
  const auto result = Run(Service()->GetConfig());
  ASSERT_FALSE(result.IsSuccessful());
  // A failed call must not expose the error body as a response; the 500 shows up as an
  // unsuccessful result and a single log entry.
  EXPECT_FALSE(result.Response().has_value());
  EXPECT_EQ(CountLogs("Encountered a ServiceClient error: "), 1u);
}

TEST(InAppPurchaseServiceFormat, FormatDateTimeIsUtcWholeSeconds) {
  // The last argument is the part below one second. It is dropped, not rounded, so 6:07:08 and a
  // fraction prints as 06:07:08 with zero-padded fields and a Z suffix.
  EXPECT_EQ(InAppPurchaseServiceBase::FormatDateTime(core::MakeDateTime(2023, 4, 5, 6, 7, 8, 1234567)),
            "2023-04-05T06:07:08Z");
}

// --- transactions ---

TransactionData Purchase(TransactionData::PurchaseData data) {
  // The third argument is the slot for failure details, so it stays null for a purchase.
  // PurchaseData lists the transaction id, the receipt and the date in that order, followed by
  // optional store-specific data.
  return TransactionData("chips", TransactionState::Pending, nullptr,
                         std::make_shared<TransactionData::PurchaseData>(std::move(data)));
}

TEST_F(InAppPurchaseServiceTest, CreateTransactionReadsTheStatus) {
  // A nullopt error marks the row that must succeed. Status 200 is not enough: without a
  // transaction_identifier, or with a body that does not parse, the result is InvalidTransaction.
  // A 202 counts as unsuccessful with the error Pending, and 404 is grouped with 500 as
  // NetworkFailure.
  const struct {
    int status;
    std::string body;
    std::optional<CreateTransactionError> error;
  } cases[] = {{200, R"({"transaction":{"transaction_identifier":"srv-9"}})", std::nullopt},
               {202, "{}", CreateTransactionError::Pending},
               {428, "{}", CreateTransactionError::InvalidTransaction},
               {500, "{}", CreateTransactionError::NetworkFailure},
               {200, R"({"transaction":{}})", CreateTransactionError::InvalidTransaction},
               {200, R"({"other":1})", CreateTransactionError::InvalidTransaction},
               {200, "not json", CreateTransactionError::InvalidTransaction},
               {404, "{}", CreateTransactionError::NetworkFailure}};
  SignIn();
  auto service = Service();
  const TransactionData data = Purchase({"t-1", "receipt", "2024-01-02"});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    Answer(c.status, c.body);
    const auto result = Run(service->CreateTransaction(data, std::nullopt));
    if (c.error) {
      // An ASSERT that fails returns from the test, so the remaining rows are not run; it is
      // needed because the checks after it read a value that belongs to one outcome only.
      ASSERT_FALSE(result.IsSuccessful());
      EXPECT_EQ(result.ErrorValue(), *c.error);
    } else {
      ASSERT_TRUE(result.IsSuccessful());
      EXPECT_EQ(result.TransactionId(), "srv-9");
    }
  }
  EXPECT_EQ(LastRequest().target, "/iap/v3/transactions");
}

TEST_F(InAppPurchaseServiceTest, CreateTransactionRefusesWithoutSessionOrPurchase) {
  auto service = Service();
  EXPECT_EQ(Run(service->CreateTransaction(Purchase({"t", "r", "d"}), std::nullopt)).ErrorValue(),
            CreateTransactionError::NoUserAuth);
  SignIn();
  // This transaction is built without PurchaseData, so there is nothing to submit even though a
  // session now exists.
  EXPECT_EQ(Run(service->CreateTransaction(TransactionData("chips", TransactionState::Pending), std::nullopt))
                .ErrorValue(),
            CreateTransactionError::InvalidTransaction);
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(InAppPurchaseServiceTest, CreateTransactionHandsBackTheServiceMetadata) {
  SignIn();
  // customAttributes arrives as a string holding JSON, not as an object, so it has to be parsed a
  // second time to give {"slot": 7}.
  Answer(200, R"({"transaction":{"transaction_identifier":"srv-9","customAttributes":"{\"slot\":7}"}})");
  PassthroughData request("req-1", "chips", core::MakeDateTime(2024, 1, 1),
                          std::make_shared<const JsonObject>(JsonObject{{"slot", 3}}), nullptr);
  auto service = Service();
  const auto withRequest = Run(service->CreateTransaction(Purchase({"t", "r", "d"}), request));
  ASSERT_TRUE(withRequest.IsSuccessful());
  ASSERT_NE(withRequest.RequestMetadata(), nullptr);
  // The value from the reply wins: slot is 7, not the 3 stored in the local request.
  EXPECT_EQ(*withRequest.RequestMetadata(), (JsonObject{{"slot", 7}}));
  // The reply is the same, but with no request to match it to, the metadata is withheld and comes
  // back null.
  const auto withoutRequest = Run(service->CreateTransaction(Purchase({"t", "r", "d"}), std::nullopt));
  ASSERT_TRUE(withoutRequest.IsSuccessful());
  EXPECT_EQ(withoutRequest.RequestMetadata(), nullptr);
}

TEST_F(InAppPurchaseServiceTest, TransactionBodyByStore) {
  // The item travels inside the request data, and its sku id, price and currency become
  // game_sku_id, localized_amount and localized_currency in the body.
  auto item = std::make_shared<PurchasableItem>(Text("chips"));
  item->GameSkuId = 55;
  item->PriceAmount = 1.99;
  item->Currency = "EUR";
  PassthroughData request("req-1", "chips", core::MakeDateTime(2024, 1, 1),
                          std::make_shared<const JsonObject>(JsonObject{{"slot", 3}}), item);

  auto google = Service();
  // The body builder is called directly, so this test needs neither a session nor a server reply.
  // The store-specific part of the purchase decides which extra keys appear.
  const JsonObject googleBody = google->TransactionToRequestArgs(
      Purchase({"t-1", "rcpt", "2024-01-02", TransactionData::GooglePlayData{"sig", "pkg", 1, "tok"}}),
      request);
  EXPECT_EQ(Member(googleBody, "game_sku"), "GOOGLE_PLAY");
  EXPECT_EQ(Member(googleBody, "transaction_identifier"), "t-1");
  EXPECT_EQ(Member(googleBody, "receipt_data"), "rcpt");
  EXPECT_EQ(Member(googleBody, "transaction_date"), "2024-01-02");
  EXPECT_EQ(Member(googleBody, "request_id"), "req-1");
  EXPECT_EQ(Member(googleBody, "receipt_signature"), "sig");
  EXPECT_EQ(*googleBody.Find("game_sku_id"), JsonValue(55));
  EXPECT_EQ(*googleBody.Find("localized_amount"), JsonValue(1.99));
  EXPECT_EQ(Member(googleBody, "localized_currency"), "EUR");
  // Request metadata is left out of the Google Play body, although the same request puts it into
  // the Amazon body below.
  EXPECT_FALSE(googleBody.Contains("metadata"));

  // Takes effect in the service built next; the google service above was given its own settings
  // object.
  builder_.AndroidStoreOverride = AndroidStore::Amazon;
  auto amazon = Service();
  const JsonObject amazonBody = amazon->TransactionToRequestArgs(
      Purchase({"t-1", "rcpt", "2024-01-02", TransactionData::AmazonData{"amz-user", true}}), request);
  EXPECT_EQ(*amazonBody.Find("metadata"), JsonValue(JsonObject{{"slot", 3}}));
  EXPECT_EQ(Member(amazonBody, "receipt_user_id"), "amz-user");
  EXPECT_EQ(*amazonBody.Find("sandbox"), JsonValue(true));
  EXPECT_EQ(Member(amazonBody, "game_sku"), "AMAZON");

  // With simulator data the delay is written in the same UTC whole-second format as other dates.
  // Passing no request also removes request_id.
  const JsonObject simulated = amazon->TransactionToRequestArgs(
      Purchase({"t-1", "rcpt", "d", TransactionData::SimulatorData{core::MakeDateTime(2024, 2, 3, 4, 5, 6)}}),
      std::nullopt);
  EXPECT_EQ(Member(simulated, "delayed_until"), "2024-02-03T04:05:06Z");
  EXPECT_FALSE(simulated.Contains("request_id"));
}

TEST_F(InAppPurchaseServiceTest, FailedTransactionSendsTheErrorName) {
  SignIn();
  auto service = Service();
  const TransactionData failed(
      "chips", TransactionState::Failed,
      std::make_shared<TransactionData::FailedData>(TransactionErrorType::PurchaseError, "declined"));
  EXPECT_TRUE(Run(service->FailedTransaction(&failed, std::nullopt)).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/iap/v3/failed_transactions");
  // The error type goes out as its enumerator name, not as a number, so renaming the enumerator
  // would change what the service receives.
  EXPECT_EQ(Member(LastBody(), "error_code"), "PurchaseError");
  EXPECT_EQ(Member(LastBody(), "error_message"), "declined");

  // One request has already been sent, so the refusals below are checked against this count and
  // not against an empty list. A null transaction and one that is merely pending are both turned
  // away locally.
  const std::size_t sent = server_->Requests().size();
  const auto notFailed = Run(service->FailedTransaction(nullptr, std::nullopt));
  EXPECT_FALSE(notFailed.IsSuccessful());
  const TransactionData pending("chips", TransactionState::Pending);
  EXPECT_FALSE(Run(service->FailedTransaction(&pending, std::nullopt)).IsSuccessful());
  EXPECT_EQ(server_->Requests().size(), sent);
}

// --- unconsumed, consume, reclaim ---

TEST_F(InAppPurchaseServiceTest, ConsumePathAndStatus) {
  // includeStore inserts the store segment before the transaction id. Statuses 403 and 422 have
  // results of their own, while 409 ends up as the general Failed.
  const struct {
    bool includeStore;
    int status;
    std::string target;
    ConsumeResult expected;
  } cases[] = {
      {true, 200, "/iap/v3/transactions/unconsumed/google_play/t-7/consume", ConsumeResult::Successful},
      {false, 200, "/iap/v3/transactions/unconsumed/t-7/consume", ConsumeResult::Successful},
      {true, 403, "/iap/v3/transactions/unconsumed/google_play/t-7/consume", ConsumeResult::Unfulfilled},
      {true, 422, "/iap/v3/transactions/unconsumed/google_play/t-7/consume", ConsumeResult::BadRequest},
      {true, 409, "/iap/v3/transactions/unconsumed/google_play/t-7/consume", ConsumeResult::Failed}};
  SignIn();
  auto service = Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Answer(c.status, "{}");
    EXPECT_EQ(Run(service->Consume("t-7", c.includeStore)), c.expected);
    EXPECT_EQ(LastRequest().target, c.target);
    EXPECT_EQ(LastRequest().method, "POST");
    // This is the body that was sent with the POST, not the canned reply, which has the same text.
    EXPECT_EQ(LastRequest().body, "{}");
  }
}

TEST_F(InAppPurchaseServiceTest, FetchUnconsumedKeepsCompleteTransactions) {
  SignIn();
  // Three entries cover three outcomes: t1 is complete and kept, t2 has an empty date and no
  // receipt and is skipped, and 7 is not an object. The two skipped entries log different
  // messages, and neither makes the whole call fail.
  Answer(200, R"({"transactions":[
      {"transaction_id":"t1","transaction_date":"2024-01-02","purchase_request_id":"r1",
       "purchase_request_date":"2024-01-01T10:00:00Z","product_id":"chips","receipt_data":"rc",
       "custom_attributes":{"slot":1}},
      {"transaction_id":"t2","transaction_date":"","purchase_request_id":"r2",
       "purchase_request_date":"2024-01-01","product_id":"chips"},
      7]})");
  auto service = Service();
  const auto result = Run(service->FetchUnconsumed(std::nullopt));
  EXPECT_EQ(LastRequest().target, "/iap/v3/transactions/unconsumed?store=google_play");
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.SuccessValue().size(), 1u);
  const auto& t = result.SuccessValue()[0];
  EXPECT_EQ(t.TransactionId, "t1");
  EXPECT_EQ(t.TransactionDate, "2024-01-02");
  EXPECT_EQ(t.ReceiptData, Text("rc"));
  EXPECT_EQ(t.RequestId, "r1");
  EXPECT_EQ(t.RequestDate, core::MakeDateTime(2024, 1, 1, 10));
  EXPECT_EQ(*t.Metadata, (JsonObject{{"slot", 1}}));
  EXPECT_EQ(CountLogs("a transaction is missing keys or values"), 1u);
  EXPECT_EQ(CountLogs("invalid transaction in list of unconsumed transactions"), 1u);

  Answer(200, R"({"transactions":[]})");
  // An empty token still adds "&token=" to the query, while nullopt above leaves the parameter
  // out. An empty transaction list is a success, not an EmptyResponse.
  EXPECT_TRUE(Run(service->FetchUnconsumed(std::string())).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/iap/v3/transactions/unconsumed?store=google_play&token=");
}

TEST_F(InAppPurchaseServiceTest, FetchUnconsumedFailures) {
  // The 403 row carries a valid transaction list and must still fail, which shows that the status
  // is judged before the body. EmptyResponse means the "transactions" key is missing.
  const struct {
    int status;
    std::string body;
    FetchUnconsumedError error;
    std::string message;
  } cases[] = {{403, R"({"transactions":[]})", FetchUnconsumedError::UnsupportedStore,
                "FetchUnconsumed Unsupported Store - google_play"},
               {500, "{}", FetchUnconsumedError::RequestFailed, "FetchUnconsumed Task Unsuccessful"},
               {200, R"({"other":[]})", FetchUnconsumedError::EmptyResponse,
                "FetchUnconsumed Response missing transactions"}};
  SignIn();
  auto service = Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Answer(c.status, c.body);
    const auto result = Run(service->FetchUnconsumed("tok"));
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorValue(), c.error);
    EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
  }
}

TEST_F(InAppPurchaseServiceTest, ReclaimReadsCompleteProducts) {
  SignIn();
  // The null entry and the one lacking a transaction id are skipped with separate log messages,
  // leaving just product p in the result.
  Answer(200, R"({"products":[null,{"product_id":"p","type":"consumable","transaction_id":"t"},
                               {"product_id":"q","type":""}]})");
  const JsonValue::List pairs{JsonObject{{"receipt_data", "r"}, {"receipt_signature", "s"}}};
  const auto result = Run(Service()->Reclaim(std::nullopt, pairs));
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.RestoredPurchases(), (std::vector<RestoredPurchase>{{"p", "consumable", "t"}}));
  EXPECT_EQ(CountLogs("Reclaim:: restore product null entry"), 1u);
  EXPECT_EQ(CountLogs("Reclaim:: restore product missing information"), 1u);
  const JsonObject body = LastBody();
  EXPECT_EQ(LastRequest().target, "/iap/v3/reclaim");
  EXPECT_EQ(*body.Find("receipt_pairs"), JsonValue(pairs));
  // The body uses "receipt_pairs" for a list and "receipts" for a single text, depending on which
  // argument was given.
  EXPECT_FALSE(body.Contains("receipts"));
  // Reclaim spells these keys gameSku and clientId, unlike the game_sku and client_id of the other
  // requests.
  EXPECT_EQ(Member(body, "gameSku"), "GOOGLE_PLAY");
  EXPECT_EQ(*body.Find("clientId"), JsonValue(13));
}

TEST_F(InAppPurchaseServiceTest, ReclaimFailures) {
  SignIn();
  auto service = Service();
  const auto noReceipts = Run(service->Reclaim(std::nullopt, std::nullopt));
  ASSERT_FALSE(noReceipts.IsSuccessful());
  EXPECT_EQ(noReceipts.ErrorInfo()->Message(), "Invalid Receipts.");
  // Has to be checked before the next call, which does reach the server. With neither form of
  // receipt, the request is refused locally.
  EXPECT_TRUE(server_->Requests().empty());
  Answer(404, "{}");
  const auto notFound = Run(service->Reclaim(Text("r"), std::nullopt));
  ASSERT_FALSE(notFound.IsSuccessful());
  EXPECT_EQ(notFound.ErrorInfo()->Message(), "Reclaim:: Default case with response status = 404");
  EXPECT_EQ(Member(LastBody(), "receipts"), "r");
}

TEST_F(InAppPurchaseServiceTest, SubscriptionReclaimStatuses) {
  // A nullopt message marks the successful row. Messages are matched exactly, including the space
  // at the end of the 404 text; 418 falls through to the unhandled text.
  const struct {
    int status;
    std::optional<std::string> message;
  } cases[] = {
      {200, std::nullopt},
      {404, "InAppPurchaseService.HandleSubscriptionReclaimTask:: Something went wrong with code = 404 "},
      {418, "Unhandled Status code."}};
  SignIn();
  auto service = Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Answer(c.status, "{}");
    // The argument's type selects the path, not the device: a text receipt goes to the ios route
    // even on this Android device, and a list of receipt objects goes to the google_play route.
    const auto result = Run(service->SubscriptionReclaim(Text("receipt")));
    EXPECT_EQ(LastRequest().target, "/iap/v3/subscriptions/ios/reclaim");
    ASSERT_EQ(result.IsSuccessful(), !c.message);
    if (c.message) {
      EXPECT_EQ(result.ErrorInfo()->Message(), *c.message);
    }
  }
  // The last row's 418 reply is still in force, so this call is expected to fail; the point here
  // is the target.
  const auto android = Run(service->SubscriptionReclaim(JsonValue::List{JsonObject{{"receipt_data", "r"}}}));
  EXPECT_FALSE(android.IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/iap/v3/subscriptions/google_play/reclaim");

  const std::size_t sent = server_->Requests().size();
  const auto empty = Run(service->SubscriptionReclaim(Text("")));
  ASSERT_FALSE(empty.IsSuccessful());
  // The message ends with the rejected receipt itself, which is empty here.
  EXPECT_EQ(empty.ErrorInfo()->Message(), "Receipt is invalid. Receipt = ");
  EXPECT_EQ(server_->Requests().size(), sent);
}

// --- subscriptions, web store ---

TEST_F(InAppPurchaseServiceTest, UserSubscriptions) {
  SignIn();
  auto service = Service();
  Answer(200, R"({"subscriptions":[{"product_id":"vip","vendor_id":"v"}]})");
  // The flag is written into the query as "True" or "False" with a capital letter.
  const auto listed = Run(service->GetUserSubscriptionsInformation(true));
  EXPECT_EQ(LastRequest().target, "/iap/v3/subscriptions/getUserSubscriptions?active=True");
  ASSERT_TRUE(listed.IsSuccessful());
  ASSERT_EQ(listed.SuccessValue().size(), 1u);
  // The result is keyed by product_id.
  EXPECT_EQ(listed.SuccessValue().begin()->first, "vip");

  // A missing "subscriptions" key means the user has none and succeeds with an empty result. A key
  // that holds something other than an array, as in the third reply below, is a parse failure.
  Answer(200, "{}");
  const auto none = Run(service->GetUserSubscriptionsInformation(false));
  EXPECT_EQ(LastRequest().target, "/iap/v3/subscriptions/getUserSubscriptions?active=False");
  ASSERT_TRUE(none.IsSuccessful());
  EXPECT_TRUE(none.SuccessValue().empty());

  Answer(200, R"({"subscriptions":5})");
  const auto bad = Run(service->GetUserSubscriptionsInformation(false));
  ASSERT_FALSE(bad.IsSuccessful());
  EXPECT_EQ(bad.ErrorInfo()->Message(), "Could not parse subscription array. Array is null.");
}

TEST_F(InAppPurchaseServiceTest, IntroductoryPricingStatus) {
  SignIn();
  // Set before Service() so that the label reaches the path, where it follows the upper-case store
  // name.
  builder_.GameSkuLabel = "gold";
  auto service = Service();
  Answer(200, R"({"vip":true})");
  const auto eligible = Run(service->GetSubscriptionIntroductoryPricingStatus());
  EXPECT_EQ(LastRequest().target, "/iap/v3/subscriptions/GOOGLE_PLAY-gold/getSubscriptionIntroPriceEligible");
  ASSERT_TRUE(eligible.IsSuccessful());
  EXPECT_EQ(*eligible.Response(), (JsonObject{{"vip", true}}));
  Answer(503, "{}");
  const auto failed = Run(service->GetSubscriptionIntroductoryPricingStatus());
  ASSERT_FALSE(failed.IsSuccessful());
  EXPECT_EQ(failed.ErrorInfo()->Message(),
            "GetSubscriptionIntroductoryPricingStatus:: Default case with response status = 503");
}

TEST_F(InAppPurchaseServiceTest, MakeWebPurchaseBodyByVendor) {
  // The vendor and the saved-card flag decide which key carries the id: braintree_nonce for
  // BRAINTREE, card_to_charge for a saved STRIPE card, payment_source_id for a new
  // APPLE_PAY_STRIPE payment. A request to save is sent as false when a saved card is already
  // being used, as in the last row.
  const struct {
    std::string vendor;
    bool usingSaved, save;
    std::vector<std::string> present, absent;
    bool sentSave;
  } cases[] = {{"BRAINTREE", false, true, {"braintree_nonce"}, {"card_to_charge", "payment_source_id"}, true},
               {"APPLE_PAY_STRIPE",
                false,
                false,
                {"payment_source_id", "payment_intent_id"},
                {"card_to_charge"},
                false},
               {"STRIPE", true, true, {"card_to_charge"}, {"payment_source_id", "payment_intent_id"}, false}};
  auto service = Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vendor);
    // A 201 counts as success, and the state "review" in the body selects ReviewState.
    Answer(201, R"({"state":"review"})");
    const auto result = Run(service->MakeWebPurchase("id-1", "", "req", "chips", c.usingSaved, c.save,
                                                     c.vendor, std::nullopt, "pi"));
    ASSERT_TRUE(result.IsSuccessful());
    EXPECT_EQ(result.SuccessValue().StatusCode, MakeWebPurchaseResult::ReviewState);
    const JsonObject body = LastBody();
    EXPECT_EQ(LastRequest().target, "/iap/v3/purchases");
    // The listed keys carry the id "id-1", apart from payment_intent_id, which carries the call's
    // last argument.
    for (const auto& key : c.present)
      EXPECT_EQ(Member(body, key.c_str()), key == "payment_intent_id" ? "pi" : "id-1");
    for (const auto& key : c.absent) EXPECT_FALSE(body.Contains(key)) << key;
    EXPECT_EQ(*body.Find("save_card"), JsonValue(c.sentSave));
    // The empty second argument means no receipt email, so the key is left out; the later call
    // with an email does send it.
    EXPECT_FALSE(body.Contains("receipt_email"));
  }
  // The reply is plain text, not JSON, and is passed on word for word as the error message.
  Answer(400, "declined");
  const auto declined =
      Run(service->MakeWebPurchase("id", "a@b.c", "r", "p", false, false, "STRIPE", std::nullopt, ""));
  ASSERT_FALSE(declined.IsSuccessful());
  EXPECT_EQ(declined.ErrorInfo()->Message(), "declined");
  EXPECT_EQ(Member(LastBody(), "receipt_email"), "a@b.c");
}

TEST_F(InAppPurchaseServiceTest, DeleteSavedCardReadsActiveCards) {
  auto service = Service();
  // The entry 3 is not an object and is skipped, so one card remains.
  Answer(200, R"({"active_cards":[{"id":"c2","brand":"visa","card_number":"4242"},3]})");
  const auto cards = Run(service->DeleteSavedCard({"c1"}));
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(*cards, (std::vector<WebStoreCardInfo>{{"c2", "visa", "4242"}}));
  EXPECT_EQ(*LastBody().Find("cards_to_delete"), JsonValue(JsonValue::List{"c1"}));
  Answer(500, "{}");
  // Failure is reported as a null pointer, so callers have to test the pointer before reading the
  // cards.
  EXPECT_EQ(Run(service->DeleteSavedCard({"c1"})), nullptr);
  EXPECT_EQ(CountLogs("code=delete_card_failed"), 1u);
}

TEST_F(InAppPurchaseServiceTest, CountryOfPurchase) {
  SignIn();
  auto service = Service();
  Answer(200, R"({"country":"FR"})");
  const auto found = Run(service->GetCountryOfPurchase("EUR", ""));
  ASSERT_TRUE(found.IsSuccessful());
  EXPECT_EQ(found.CountryOfPurchase(), Text("FR"));
  EXPECT_EQ(found.Currency(), "EUR");
  EXPECT_EQ(found.VStoreURI(), "");
  // Comparing the whole body proves that an empty country is left out and not sent as an empty
  // string.
  EXPECT_EQ(LastBody(), (JsonObject{{"currency", "EUR"}}));

  // The reply's currency replaces the requested one, so EUR becomes CHF; in the first reply there
  // was none and EUR was kept. The country has no such fallback: the requested "CH" is not copied
  // into the result.
  Answer(200, R"({"currency":"CHF"})");
  const auto other = Run(service->GetCountryOfPurchase("EUR", "CH"));
  EXPECT_EQ(Member(LastBody(), "country"), "CH");
  EXPECT_EQ(other.CountryOfPurchase(), std::nullopt);
  EXPECT_EQ(other.Currency(), "CHF");

  Answer(500, "{}");
  EXPECT_FALSE(Run(service->GetCountryOfPurchase("EUR", "")).IsSuccessful());
  EXPECT_EQ(CountLogs("code=get_country_of_purchase_failed"), 1u);
}

TEST_F(InAppPurchaseServiceTest, CatalogProductsKeepValidEntries) {
  auto service = Service();
  // The second entry has a name but neither id, so it is logged and dropped while the valid one is
  // kept.
  Answer(200,
         R"({"catalog":[{"product_code":"chips_1","product_id":"com.kavrik.chips"},{"name":"no ids"}]})");
  const std::vector<StoreProduct> listed{
      StoreProduct("com.kavrik.chips", "Chips", "A bag", "$1.99", "USD", 1.99)};
  const auto result = Run(service->FetchCatalogProducts(listed));
  EXPECT_EQ(LastRequest().target, "/iap/v3/products/google_play");
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.CatalogProducts().size(), 1u);
  EXPECT_EQ(result.CatalogProducts()[0].ProductCode, Text("chips_1"));
  EXPECT_EQ(CountLogs("Invalid product: "), 1u);
  // Store listings are uploaded with the price in two forms, the display text "$1.99" and the
  // number 1.99.
  EXPECT_EQ(*LastBody().Find("store_products"),
            JsonValue(JsonValue::List{JsonObject{{"name", "Chips"},
                                                 {"description", "A bag"},
                                                 {"display_price", "$1.99"},
                                                 {"price_amount", 1.99},
                                                 {"currency", "USD"},
                                                 {"product_id", "com.kavrik.chips"}}}));
  Answer(500, "{}");
  const auto failed = Run(service->FetchCatalogProducts(listed));
  ASSERT_FALSE(failed.IsSuccessful());
  EXPECT_EQ(failed.ErrorValue(), FetchCatalogProductsError::RequestFailed);
  EXPECT_EQ(failed.ErrorInfo()->Message(), "Request failed");
}

}  // namespace
}  // namespace kavrik::payments
