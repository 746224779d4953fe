#include "kit/messaging/messaging_service.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/device/device_info.h"
#include "core/device/device_information.h"
#include "core/json/json.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/time_util.h"
#include "kit/common/service_utils.h"
#include "kit/common/services_preconditions.h"
#include "kit/messaging/messaging_util.h"

namespace kavrik::kit::messaging {

namespace {

using core::threading::VTaskExtensions;
using JsonTask = ServiceClientBase::JsonTask;
constexpr auto kGet = net::WebMethod::Get;
constexpr auto kPost = net::WebMethod::Post;
constexpr auto kPut = net::WebMethod::Put;

template <typename R, typename E>
platform::Task<R> Fail(E code, std::string message) {
  return platform::Task<R>::FromResult(R::Error(code, std::move(message)));
}

template <typename R>
struct ErrorOf;
template <typename E>
struct ErrorOf<core::Result<E>> {
  using type = E;
};
template <typename S, typename E>
struct ErrorOf<core::Result<S, E>> {
  using type = E;
};

// The failed checks as the operation's PreconditionFailure, or nothing when all passed.
template <typename R>
std::optional<platform::Task<R>> Refused(const core::MultiPreconditions& checks) {
  if (checks.IsSuccessful()) return std::nullopt;
  return Fail<R>(ErrorOf<R>::type::PreconditionFailure, checks.ErrorMessage());
}

JsonTask Send(const std::shared_ptr<ServiceClientBase>& client, const std::string& path,
              net::WebMethod method, const std::optional<core::JsonObject>& body = std::nullopt) {
  return ServiceUtils::CallbackDisposeRequestOnSuccess(body ? client->RequestJson(path, method, *body)
                                                            : client->RequestJson(path, method));
}

template <typename E>
platform::Task<core::Result<E>> SendForStatus(const std::shared_ptr<ServiceClientBase>& client,
                                              const std::string& path, net::WebMethod method,
                                              const std::optional<core::JsonObject>& body = std::nullopt) {
  return ServiceUtils::CheckIfResponseSuccessful(Send(client, path, method, body), E::Unknown,
                                                 E::InternalError);
}

// Status check, then `read` on the reply; every failure of the check becomes InternalError with
// its message, as these replies are only ever worth their data.
template <typename S, typename E, typename F>
platform::Task<core::Result<S, E>> SendAndRead(const std::shared_ptr<ServiceClientBase>& client,
                                               const std::string& path, net::WebMethod method,
                                               const std::optional<core::JsonObject>& body, F read) {
  using Out = core::Result<S, E>;
  const JsonTask request = Send(client, path, method, body);
  const auto status = ServiceUtils::CheckIfResponseSuccessful(request, E::Unknown, E::InternalError);
  return VTaskExtensions::Callback(
      status, [request, read](const platform::Task<core::Result<E>>& done) -> Out {
        const core::Result<E>& checked = done.Result();
        if (!checked.IsSuccessful()) {
          const auto info = checked.ErrorInfo();
          return Out::Error(E::InternalError, info ? info->Message() : std::string());
        }
        return read(request.Result().ResponseValue());
      });
}

void CheckFetchRange(core::MultiPreconditions& checks, int startMessageId, int startMessageIdGlobal,
                     int limit) {
  checks.True(startMessageId >= 0, "startMessageId must not be negative");
  checks.True(startMessageIdGlobal >= 0, "startMessageIdGlobal must not be negative");
  checks.True(limit > 0, "limit must be positive");
}

std::string_view TypeQuery(IamFetchMessageType type) {
  switch (type) {
    case IamFetchMessageType::InAppMessage: return "&type=iam";
    case IamFetchMessageType::NewsFeedItem: return "&type=newsfeed";
    default: return "";
  }
}

}  // namespace

MessagingService::MessagingService(std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  if (!core::Preconditions::NotNull(serviceClient, "serviceClient")) return;
  serviceClient_ = std::move(serviceClient);
  settings_ = serviceClient_->Settings();
  deviceInfo_ = deviceInfo ? std::move(deviceInfo) : core::DeviceInfo::Instance();
}

std::string MessagingService::AppPath() const {
  return "messaging/v1/app/" + (settings_ ? settings_->VarloAppId().value_or("") : std::string()) +
         "/channel/";
}

Vid MessagingService::SessionVid() const {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  return session ? session->Vid() : Vid();
}

Pid MessagingService::SessionPid() const {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  return session ? session->PlayerId() : Pid();
}

std::string MessagingService::EscapePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

MessagingService::ResultTask<ShowOptInConsentResult, ShowOptInConsentError>
MessagingService::ShouldShowConsentPrompt(const std::string& emailAddress,
                                          const std::optional<std::string>& ipAddress,
                                          bool checkForDoubleOptIn) {
  using Out = core::Result<ShowOptInConsentResult, ShowOptInConsentError>;
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(emailAddress, "emailAddress");
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  if (auto refused = Refused<Out>(checks)) return *refused;
  core::JsonObject body{{"email", emailAddress}};
  if (ipAddress) body.Set("player_ip", *ipAddress);
  const std::string path = AppPath() + "email/consent" + (checkForDoubleOptIn ? "_v2" : "");
  return SendAndRead<ShowOptInConsentResult, ShowOptInConsentError>(
      serviceClient_, path, kPost, body, &MessagingUtil::ParseShouldShowConsentPrompt);
}

MessagingService::StatusTask<SetConsentBackoffError> MessagingService::SetConsentBackoff(
    const std::string& emailAddress) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(emailAddress, "emailAddress");
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  if (auto refused = Refused<core::Result<SetConsentBackoffError>>(checks)) return *refused;
  const std::string path =
      AppPath() + core::Format("{0}/address/{1}/backoff", EmailChannel, EscapePathSegment(emailAddress));
  return SendForStatus<SetConsentBackoffError>(serviceClient_, path, kPost);
}

