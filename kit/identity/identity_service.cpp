#include "kit/identity/identity_service.h"

#include <chrono>
#include <exception>
#include <functional>
#include <utility>

#include "core/json/json_fragment.h"
#include "core/json/parse_exception.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/multi_preconditions.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/time_util.h"
#include "kit/common/record_reader.h"
#include "kit/common/service_utils.h"
#include "kit/common/services_preconditions.h"
#include "kit/common/varlo_service_response.h"
#include "net/foundation/web_result.h"

namespace kavrik::kit::identity {

namespace {

using Log = core::Log<IdentityService>;
using Category = IdentityServiceErrorCategory;
using core::JsonReader;
using StringTask = platform::Task<ServiceClientStringResult>;

// The value of an operation that answers none.
struct NoValue {};

template <typename T>
using DataReader = std::function<std::optional<T>(JsonReader*)>;

template <typename T>
IdentityResult<T> Fail(IdentityServiceError error, std::exception_ptr exception = nullptr) {
  std::optional<std::string> message = error.Message;
  return IdentityResult<T>::Error(std::move(error), std::move(message), nullptr, std::move(exception));
}

IdentityServiceError MakeError(std::int32_t code, Category category, std::string message,
                               std::optional<std::string> detail = std::nullopt) {
  return IdentityServiceError{code, category, std::move(message), std::move(detail)};
}

template <typename T>
platform::Task<IdentityResult<T>> Answer(IdentityResult<T> result) {
  return platform::Task<IdentityResult<T>>::FromResult(std::move(result));
}

template <typename T>
platform::Task<IdentityResult<T>> NotImplemented(std::string message) {
  return Answer(Fail<T>(MakeError(0, Category::Unknown, std::move(message))));
}

std::string RequestText(const ServiceClientStringResult& result) {
  const auto& request = result.Request();
  if (!request) return {};
  return std::string(net::UpperName(request->Method())) + " " + request->Url();
}

// Steps of the reply handling that decide on the transport alone: a final error, or the message
// that the body reading goes on with.
struct TransportOutcome {
  std::optional<IdentityServiceError> error;
  std::string message;
};

TransportOutcome FromWebError(const core::ErrorInfo<net::WebErrorInfo>& web, const std::string& message) {
  // A web error made without its own message prints its record instead; that is no message.
  const std::string own = web.Message() == web.Error().ToString() ? std::string() : web.Message();
  const auto pick = [&](std::string_view fallback) { return own.empty() ? std::string(fallback) : own; };
  switch (web.Error().ErrorType) {
    case net::WebError::NoInternet:
    case net::WebError::NoDns:
    case net::WebError::SslError:
    case net::WebError::NetworkingError:
      return {MakeError(0, Category::NoConnection, pick("No Internet connection.")), {}};
    case net::WebError::Timeout:
    case net::WebError::ProgressTimeout:
      return {MakeError(0, Category::NoConnection, pick("Request timed out.")), {}};
    case net::WebError::BadRequest:
    case net::WebError::Status:
    case net::WebError::None: return {std::nullopt, own.empty() ? message : own};
    default:
      return {std::nullopt,
              pick("Got VIS Response error: " + std::string(net::ToString(web.Error().ErrorType)))};
  }
}

TransportOutcome FromTransport(const ServiceClientStringResult& result) {
  if (result.PeekSuccessful()) return {};
  const auto info = result.TypedErrorInfo();
  std::string message = info->Message();
  const auto orDefault = [&](std::string_view prefix) {
    return message.empty() ? std::string(prefix) + RequestText(result) : message;
  };
  switch (info->Error()) {
    case TransportError::CouldNotDeserializeResponse:
      return {MakeError(0, Category::RequestParseException, orDefault("Could not deserialize response ")),
              {}};
    case TransportError::CouldNotSerializeRequest:
      return {MakeError(0, Category::MalformedRequest, orDefault("Could not serialize request ")), {}};
    case TransportError::Timeout: return {MakeError(0, Category::NoConnection, "Request timed out."), {}};
    default: break;
  }
  const auto web = std::dynamic_pointer_cast<core::ErrorInfo<net::WebErrorInfo>>(info->InnerError());
  if (!web) return {std::nullopt, std::move(message)};
  return FromWebError(*web, message);
}

template <typename T>
IdentityResult<T> ReadEnvelope(const std::string& text, const DataReader<T>& read) {
  using Envelope = VarloServiceResponse<std::optional<T>, std::optional<IdentityServiceError>>;
  JsonReader reader(text);
  const auto envelope = Envelope::Parse(reader, read, [](JsonReader* errorData) {
    return errorData ? IdentityServiceError::Parse(*errorData) : std::nullopt;
  });
  if (!envelope)
    return Fail<T>(MakeError(0, Category::RequestParseException, "Response is not an envelope.", text));
  return envelope->Result().Match(
      [&](const std::optional<T>& value) {
        return value ? IdentityResult<T>::Success(*value)
                     : Fail<T>(
                           MakeError(0, Category::RequestParseException, "Response data is missing.", text));
      },
      [&](const std::optional<IdentityServiceError>& error) {
        return error ? Fail<T>(*error)
                     : Fail<T>(MakeError(0, Category::RequestParseException,
                                         "Response error_data is missing.", text));
      });
}

template <typename T>
IdentityResult<T> ParseIdentityServiceResponse(const StringTask& task, const DataReader<T>& read) {
  if (!task)
    return Fail<T>(MakeError(1, Category::PreconditionFailure, "Preconditions failure, Response null"));
  if (task.IsCanceled()) return Fail<T>(MakeError(0, Category::Unknown, "Task was canceled."));
  if (task.IsFaulted()) {
    return Fail<T>(MakeError(0, Category::Unknown, "Task was faulted."),
                   core::threading::detail::FirstError(task));
  }
  const ServiceClientStringResult& result = task.Result();
  TransportOutcome transport = FromTransport(result);
  if (transport.error) return Fail<T>(std::move(*transport.error));
  const bool delivered = result.IsSuccessful();
  const auto& response = result.Response();
  const std::string& text =
      delivered ? result.ResponseValue() : (response ? response->Text() : std::string());
  if (!response || text.empty()) {
    const std::string detail = transport.message.empty() ? RequestText(result) : transport.message;
    return Fail<T>(MakeError(0, Category::RequestParseException, "Null response got.", detail));
  }
  try {
    return ReadEnvelope<T>(text, read);
  } catch (const core::ParseException& e) {
    return Fail<T>(MakeError(0, Category::RequestParseException, e.what(), text), std::current_exception());
  } catch (const std::exception& e) {
    return Fail<T>(MakeError(0, Category::RequestParseException, e.what()), std::current_exception());
  }
}

template <typename R>
DataReader<R> RecordData() {
  return [](JsonReader* reader) { return reader ? R::Parse(*reader) : std::nullopt; };
}

DataReader<NoValue> NoData() {
  return [](JsonReader*) { return std::optional<NoValue>(NoValue{}); };
}

IdentityServiceBase::StatusTask ToStatus(const platform::Task<IdentityResult<NoValue>>& task) {
  return core::threading::VTaskExtensions::CallbackOrForwardErrors(
      task, [](const platform::Task<IdentityResult<NoValue>>& done) {
        const auto& result = done.Result();
        return result.IsSuccessful() ? IdentityStatus::Success() : IdentityStatus::Error(result.ErrorInfo());
      });
}

DataReader<bool> ExistsData(std::string_view key, std::string_view record) {
  return [key = std::string(key), record = std::string(record)](JsonReader* reader) {
    bool exists = false;
    if (reader) {
      RecordReader::ReadMembers<IdentityService>(*reader, record, [&](const std::string& name) {
        if (name != key) return false;
        exists = reader->ReadBool().value_or(false);
        return true;
      });
    }
    return std::optional<bool>(exists);
  };
}

DataReader<VerificationMethod> AuthCodeData() {
  return [](JsonReader* reader) {
    VerificationMethod method = IdentityServiceUtils::DefaultVerificationMethod;
    if (reader) {
      RecordReader::ReadMembers<IdentityService>(*reader, "RequestAuthCode response",
                                                 [&](const std::string& name) {
                                                   if (name != "method") return false;
                                                   method = IdentityServiceUtils::StringToVerificationMethod(
                                                       RecordReader::ReadText(*reader).value_or(""));
                                                   return true;
                                                 });
    }
    return std::optional<VerificationMethod>(method);
  };
}

DataReader<AccountImpersonated> ImpersonationData() {
  using core::CollectionsUtil;
  return [](JsonReader* reader) -> std::optional<AccountImpersonated> {
    const auto map = reader ? reader->ReadDictionary() : std::nullopt;
    if (!map) return std::nullopt;
    const core::JsonObject empty;
    const core::JsonObject* account = CollectionsUtil::GetDictionary(*map, "account", &empty);
    const core::JsonObject* token = CollectionsUtil::GetDictionary(*map, "token", &empty);
    GameAccount game{CollectionsUtil::GetInt(*account, "app_id", 0),
                     Pid(CollectionsUtil::GetString(*account, "id", "0")),
                     true,
                     {}};
    const auto expires =
        core::TimeUtil::TimestampToDateTime(CollectionsUtil::GetLong(*token, "expires_at", 0));
    VisToken vis{
        CollectionsUtil::GetString(*token, "token", ""), expires - std::chrono::hours(2), expires, {}};
    return AccountImpersonated{std::move(game), std::move(vis)};
  };
}

DataReader<GameAccountsByLogin> AccountsData(std::vector<LoginCredentials> order) {
  return [order = std::move(order)](JsonReader* reader) -> std::optional<GameAccountsByLogin> {
    if (!reader) return std::nullopt;
    const auto accounts = core::JsonReaderUtils::ParseList(
        *reader, [](JsonReader& element) { return GameAccount::Parse(element); });
    if (!accounts) return std::nullopt;
    GameAccountsByLogin byLogin;
    for (std::size_t i = 0; i < accounts->size() && i < order.size(); ++i) {
      if ((*accounts)[i]) byLogin.emplace(order[i], *(*accounts)[i]);
    }
    return byLogin;
  };
}

// A request body: each member is written only when its argument is present, in the order of the
// calls, which is the order the service documents for each operation.
class Body {
 public:
  Body() { json_.ObjectBegin(0); }
  template <typename R>
  Body& Record(std::string_view key, const std::optional<R>& record) {
    if (record) json_.Put(key, record->ToJson());
    return *this;
  }
  Body& Text(std::string_view key, const OptionalText& text) {
    if (text) json_.Put(key, *text);
    return *this;
  }
  Body& Flag(std::string_view key, std::optional<bool> flag) {
    if (flag) json_.Put(key, *flag);
    return *this;
  }
  Body& Context(std::optional<AuthContext> context) {
    if (context) json_.Put("context", IdentityServiceUtils::AuthContextToString(*context));
    return *this;
  }
  Body& Advertisement(const std::optional<AdvertisementIdentifiers>& ids) {
    if (!ids) return *this;
    json_.ObjectKey("adv_metadata");
    json_.ArrayBegin(static_cast<int>(ids->size()));
    for (const auto& [type, id] : *ids) {
      core::JsonFragment entry;
      entry.ObjectBegin(2);
      entry.Put("type", IdentityServiceUtils::ToServiceString(type));
      entry.Put("id", id);
      entry.ObjectEnd();
      json_.Write(entry);
    }
    json_.ArrayEnd();
    return *this;
  }
  Body& Attributes(const std::optional<CustomAttributes>& attributes) {
    if (!attributes) return *this;
    json_.ObjectKey("custom_attributes");
    json_.ObjectBegin(static_cast<int>(attributes->size()));
    for (const auto& [name, value] : *attributes) json_.Put(name, value);
    json_.ObjectEnd();
    return *this;
  }
  Body& Logins(std::string_view key, const std::vector<LoginCredentials>& logins, bool withSecret) {
    json_.ObjectKey(key);
    json_.ArrayBegin(static_cast<int>(logins.size()));
    for (const auto& login : logins) {
      core::JsonFragment entry;
      entry.ObjectBegin(2);
      entry.Put("type", IdentityServiceUtils::ToServiceString(login.Type));
      const OptionalText& value = withSecret ? login.Secret : login.Identifier;
      entry.Put(withSecret ? "secret" : "id", value ? core::IJsonWriter::Text(*value) : std::nullopt);
      entry.ObjectEnd();
      json_.Write(entry);
    }
    json_.ArrayEnd();
    return *this;
  }
  std::string Json() {
    json_.ObjectEnd();
    return json_.ToString();
  }

