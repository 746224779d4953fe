/*
 * Drives a service client against a test server and checks the request that arrives, the result
 * the caller gets and the text that lands in the log. A test shapes the next answer through
 * `reply_`, runs the request's task with Run, and then reads LastRequest, the captured logs or the
 * typed result. Tests that need another timeout or null-response setting replace `client_` before
 * sending. The later tests cover what surrounds the client: the decorator, the authorisation
 * checks, the bare base class, the session, the packages and the container.
 */
#include "kit/common/service_client.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/util/time_util.h"
#include "kit/common/service_client_decorator.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/common/services_preconditions.h"
#include "net/foundation/net_package.h"
#include "tests/kit/kit_test_util.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit {
namespace {

using net::WebMethod;
using testing::FakeDevice;
using tests::RecordedRequest;
using tests::TestReply;

using testing::Gunzip;

// Adds nothing of its own: `client_`, `reply_`, `server_` and the helpers come from the base
// fixture. Without a reply set by the test, the server answers {"ok":true}, which several tests
// rely on.
class ServiceClientTest : public testing::KitWebTest {};

TEST_F(ServiceClientTest, SendsSessionHeadersAndBody) {
  client_->SetSession(SessionWithToken());
  client_->SetVtAppLoadId(99);
  auto result = Run(client_->RequestString("/v1/items", WebMethod::Post, core::JsonObject{{"a", 1}}));
  ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
  EXPECT_EQ(result.ResponseValue(), R"({"ok":true})");
  const RecordedRequest request = LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/v1/items");
  EXPECT_EQ(request.body, R"({"a":1})");
  EXPECT_EQ(request.headers.at("app-id"), "app-1");
  EXPECT_EQ(request.headers.at("client-id"), "13");
  EXPECT_EQ(request.headers.at("authorization"), "token secret-token");
  EXPECT_EQ(request.headers.at("network-id"), "1");
  EXPECT_EQ(request.headers.at("content-type"), "application/json");
  EXPECT_EQ(request.headers.at("vt-app-load-id"), "99");
  // This header belongs to internal auth, where its value is "app"; a user session sends a token
  // instead.
  EXPECT_FALSE(request.Has("auth-type"));
  EXPECT_EQ(AllLogs().find("secret-token"), std::string::npos) << "the token must never be logged";
  // The log shows the request as a curl command that keeps the header's name and replaces its
  // value, so both this check and the one above are needed: the token is absent, yet the header is
  // still listed.
  EXPECT_NE(AllLogs().find("curl -i -X POST -H 'Authorization:***'"), std::string::npos);
  EXPECT_NE(AllLogs().find("Request #0 - Service Call to v1/items"), std::string::npos);
}

// Masking goes by member name and covers nested objects and the answer's body as well as the
// request's. It applies to the logged copy only; what is sent stays whole.
TEST_F(ServiceClientTest, SecretBodyMembersNeverReachTheLog) {
  reply_.SetBody(R"({"player":{"id":1,"sso_token":"sso-5"},"data":{"pin":"9876"}})");
  const core::JsonObject params{
      {"email", "a@b.c"}, {"password", "hunter2"}, {"nested", core::JsonObject{{"refresh_token", "rt-9"}}}};
  ASSERT_TRUE(Run(client_->RequestString("v1/login", WebMethod::Post, params)).IsSuccessful());
  EXPECT_NE(LastRequest().body.find("hunter2"), std::string::npos) << "the server still gets the real body";
  // The PIN searched for below is made of digits, and a server address can hold digits too, so the
  // address is taken out before the search.
  const std::string logs = LogsWithoutServerAddress();
  EXPECT_EQ(logs.find("hunter2"), std::string::npos);
  EXPECT_EQ(logs.find("rt-9"), std::string::npos);
  EXPECT_EQ(logs.find("sso-5"), std::string::npos);
  EXPECT_EQ(logs.find("9876"), std::string::npos) << "the portal PIN is a credential";
  EXPECT_NE(logs.find(R"("sso_token":"***")"), std::string::npos);
  // An email is not masked. Finding it also proves that the body was logged at all; with an empty
  // log the checks for missing secrets would pass for nothing.
  EXPECT_NE(logs.find("a@b.c"), std::string::npos);
}

// An error answer takes the same masking as a good one: the caller reads the raw body through
// Response(), while the log keeps the completion line without the token.
TEST_F(ServiceClientTest, FailedAnswersAreLoggedMasked) {
  reply_ = TestReply{500, R"({"token":"leaked-1"})", {}, {}, false};
  auto failed = Run(client_->RequestString("v1/fail", WebMethod::Get));
  ASSERT_FALSE(failed.IsSuccessful());
  EXPECT_NE(failed.Response()->Text().find("leaked-1"), std::string::npos) << "the caller still reads it";
  EXPECT_EQ(CountLogs("Response #0 - Service Call to v1/fail completed: Error"), 1u);
  EXPECT_EQ(AllLogs().find("leaked-1"), std::string::npos);
}

// A path with or without its leading slash gives the same target. A body handed to a GET is
// dropped together with its content type, and with no session set there is no authorization
// header.
TEST_F(ServiceClientTest, LeadingSlashAndGetWithoutBody) {
  Run(client_->RequestString("v1/x", WebMethod::Get, std::string(R"({"ignored":1})")));
  const RecordedRequest without = LastRequest();
  Run(client_->RequestString("/v1/x", WebMethod::Get));
  const RecordedRequest with = LastRequest();
  EXPECT_EQ(without.target, "/v1/x");
  EXPECT_EQ(with.target, "/v1/x");
  EXPECT_TRUE(without.body.empty());
  EXPECT_FALSE(without.Has("content-type"));
  EXPECT_FALSE(without.Has("authorization"));
}

// The limit is inclusive: 511 bytes go out as they are, 512 are compressed.
TEST_F(ServiceClientTest, CompressesFromTheMinimumLength) {
  struct Case {
    std::size_t length;
    bool gzipped;
  };
  for (const Case c : {Case{511, false}, Case{512, true}, Case{4000, true}}) {
    SCOPED_TRACE(c.length);
    // The two quotes count towards the length, so 512 means 510 letters between quotes, and the
    // text stays valid JSON.
    const std::string json = "\"" + std::string(c.length - 2, 'a') + "\"";
    // The caller's own Content-Encoding is there to be overridden: gzip replaces it when the
    // client compresses, and at 511 bytes it goes through unchanged.
    auto result = Run(client_->SimpleRequestString("v1/big", WebMethod::Post, json,
                                                   ServiceClientBase::HeaderMap{{"Content-Encoding", "br"}}));
    ASSERT_TRUE(result.IsSuccessful());
    const RecordedRequest request = LastRequest();
    EXPECT_EQ(request.headers.at("content-encoding"), c.gzipped ? "gzip" : "br");
    EXPECT_EQ(c.gzipped ? Gunzip(request.body) : request.body, json);
    EXPECT_EQ(request.headers.at("app-id"), "app-1");
  }
  // Logged for the 512 and 4000 byte bodies only, since the 511 byte one keeps the caller's
  // header.
  EXPECT_EQ(CountLogs("Overwriting the provided Content-Encoding headers with gzip."), 2u);
}

// Internal auth set after a session takes its place: the client no longer reports user auth, and
// neither the token nor the network id of that session is sent.
TEST_F(ServiceClientTest, InternalAuthSendsNoAuthorization) {
  client_->SetSession(SessionWithToken());
  client_->SetInternalAuth();
  EXPECT_FALSE(client_->HasUserAuth());
  Run(client_->RequestString("v1/app", WebMethod::Post, core::JsonObject{}));
  const RecordedRequest request = LastRequest();
  EXPECT_FALSE(request.Has("authorization"));
  EXPECT_FALSE(request.Has("network-id"));
  EXPECT_EQ(request.headers.at("auth-type"), "app");
}

// A session passed with the request wins over the client's own for that request. The Simple forms
// send no authorization even though the client holds a session.
TEST_F(ServiceClientTest, OverrideSessionAndSimpleRequestsCarryNoSession) {
  client_->SetSession(SessionWithToken("own"));
  Run(client_->RequestString("v1/a", WebMethod::Post, core::JsonObject{}, SessionWithToken("other")));
  EXPECT_EQ(LastRequest().headers.at("authorization"), "token other");
  Run(client_->SimpleRequestString("v1/b", WebMethod::Post, std::string("{}")));
  EXPECT_FALSE(LastRequest().Has("authorization"));
}

// Several requests can fail on one dead token, but subscribers hear of it once. A new valid token
// arms the report again.
TEST_F(ServiceClientTest, ExpiredSessionIsReportedOncePerValidSession) {
  int expired = 0;
  int deleted = 0;
  client_->SessionExpired().Subscribe([&](ServiceClientBase&) { ++expired; });
  client_->AccountDeleted().Subscribe([&](ServiceClientBase&) { ++deleted; });
  auto session = SessionWithToken();
  client_->SetSession(session);
  // The category is in capitals here and in mixed case in other tests, and both raise the event,
  // so the match must ignore case.
  reply_ = TestReply{403, "{}", {{"ERROR-CATEGORY", "PBR.AUTH.EXPIRED"}}, {}, false};
  auto first = Run(client_->RequestString("v1/me", WebMethod::Get));
  EXPECT_EQ(first.ErrorValue(), TransportError::InternalError);
  Run(client_->RequestString("v1/me", WebMethod::Get));
  EXPECT_EQ(expired, 1);

  // The same session object becomes valid again, so the next 403 is a new expiry and the count
  // goes from 1 to 2. The reply also switches to the invalid-token category, which is reported
  // through the same event.
  session->SetToken(std::string("fresh"), core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
  reply_ = TestReply{403, "{}", {{"ERROR-CATEGORY", "pbr.auth.NetworkTokenInvalid"}}, {}, false};
  Run(client_->RequestString("v1/me", WebMethod::Get));
  EXPECT_EQ(expired, 2);
  EXPECT_EQ(deleted, 0);
}

// A refusal of a request sent without a token says nothing about the token that arrived later, so
// it must not mark the session as expired.
TEST_F(ServiceClientTest, AnswerToARequestSentBeforeTheSessionWasReadyIsIgnored) {
  int expired = 0;
  client_->SessionExpired().Subscribe([&](ServiceClientBase&) { ++expired; });
  auto session = std::make_shared<ServiceSession>("pw", Vid(std::int64_t{5}), Snid::Email, Snuid());
  client_->SetSession(session);
  // The delay keeps the answer back until the token has been set below; an immediate answer could
  // come while the session is still not ready and miss the case.
  reply_ =
      TestReply{403, "{}", {{"ERROR-CATEGORY", "pbr.auth.Expired"}}, std::chrono::milliseconds(200), false};
  // The order matters: the request leaves first, then the token is set, then the answer is
  // awaited.
  auto early = client_->RequestString("v1/me", WebMethod::Get);
  auto ready = client_->WaitForReady();
  EXPECT_FALSE(ready.IsCompleted());
  session->SetToken(std::string("t"), core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
  // Checked with no wait in between, so SetToken itself has to complete the tasks of those waiting
  // for the session.
  EXPECT_TRUE(ready.IsCompleted() && ready.Result());
  Run(early);
  EXPECT_EQ(expired, 0);
}

// The category alone is too broad to mean a deleted account. The second request gets the same
// reply with the message header added, and only then is the event raised.
TEST_F(ServiceClientTest, AccountDeletedNeedsTheMessageHeader) {
  int deleted = 0;
  client_->AccountDeleted().Subscribe([&](ServiceClientBase&) { ++deleted; });
  client_->SetSession(SessionWithToken());
  reply_ = TestReply{403, "{}", {{"ERROR-CATEGORY", "pbr.auth.Exception"}}, {}, false};
  Run(client_->RequestString("v1/me", WebMethod::Get));
  EXPECT_EQ(deleted, 0);
  reply_.SetHeader("ERROR-MESSAGE", "vis.account.accountNotFound");
  Run(client_->RequestString("v1/me", WebMethod::Get));
  EXPECT_EQ(deleted, 1);
}

TEST_F(ServiceClientTest, TimeoutIsRetryableAndTheLateAnswerIgnored) {
  // The client gives up after 150 ms while the server holds its answer for 700 ms, so the timeout
  // comes first by a wide margin.
  client_ = MakeServiceClient(std::chrono::milliseconds(150));
  reply_.SetDelay(std::chrono::milliseconds(700));
  auto result = Run(client_->RequestString("v1/slow", WebMethod::Get));
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorValue(), TransportError::Timeout);
  EXPECT_TRUE(result.IsRetryable());
  EXPECT_EQ(CountLogs("Response #0 - Service Call to v1/slow timed out."), 1u);
}

// The late answer is not waited for: the timed-out request is aborted at once and disposed.
TEST_F(ServiceClientTest, TimedOutRequestIsAbortedAndDisposed) {
  // The test makes its own web client so that it can set a hook on it before the service client
  // uses it.
  auto web = MakeClient();
  std::optional<net::WebResult> ended;
  // The hook sees the request before it is sent and listens for its error, which the service
  // client's own result would not show.
  web->SetRewriteHook([&ended](net::WebRequestBase& request) {
    request.OnError().Subscribe([&ended](const net::WebRequestEventArgs& e) { ended = e.Result; });
  });
  client_ = MakeServiceClient(std::chrono::milliseconds(100), false, web);
  reply_.SetDelay(std::chrono::milliseconds(3000));
  auto result = Run(client_->RequestString("v1/slow", WebMethod::Get));
  ASSERT_EQ(result.ErrorValue(), TransportError::Timeout);
  // Run returns long before the 3000 ms delay is over, so a value here can only come from the
  // request being ended early.
  ASSERT_TRUE(ended.has_value()) << "the request was left running until the server answered";
  // The web layer reports a cancelled request, while the caller of the service client sees
  // Timeout.
  EXPECT_EQ(ended->Error(), net::WebError::Canceled);
  ASSERT_NE(result.Request(), nullptr);
  // Sending the request again is how the test sees that it was disposed: the answer is an error
  // whose message says so.
  const net::WebResult again = result.Request()->Send().Result();
  EXPECT_NE(again.Message().find("disposed"), std::string::npos) << again.Message();
}

// An empty body is an answer (an empty text), not a missing one, whatever the null-response
// setting says.
TEST_F(ServiceClientTest, EmptyBodiesAndHttpErrors) {
  reply_ = TestReply{200, "", {}, {}, false};
  for (const bool allowNull : {false, true}) {
    SCOPED_TRACE(allowNull ? "null responses allowed" : "null responses refused");
    // The client is rebuilt on each pass because the null-response setting is given when it is
    // made.
    client_ = MakeServiceClient(std::chrono::seconds(5), allowNull);
    auto empty = Run(client_->RequestString("v1/empty", WebMethod::Get));
    ASSERT_TRUE(empty.IsSuccessful());
    EXPECT_EQ(empty.ResponseValue(), "");
  }

  reply_ = TestReply{500, "oops", {}, {}, false};
  auto failed = Run(client_->RequestString("v1/fail", WebMethod::Get));
  EXPECT_EQ(failed.ErrorValue(), TransportError::InternalError);
  EXPECT_EQ(failed.ErrorInfo()->Message(), "Web request error.");
  ASSERT_NE(failed.Response(), nullptr);
  EXPECT_EQ(failed.Response()->Status(), 500);
  // The web layer's error is kept as the inner error with its own type, so callers can still tell
  // the kind of failure behind the general InternalError.
  EXPECT_NE(std::dynamic_pointer_cast<core::ErrorInfo<net::WebErrorInfo>>(failed.ErrorInfo()->InnerError()),
            nullptr);
}

// Valid JSON that is not an object is refused with the same error as text that does not parse. The
// three calls use three different JSON forms, so the rule is checked on each.
TEST_F(ServiceClientTest, JsonFormsNeedAnObject) {
  auto object = Run(client_->RequestJson("v1/j", WebMethod::Post, core::JsonObject{{"q", "x"}}));
  ASSERT_TRUE(object.IsSuccessful());
  EXPECT_NE(object.ResponseValue().Find("ok"), nullptr);
  reply_.SetBody("[1,2]");
  auto list = Run(client_->SimpleRequestJson("v1/j", WebMethod::Get));
  EXPECT_EQ(list.ErrorValue(), TransportError::CouldNotDeserializeResponse);
  reply_.SetBody("{broken");
  auto broken = Run(client_->RequestJsonWithString("v1/j", WebMethod::Post, "{}"));
  EXPECT_EQ(broken.ErrorValue(), TransportError::CouldNotDeserializeResponse);
}

// Both cases must give a finished error result rather than throw or hang. The final request count
// shows that nothing reached the server.
TEST_F(ServiceClientTest, DisposedClientOrNullUriAnswersAtOnce) {
  auto nullUri = Run(client_->RequestString(std::nullopt, WebMethod::Get));
  EXPECT_EQ(nullUri.ErrorValue(), TransportError::PreconditionFailed);
  EXPECT_EQ(nullUri.ErrorInfo()->Message(), ServiceClientBase::kDisposedOrNullUri);
  client_->Dispose();
  EXPECT_EQ(client_->Settings(), nullptr);
  EXPECT_EQ(client_->Session(), nullptr);
  auto disposed = Run(client_->SimpleRequestJson("v1/x", WebMethod::Get));
  EXPECT_EQ(disposed.ErrorInfo()->Message(), ServiceClientBase::kDisposed);
  EXPECT_EQ(server_->RequestCount(), 0u);
}

// The decorator starts from a copy of the client's settings with another app id. Requests through
// it carry that id, but the session lives in the wrapped client, and that client's events are
// passed on to the decorator's subscribers.
TEST_F(ServiceClientTest, DecoratorForwardsWithItsOwnSettings) {
  auto own = ServicesSettings::Builder(*client_->Settings()).SetVarloAppId("app-2").Build();
  auto decorator = std::make_shared<ServiceClientDecorator>(client_, own);
  int expired = 0;
  decorator->SessionExpired().Subscribe([&](ServiceClientBase&) { ++expired; });
  decorator->SetSession(SessionWithToken());
  EXPECT_TRUE(client_->HasUserAuth());
  reply_ = TestReply{403, "{}", {{"ERROR-CATEGORY", "pbr.auth.Expired"}}, {}, false};
  Run(decorator->RequestString("v1/d", WebMethod::Get));
  EXPECT_EQ(LastRequest().headers.at("app-id"), "app-2");
  EXPECT_EQ(LastRequest().headers.at("authorization"), "token secret-token");
  EXPECT_EQ(expired, 1);
  decorator->Dispose();
  // A second Dispose must do no harm. Disposing the decorator also disposes the client it wraps.
  decorator->Dispose();
  EXPECT_TRUE(client_->IsDisposed());
  EXPECT_EQ(decorator->Settings(), nullptr);
}

// The form with a player id ties the two kinds of auth to that argument: a user session passes
// only without an id, internal auth only with one. The form without the argument accepts either,
// and a null client fails.
TEST_F(ServiceClientTest, AuthorisationChecks) {
  const std::optional<Pid> none;
  const std::optional<Pid> pid = Pid(std::int64_t{3});
  EXPECT_FALSE(ServicesPreconditions::HasUserOrInternalAuth(nullptr));
  EXPECT_FALSE(ServicesPreconditions::HasUserOrInternalAuth(client_));
  client_->SetSession(SessionWithToken());
  EXPECT_TRUE(ServicesPreconditions::HasUserAuth(client_));
  EXPECT_TRUE(ServicesPreconditions::HasUserOrInternalAuth(client_, none));
  EXPECT_FALSE(ServicesPreconditions::HasUserOrInternalAuth(client_, pid));
  client_->SetInternalAuth();
  EXPECT_TRUE(ServicesPreconditions::HasInternalAuth(client_));
  EXPECT_TRUE(ServicesPreconditions::HasUserOrInternalAuth(client_, pid));
  EXPECT_FALSE(ServicesPreconditions::HasUserOrInternalAuth(client_, none));
  // The client now has internal auth, so the user check fails; the failure is collected in
  // `checks` and its message names the condition.
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserAuth(checks, client_);
  EXPECT_FALSE(checks.IsSuccessful());
  EXPECT_NE(checks.ErrorMessage().find("serviceClient has user auth."), std::string::npos);
}

// A subclass that overrides nothing still answers every call made here with a defined error or
// false, and a missing HasInternalAuth override is logged.
TEST_F(ServiceClientTest, BaseClassFormsAreUnimplemented) {
  class Bare final : public ServiceClientBase {};
  auto bare = std::make_shared<Bare>();
  auto plain = bare->RequestString("x", WebMethod::Get).Result();
  EXPECT_EQ(plain.ErrorValue(), TransportError::Unknown);
  EXPECT_EQ(plain.ErrorInfo()->Message(), ServiceClientBase::kUnimplemented);
  auto withSession =
      bare->RequestString("x", WebMethod::Post, core::JsonObject{}, SessionWithToken()).Result();
  EXPECT_EQ(withSession.ErrorInfo()->Message(), ServiceClientBase::kOverrideSessionUnimplemented);
  EXPECT_FALSE(bare->HasInternalAuth());
  EXPECT_EQ(CountLogs("Override HasInternalAuth in implementation"), 1u);
}

// The constructor does not throw on a default Vid: it logs the problem and leaves the password
// empty, although "pw" was passed.
TEST_F(ServiceClientTest, SessionRejectsADefaultVid) {
  ServiceSession session("pw", Vid(), Snid::Email, Snuid(std::string("s")));
  EXPECT_EQ(session.Password(), "");
  EXPECT_EQ(CountLogs("The Vid passed in cannot be a default Vid"), 1u);
  int changed = 0;
  session.PidChanged().Subscribe([&](const ServiceSession&) { ++changed; });
  session.SetPlayerId(Pid(std::int64_t{4}));
  // Setting the same id again is no change, so the event count stays at 1.
  session.SetPlayerId(Pid(std::int64_t{4}));
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(session.Ready());
  // The token ran out a second ago: HasToken looks only at whether there is one, while Ready stays
  // false.
  session.SetToken(std::string("t"), core::TimeUtil::CurrentDateTime() - std::chrono::seconds(1));
  EXPECT_TRUE(session.HasToken());
  EXPECT_FALSE(session.Ready());
}

TEST_F(ServiceClientTest, PackagesOwnOrWrapTheClient) {
  auto net = std::make_shared<net::NetContainerPackage>(MakeClient(), nullptr, nullptr, nullptr);
  auto settings = ServicesSettings::Builder().SetVarloAppId("app").Build();
  ServicesCommonPackage owned(net, settings, std::make_shared<FakeDevice>());
  // The test keeps its own pointer to the client, so that it can see it disposed after the package
  // has let go of it.
  auto client = owned.Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(owned.Settings(), settings);
  owned.Dispose();
  EXPECT_EQ(owned.Client(), nullptr);
  EXPECT_EQ(owned.Settings(), nullptr);
  EXPECT_TRUE(client->IsDisposed());

  // With nothing to build from, the package holds no client instead of failing.
  ServicesCommonPackage missing(nullptr, nullptr, nullptr);
  EXPECT_EQ(missing.Client(), nullptr);
  // This package takes a finished client and reports that client's settings as its own.
  ServicesCommonContainerPackage wrapped(client_);
  EXPECT_EQ(wrapped.Client(), client_);
  EXPECT_EQ(wrapped.Settings(), client_->Settings());
}

// Registering the common services is enough for the container to make the settings, the client and
// the package. The app id comes from the container's settings and the address defaults to
// production.
TEST_F(ServiceClientTest, ContainerBuildsTheCommonPackage) {
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
  builder.Register<VdkDependencyServicesCommon>();
  auto vdk = builder.Build(true);
  auto settings = vdk->Get<ServicesSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->VarloAppId(), "app-9");
  EXPECT_EQ(settings->VarloServiceUrl(), ServicesSettings::UrlOf(VarloServicesEnvironment::Production));
  EXPECT_NE(settings->ThreadDispatcher(), nullptr);
  auto package = vdk->Get<ServicesCommonPackageBase>();
  ASSERT_NE(package, nullptr);
  // The container and the package must hand out the same client; two instances would each keep a
  // session of their own.
  EXPECT_EQ(package->Client(), vdk->Get<ServiceClientBase>());
  EXPECT_EQ(package->Settings(), settings);
  vdk->Dispose();
}

}  // namespace
}  // namespace kavrik::kit