MessagingService::StatusTask<OptInStatusError> MessagingService::SetOptInStatus(
    bool optIn, const std::optional<Pid>& appAuthPid) {
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_, appAuthPid);
  checks.NotNullOrEmpty(std::string(EmailChannel), "channel");
  if (auto refused = Refused<core::Result<OptInStatusError>>(checks)) return *refused;
  const bool optOut = !optIn;
  const std::string appId = settings_ ? settings_->VarloAppId().value_or("") : std::string();
  const core::JsonObject body = OptOutStatusParams({OptOutStatus(appId, optOut)}).ToDictionary(optOut);
  const std::string path =
      AppPath() + core::Format("{0}/id/{1}/optouts", EmailChannel, appAuthPid.value_or(SessionPid()).Value());
  return SendForStatus<OptInStatusError>(serviceClient_, path, kPost, body);
}

MessagingService::ResultTask<OptInStatusResult, OptInStatusError> MessagingService::GetOptInStatus(
    const std::optional<Pid>& appAuthPid) {
  using Out = core::Result<OptInStatusResult, OptInStatusError>;
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_, appAuthPid);
  checks.NotNullOrEmpty(std::string(EmailChannel), "channel");
  if (auto refused = Refused<Out>(checks)) return *refused;
  const std::string appId = settings_ ? settings_->VarloAppId().value_or("") : std::string();
  const std::string path =
      AppPath() + core::Format("{0}/id/{1}/optouts", EmailChannel, appAuthPid.value_or(SessionPid()).Value());
  return SendAndRead<OptInStatusResult, OptInStatusError>(
      serviceClient_, path, kGet, std::nullopt,
      [appId](const core::JsonObject& reply) { return MessagingUtil::ParseOptOutResponse(reply, appId); });
}

MessagingService::ResultTask<IamContact, IamApiError> MessagingService::SaveIamContact(
    const std::string& locale, const std::optional<Vid>& appAuthVid) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(locale, "locale");
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_, appAuthVid);
  if (auto refused = Refused<core::Result<IamContact, IamApiError>>(checks)) return *refused;
  const std::string path = AppPath() + core::Format("iam/id/{0}", appAuthVid.value_or(SessionVid()).Value());
  return ServiceUtils::ExtractResponse(Send(serviceClient_, path, kPut, core::JsonObject{{"locale", locale}}),
                                       IamApiError::Unknown, IamApiError::InternalError,
                                       &MessagingUtil::ParseIamContact);
}