 private:
  core::JsonFragment json_;
};

// Keys that several bodies share.
constexpr std::string_view kLogin = "login";
constexpr std::string_view kSecurityLogin = "security_challenge_login";
constexpr std::string_view kInstall = "install_credentials";

// The body of account creation and recovery.
std::string AccountBody(const std::optional<LoginCredentials>& login, const OptionalText& locale,
                        std::optional<bool> marketingOptIn,
                        const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
                        const std::optional<SecurityLoginCredentials>& securityLogin,
                        const std::optional<CustomAttributes>& customAttributes) {
  return Body()
      .Record(kLogin, login)
      .Record(kSecurityLogin, securityLogin)
      .Text("locale", locale)
      .Flag("marketing_opt_in", marketingOptIn)
      .Advertisement(advertisementIdentifiers)
      .Attributes(customAttributes)
      .Json();
}

std::string LoginBody(const std::optional<LoginCredentials>& login) {
  return Body().Record(kLogin, login).Json();
}

}  // namespace

// --- base bodies of the later operations ---

// The virtual signature is the service's; an override may keep the session it is given.
IdentityServiceBase::ResultTask<AccountCreated> IdentityServiceBase::MigrateWithSession(
    const OptionalLogin&, const OptionalText&, const std::optional<std::vector<LoginCredentials>>&, bool,
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    const OptionalSecurityLogin&, const OptionalAttributes&, std::shared_ptr<ServiceSession>) {
  return NotImplemented<AccountCreated>(
      "Migrate with override session, defined in the base class for backwards compatibility, is not truly "
      "implemented in the base class");
}
IdentityServiceBase::ResultTask<WebAuthDetails> IdentityServiceBase::WebAuthInitialize(const OptionalText&,
                                                                                       const OptionalText&,
                                                                                       const OptionalLogin&,
                                                                                       const OptionalLogin&) {
  return NotImplemented<WebAuthDetails>(
      "WebAuthInitialize defined in the base class for backwards compatibility, is not truly implemented in "
      "the "
      "base class");
}
IdentityServiceBase::ResultTask<AccountCreated> IdentityServiceBase::WebAuthComplete(const OptionalLogin&) {
  return NotImplemented<AccountCreated>(
      "WebAuthComplete, defined in the base class for backwards compatibility, is not truly implemented in "
      "the "
      "base class");
}
IdentityServiceBase::ResultTask<LinkingCodeDetails> IdentityServiceBase::RequestLinkingCode() {
  return NotImplemented<LinkingCodeDetails>(
      "RequestLinkingCode, defined in the base class for backwards compatibility, is not truly implemented "
      "in the "
      "base class");
}
IdentityServiceBase::ResultTask<AccountUpdated> IdentityServiceBase::LinkingCodeComplete(
    const OptionalLogin&) {
  return NotImplemented<AccountUpdated>(
      "LinkingFlowComplete, defined in the base class for backwards compatibility, is not truly implemented "
      "in the "
      "base class");
}
IdentityServiceBase::StatusTask IdentityServiceBase::LinkingCodeCancel(const OptionalLogin&) {
  return ToStatus(
      NotImplemented<NoValue>("LinkingCodeCancel, defined in the base class for backwards compatibility, is "
                              "not truly implemented in the "
                              "base class"));
}
IdentityServiceBase::ResultTask<InitEmailAuthResult> IdentityServiceBase::InitEmailAuth(
    const OptionalText&, const OptionalText&, const OptionalText&, std::optional<AuthContext>) {
  return NotImplemented<InitEmailAuthResult>(
      "InitEmailAuth, defined in the base class for backwards compatibility, is not truly implemented in the "
      "base "
      "class");
}
IdentityServiceBase::ResultTask<VerifyEmailAuthResult> IdentityServiceBase::VerifyEmailAuth(
    const OptionalText&, const OptionalText&, const OptionalText&) {
  return NotImplemented<VerifyEmailAuthResult>(
      "VerifyEmailAuth, defined in the base class for backwards compatibility, is not truly implemented in "
      "the "
      "base class");
}

// --- IdentityService ---

// One request: where it goes, its body, how it is sent and its collected checks.
struct IdentityService::Call {
  enum class Send { Plain, Session };

