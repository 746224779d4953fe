/*
 * Signing in runs as two chained tasks: the wrapper's Authenticate gives a SiwaLoginInfo, then
 * RequestToken sends its code to the service client and gets an access token back. On success both
 * go as JSON into the sealed preference text, where StoredLogin finds them for IsAuthenticated and
 * Logout deletes them. Writing, reading and deleting meet only through State::PreferencesKey, so
 * they must see the same app id. Failures met in the login continuations come back as a completed
 * task holding a LoginChannelFailure, not as a faulted one.
 */
#include "login/accounts/siwa_channel.h"

#include <exception>
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/threading/v_task_extensions.h"

namespace kavrik::login {

namespace {

using core::threading::VTaskExtensions;
using kit::identity::AuthenticationMethod;
using kit::identity::LoginCredentials;
using Log = core::Log<LoginChannelSignInWithApple>;

constexpr std::string_view kBlanked = core::logging::SecretMasker::kMask;

// Wraps a failure in a task that is already complete, so it can be returned wherever a
// ChannelLoginTask is due. The credentials stay nullopt until the wrapper has answered with a
// login; an exception is passed only for a faulted task.
ChannelLoginTask Fail(LoginChannelFailure failure, std::optional<LoginCredentials> credentials,
                      std::exception_ptr exception = nullptr) {
  return ChannelLoginTask::FromResult(ChannelLoginResult::Error(
      LoginChannelErrorInfo{failure, std::move(credentials)}, std::nullopt, nullptr, std::move(exception)));
}

// A task's exception is an aggregate, and its first inner one is handed on. Without an aggregate,
// or with an empty one, the result is null, which Fail takes as no exception.
std::exception_ptr FirstError(const platform::Task<void>& task) {
  const auto errors = task.Exception();
  return errors && !errors->InnerExceptions().empty() ? errors->InnerExceptions().front() : nullptr;
}

// Absent and empty both leave the key out, which agrees with ReadNonEmptyText: a Name of "" is
// written as no key and reads back as absent.
void PutIfNotEmpty(core::JsonFragment& json, std::string_view key, const std::optional<std::string>& text) {
  if (text && !text->empty()) json.Put(key, *text);
}

// A string value (an empty one as absent); any other value is read and dropped.
std::optional<std::string> ReadNonEmptyText(core::JsonReader& reader) {
  // Peek leaves the value unread, so just one of IgnoreObject and ReadString consumes it and the
  // reader stays in step with the keys. A number such as 5 is dropped without failing the rest of
  // the record.
  const auto next = reader.Peek();
  if (next != core::JsonToken::String && next != core::JsonToken::Null) {
    reader.IgnoreObject();
    return std::nullopt;
  }
  const auto text = reader.ReadString();
  if (!text) return std::nullopt;
  std::string value = text->ToString();
  if (value.empty()) return std::nullopt;
  return value;
}

// readMember must consume the value when it returns true and leave it unread when it returns
// false, since the loop then skips it here. Input that does not start an object gives nullopt, and
// errors thrown by the reader pass through to the caller. A repeated key is read again, so the
// last one wins.
template <typename Record, typename F>
std::optional<Record> ReadObject(core::JsonReader& reader, std::string_view name, F&& readMember) {
  if (!reader.ReadObjectStart()) return std::nullopt;
  Record record;
  while (const auto key = reader.ReadKey()) {
    const std::string member = key->ToString();
    if (!readMember(record, member)) {
      // The name only: the sign-in answer carries codes and tokens.
      reader.IgnoreObject();
      core::Log<Record>::Warn("Unknown key '{0}' in parsing {1}", member, name);
    }
  }
  return record;
}

// Works on its own copy, so the caller keeps the real secrets. An absent field stays absent, so a
// log line still shows whether Apple sent a code or a token.
SiwaLoginInfo Blanked(SiwaLoginInfo info) {
  if (info.AuthCode) info.AuthCode = std::string(kBlanked);
  if (info.IdToken) info.IdToken = std::string(kBlanked);
  return info;
}

}  // namespace

// --- records ---

core::JsonFragment SiwaLoginInfo::ToJson() const {
  // Holds the code and the token in clear, because this form is the one that gets stored and
  // parsed back; log lines need ToString.
  core::JsonFragment json;
  json.ObjectBegin(0);
  PutIfNotEmpty(json, "name", Name);
  PutIfNotEmpty(json, "mail", Email);
  PutIfNotEmpty(json, "userId", UserId);
  PutIfNotEmpty(json, "authCode", AuthCode);
  PutIfNotEmpty(json, "idToken", IdToken);
  json.ObjectEnd();
  return json;
}

std::string SiwaLoginInfo::ToString() const { return Blanked(*this).ToJson().ToString(); }

std::optional<SiwaLoginInfo> SiwaLoginInfo::Parse(core::JsonReader& reader) {
  return ReadObject<SiwaLoginInfo>(reader, "SiwaLoginInfo", [&](SiwaLoginInfo& info, const std::string& key) {
    // The key chooses the field to fill: "mail" gives &info.Email. An unknown key gives nullptr,
    // and the early false leaves its value for ReadObject to skip.
    std::optional<std::string>* field = key == "name"       ? &info.Name
                                        : key == "mail"     ? &info.Email
                                        : key == "userId"   ? &info.UserId
                                        : key == "authCode" ? &info.AuthCode
                                        : key == "idToken"  ? &info.IdToken
                                                            : nullptr;
    if (field == nullptr) return false;
    *field = ReadNonEmptyText(reader);
    return true;
  });
}

core::JsonFragment SiwaVisLoginInfo::ToJson() const {
  core::JsonFragment json;
  json.ObjectBegin(0);
  // A LoginInfo with no filled field is still written, as an empty object, and reads back as
  // present; only a missing one leaves the key out.
  if (LoginInfo) json.Put("loginInfo", LoginInfo->ToJson());
  PutIfNotEmpty(json, "accessToken", AccessToken);
  json.ObjectEnd();
  return json;
}

std::string SiwaVisLoginInfo::ToString() const {
  // Secrets sit at two levels: Blanked covers the nested login, the next line the access token.
  SiwaVisLoginInfo blanked{LoginInfo ? std::optional(Blanked(*LoginInfo)) : std::nullopt, AccessToken};
  if (blanked.AccessToken) blanked.AccessToken = std::string(kBlanked);
  return blanked.ToJson().ToString();
}

std::optional<SiwaVisLoginInfo> SiwaVisLoginInfo::Parse(core::JsonReader& reader) {
  return ReadObject<SiwaVisLoginInfo>(reader, "SiwaVisLoginInfo",
                                      [&](SiwaVisLoginInfo& info, const std::string& key) {
                                        if (key == "loginInfo") {
                                          // The nested Parse goes on with the same reader and
                                          // consumes the inner object, so the outer loop continues
                                          // with its own next key.
                                          info.LoginInfo = SiwaLoginInfo::Parse(reader);
                                        } else if (key == "accessToken") {
                                          info.AccessToken = ReadNonEmptyText(reader);
                                        } else {
                                          return false;
                                        }
                                        return true;
                                      });
}

std::optional<SiwaVisLoginInfo> SiwaVisLoginInfo::Parse(std::string_view text) {
  // An empty text returns before any parsing and so causes no warning, unlike a malformed one.
  if (text.empty()) return std::nullopt;
  try {
    core::JsonReader reader(text);
    return Parse(reader);
  } catch (const std::exception&) {
    // The parser's message quotes the text, which holds the access token.
    Log::Warn("Stored Sign in with Apple login is malformed and ignored");
    return std::nullopt;
  }
}

// --- wrappers ---

platform::Task<SiwaAuthenticateResult> SignInWithAppleWrapperNoOp::Authenticate() {
  // Reason is virtual, so a derived wrapper changes the message while the failure stays
  // NotSupported, which Login passes on under that same value.
  return platform::Task<SiwaAuthenticateResult>::FromResult(
      SiwaAuthenticateResult::Error(LoginChannelFailure::NotSupported, std::string(Reason())));
}

platform::Task<SignInWithAppleCredentialState> SignInWithAppleWrapperNoOp::GetCredentialState(
    const std::optional<std::string>&) {
  // IsAuthenticated takes every state but Authorized as false, so with this wrapper it answers
  // false whatever is stored.
  return platform::Task<SignInWithAppleCredentialState>::FromResult(
      SignInWithAppleCredentialState::NotAvailable);
}

platform::Task<SiwaAuthenticateResult> SignInWithAppleWrapperNonApple::Authenticate() {
  core::Log<SignInWithAppleWrapperNonApple>::Trace("Signing in with apple id for other than iOS platforms");
  // The qualified call runs the base version, yet Reason still resolves to this class, so the
  // error text is "Non-iOS implementation".
  return SignInWithAppleWrapperNoOp::Authenticate();
}

// --- channel ---

LoginChannelSignInWithApple::LoginChannelSignInWithApple(
    std::shared_ptr<SignInWithAppleWrapperBase> wrapper,
    std::shared_ptr<kit::ServiceClientBase> serviceClient, std::shared_ptr<core::PreferencesBase> preferences,
    std::string preferencesKey, std::optional<std::string> networkAppId,
    std::shared_ptr<platform::SecureKeys> keys)
    : state_(std::make_shared<State>(State{
          std::move(wrapper), std::move(serviceClient), std::move(preferencesKey), std::move(networkAppId),
          SealedPreferenceText(std::move(preferences), std::move(keys), std::string(kSealKeyName))})) {}

// Asked of the client each time instead of being kept, so it follows the settings at the moment of
// the call. No client or no settings means no id.
std::optional<std::string> LoginChannelSignInWithApple::State::AppId() const {
  const auto settings = serviceClient ? serviceClient->Settings() : nullptr;
  return settings ? settings->VarloAppId() : std::nullopt;
}

// A missing app id counts as empty text. If the id changes after a login, the key changes with it,
// and the record kept under the former id is no longer found.
std::string LoginChannelSignInWithApple::State::PreferencesKey() const {
  return StoreKey(preferencesKey, AppId().value_or(""));
}

std::string LoginChannelSignInWithApple::PreferencesKey() const { return state_->PreferencesKey(); }

std::optional<SiwaVisLoginInfo> LoginChannelSignInWithApple::StoredLogin() const {
  return SiwaVisLoginInfo::Parse(state_->stored.Read(PreferencesKey()));
}

platform::Task<bool> LoginChannelSignInWithApple::IsAuthenticated() {
  Log::Trace("LoginChannelSignInWithApple.IsAuthenticated");
  const auto stored = StoredLogin();
  // Without a stored login, or with one lacking a user id, the wrapper is still asked, with
  // nullopt.
  const auto userId = stored && stored->LoginInfo ? stored->LoginInfo->UserId : std::nullopt;
  // Faulted and canceled tasks are left to CallbackOrForwardErrors, so the lambda reads Result
  // directly and the caller sees an error instead of false. Only Authorized (1) gives true;
  // Revoked (0) or Transferred (3) gives false and is logged by its number.
  return VTaskExtensions::CallbackOrForwardErrors(
      state_->wrapper->GetCredentialState(userId),
      [](const platform::Task<SignInWithAppleCredentialState>& state) {
        if (state.Result() == SignInWithAppleCredentialState::Authorized) {
          Log::Trace("SignInWithAppleCredentialState, authorized!");
          return true;
        }
        Log::Trace("SignInWithAppleCredentialState, not authorized with state: {0}",
                   static_cast<std::int32_t>(state.Result()));
        return false;
      });
}

ChannelLoginTask LoginChannelSignInWithApple::Login() {
  Log::Trace("LoginChannelSignInWithApple.Login");
  // Callback also runs for faulted and canceled tasks, hence the two checks before Result is read.
  // The lambda must capture the state and not this.
  return VTaskExtensions::Callback(
      state_->wrapper->Authenticate(), [state = state_](const platform::Task<SiwaAuthenticateResult>& done) {
        if (done.IsFaulted()) {
          Log::Trace("LoginChannelSignInWithApple faulted");
          return Fail(LoginChannelFailure::Unknown, std::nullopt, FirstError(done));
        }
        if (done.IsCanceled()) {
          Log::Trace("LoginChannelSignInWithApple canceled");
          return Fail(LoginChannelFailure::Canceled, std::nullopt);
        }
        const auto& result = done.Result();
        if (!result.IsSuccessful()) {
          // NotSupported is the one error value kept; any other from the wrapper becomes Unknown.
          // Canceled is reported only when the task itself was canceled.
          if (result.ErrorValue() == LoginChannelFailure::NotSupported) {
            Log::Trace("LoginChannelSignInWithApple Not supported");
            return Fail(LoginChannelFailure::NotSupported, std::nullopt);
          }
          return Fail(LoginChannelFailure::Unknown, std::nullopt);
        }
        Log::Trace("LoginChannelSignInWithApple success siwa info: {0} ", result.SuccessValue().ToString());
        // The continuation returns a task of its own, so the task from Login completes only once
        // the token request is done.
        return RequestToken(state, result.SuccessValue());
      });
}

ChannelLoginTask LoginChannelSignInWithApple::RequestToken(const std::shared_ptr<State>& state,
                                                           const SiwaLoginInfo& info) {
  // Failure results carry these credentials, which name the Apple user but have no access token;
  // that member is filled only on success.
  LoginCredentials credentials{AuthenticationMethod::SignInWithApple, info.UserId, std::nullopt};
  // AppId copes with a missing client but the request below cannot, so this check has to come
  // first.
  if (!state->serviceClient) return Fail(LoginChannelFailure::Unknown, credentials);
  // A missing app id or code is sent as an empty header, while network-app-id is left out when
  // there is no text for it.
  kit::ServiceClientBase::HeaderMap headers{{"app-id", state->AppId().value_or("")},
                                            {"auth-code", info.AuthCode.value_or("")},
                                            {"network-id", "54"}};
  if (state->networkAppId && !state->networkAppId->empty())
    headers.emplace("network-app-id", *state->networkAppId);
  const auto request = state->serviceClient->SimpleRequestJson(std::string(kIssueTokenPath),
                                                               net::WebMethod::Get, std::nullopt, headers);
  // info is captured by value because the parameter refers to the result of the finished Apple
  // task, which need not live until the response arrives.
  return VTaskExtensions::Callback(
      request, [state, info, credentials](const platform::Task<kit::ServiceClientJsonResult>& done) {
        if (done.IsFaulted()) return Fail(LoginChannelFailure::Unknown, credentials, FirstError(done));
        if (done.IsCanceled()) return Fail(LoginChannelFailure::Canceled, credentials);
        const auto& result = done.Result();
        if (!result.IsSuccessful()) return Fail(LoginChannelFailure::Unknown, credentials);
        // A missing key and a value that is not a string end the same way: for {"accessToken": 5}
        // GetIf returns null, the login fails with ResponseParsing and nothing is stored.
        const core::JsonValue* token = result.SuccessValue().Find("accessToken");
        const std::string* text = token != nullptr ? token->GetIf<std::string>() : nullptr;
        if (text == nullptr) return Fail(LoginChannelFailure::ResponseParsing, credentials);
        // The write comes before success is reported, so whoever waits for the login can go
        // straight to StoredLogin. The text must come from ToJson, since the record's own ToString
        // would store masks in place of the secrets.
        state->stored.Write(state->PreferencesKey(), SiwaVisLoginInfo{info, *text}.ToJson().ToString());
        return ChannelLoginTask::FromResult(ChannelLoginResult::Success(
            LoginCredentials{AuthenticationMethod::SignInWithApple, info.UserId, *text}));
      });
}

// Completes at once, in line with SupportsFrictionless answering false.
ChannelLoginTask LoginChannelSignInWithApple::LoginFrictionless() {
  return Fail(LoginChannelFailure::NotImplemented, std::nullopt);
}

ChannelLogoutTask LoginChannelSignInWithApple::Logout() {
  // Only the local record goes; neither the wrapper nor the service client is called. Afterwards
  // IsAuthenticated has no user id to ask about.
  state_->stored.Delete(PreferencesKey());
  return ChannelLogoutTask::FromResult(ChannelLogoutResult::Success());
}

}  // namespace kavrik::login