MessagingService::ResultTask<GetIamMessagesResponse, IamApiError> MessagingService::GetIamMessages(
    int startMessageId, int startMessageIdGlobal, int limit, IamFetchMessageType type) {
  using Out = core::Result<GetIamMessagesResponse, IamApiError>;
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  CheckFetchRange(checks, startMessageId, startMessageIdGlobal, limit);
  if (auto refused = Refused<Out>(checks)) return *refused;
  const std::string query =
      core::Format("?start={0}&startglobal={1}&limit={2}{3}", startMessageId, startMessageIdGlobal,
                   std::min(limit, kMaxFetchLimit), TypeQuery(type));
  const std::string path = AppPath() + core::Format("iam/id/{0}/messages{1}", SessionVid().Value(), query);
  const core::Platform platform = deviceInfo_ ? deviceInfo_->Platform() : core::Platform::Unknown;
  return ServiceUtils::ExtractResponse(Send(serviceClient_, path, kGet), IamApiError::Unknown,
                                       IamApiError::InternalError, [platform](const core::JsonObject& reply) {
                                         return MessagingUtil::ParseGetIamMessagesResponse(reply, platform);
                                       });
}

MessagingService::StatusTask<IamApiError> MessagingService::UpdateIamMetadata(
    int messageId, bool isGlobal, int viewCount, core::DateTime lastViewedTimeStampUtc) {
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  checks.True(messageId >= 0, "messageId must not be negative");
  checks.True(viewCount > 0, "viewCount must be positive");
  checks.True(lastViewedTimeStampUtc <= core::TimeUtil::CurrentDateTime(),
              "lastViewedTimeStampUtc must not be in the future");
  if (auto refused = Refused<core::Result<IamApiError>>(checks)) return *refused;
  const core::JsonObject body{
      {"global", isGlobal},
      {"count", viewCount},
      {"lastread", core::FormatDateTime(lastViewedTimeStampUtc, "yyyy-MM-dd'T'HH:mm:ss'Z'").value_or("")}};
  const std::string path =
      AppPath() + core::Format("iam/id/{0}/message/{1}/meta", SessionVid().Value(), messageId);
  return SendForStatus<IamApiError>(serviceClient_, path, kPut, body);
}

MessagingService::ResultTask<GetIamMetadataResponse, IamApiError> MessagingService::GetIamMetadata(
    int startMessageId, int startMessageIdGlobal, int limit) {
  using Out = core::Result<GetIamMetadataResponse, IamApiError>;
  core::MultiPreconditions checks;
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  CheckFetchRange(checks, startMessageId, startMessageIdGlobal, limit);
  if (auto refused = Refused<Out>(checks)) return *refused;
  const std::string path =
      AppPath() + core::Format("iam/id/{0}/metas?start={1}&startglobal={2}&limit={3}", SessionVid().Value(),
                               startMessageId, startMessageIdGlobal, std::min(limit, kMaxFetchLimit));
  return ServiceUtils::ExtractResponse(Send(serviceClient_, path, kGet), IamApiError::Unknown,
                                       IamApiError::InternalError,
                                       &MessagingUtil::ParseGetIamMetadataResponse);
}

// --- contacts and sends ---

template <typename E>
MessagingService::StatusTask<E> MessagingService::SaveContact(std::string_view channel,
                                                              const std::optional<Vid>& target,
                                                              core::JsonObject body,
                                                              core::MultiPreconditions& checks) {
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_, target);
  if (auto refused = Refused<core::Result<E>>(checks)) return *refused;
  const std::string path =
      AppPath() + core::Format("{0}/id/{1}", channel, target.value_or(SessionVid()).Value());
  return SendForStatus<E>(serviceClient_, path, kPut, body);
}

MessagingService::StatusTask<SavePushNotificationContactError> MessagingService::SavePushNotificationContact(
    PushNotificationPlatform platform, const std::string& productId, const std::string& token,
    const std::string& locale) {
  const auto session = serviceClient_ ? serviceClient_->Session() : nullptr;
  const std::string credential = session ? session->DeviceIdentifier().value_or("") : std::string();
  return SavePushContact(platform, productId, token, locale, std::nullopt, credential);
}