  Call(std::string path, std::string body, Send send = Send::Plain,
       net::WebMethod method = net::WebMethod::Post)
      : path(std::move(path)), method(method), body(std::move(body)), send(send) {}

  std::string path;
  net::WebMethod method;
  std::string body;
  Send send;
  std::shared_ptr<ServiceSession> overrideSession;
  bool disposeOnSuccess = false;
  bool emailTrace = false;
  core::MultiPreconditions checks;

  template <typename T>
  ResultTask<T> Run(const std::shared_ptr<ServiceClientBase>& client, const DataReader<T>& read) {
    checks.NotNull(client, "serviceClient");
    if (!checks.IsSuccessful()) {
      return Answer(Fail<T>(MakeError(1, Category::PreconditionFailure, checks.ErrorMessage())));
    }
    const std::string_view trace = emailTrace ? "Service Call Url : {0}, Method : {1}, Payload: {2}"
                                              : "Service Call Url : {0}, Method : {1}, Payload : {2}";
    Log::Trace(trace, path, net::UpperName(method), core::logging::SecretMasker::Mask(body));
    StringTask task = send == Send::Session ? client->RequestString(path, method, body, overrideSession)
                                            : client->SimpleRequestString(path, method, body);
    if (disposeOnSuccess) task = ServiceUtils::CallbackDisposeRequestOnSuccess(task);
    return core::threading::VTaskExtensions::Callback(
        task, [read](const StringTask& done) { return ParseIdentityServiceResponse<T>(done, read); });
  }
};

namespace {

using Send = IdentityService::Call::Send;
constexpr auto kPut = net::WebMethod::Put;

}  // namespace

const std::map<ServiceEnvironment, std::string>& IdentityService::IdentityServiceEndpointPaths() {
  static const std::map<ServiceEnvironment, std::string> paths{
      {ServiceEnvironment::Production, "vis"},
      {ServiceEnvironment::Staging, "vis-staging"},
      {ServiceEnvironment::Staging2, "vis-staging-2"},
      {ServiceEnvironment::Staging3, "vis-staging-3"}};
  return paths;
}

IdentityService::IdentityService(std::shared_ptr<ServiceClientBase> serviceClient,
                                 ServiceEnvironment serviceEnvironment)
    : serviceClient_(std::move(serviceClient)) {
  core::Preconditions::NotNull(serviceClient_, "serviceClient");
  const auto& paths = IdentityServiceEndpointPaths();
  const auto it = paths.find(serviceEnvironment);
  baseEndpointPath_ = it == paths.end() ? paths.at(ServiceEnvironment::Production) : it->second;
}

std::string IdentityService::AppPath(std::string_view version, std::string_view rest) const {
  const auto settings = serviceClient_ ? serviceClient_->Settings() : nullptr;
  const std::string app = settings ? settings->VarloAppId().value_or("") : std::string();
  return baseEndpointPath_ + "/" + std::string(version) + "/app/" + app + "/" + std::string(rest);
}

IdentityService::ResultTask<AccountCreated> IdentityService::Create(
    const OptionalLogin& login, const OptionalText& locale, std::optional<bool> marketingOptIn,
    const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
    const OptionalSecurityLogin& securityLogin, const OptionalAttributes& customAttributes) {
  Call call(
      AppPath("v2", "account/create"),
      AccountBody(login, locale, marketingOptIn, advertisementIdentifiers, securityLogin, customAttributes));
  call.disposeOnSuccess = true;
  return call.Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<AccountCreated> IdentityService::PreauthAccountCreate(
    const OptionalText& locale) {
  Call call(AppPath("v2", "preAuthAccount/create"), Body().Text("locale", locale).Json());
  call.disposeOnSuccess = true;
  return call.Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<AccountCreated> IdentityService::Recover(
    const OptionalLogin& login, const OptionalText& locale, std::optional<bool> marketingOptIn,
    const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
    const OptionalSecurityLogin& securityLogin, const OptionalAttributes& customAttributes) {
  Call call(
      AppPath("v2", "account/recover"),
      AccountBody(login, locale, marketingOptIn, advertisementIdentifiers, securityLogin, customAttributes));
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<AccountUpdated> IdentityService::Attach(
    const OptionalInstall& install, const OptionalLogin& login, const OptionalText& locale,
    std::optional<bool> marketingOptIn, const OptionalSecurityLogin& securityLogin,
    const OptionalAttributes& customAttributes) {
  Call call(AppPath("v2", "account/attach"),
            Body()
                .Record(kLogin, login)
                .Record(kSecurityLogin, securityLogin)
                .Text("locale", locale)
                .Flag("marketing_opt_in", marketingOptIn)
                .Record(kInstall, install)
                .Attributes(customAttributes)
                .Json(),
            Send::Session, kPut);
  ServicesMultiPreconditions::HasUserAuth(call.checks, serviceClient_);
  call.checks.NotNullStruct(install, "install");
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, RecordData<AccountUpdated>());
}

IdentityService::ResultTask<AccountUpdated> IdentityService::RefreshToken(
    const OptionalInstall& install, const OptionalText& tokenValue,
    const OptionalSecurityLogin& securityLogin, const OptionalText& ssoTokenValue,
    const OptionalAttributes& customAttributes) {
  Call call(AppPath("v2", "token/refresh/v2"), Body()
                                                   .Record(kInstall, install)
                                                   .Record(kSecurityLogin, securityLogin)
                                                   .Text("sso_token", ssoTokenValue)
                                                   .Text("token", tokenValue.value_or(""))
                                                   .Attributes(customAttributes)
                                                   .Json());
  call.checks.NotNullStruct(install, "install");
  call.checks.NotNullStruct(tokenValue, "token");
  return call.Run(serviceClient_, RecordData<AccountUpdated>());
}

IdentityService::ResultTask<AccountImpersonated> IdentityService::Impersonate(const Pid& playerId) {
  const auto settings = serviceClient_ ? serviceClient_->Settings() : nullptr;
  Call call(baseEndpointPath_ + "/v1/token/impersonate",
            Body()
                .Text("app_id", settings ? settings->VarloAppId() : std::nullopt)
                .Text("vid", playerId.ToString())
                .Json(),
            Send::Session);
  return call.Run(serviceClient_, ImpersonationData());
}

IdentityService::ResultTask<VerificationMethod> IdentityService::RequestAuthCode(
    const OptionalLogin& login, const OptionalText& locale, std::optional<AuthContext> authContext) {
  Call call(AppPath("v3", "auth_code/request"),
            Body().Record(kLogin, login).Text("locale", locale).Context(authContext).Json());
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, AuthCodeData());
}

IdentityService::ResultTask<VerificationMethod> IdentityService::VerifyAccount(
    const OptionalLogin& login, const OptionalText& locale, const OptionalText& ssoTokenValue) {
  Call call(AppPath("v3", "auth_code/request"),
            Body()
                .Record(kLogin, login)
                .Text("locale", locale)
                .Context(AuthContext::Verify)
                .Text("sso_token", ssoTokenValue)
                .Json(),
            Send::Session);
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, AuthCodeData());
}

IdentityService::ResultTask<AccountInfo> IdentityService::Info(const OptionalLogin& login,
                                                               const OptionalAttributes& customAttributes) {
  Call call(AppPath("v2", "account/info"), Body().Record(kLogin, login).Attributes(customAttributes).Json(),
            Send::Plain, kPut);
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, RecordData<AccountInfo>());
}

