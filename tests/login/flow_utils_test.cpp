#include "login/accounts/flow_utils.h"

#include <gtest/gtest.h>

#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

using Category = kit::identity::IdentityServiceErrorCategory;
using kit::identity::AuthenticationMethod;
using Utils = AuthenticationFlowUtils;

TEST(FlowUtilsTest, ToLoginErrorOfCategories) {
  struct Case {
    int category;
    LoginError expected;
  };
  const Case cases[] = {
      {0, LoginError::ServiceError},
      {17, LoginError::ServiceError},
      {68, LoginError::ServiceError},
      {1, LoginError::Preconditions},
      {64, LoginError::Preconditions},
      {9, LoginError::AuthMethodAlreadyAttached},
      {20, LoginError::AuthMethodAlreadyAttached},
      {5, LoginError::InvalidExtToken},
      {7, LoginError::AccountNotFound},
      {32, LoginError::AccountNotFound},
      {8, LoginError::AccountInactive},
      {25, LoginError::ServerInternal},
      {14, LoginError::SecurityChallenge},
      {16, LoginError::NoConnection},
      {18, LoginError::InvalidEmailAddress},
      {61, LoginError::RequestAuthCodeError},
      {21, LoginError::EmailUpdateRequestExpired},
      {22, LoginError::CaptchaVerificationFailed},
      {23, LoginError::RequestDenied},
      {24, LoginError::InvalidInstallCredentials},
      {36, LoginError::InvalidAuthToken},
      {44, LoginError::UndeliverableEmailAddress},
      {51, LoginError::Expired},
      {54, LoginError::InvalidSession},
      {62, LoginError::AccountBanned},
      {65, LoginError::ConfirmationInvalid},
      {67, LoginError::MigrationCredentialsExist},
      {52, LoginError::Impersonating},
      {53, LoginError::Impersonating},
      {58, LoginError::Impersonating},
      {99, LoginError::Impersonating},
      {-1, LoginError::Impersonating},
      {2, LoginError::DataMalformed},
      {66, LoginError::DataMalformed},
      {63, LoginError::DataMalformed},
      {41, LoginError::DataMalformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(Utils::ToLoginError(static_cast<Category>(c.category), LoginError::Impersonating), c.expected);
  }
}

TEST(FlowUtilsTest, ToAuthSecretErrorOfCategories) {
  struct Case {
    int category;
    AuthSecretError expected;
  };
  const Case cases[] = {
      {0, AuthSecretError::ServiceError},      {68, AuthSecretError::ServiceError},
      {14, AuthSecretError::Preconditions},    {52, AuthSecretError::Preconditions},
      {7, AuthSecretError::NotFound},          {8, AuthSecretError::Inactive},
      {15, AuthSecretError::AttachConflict},   {25, AuthSecretError::ServerInternal},
      {16, AuthSecretError::NoConnection},     {18, AuthSecretError::InvalidEmailAddress},
      {22, AuthSecretError::Invalid},          {26, AuthSecretError::Invalid},
      {59, AuthSecretError::Expired},          {58, AuthSecretError::Expired},
      {53, AuthSecretError::Cancel},           {23, AuthSecretError::RequestDenied},
      {36, AuthSecretError::InvalidAuthToken}, {44, AuthSecretError::UndeliverableEmailAddress},
      {62, AuthSecretError::AccountBanned},    {17, AuthSecretError::DataMalformed},
      {69, AuthSecretError::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(Utils::ToAuthSecretError(static_cast<Category>(c.category)), c.expected);
  }
}

TEST(FlowUtilsTest, ToAuthSecretErrorOfLoginErrors) {
  struct Case {
    int error;
    AuthSecretError expected;
  };
  const Case cases[] = {
      {0, AuthSecretError::Unknown},
      {35, AuthSecretError::Unknown},
      {2, AuthSecretError::Preconditions},
      {26, AuthSecretError::Preconditions},
      {4, AuthSecretError::Cancel},
      {6, AuthSecretError::InvalidEmailAddress},
      {32, AuthSecretError::Expired},
      {25, AuthSecretError::AttachConflict},
      {11, AuthSecretError::NoConnection},
      {13, AuthSecretError::InvalidAuthToken},
      {15, AuthSecretError::NotFound},
      {16, AuthSecretError::Invalid},
      {17, AuthSecretError::InvalidVerificationMethod},
      {19, AuthSecretError::RequestDenied},
      {22, AuthSecretError::UndeliverableEmailAddress},
      {29, AuthSecretError::Inactive},
      {30, AuthSecretError::AccountBanned},
      {33, AuthSecretError::ServerInternal},
      {34, AuthSecretError::ServiceError},
      {3, AuthSecretError::DataMalformed},
      {31, AuthSecretError::DataMalformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Utils::ToAuthSecretError(static_cast<LoginError>(c.error)), c.expected);
  }
}

TEST(FlowUtilsTest, IsValidEmail) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"a@b.com", true},     {"first.last+tag@example.co.uk", true},
      {"x@localhost", true}, {"o'neil@[10.0.0.1]", true},
      {"", false},           {"plain", false},
      {"@b.com", false},     {"a@", false},
      {"a..b@c.com", false}, {".a@c.com", false},
      {"a@b..com", false},   {"a b@c.com", false},
      {" a@b.com", false},   {"Name <a@b.com>", false},
      {"a@b.com ", false},   {"a@b@c.com", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utils::IsValidEmail(c.text), c.valid);
  }
}

TEST(FlowUtilsTest, EmailMethods) {
  for (int method = 0; method <= 15; ++method) {
    SCOPED_TRACE(method);
    const bool email = method == 1 || method == 2 || method == 3 || method == 14;
    EXPECT_EQ(Utils::IsVarloEmailAccount(static_cast<AuthenticationMethod>(method)), email);
  }
}