MessagingService::StatusTask<SavePushNotificationContactError> MessagingService::SavePushNotificationContact(
    PushNotificationPlatform platform, const std::string& productId, const std::string& token,
    const std::string& locale, Vid appAuthTarget, const std::string& deviceCredential) {
  return SavePushContact(platform, productId, token, locale, appAuthTarget, deviceCredential);
}

MessagingService::StatusTask<SavePushNotificationContactError> MessagingService::SavePushContact(
    PushNotificationPlatform platform, const std::string& productId, const std::string& token,
    const std::string& locale, const std::optional<Vid>& target, const std::string& credential) {
  core::MultiPreconditions checks;
  checks.True(platform != PushNotificationPlatform::Unknown, "Unknown push notification platform");
  checks.NotNullOrEmpty(productId, "productId");
  checks.NotNullOrEmpty(token, "token");
  checks.NotNullOrEmpty(locale, "locale");
  core::JsonObject body;
  if (deviceInfo_) {
    body.Set("client_id", deviceInfo_->GetClientId());
    body.Set("device_id", core::DeviceInformation(deviceInfo_).DeviceUniqueIdentifier());
  }
  body.Set("platform", PushNotificationPlatformWireName(platform));
  body.Set("product_id", productId);
  body.Set("token", token);
  body.Set("locale", locale);
  if (!credential.empty()) body.Set("device_credential", credential);
  return SaveContact<SavePushNotificationContactError>(PushNotificationChannel, target, std::move(body),
                                                       checks);
}

MessagingService::StatusTask<SaveEmailContactError> MessagingService::SaveEmailContact(
    const std::string& emailAddress, const std::string& locale, std::optional<bool> optedIn,
    const std::optional<std::string>& ipAddress) {
  return SaveEmail(emailAddress, locale, std::nullopt, optedIn, ipAddress);
}

MessagingService::StatusTask<SaveEmailContactError> MessagingService::SaveEmailContact(
    const std::string& emailAddress, const std::string& locale, Vid appAuthTarget,
    std::optional<bool> optedIn, const std::optional<std::string>& ipAddress) {
  return SaveEmail(emailAddress, locale, appAuthTarget, optedIn, ipAddress);
}

MessagingService::StatusTask<SaveEmailContactError> MessagingService::SaveEmail(
    const std::string& emailAddress, const std::string& locale, const std::optional<Vid>& target,
    std::optional<bool> optedIn, const std::optional<std::string>& ipAddress) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(emailAddress, "emailAddress");
  checks.NotNullOrEmpty(locale, "locale");
  core::JsonObject body{{"email", emailAddress}, {"locale", locale}};
  if (optedIn) body.Set("opt_out", *optedIn ? 0 : 1);
  if (ipAddress) body.Set("player_ip", *ipAddress);
  return SaveContact<SaveEmailContactError>(EmailChannel, target, std::move(body), checks);
}

template <typename E>
MessagingService::StatusTask<E> MessagingService::SendOne(std::string_view channel, Pid recipient,
                                                          const BasicNotificationParameters* parameters) {
  core::MultiPreconditions checks;
  ChannelChecks(checks, channel);
  checks.NotNull(parameters, "parameters");
  if (auto refused = Refused<core::Result<E>>(checks)) return *refused;
  const std::string path = AppPath() + core::Format("{0}/id/{1}/send", channel, recipient.Value());
  return SendForStatus<E>(serviceClient_, path, kPost, parameters->ToDictionary());
}

void MessagingService::ChannelChecks(core::MultiPreconditions& checks, std::string_view channel) const {
  ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  checks.NotNullOrEmpty(std::string(channel), "channel");
}

template <typename E, typename B, typename P>
MessagingService::BatchTask<E, B> MessagingService::SendBatch(std::string_view channel,
                                                              const Recipients& recipients,
                                                              const P* parameters) {
  core::MultiPreconditions checks;
  ChannelChecks(checks, channel);
  checks.NotNullStruct(recipients, "recipients");
  checks.NotNull(parameters, "parameters");
  core::JsonValue::List body;
  if (recipients && parameters != nullptr) {
    for (const Pid& recipient : *recipients) body.emplace_back(parameters->ToDictionary(recipient));
  }
  return PostBatch<E, B>(channel, body, checks);
}