IdentityService::ResultTask<bool> IdentityService::UserAccountExists(const OptionalLogin& login) {
  Call call(AppPath("v2", "user_account/exists"), LoginBody(login), Send::Plain, kPut);
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, ExistsData("user_account_exists", "UserAccountExists"));
}

IdentityService::ResultTask<bool> IdentityService::GameAccountExists(const OptionalLogin& login) {
  Call call(AppPath("v2", "account/game_account/exists"), LoginBody(login), Send::Plain, kPut);
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, ExistsData("game_account_exists", "GameAccountExists response"));
}

IdentityService::ResultTask<GameAccountsByLogin> IdentityService::GameAccountsFromLoginCredentials(
    const std::optional<LoginCredentialsSet>& logins) {
  // The reply lists the accounts in the order the logins were sent.
  std::vector<LoginCredentials> order;
  if (logins) order.assign(logins->begin(), logins->end());
  Call call(AppPath("v2", "accounts"), Body().Logins("logins", order, false).Json(), Send::Session);
  ServicesMultiPreconditions::HasUserOrInternalAuth(call.checks, serviceClient_);
  call.checks.NotNullStruct(logins, "logins");
  call.checks.False(logins && logins->empty(), "logins is empty");
  return call.Run(serviceClient_, AccountsData(std::move(order)));
}