// A channel's refused sign-in, as every command that signs in or attaches through a channel
// answers it: the kind of refusal picks the error and its text, and only a plain failure keeps the
// channel's error inside; the channel's credentials always go with the error.
TEST(FlowUtilsTest, ChannelLoginFailures) {
  const kit::identity::LoginCredentials credentials{AuthenticationMethod::Facebook, "id-1", std::nullopt};
  struct Case {
    LoginChannelFailure failure;
    LoginError error;
    const char* message;
    bool keepsChannelError;
  };
  const Case cases[] = {
      {LoginChannelFailure::Canceled, LoginError::SecuringCanceledLogin, "login Facebook canceled login",
       false},
      {LoginChannelFailure::NotSupported, LoginError::ChannelNotSupported, "login Facebook not supported",
       false},
      {LoginChannelFailure::Unknown, LoginError::ChannelFailedLogin, "login Facebook failed to login", true},
      {LoginChannelFailure::NotImplemented, LoginError::ChannelFailedLogin, "login Facebook failed to login",
       true},
      {LoginChannelFailure::ResponseParsing, LoginError::ChannelFailedLogin, "login Facebook failed to login",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(core::EnumName(c.failure));
    const auto info = std::make_shared<core::ErrorInfo<LoginChannelErrorInfo>>(
        LoginChannelErrorInfo{c.failure, credentials}, std::string("channel said no"));
    const auto failure = Utils::ToChannelLoginFailure(info, AuthenticationMethod::Facebook);
    EXPECT_EQ(failure.error.LoginError, c.error);
    EXPECT_EQ(failure.error.LoginCredentials, std::optional(credentials));
    EXPECT_EQ(failure.message, c.message);
    EXPECT_EQ(failure.inner, c.keepsChannelError ? std::shared_ptr<core::ErrorInfo<>>(info) : nullptr);
  }
}

TEST(FlowUtilsTest, UserSessionOfAnAccount) {
  const auto account = testing::MakeAccount(314, 1000, 77);
  const auto session = Utils::ToUserSession(account);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->Vid(), kit::Vid(77));
  EXPECT_EQ(static_cast<int>(session->Snid()), 47);
  EXPECT_EQ(session->Snuid(), kit::Snuid("77"));
  EXPECT_EQ(session->DeviceIdentifier(), "314");
  EXPECT_TRUE(session->Password().empty());
  EXPECT_EQ(session->PlayerId(), kit::Pid(77));
  EXPECT_EQ(session->Token(), "vis-secret-314");
  EXPECT_EQ(session->Expires(), testing::At(4600));
  const AccountDetails noToken(account.InstallCredentials(), account.GameAccount(), std::nullopt,
                               std::nullopt, std::nullopt, std::nullopt);
  EXPECT_FALSE(Utils::ToUserSession(noToken));
}

}  // namespace
}  // namespace kavrik::login

#include "platform/tasks/task_completion_source.h"

namespace kavrik::login {
namespace {

// Counts logouts; each answers what the test set.
class LogoutCountingChannel final : public LoginChannelBase {
 public:
  kit::identity::AuthenticationMethod AuthenticationMethod() const override {
    return kit::identity::AuthenticationMethod::Facebook;
  }
  bool SupportsFrictionless() const override { return false; }
  platform::Task<bool> IsAuthenticated() override { return platform::Task<bool>::FromResult(false); }
  ChannelLoginTask Login() override { return LoginFrictionless(); }
  ChannelLoginTask LoginFrictionless() override {
    return ChannelLoginTask::FromResult(ChannelLoginResult::Error(LoginChannelErrorInfo{}));
  }
  ChannelLogoutTask Logout() override {
    ++logouts;
    return logout.Task();
  }
  int logouts = 0;
  platform::TaskCompletionSource<ChannelLogoutResult> logout;
};

using AccountResult = core::Result<int, LoginErrorInfo>;

TEST(FlowUtilsTest, FailureLogsTheChannelOutBeforeItIsReturned) {
  auto channel = std::make_shared<LogoutCountingChannel>();
  const auto failed = Utils::EnsureChannelLogoutOnFailure(
      platform::Task<AccountResult>::FromResult(
          AccountResult::Error(LoginErrorInfo{LoginError::NoConnection, {}})),
      channel);
  EXPECT_EQ(channel->logouts, 1);
  EXPECT_FALSE(failed.IsCompleted()) << "waits for the logout";
  channel->logout.SetResult(ChannelLogoutResult::Error(LoginChannelErrorInfo{}));
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_EQ(failed.Result().ErrorValue().LoginError, LoginError::NoConnection);

  const auto succeeded = Utils::EnsureChannelLogoutOnFailure(
      platform::Task<AccountResult>::FromResult(AccountResult(5)), channel);
  EXPECT_EQ(succeeded.Result().SuccessValue(), 5);
  const auto noChannel = Utils::EnsureChannelLogoutOnFailure(
      platform::Task<AccountResult>::FromResult(AccountResult::Error(LoginErrorInfo{})), nullptr);
  EXPECT_FALSE(noChannel.Result().IsSuccessful());
  const auto faulted = Utils::EnsureChannelLogoutOnFailure(
      platform::Task<AccountResult>::FromException(std::make_exception_ptr(std::runtime_error("x"))),
      channel);
  EXPECT_TRUE(faulted.IsFaulted());
  faulted.MarkExceptionObserved();
  EXPECT_EQ(channel->logouts, 1);
}

}  // namespace
}  // namespace kavrik::login
