/*
 * Runs the identity service against a local HTTP server and checks both directions of its calls:
 * the request that goes out, and the value or error made from the reply. A test first sets the
 * shared reply_, then starts an operation and passes its task to Run, which drives the engine and
 * the dispatcher until the task ends. The service is built over client_, so a test that replaces
 * the client must build service_ again. Variants sit in tables whose lambdas hide the different
 * result types of the operations.
 */
#include "kit/identity/identity_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/threading/v_task_extensions.h"
#include "kit/identity/identity_package.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::identity {
namespace {

using Category = IdentityServiceErrorCategory;
using M = AuthenticationMethod;
using tests::TestReply;

// Without further arguments the reply has no headers and comes at once. The lost-connection test
// doesn't use a parameter for its case but calls SetDrop on reply_ after assigning.
TestReply Reply(int status, std::string body, std::map<std::string, std::string> headers = {},
                std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
  return TestReply{status, std::move(body), std::move(headers), delay, false};
}

// Ends when the operation's task does, whatever its result.
template <typename T>
platform::Task<bool> Ended(const platform::Task<T>& task) {
  // Turns the operation's own result type into bool, so that calls with different results fit the
  // one std::function type of the request table. The true says only that the task ended, not that
  // it succeeded.
  return core::threading::VTaskExtensions::Callback(task, [](const platform::Task<T>& done) {
    (void)done.Result().IsSuccessful();
    return true;
  });
}

// The secrets are striking words because the request test searches the whole log for them. The
// enum value Facebook appears as "FB" in the expected bodies.
const LoginCredentials kLogin{M::Facebook, "fb-id", "top-secret"};
// The id is a number here but travels as text: the expected bodies carry "id":"5".
const InstallCredentials kInstall{5, "install-secret"};

class IdentityServiceTest : public testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    // Production is what gives the plain "vis" prefix in the expected paths;
    // EnvironmentsAndPackages covers two other environments.
    service_ = std::make_shared<IdentityService>(client_, ServiceEnvironment::Production);
    // A success with an empty data object, the starting reply for tests that look only at the
    // request.
    reply_ = Reply(200, R"({"http_code":200,"data":{}})");
  }

  // Left out of SetUp on purpose of the tests: FailedChecksSendNothing needs a client without a
  // session to see Attach refused.
  void SignIn() { client_->SetSession(SessionWithToken()); }

  // On an unexpected success this records a failure and returns a default error, so ErrorValue is
  // read only from a failed result and the caller can go on to its next case.
  template <typename T>
  static IdentityServiceError ErrorOf(const IdentityResult<T>& result) {
    EXPECT_FALSE(result.IsSuccessful());
    return result.IsSuccessful() ? IdentityServiceError{} : result.ErrorValue();
  }

  std::shared_ptr<IdentityService> service_;
};