IdentityService::StatusTask IdentityService::UpdateEmail(const OptionalLogin& login,
                                                         const OptionalInstall& install) {
  Call call(AppPath("v2", "user_account/email/update"),
            Body().Record(kLogin, login).Record(kInstall, install).Json(), Send::Session, kPut);
  ServicesMultiPreconditions::HasUserAuth(call.checks, serviceClient_);
  call.checks.NotNullStruct(install, "install");
  call.checks.NotNullStruct(login, "login");
  return ToStatus(call.Run(serviceClient_, NoData()));
}

IdentityService::ResultTask<AccountUpdated> IdentityService::ConfirmUpdateEmail(
    const OptionalLogin& login, const OptionalInstall& install, const OptionalAttributes& customAttributes) {
  Call call(AppPath("v2", "user_account/email/confirm_update"),
            Body().Record(kLogin, login).Record(kInstall, install).Attributes(customAttributes).Json(),
            Send::Session);
  ServicesMultiPreconditions::HasUserAuth(call.checks, serviceClient_);
  call.checks.NotNullStruct(install, "install");
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, RecordData<AccountUpdated>());
}

IdentityService::ResultTask<AccountCreated> IdentityService::Migrate(
    const OptionalLogin& login, const OptionalText& locale,
    const std::optional<std::vector<LoginCredentials>>& externalLogins, bool partialFacebookMigrationEnabled,
    const OptionalSecurityLogin& securityLogin, const OptionalAttributes& customAttributes) {
  return MigrateWithSession(login, locale, externalLogins, partialFacebookMigrationEnabled, securityLogin,
                            customAttributes, nullptr);
}

