/*
 * Runs the messaging operations against a local HTTP server and checks the path and body of each
 * request and the result read from the reply. Arguments are checked before anything is sent, so
 * those failures give code -2 and leave the server's request count unchanged. Replies that can't
 * be read, and service codes without a value of their own, mostly end as -1. Tests set reply_
 * first, start the call through Run and then read the last request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/device/device_information.h"
#include "core/json/json.h"
#include "core/util/time_util.h"
#include "kit/messaging/messaging_package.h"
#include "kit/messaging/messaging_service.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::messaging {
namespace {

using testing::KitWebTest;

// Each test starts signed in with vid 77 and player id 55. The expected paths show which of them
// an operation uses: opt-outs take 55, while contacts, messages and read states take 77.
class MessagingServiceTest : public KitWebTest {
 protected:
  void SetUp() override {
    // Comes first because it makes the server and client_, which SignIn needs.
    KitWebTest::SetUp();
    SignIn();
    reply_ = Reply(R"({"status":0})");
  }
  void TearDown() override {
    // ReadStateUpdate fixes the clock for the whole process. Clearing it here and not in the test
    // makes sure it happens even when an ASSERT leaves that test early.
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitWebTest::TearDown();
  }

  static TestReply Reply(std::string body, int status = 200) {
    return TestReply{status, std::move(body), {}, std::chrono::milliseconds(0), false};
  }
  // SessionWithToken supplies the token and vid 77 but no player id, so that is added before the
  // session reaches the client.
  void SignIn() {
    auto session = SessionWithToken();
    session->SetPlayerId(Pid(std::int64_t{55}));
    client_->SetSession(session);
    service_ = std::make_shared<MessagingService>(client_, std::make_shared<testing::FakeDevice>());
  }
  // Starts from a fresh client, so no session is left over from SignIn. The service must be built
  // again, or calls would still go through the old client.
  void UseInternalAuth() {
    client_ = MakeServiceClient();
    client_->SetInternalAuth();
    service_ = std::make_shared<MessagingService>(client_, std::make_shared<testing::FakeDevice>());
  }
  core::JsonValue Body() const { return core::Json::Deserialize(LastRequest().body); }

  // The operations have different error enums, so the code is compared as a number. The message
  // need only contain the given text, and an empty text matches anything. A failed ASSERT leaves
  // this helper but not the calling test.
  template <typename R>
  static void ExpectError(const R& result, int code, const std::string& message = "") {
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(static_cast<int>(result.ErrorValue()), code);
    EXPECT_NE(result.ErrorInfo()->Message().find(message), std::string::npos)
        << result.ErrorInfo()->Message();
  }

  std::shared_ptr<MessagingService> service_;
};

TEST_F(MessagingServiceTest, ConsentPromptPathsAndBody) {
  reply_ = Reply(R"({"status":0,"data":{"ask_consent":true}})");
  // The last argument picks the path: false goes to "consent" and true, further down, to
  // "consent_v2". An absent IP address leaves "player_ip" out of the body.
  auto result = Run(service_->ShouldShowConsentPrompt("a@b.c", std::nullopt, false));
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_TRUE(result.SuccessValue().ShowConsent());
  // The reply has no "ask_double_consent" at all, and a missing value reads as false.
  EXPECT_FALSE(result.SuccessValue().ShowDoubleOptInDialog());
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/consent");
  EXPECT_EQ(Body(), core::Json::Deserialize(R"({"email":"a@b.c"})"));

  reply_ = Reply(R"({"status":0,"data":{"ask_consent":false,"ask_double_consent":true}})");
  result = Run(service_->ShouldShowConsentPrompt("a@b.c", "1.2.3.4", true));
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_FALSE(result.SuccessValue().ShowConsent());
  EXPECT_TRUE(result.SuccessValue().ShowDoubleOptInDialog());
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/consent_v2");
  EXPECT_EQ(Body(), core::Json::Deserialize(R"({"email":"a@b.c","player_ip":"1.2.3.4"})"));
}

TEST_F(MessagingServiceTest, ConsentPromptFailuresAreInternalErrors) {
  struct Case {
    const char* name;
    TestReply reply;
    const char* message;
  };
  // Whatever goes wrong, the result is -3. The service's own code 77 is not passed on, only its
  // message. The HTTP failure has an empty text here, so just its code is checked.
  const std::vector<Case> cases = {
      {"empty data", Reply(R"({"status":0,"data":{}})"), "unable to get ask_consent"},
      {"no data", Reply(R"({"status":0})"), "unable to get ask_consent"},
      {"service error", Reply(R"({"status":1,"error":{"code":77,"message":"nope"}})"), "nope"},
      {"http failure", Reply("{}", 500), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = c.reply;
    ExpectError(Run(service_->ShouldShowConsentPrompt("a@b.c", std::nullopt, false)), -3, c.message);
  }
}

TEST_F(MessagingServiceTest, OptInReading) {
  struct Case {
    const char* name;
    std::string data;
    // Empty when the reply must lead to an error; only then is the message used.
    std::optional<bool> optIn;
    const char* message;
  };
  // A global opt-out decides alone, even when the app's entry says 0. Otherwise the entry whose
  // app_id is "app-1" counts, with the sense turned round: opt_out 0 reads as opted in. The entry
  // for "x" with opt_out 1 is passed over. The two spaces in one message are part of the expected
  // text.
  const std::vector<Case> cases = {
      {"global opt-out wins", R"({"global":{"opt_out":1},"apps":[{"app_id":"app-1","opt_out":0}]})", false,
       ""},
      {"app opted in",
       R"({"global":{"opt_out":0},"apps":[{"app_id":"x","opt_out":1},{"app_id":"app-1","opt_out":0}]})", true,
       ""},
      {"app opted out", R"({"global":{"opt_out":0},"apps":[{"app_id":"app-1","opt_out":1}]})", false, ""},
      {"no global", R"({"apps":[]})", std::nullopt, "unable to parse opt_out inside global"},
      {"app missing", R"({"global":{"opt_out":0}})", std::nullopt,
       "Didn't find app_id : app-1 in the response."},
      {"entry without id", R"({"global":{"opt_out":0},"apps":[{"opt_out":1}]})", std::nullopt,
       "unable to parse  in apps"},
      {"app without opt_out", R"({"global":{"opt_out":0},"apps":[{"app_id":"app-1"}]})", std::nullopt,
       "unable to parse opt_out inside app_id : app-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = Reply(R"({"status":0,"data":)" + c.data + "}");
    const auto result = Run(service_->GetOptInStatus(std::nullopt));
    if (c.optIn) {
      ASSERT_TRUE(result.IsSuccessful());
      EXPECT_EQ(result.SuccessValue().OptIn(), *c.optIn);
    } else {
      ExpectError(result, -3, c.message);
    }
  }
  // Checked once after the loop, since the request doesn't depend on the reply.
  EXPECT_EQ(LastRequest().method, "GET");
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/id/55/optouts");
}

TEST_F(MessagingServiceTest, OptInSettingBody) {
  ASSERT_TRUE(Run(service_->SetOptInStatus(false, std::nullopt)).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/id/55/optouts");
  // Opting out touches only the app's entry.
  EXPECT_EQ(LastRequest().body, R"({"apps":[{"app_id":"app-1","opt_out":1}]})");
  ASSERT_TRUE(Run(service_->SetOptInStatus(true, std::nullopt)).IsSuccessful());
  // Opting in also resets the global flag. Without that, a global opt-out would still win when the
  // status is read back, as the first case of OptInReading shows.
  EXPECT_EQ(LastRequest().body, R"({"apps":[{"app_id":"app-1","opt_out":0}],"global":{"opt_out":0}})");
  reply_ = Reply(R"({"status":1,"error":{"code":55,"message":"odd"}})");
  // Code 55 has no value of its own for this operation, so the result is -1 and the message keeps
  // the negated number next to the service's text.
  ExpectError(Run(service_->SetOptInStatus(true, std::nullopt)), -1, "[Unknown Error Code: -55] odd");
}

// Whose id may be named depends on the authorisation: with a user session an explicit id is
// refused, and with internal auth it is required.
TEST_F(MessagingServiceTest, ExplicitTargetsFollowTheAuthorisation) {
  const std::size_t before = server_->Requests().size();
  ExpectError(Run(service_->GetOptInStatus(Pid(std::int64_t{9}))), -2, "player id must be absent");
  ExpectError(Run(service_->SaveIamContact("en", Vid(std::int64_t{9}))), -2, "player id must be absent");
  // The refusals happen before sending, so the count has not moved.
  EXPECT_EQ(server_->Requests().size(), before);

  UseInternalAuth();
  ASSERT_TRUE(Run(service_->SetOptInStatus(true, Pid(std::int64_t{9}))).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/id/9/optouts");
  ExpectError(Run(service_->GetOptInStatus(std::nullopt)), -2, "player id must be given");
}

TEST_F(MessagingServiceTest, BackoffKeepsTheAddressOneSegment) {
  ASSERT_TRUE(Run(service_->SetConsentBackoff("a/b?c d@e.f")).IsSuccessful());
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_EQ(LastRequest().target,
            "/messaging/v1/app/app-1/channel/email/address/a%2Fb%3Fc%20d%40e.f/backoff");
  ExpectError(Run(service_->SetConsentBackoff("")), -2, "emailAddress");
}

TEST_F(MessagingServiceTest, IamContact) {
  reply_ = Reply(R"({"status":0,"data":{"vid":77,"id":"iam-1"}})");
  const auto result = Run(service_->SaveIamContact("en_US", std::nullopt));
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.SuccessValue().ChannelId(), "iam-1");
  EXPECT_EQ(LastRequest().method, "PUT");
  // No vid was passed, so the path takes 77 from the session.
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/iam/id/77");
  EXPECT_EQ(LastRequest().body, R"({"locale":"en_US"})");
  // A status of 0 isn't enough for this call: without data there is no contact to read, and the
  // result is a parse failure.
  reply_ = Reply(R"({"status":0})");
  ExpectError(Run(service_->SaveIamContact("en_US", std::nullopt)), -1,
              "An exception occurred while parsing the response.");
}

TEST_F(MessagingServiceTest, FetchQueries) {
  reply_ = Reply(R"({"data":{"iam":[]}})");
  struct Case {
    IamFetchMessageType type;
    int limit;
    const char* query;
  };
  // A limit of 500 is cut to 100, while 5 goes through unchanged. Both is expressed by leaving
  // "type" out of the query.
  const std::vector<Case> cases = {
      {IamFetchMessageType::Both, 500, "?start=1&startglobal=2&limit=100"},
      {IamFetchMessageType::InAppMessage, 5, "?start=1&startglobal=2&limit=5&type=iam"},
      {IamFetchMessageType::NewsFeedItem, 5, "?start=1&startglobal=2&limit=5&type=newsfeed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    ASSERT_TRUE(Run(service_->GetIamMessages(1, 2, c.limit, c.type)).IsSuccessful());
    EXPECT_EQ(LastRequest().target,
              std::string("/messaging/v1/app/app-1/channel/iam/id/77/messages") + c.query);
  }
  // Metadata has a list directly under "data", unlike messages, which have an object of lists.
  reply_ = Reply(R"({"data":[]})");
  ASSERT_TRUE(Run(service_->GetIamMetadata(0, 3, 200)).IsSuccessful());
  EXPECT_EQ(LastRequest().target,
            "/messaging/v1/app/app-1/channel/iam/id/77/metas?start=0&startglobal=3&limit=100");

  // A limit of 0 and negative start ids are refused and not adjusted, whereas a start id of 0 is
  // valid, as the metadata call above shows.
  const std::size_t before = server_->Requests().size();
  ExpectError(Run(service_->GetIamMessages(0, 0, 0, IamFetchMessageType::Both)), -2, "limit");
  ExpectError(Run(service_->GetIamMessages(-1, 0, 5, IamFetchMessageType::Both)), -2, "startMessageId");
  ExpectError(Run(service_->GetIamMetadata(0, -1, 5)), -2, "startMessageIdGlobal");
  EXPECT_EQ(server_->Requests().size(), before);
}

TEST_F(MessagingServiceTest, FetchedMessagesAreForTheDevicePlatform) {
  // FakeDevice reports Android, so the "android" entry applies and gives priority 6. The second
  // message has no template and is dropped without failing the reply. The cooldown is a number and
  // max_view_count a text here, and both forms must be read.
  reply_ = Reply(
      R"({"data":{"iam":[{"messageId":4,"meta":{"channel":"iam","sendkey":"k","template":{"subject":"s",)"
      R"("contents":"c","endtime":"2030-01-01T00:00:00Z","cooldown":1,"max_view_count":"2",)"
      R"("platform":{"android":{"priority":6}}}}}, {"messageId":5,"meta":{"channel":"iam"}}]}})");
  const auto result = Run(service_->GetIamMessages(0, 0, 10, IamFetchMessageType::Both));
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.SuccessValue().InAppMessages().size(), 1U);
  EXPECT_EQ(result.SuccessValue().InAppMessages()[0].Priority(), 6);
  // A bad message is skipped, but a reply without any data fails as a whole.
  reply_ = Reply(R"({"status":0})");
  ExpectError(Run(service_->GetIamMessages(0, 0, 10, IamFetchMessageType::Both)), -1,
              "An exception occurred while parsing the response.");
}

TEST_F(MessagingServiceTest, ReadStateUpdate) {
  const auto now = core::MakeDateTime(2026, 3, 4, 5, 6, 7);
  // Fixes the clock so that both the time sent and the check against the future can be stated
  // exactly.
  core::TimeUtil::SetOverrideDateTimeUtc(now);
  // One hour before 05:06:07 plus 250 ms is 04:06:07.250, and the body shows 04:06:07Z: the
  // fraction is cut off.
  ASSERT_TRUE(Run(service_->UpdateIamMetadata(12, true, 3,
                                              now - std::chrono::hours(1) + std::chrono::milliseconds(250)))
                  .IsSuccessful());
  EXPECT_EQ(LastRequest().method, "PUT");
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/iam/id/77/message/12/meta");
  EXPECT_EQ(LastRequest().body, R"({"global":true,"count":3,"lastread":"2026-03-04T04:06:07Z"})");
  // One minute past the fixed clock counts as the future. The calls below pass the clock's own
  // time, which is allowed.
  ExpectError(Run(service_->UpdateIamMetadata(12, false, 3, now + std::chrono::minutes(1))), -2, "future");
  ExpectError(Run(service_->UpdateIamMetadata(12, false, 0, now)), -2, "viewCount");
  reply_ = Reply("{}", 503);
  // A view count of 1 passes the check that 0 fails, so this call reaches the server and gets its
  // 503, which becomes -3.
  ExpectError(Run(service_->UpdateIamMetadata(12, false, 1, now)), -3);
}

TEST_F(MessagingServiceTest, PushContactBodies) {
  struct Case {
    const char* name;
    PushNotificationPlatform platform;
    std::optional<std::string> deviceIdentifier;
    // The "%s" stands where the device id goes. That id is only known at run time and is filled in
    // within the loop.
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"sandbox without credential", PushNotificationPlatform::ApnsSandbox, std::nullopt,
       R"({"client_id":13,"device_id":"%s","platform":"APNS_SANDBOX","product_id":"p","token":"t","locale":"en"})"},
      {"gcm with credential", PushNotificationPlatform::Gcm, "42",
       R"({"client_id":13,"device_id":"%s","platform":"GCM","product_id":"p","token":"t","locale":"en","device_credential":"42"})"},
  };
  // Asks for the id through the service's own device info, so that the expected body matches what
  // the service sends.
  const std::string deviceId = core::DeviceInformation(service_->DeviceInfoBase()).DeviceUniqueIdentifier();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The credential is a part of the session and not an argument of the call, so each case needs
    // a new session. Without one, "device_credential" is missing from the body.
    auto session = std::make_shared<ServiceSession>("pw", Vid(std::int64_t{77}), Snid::Facebook,
                                                    Snuid(std::string("fb-1")), c.deviceIdentifier);
    session->SetToken("secret-token", core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
    client_->SetSession(session);
    ASSERT_TRUE(Run(service_->SavePushNotificationContact(c.platform, "p", "t", "en")).IsSuccessful());
    EXPECT_EQ(LastRequest().method, "PUT");
    EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/pn/id/77");
    std::string expected = c.expected;
    expected.replace(expected.find("%s"), 2, deviceId);
    EXPECT_EQ(LastRequest().body, expected);
  }
  const std::size_t before = server_->Requests().size();
  // An unknown platform and an empty token are both turned down before anything is sent.
  ExpectError(Run(service_->SavePushNotificationContact(PushNotificationPlatform::Unknown, "p", "t", "en")),
              -2, "Unknown push notification platform");
  ExpectError(Run(service_->SavePushNotificationContact(PushNotificationPlatform::Adm, "p", "", "en")), -2,
              "token");
  EXPECT_EQ(server_->Requests().size(), before);
  // Code 407 has its own value for this operation, so it arrives as ResourceNotFound and not as
  // the general unknown error.
  reply_ = Reply(R"({"status":1,"error":{"code":407,"message":"gone"}})");
  const auto missing =
      Run(service_->SavePushNotificationContact(PushNotificationPlatform::Adm, "p", "t", "en"));
  ASSERT_FALSE(missing.IsSuccessful());
  EXPECT_EQ(missing.ErrorValue(), SavePushNotificationContactError::ResourceNotFound);
}

TEST_F(MessagingServiceTest, EmailContactBodies) {
  struct Case {
    // Sent with the sense turned round: true becomes "opt_out":0 and false becomes 1. Without a
    // value the key is left out, which is not the same as sending either.
    std::optional<bool> optedIn;
    std::optional<std::string> ip;
    const char* body;
  };
  const std::vector<Case> cases = {
      {true, std::nullopt, R"({"email":"a@b.c","locale":"en","opt_out":0})"},
      {false, "9.9.9.9", R"({"email":"a@b.c","locale":"en","opt_out":1,"player_ip":"9.9.9.9"})"},
      {std::nullopt, std::nullopt, R"({"email":"a@b.c","locale":"en"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_TRUE(Run(service_->SaveEmailContact("a@b.c", "en", c.optedIn, c.ip)).IsSuccessful());
    EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/id/77");
    EXPECT_EQ(LastRequest().body, c.body);
  }
  const std::size_t before = server_->Requests().size();
  // This overload names the recipient, which a user session may not do. The same call succeeds
  // below once internal auth is in use.
  ExpectError(Run(service_->SaveEmailContact("a@b.c", "en", Vid(std::int64_t{5}), true, std::nullopt)), -2,
              "player id must be absent");
  EXPECT_EQ(server_->Requests().size(), before);
  UseInternalAuth();
  ASSERT_TRUE(Run(service_->SaveEmailContact("a@b.c", "en", Vid(std::int64_t{5}), true, std::nullopt))
                  .IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/id/5");
}

TEST_F(MessagingServiceTest, NotificationParameterObjects) {
  const auto android = PushNotificationParameters::Builder(7).AndroidOptions(PnOptionsAndroid{"c1"}).Build();
  // No recipient is passed, so "vid" is missing, and so are all the optional parts that were not
  // set.
  EXPECT_EQ(core::Json::Serialize(android.ToDictionary()),
            R"({"template_id":7,"android":{"collapse_key":"c1"}})");
  PnOptionsIOS ios;
  ios.Badge = 2;
  ios.Silent = true;
  const auto full = PushNotificationParameters::Builder(1)
                        .TemplateParameters(core::JsonObject{{"n", 1}})
                        .Locale("de")
                        .ExtraData(PushNotificationParameters::ExtraMap{{"x", "y"}})
                        .AmazonOptions(PnOptionsAmazon{"k"})
                        .IOSOptions(ios)
                        .Build();
  // A recipient adds "vid" as text. Options set for iOS write their unset fields as null instead
  // of leaving them out. "ios" comes before "amazon" although it was set later, so the order of
  // the builder calls has no effect on the body.
  EXPECT_EQ(
      core::Json::Serialize(full.ToDictionary(Pid(std::int64_t{8}))),
      R"({"template_id":1,"params":{"n":1},"locale":"de","vid":"8","extra":{"x":"y"},)"
      R"("ios":{"action_loc_key":null,"badge":2,"category":null,"mutable":false,"silent":true,"sound":null},)"
      R"("amazon":{"consolidation_key":"k"}})");
}

TEST_F(MessagingServiceTest, SingleSends) {
  const auto basic =
      std::make_shared<BasicNotificationParameters>(BasicNotificationParameters::Builder(3).Build());
  ASSERT_TRUE(Run(service_->SendEmail(Pid(std::int64_t{9}), basic)).IsSuccessful());
  EXPECT_EQ(LastRequest().method, "POST");
  // The recipient 9 stands in the path even though player 55 is signed in; single sends take an
  // explicit target with a user session.
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/id/9/send");
  // The body doesn't repeat the recipient, unlike the batch bodies below, where each entry has its
  // own "vid".
  EXPECT_EQ(LastRequest().body, R"({"template_id":3})");
  ASSERT_TRUE(Run(service_->SendA2U(Pid(std::int64_t{9}), basic)).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/a2u/id/9/send");
  // Code 4047 maps to RequestThrottled, here for a single send and again for one entry of a batch.
  reply_ = Reply(R"({"status":1,"error":{"code":4047,"message":"slow down"}})");
  const auto push =
      std::make_shared<PushNotificationParameters>(PushNotificationParameters::Builder(3).Build());
  const auto throttled = Run(service_->SendPushNotification(Pid(std::int64_t{9}), push));
  ASSERT_FALSE(throttled.IsSuccessful());
  EXPECT_EQ(throttled.ErrorValue(), SendPushNotificationError::RequestThrottled);
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/pn/id/9/send");
  ExpectError(Run(service_->SendEmail(Pid(std::int64_t{9}), nullptr)), -2, "parameters");
}

TEST_F(MessagingServiceTest, BatchSends) {
  reply_ = Reply(R"({"data":[]})");
  const auto basic =
      std::make_shared<BasicNotificationParameters>(BasicNotificationParameters::Builder(3).Build());
  // An empty list of recipients is valid and is still sent, as "[]". A missing list is refused at
  // the end of this test.
  const auto empty = Run(service_->SendBatchEmail(std::vector<Pid>{}, basic));
  ASSERT_TRUE(empty.IsSuccessful());
  EXPECT_TRUE(empty.SuccessValue().empty());
  EXPECT_EQ(LastRequest().target, "/messaging/v1/app/app-1/channel/email/batchsend");
  EXPECT_EQ(LastRequest().body, "[]");

  // Each entry has its own status. The error may come under "error" or "error_data", and both must
  // be understood.
  reply_ = Reply(R"({"data":[{"status_code":0},{"status_code":429,"error":{"code":4047,"message":"slow"}},)"
                 R"({"status_code":500,"error_data":{"code":12,"message":"odd"}}]})");
  const auto push =
      std::make_shared<PushNotificationParameters>(PushNotificationParameters::Builder(4).Build());
  // The ids 2, 1, 3 are out of order on purpose of the check below: the body must keep the order
  // given, since the results are matched to it by position.
  const MessagingService::BatchParameters<PushNotificationParameters> batch{
      {{Pid(std::int64_t{2}), push}, {Pid(std::int64_t{1}), push}, {Pid(std::int64_t{3}), push}}};
  const auto results = Run(service_->SendBatchPushNotification(batch));
  // The batch as a whole succeeds although two of its three entries failed; those failures show
  // only in the single results.
  ASSERT_TRUE(results.IsSuccessful());
  EXPECT_EQ(LastRequest().body,
            R"([{"template_id":4,"vid":"2"},{"template_id":4,"vid":"1"},{"template_id":4,"vid":"3"}])");
  const auto& each = results.SuccessValue();
  ASSERT_EQ(each.size(), 3U);
  EXPECT_TRUE(each[0].IsSuccessful());
  ASSERT_FALSE(each[1].IsSuccessful());
  // The result follows the service code 4047 and not the entry's status_code of 429.
  EXPECT_EQ(each[1].ErrorValue(), SendPushNotificationError::RequestThrottled);
  ExpectError(each[2], -1, "[Unknown Error Code: -12] odd");

  struct Case {
    const char* name;
    const char* reply;
  };
  // Damage in the structure, even in just one entry, fails the whole batch with -1. That differs
  // from an entry that properly reports its own error.
  const std::vector<Case> bad = {{"no data", R"({"status":0})"},
                                 {"data not a list", R"({"data":{}})"},
                                 {"no status code", R"({"data":[{}]})"},
                                 {"failure without error", R"({"data":[{"status_code":1}]})"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    reply_ = Reply(c.reply);
    ExpectError(Run(service_->SendBatchA2U(std::vector<Pid>{Pid(std::int64_t{1})}, basic)), -1,
                "An exception occurred while parsing the response.");
  }
  ExpectError(Run(service_->SendBatchA2U(std::nullopt, basic)), -2, "recipients");
  ExpectError(Run(service_->SendBatchEmail(MessagingService::BatchParameters<BasicNotificationParameters>())),
              -2, "batchParameters");
  // One recipient without parameters is enough to refuse the batch.
  const MessagingService::BatchParameters<BasicNotificationParameters> withHole{
      {{Pid(std::int64_t{1}), nullptr}}};
  ExpectError(Run(service_->SendBatchEmail(withHole)), -2, "parameters");
}

TEST_F(MessagingServiceTest, PackagesAndRegistration) {
  auto common = std::make_shared<ServicesCommonContainerPackage>(client_);
  MessagingPackage package(common, std::make_shared<testing::FakeDevice>());
  ASSERT_NE(package.Service(), nullptr);
  package.Dispose();
  // Drops earlier log lines, so that the count of one belongs to the call after disposal.
  capture_->Clear();
  EXPECT_EQ(package.Service(), nullptr);
  EXPECT_EQ(CountLogs("Messaging Package is disposed"), 1U);
  // With no common package there is no service, and the answer is null.
  EXPECT_EQ(MessagingContainerPackage(nullptr).Service(), nullptr);

  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
  builder.Register<VdkDependencyServicesMessaging>();
  auto vdk = builder.Build(true);
  const auto registered = vdk->Get<MessagingPackageBase>();
  ASSERT_NE(registered, nullptr);
  // The package taken from the container and the container itself must give the same service
  // object.
  EXPECT_EQ(registered->Service(), vdk->Get<MessagingServiceBase>());
  EXPECT_NE(std::dynamic_pointer_cast<MessagingService>(registered->Service()), nullptr);
}

TEST_F(MessagingServiceTest, NullClientFailsEveryCall) {
  // Building the service over a null client is allowed. The missing client shows up as an ordinary
  // -2 result of each call, so callers need no separate check for it.
  MessagingService service(nullptr);
  ExpectError(Run(service.SetConsentBackoff("a@b.c")), -2, "serviceClient");
  ExpectError(Run(service.GetIamMetadata(0, 0, 1)), -2, "serviceClient");
}

}  // namespace
}  // namespace kavrik::kit::messaging