// Bodies are compared as text, so the order of the keys counts as well as their values. Optional
// arguments passed as nullopt must leave no key behind.
TEST_F(IdentityServiceTest, RequestsGoWhereTheyShould) {
  struct Case {
    const char* name;
    std::function<platform::Task<bool>(IdentityService&)> call;
    const char* method;
    const char* target;
    const char* body;
    // Whether the authorization header is expected. The client has a session in all cases, so
    // false means the operation leaves the header out although a token is there.
    bool session;
  };
  const Case cases[] = {
      {"create",
       [](IdentityService& s) {
         // The attributes "k" and "b" are expected in the order given, not sorted by name. The
         // nullopt before them adds nothing to the body.
         return Ended(s.Create(kLogin, "en", true,
                               AdvertisementIdentifiers{{AdvertisementIdentitifer::Idfa, "ad-1"}},
                               std::nullopt, CustomAttributes{{"k", "v"}, {"b", "w"}}));
       },
       "POST", "/vis/v2/app/app-1/account/create",
       R"({"login":{"type":"FB","id":"fb-id","secret":"top-secret"},"locale":"en","marketing_opt_in":true,)"
       R"("adv_metadata":[{"type":"idfa","id":"ad-1"}],"custom_attributes":{"k":"v","b":"w"}})",
       false},
      {"request auth code",
       [](IdentityService& s) { return Ended(s.RequestAuthCode(kLogin, "de", std::nullopt)); }, "POST",
       "/vis/v3/app/app-1/auth_code/request",
       R"({"login":{"type":"FB","id":"fb-id","secret":"top-secret"},"locale":"de"})", false},
      {"verify account",
       [](IdentityService& s) { return Ended(s.VerifyAccount(kLogin, std::nullopt, "sso-1")); }, "POST",
       "/vis/v3/app/app-1/auth_code/request",
       R"({"login":{"type":"FB","id":"fb-id","secret":"top-secret"},"context":"VERIFY","sso_token":"sso-1"})",
       true},
      {"attach",
       [](IdentityService& s) {
         // The login comes first in the body although the install credentials are the first
         // argument.
         return Ended(s.Attach(kInstall, kLogin, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
       },
       "PUT", "/vis/v2/app/app-1/account/attach",
       R"({"login":{"type":"FB","id":"fb-id","secret":"top-secret"},)"
       R"("install_credentials":{"id":"5","secret":"install-secret"}})",
       true},
      {"refresh token",
       [](IdentityService& s) {
         return Ended(s.RefreshToken(kInstall, "vis-1", std::nullopt, "sso-2", std::nullopt));
       },
       "POST", "/vis/v2/app/app-1/token/refresh/v2",
       R"({"install_credentials":{"id":"5","secret":"install-secret"},"sso_token":"sso-2","token":"vis-1"})",
       false},
      {"migrate keeps the flag",
       [](IdentityService& s) {
         // An explicit false must still be written, while the nullopt arguments vanish; a check on
         // truth instead of presence would lose the flag. The login goes under "auth_login" here,
         // not "login".
         return Ended(s.Migrate(kLogin, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt));
       },
       "POST", "/vis/v2/app/app-1/migrate",
       R"({"auth_login":{"type":"FB","id":"fb-id","secret":"top-secret"},)"
       R"("partial_facebook_migration_enabled":false})",
       true},
      {"accounts send no secrets",
       [](IdentityService& s) {
         // kLogin has a secret, yet only its type and id may show up in the body.
         return Ended(s.GameAccountsFromLoginCredentials(LoginCredentialsSet{kLogin}));
       },
       "POST", "/vis/v2/app/app-1/accounts", R"({"logins":[{"type":"FB","id":"fb-id"}]})", true},
      {"impersonate", [](IdentityService& s) { return Ended(s.Impersonate(Pid(std::int64_t{9}))); }, "POST",
       "/vis/v1/token/impersonate", R"({"app_id":"app-1","vid":"9"})", true},
      {"verify e-mail auth",
       [](IdentityService& s) { return Ended(s.VerifyEmailAuth("a@b.c", "123456", "en")); }, "POST",
       "/vis/v2/app/app-1/email_auth/verify", R"({"email":"a@b.c","auth_code":"123456","locale":"en"})",
       false},
  };
  // The session is set after service_ was built. The service still sees it because it works
  // through the same client object.
  SignIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Proves only that the task ended. The empty data object need not suit each operation's
    // reader, and the result doesn't matter to this test.
    EXPECT_TRUE(Run(c.call(*service_)));
    const auto request = LastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.target, c.target);
    EXPECT_EQ(request.body, c.body);
    EXPECT_EQ(request.Has("authorization"), c.session);
  }
  // Taken after the loop, so one search covers the log lines of all the cases.
  const std::string logs = AllLogs();
  EXPECT_EQ(logs.find("top-secret"), std::string::npos) << "the body's credentials are masked";
  EXPECT_EQ(logs.find("install-secret"), std::string::npos);
  // The logged address has no leading slash, unlike the target the server receives. The spacing is
  // part of the expected text too: "Payload : {" for this call, "Payload: {" for the e-mail one.
  EXPECT_NE(logs.find("Service Call Url : vis/v2/app/app-1/account/create, Method : POST, Payload : {"),
            std::string::npos);
  EXPECT_NE(logs.find("Service Call Url : vis/v2/app/app-1/email_auth/verify, Method : POST, Payload: {"),
            std::string::npos);
}