IdentityService::ResultTask<AccountCreated> IdentityService::MigrateWithSession(
    const OptionalLogin& login, const OptionalText& locale,
    const std::optional<std::vector<LoginCredentials>>& externalLogins, bool partialFacebookMigrationEnabled,
    const OptionalSecurityLogin& securityLogin, const OptionalAttributes& customAttributes,
    std::shared_ptr<ServiceSession> session) {
  Body body;
  body.Record("auth_login", login).Text("locale", locale);
  if (externalLogins) body.Logins("external_logins", *externalLogins, true);
  Call call(AppPath("v2", "migrate"),
            body.Flag("partial_facebook_migration_enabled", partialFacebookMigrationEnabled)
                .Record(kSecurityLogin, securityLogin)
                .Attributes(customAttributes)
                .Json(),
            Send::Session);
  call.overrideSession = std::move(session);
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<Tarn5Account> IdentityService::RollbackVisToTarn5(
    const std::optional<VisToken>& visToken, const OptionalText& password) {
  Call call(AppPath("v2", "rollback"),
            Body().Text("token", visToken ? visToken->Token : std::nullopt).Text("password", password).Json(),
            Send::Session);
  call.checks.NotNullStruct(visToken, "visToken");
  return call.Run(serviceClient_, RecordData<Tarn5Account>());
}

IdentityService::ResultTask<AccountCreated> IdentityService::RecoverAndMigrate(
    const OptionalLogin& login, const OptionalText& locale, const OptionalSecurityLogin& securityLogin,
    const OptionalAttributes& customAttributes) {
  Call call(AppPath("v2", "recoverAndMigrate"),
            Body()
                .Record(kLogin, login)
                .Text("locale", locale)
                .Record(kSecurityLogin, securityLogin)
                .Attributes(customAttributes)
                .Json(),
            Send::Session);
  call.checks.NotNullStruct(login, "login");
  return call.Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<AccountCreated> IdentityService::RecoverWithCredentials(
    const OptionalInstall& install, const OptionalAttributes& customAttributes) {
  Call call(AppPath("v2", "account/recover_with_credentials"),
            Body().Record(kInstall, install).Attributes(customAttributes).Json());
  return call.Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<WebAuthDetails> IdentityService::WebAuthInitialize(
    const OptionalText& preAuthTokenValue, const OptionalText& visTokenValue,
    const OptionalLogin& platformLogin, const OptionalLogin& sessionCredentials) {
  Call call(AppPath("v2", "web_auth/initialize"),
            Body()
                .Text("pre_auth_token", preAuthTokenValue)
                .Record(kLogin, sessionCredentials)
                .Text("vis_token", visTokenValue)
                .Record("platform_login", platformLogin)
                .Json(),
            Send::Session);
  return call.Run(serviceClient_, RecordData<WebAuthDetails>());
}

IdentityService::ResultTask<AccountCreated> IdentityService::WebAuthComplete(
    const OptionalLogin& sessionCredentials) {
  return Call(AppPath("v2", "web_auth/complete"), LoginBody(sessionCredentials))
      .Run(serviceClient_, RecordData<AccountCreated>());
}

IdentityService::ResultTask<LinkingCodeDetails> IdentityService::RequestLinkingCode() {
  return Call(AppPath("v2", "account_linking/initialize"), "{}", Send::Session)
      .Run(serviceClient_, RecordData<LinkingCodeDetails>());
}

IdentityService::ResultTask<AccountUpdated> IdentityService::LinkingCodeComplete(
    const OptionalLogin& sessionCredentials) {
  return Call(AppPath("v2", "account_linking/complete"), LoginBody(sessionCredentials), Send::Session)
      .Run(serviceClient_, RecordData<AccountUpdated>());
}

IdentityService::StatusTask IdentityService::LinkingCodeCancel(const OptionalLogin& sessionCredentials) {
  return ToStatus(Call(AppPath("v2", "account_linking/cancel"), LoginBody(sessionCredentials), Send::Session)
                      .Run(serviceClient_, NoData()));
}

IdentityService::ResultTask<InitEmailAuthResult> IdentityService::InitEmailAuth(
    const OptionalText& email, const OptionalText& locale, const OptionalText& captchaToken,
    std::optional<AuthContext> authContext) {
  Call call(AppPath("v2", "email_auth/initialize"), Body()
                                                        .Text("email", email)
                                                        .Text("locale", locale)
                                                        .Text("captcha_token", captchaToken)
                                                        .Context(authContext)
                                                        .Json());
  call.emailTrace = true;
  return call.Run(serviceClient_, RecordData<InitEmailAuthResult>());
}

IdentityService::ResultTask<VerifyEmailAuthResult> IdentityService::VerifyEmailAuth(
    const OptionalText& email, const OptionalText& authCode, const OptionalText& locale) {
  Call call(AppPath("v2", "email_auth/verify"),
            Body().Text("email", email).Text("auth_code", authCode).Text("locale", locale).Json());
  call.emailTrace = true;
  return call.Run(serviceClient_, RecordData<VerifyEmailAuthResult>());
}

}  // namespace kavrik::kit::identity