template <typename E, typename B, typename P>
MessagingService::BatchTask<E, B> MessagingService::SendBatch(std::string_view channel,
                                                              const BatchParameters<P>& batchParameters) {
  core::MultiPreconditions checks;
  ChannelChecks(checks, channel);
  checks.NotNullStruct(batchParameters, "batchParameters");
  core::JsonValue::List body;
  if (batchParameters) {
    for (const auto& [recipient, parameters] : *batchParameters) {
      checks.NotNull(parameters, "parameters");
      if (parameters) body.emplace_back(parameters->ToDictionary(recipient));
    }
  }
  return PostBatch<E, B>(channel, body, checks);
}

template <typename E, typename B>
MessagingService::BatchTask<E, B> MessagingService::PostBatch(std::string_view channel,
                                                              const core::JsonValue::List& body,
                                                              core::MultiPreconditions& checks) {
  using Out = core::Result<std::vector<core::Result<E>>, B>;
  if (auto refused = Refused<Out>(checks)) return *refused;
  const std::string path = AppPath() + core::Format("{0}/batchsend", channel);
  return ServiceUtils::ExtractResponse(
      serviceClient_->RequestJsonWithString(path, kPost, core::Json::Serialize(body)), B::Unknown,
      B::InternalError, &MessagingUtil::ParseBatchReply<E>);
}

MessagingService::StatusTask<SendPushNotificationError> MessagingService::SendPushNotification(
    Pid recipient, PushParameters parameters) {
  return SendOne<SendPushNotificationError>(PushNotificationChannel, recipient, parameters.get());
}

MessagingService::BatchTask<SendPushNotificationError, SendBatchPushNotificationError>
MessagingService::SendBatchPushNotification(const Recipients& recipients, PushParameters parameters) {
  return SendBatch<SendPushNotificationError, SendBatchPushNotificationError>(PushNotificationChannel,
                                                                              recipients, parameters.get());
}

MessagingService::BatchTask<SendPushNotificationError, SendBatchPushNotificationError>
MessagingService::SendBatchPushNotification(
    const BatchParameters<PushNotificationParameters>& batchParameters) {
  return SendBatch<SendPushNotificationError, SendBatchPushNotificationError>(PushNotificationChannel,
                                                                              batchParameters);
}

MessagingService::StatusTask<SendEmailError> MessagingService::SendEmail(Pid recipient,
                                                                         BasicParameters parameters) {
  return SendOne<SendEmailError>(EmailChannel, recipient, parameters.get());
}

MessagingService::BatchTask<SendEmailError, SendBatchEmailError> MessagingService::SendBatchEmail(
    const Recipients& recipients, BasicParameters parameters) {
  return SendBatch<SendEmailError, SendBatchEmailError>(EmailChannel, recipients, parameters.get());
}

MessagingService::BatchTask<SendEmailError, SendBatchEmailError> MessagingService::SendBatchEmail(
    const BatchParameters<BasicNotificationParameters>& batchParameters) {
  return SendBatch<SendEmailError, SendBatchEmailError>(EmailChannel, batchParameters);
}

MessagingService::StatusTask<SendA2UError> MessagingService::SendA2U(Pid recipient,
                                                                     BasicParameters parameters) {
  return SendOne<SendA2UError>(AppToUserChannel, recipient, parameters.get());
}

MessagingService::BatchTask<SendA2UError, SendBatchA2UError> MessagingService::SendBatchA2U(
    const Recipients& recipients, BasicParameters parameters) {
  return SendBatch<SendA2UError, SendBatchA2UError>(AppToUserChannel, recipients, parameters.get());
}

MessagingService::BatchTask<SendA2UError, SendBatchA2UError> MessagingService::SendBatchA2U(
    const BatchParameters<BasicNotificationParameters>& batchParameters) {
  return SendBatch<SendA2UError, SendBatchA2UError>(AppToUserChannel, batchParameters);
}

}  // namespace kavrik::kit::messaging