// No session is set here, and the server must not see a single request from these calls.
TEST_F(IdentityServiceTest, FailedChecksSendNothing) {
  struct Case {
    const char* name;
    std::function<IdentityServiceError(IdentityService&)> call;
    const char* message;
  };
  // Generic because the operations return tasks of different result types; it waits for the task
  // and reduces the result to the common error type that the table can hold.
  const auto run = [this](auto task) { return ErrorOf(Run(task)); };
  const Case cases[] = {
      {"recover without login",
       [&](IdentityService& s) {
         return run(s.Recover(std::nullopt, "en", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
       },
       "login"},
      {"attach without user auth",
       [&](IdentityService& s) {
         // The same arguments as the attach case of the request table, which goes through there.
         // Here the call fails for want of a session.
         return run(s.Attach(kInstall, kLogin, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
       },
       "serviceClient has user auth."},
      {"accounts of an empty set",
       [&](IdentityService& s) { return run(s.GameAccountsFromLoginCredentials(LoginCredentialsSet{})); },
       "logins is empty"},
      {"refresh without token",
       [&](IdentityService& s) {
         return run(s.RefreshToken(kInstall, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
       },
       "token"},
      {"rollback without token",
       [&](IdentityService& s) { return run(s.RollbackVisToTarn5(std::nullopt, "pw")); }, "visToken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IdentityServiceError error = c.call(*service_);
    EXPECT_EQ(error.Code, 1);
    EXPECT_EQ(error.Category, Category::PreconditionFailure);
    // Must be an ASSERT, since the next line dereferences the message. It also ends the whole
    // test, not just this case.
    ASSERT_TRUE(error.Message.has_value());
    EXPECT_NE(error.Message->find(c.message), std::string::npos) << *error.Message;
  }
  // Neither install credentials nor a session is given here. SmallRepliesAreRead supplies both and
  // the same operation succeeds.
  const auto status = Run(service_->UpdateEmail(kLogin, std::nullopt));
  ASSERT_FALSE(status.IsSuccessful());
  EXPECT_EQ(status.ErrorValue().Code, 1);
  // The server is new for each test, so zero covers the whole table and the UpdateEmail call.
  EXPECT_EQ(server_->RequestCount(), 0u);
}

// The same Info call runs against each reply, so a difference in the error can come only from the
// reply.
TEST_F(IdentityServiceTest, RepliesBecomeErrors) {
  struct Case {
    const char* name;
    TestReply reply;
    std::int32_t code;
    Category category;
    // An empty text means the message isn't compared. The detail below is compared in each case,
    // and nullopt there demands that the error has none.
    const char* message;
    std::optional<std::string> detail;
  };
  // The code comes from error_data and not from the HTTP status: 400 with code 4001 gives 4001. A
  // delivered 200 is still an error when its envelope says http_code 403. Replies that can't be
  // read give code 0, with the raw body as detail unless that body is empty.
  const Case cases[] = {
      {"server error with an object detail",
       Reply(400, R"({"http_code":400,"error_data":{"code":4001,"category":"vis.auth.securityChallenge",)"
                  R"("message":"prove it","detail":{"security_challenge_options":{}}}})"),
       4001, Category::SecurityChallenge, "prove it", R"({"security_challenge_options":{}})"},
      {"error envelope in a delivered reply",
       Reply(200, R"({"http_code":403,"error_data":{"code":7,"category":"vis.account.accountNotFound"}})"), 7,
       Category::NotFound, "", std::nullopt},
      // An empty body is delivered as an empty text; the detail then names the request.
      {"empty delivered body", Reply(200, ""), 0, Category::RequestParseException, "Null response got.",
       "PUT " + server_->BaseUrl() + "/vis/v2/app/app-1/account/info"},
      {"unreadable body", Reply(200, "{broken"), 0, Category::RequestParseException, "", "{broken"},
      {"success without data", Reply(200, R"({"http_code":200})"), 0, Category::RequestParseException,
       "Response data is missing.", R"({"http_code":200})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be set before the call starts, since the server copies reply_ when it answers.
    reply_ = c.reply;
    const IdentityServiceError error = ErrorOf(Run(service_->Info(kLogin, std::nullopt)));
    EXPECT_EQ(error.Code, c.code);
    EXPECT_EQ(error.Category, c.category);
    if (*c.message != '\0') {
      EXPECT_EQ(error.Message, c.message);
    }
    EXPECT_EQ(error.Detail, c.detail);
  }
}

// Two ways of getting no answer must end in the same category. Only the first has its message
// pinned.
TEST_F(IdentityServiceTest, TimeoutAndALostConnectionAreNoConnection) {
  // The client gives up after 150 ms while the reply waits 700 ms, so the time-out comes first by
  // a wide margin.
  client_ = MakeServiceClient(std::chrono::milliseconds(150));
  service_ = std::make_shared<IdentityService>(client_, ServiceEnvironment::Production);
  reply_ = Reply(200, R"({"http_code":200,"data":{}})", {}, std::chrono::milliseconds(700));
  const IdentityServiceError timedOut = ErrorOf(Run(service_->Info(kLogin, std::nullopt)));
  EXPECT_EQ(timedOut.Category, Category::NoConnection);
  EXPECT_EQ(timedOut.Message, "Request timed out.");

  reply_ = Reply(200, "", {}, std::chrono::milliseconds(0));
  reply_.SetDrop(true);
  // Back to the default time-out of five seconds, so that the dropped connection and not the short
  // limit ends this call.
  client_ = MakeServiceClient();
  service_ = std::make_shared<IdentityService>(client_, ServiceEnvironment::Production);
  const IdentityServiceError dropped = ErrorOf(Run(service_->Info(kLogin, std::nullopt)));
  EXPECT_EQ(dropped.Category, Category::NoConnection) << dropped.ToString();
  EXPECT_EQ(dropped.Code, 0);
}

TEST_F(IdentityServiceTest, SmallRepliesAreRead) {
  // The unknown key "x" doesn't spoil the result: the flag is still read, and the key is logged
  // once.
  reply_ = Reply(200, R"({"http_code":200,"data":{"user_account_exists":true,"x":1}})");
  auto user = Run(service_->UserAccountExists(kLogin));
  ASSERT_TRUE(user.IsSuccessful());
  EXPECT_TRUE(user.SuccessValue());
  EXPECT_EQ(CountLogs("Unknown key 'x' in parsing UserAccountExists"), 1u);
  // With the flag missing from the data the answer is a successful false, not an error.
  reply_ = Reply(200, R"({"http_code":200,"data":{}})");
  auto game = Run(service_->GameAccountExists(kLogin));
  ASSERT_TRUE(game.IsSuccessful());
  EXPECT_FALSE(game.SuccessValue());

  reply_ = Reply(200, R"({"http_code":200,"data":{"method":"link"}})");
  auto method = Run(service_->RequestAuthCode(kLogin, "en", AuthContext::Recover));
  ASSERT_TRUE(method.IsSuccessful());
  EXPECT_EQ(method.SuccessValue(), VerificationMethod::Link);
  EXPECT_NE(LastRequest().body.find(R"("context":"RECOVER")"), std::string::npos);

  SignIn();
  // A null data is enough for UpdateEmail, whereas Info treats a reply without data as a parse
  // error.
  reply_ = Reply(200, R"({"http_code":200,"data":null})");
  EXPECT_TRUE(Run(service_->UpdateEmail(kLogin, kInstall)).IsSuccessful());
}

TEST_F(IdentityServiceTest, ImpersonationAndAccountListReplies) {
  SignIn();
  reply_ = Reply(200, R"({"http_code":200,"data":{"account":{"app_id":7,"id":"55"},)"
                      R"("token":{"token":"imp","expires_at":1700007200}}})");
  const auto impersonated = Run(service_->Impersonate(Pid(std::int64_t{55})));
  ASSERT_TRUE(impersonated.IsSuccessful());
  // The reply gives only the expiry, so the token's first time is derived: 1700007200 less 7200
  // seconds is 1700000000. The account id "55" arrives as text and becomes a numeric Pid.
  const AccountImpersonated expected{
      GameAccount{7, Pid(std::int64_t{55}), true, {}},
      VisToken{"imp",
               core::TimeUtil::TimestampToDateTime(std::int64_t{1'700'000'000}),
               core::TimeUtil::TimestampToDateTime(std::int64_t{1'700'007'200}),
               {}}};
  EXPECT_EQ(impersonated.SuccessValue(), expected);

  const LoginCredentials other{M::VarloSso, "sso-id", std::nullopt};
  reply_ =
      Reply(200, R"({"http_code":200,"data":[{"app_id":7,"player_id":"1"},{"app_id":7,"player_id":"2"}]})");
  // kLogin is listed first but gets the second account. The entries of the reply name no login, so
  // they are paired by position with the set's own order.
  const auto accounts = Run(service_->GameAccountsFromLoginCredentials(LoginCredentialsSet{kLogin, other}));
  ASSERT_TRUE(accounts.IsSuccessful());
  // The set orders VarloSso (0) before Facebook (5): the first account is the SSO login's.
  EXPECT_EQ(accounts.SuccessValue().at(other).PlayerId, Pid(std::int64_t{1}));
  EXPECT_EQ(accounts.SuccessValue().at(kLogin).PlayerId, Pid(std::int64_t{2}));
}

TEST_F(IdentityServiceTest, EnvironmentsAndPackages) {
  struct Case {
    ServiceEnvironment environment;
    const char* target;
  };
  // Only the first path segment depends on the environment; the version, app and operation parts
  // stay the same.
  for (const Case c : {Case{ServiceEnvironment::Staging, "/vis-staging/v2/app/app-1/accounts"},
                       Case{ServiceEnvironment::Staging3, "/vis-staging-3/v2/app/app-1/accounts"}}) {
    SCOPED_TRACE(c.target);
    SignIn();
    // An empty list is accepted as a success even though one login was asked about.
    reply_ = Reply(200, R"({"http_code":200,"data":[]})");
    IdentityService staged(client_, c.environment);
    ASSERT_TRUE(Run(staged.GameAccountsFromLoginCredentials(LoginCredentialsSet{kLogin})).IsSuccessful());
    EXPECT_EQ(LastRequest().target, c.target);
  }

  auto common = std::make_shared<ServicesCommonContainerPackage>(client_);
  EXPECT_NE(IdentityPackage(common).Service(), nullptr);
  // Without a common package there is no client to build on, and Service returns null instead of
  // failing.
  EXPECT_EQ(IdentityPackage(nullptr).Service(), nullptr);
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1.0"));
  builder.Register<VdkDependencyServicesIdentity>();
  auto vdk = builder.Build(true);
  auto package = vdk->Get<IdentityPackageBase>();
  ASSERT_NE(package, nullptr);
  // The package and the container must hand out the same service object, not two separate ones.
  EXPECT_EQ(package->Service(), vdk->Get<IdentityServiceBase>());
  vdk->Dispose();
}

}  // namespace
}  // namespace kavrik::kit::identity
