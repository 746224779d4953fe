/*
 * Requests a portal PIN and folds every way the request can end into one PinResult.
 * PlayerGeneratePin checks the authorisation, builds the path and posts; ReadReply then runs on
 * the finished task. It parses the body into a Reply, chooses between the data and an error, and
 * builds errors through Failure. ReadReply is static and works from the task alone, so it needs
 * nothing from the service object.
 */
#include "kit/compliance/compliance_service.h"

#include <exception>
#include <utility>

#include "core/json/json_reader.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "kit/common/record_reader.h"
#include "kit/common/service_utils.h"
#include "kit/compliance/compliance_utils.h"

namespace kavrik::kit {

namespace {

using Log = core::Log<ComplianceService>;

// Both sides as they were read. Either, both or neither may be set, and ReadReply decides what the
// combination means.
struct Reply {
  std::optional<PlayerGeneratePinResponse> data;
  std::optional<ComplianceErrorData> errorData;
};

// Reader exceptions pass through to ReadReply, which catches them.
Reply ParseComplianceResponse(const std::string& text) {
  Reply reply;
  core::JsonReader reader(text);
  RecordReader::ReadMembers<ComplianceService>(
      reader, "ParseComplianceResponse", [&](const std::string& key) {
        if (key == "status_code") {
          reader.ReadInt();  // the HTTP code again; the sides follow "data" and "error_data"
        } else if (key == "data") {
          reply.data = PlayerGeneratePinResponse::Parse(reader);
        } else if (key == "error_data") {
          reply.errorData = ComplianceErrorData::Parse(reader);
        } else {
          return false;
        }
        return true;
      });
  return reply;
}

ComplianceServiceBase::PinResult Failure(ComplianceErrorData error, std::exception_ptr exception = nullptr) {
  // Copied before the call, because the same call moves the error away.
  std::string message = error.Message;
  return ComplianceServiceBase::PinResult::Error(std::move(error), std::move(message), nullptr,
                                                 std::move(exception));
}

ComplianceErrorData Unknown(std::string message, std::string details = {}) {
  return {ComplianceErrorData::kUnknownCode, ComplianceServiceErrorCategory::Unknown, std::move(message),
          std::move(details)};
}

}  // namespace

ComplianceService::ComplianceService(std::shared_ptr<ServiceClientBase> serviceClient)
    : serviceClient_(std::move(serviceClient)) {
  core::Preconditions::NotNull(serviceClient_, "serviceClient");
}

platform::Task<ComplianceService::PinResult> ComplianceService::PlayerGeneratePin(
    const std::optional<Pid>& appAuthPlayerId) {
  // This comes before any path is built, and the caller gets an already finished task.
  if (auto failure = ComplianceUtils::AuthorisationFailure(serviceClient_, appAuthPlayerId)) {
    return platform::Task<PinResult>::FromResult(Failure(std::move(*failure)));
  }
  const auto settings = serviceClient_->Settings();
  const std::string appId = settings ? settings->VarloAppId().value_or("") : std::string();
  const Pid playerId = ComplianceUtils::PlayerIdFor(*serviceClient_, appAuthPlayerId);
  // App id 12 and player 34 give "compliance/v1/apps/12/players/34/pin".
  const std::string path = core::Format("compliance/v1/apps/{0}/players/{1}/pin", appId, playerId.Value());
  auto request = ServiceUtils::CallbackDisposeRequestOnSuccess(
      serviceClient_->RequestString(path, net::WebMethod::Post, std::string("{}")));
  return core::threading::VTaskExtensions::Callback(request, &ComplianceService::ReadReply);
}

ComplianceService::PinResult ComplianceService::ReadReply(
    const platform::Task<ServiceClientStringResult>& done) {
  // Cancelled and faulted tasks are sorted out before Result() is read, since neither carries a
  // reply.
  if (done.IsCanceled()) return Failure(Unknown("Task was canceled."));
  if (done.IsFaulted()) {
    return Failure(Unknown("Task was faulted."), core::threading::detail::FirstError(done));
  }
  const ServiceClientStringResult& result = done.Result();
  const bool delivered = result.IsSuccessful();
  const auto& response = result.Response();
  // The conditional yields a temporary string, which the const reference keeps alive to the end of
  // the function. Without a response the text is empty.
  const std::string& text =
      delivered ? result.ResponseValue() : (response ? response->Text() : std::string());
  Reply reply;
  try {
    // An empty body is not parsed, so it is reported below as holding no data and not as
    // unreadable.
    if (!text.empty()) reply = ParseComplianceResponse(text);
  } catch (const std::exception& e) {
    // The reader's message quotes the text around the fault, which may hold the PIN.
    Log::Error("Could not read the compliance response.");
    // Only a delivered reply fails here. For a failed request the unreadable body is passed over:
    // reply is still empty, as the assignment never ran, and the transport's message is used
    // below.
    if (delivered)
      return Failure(Unknown("Could not read the compliance response.", e.what()), std::current_exception());
  }
  // An error beside the data wins, so a reply with both is a failure.
  if (delivered && reply.data && !reply.errorData) return PinResult::Success(std::move(*reply.data));
  ComplianceErrorData error = reply.errorData ? std::move(*reply.errorData)
                              : delivered     ? Unknown("The compliance response holds no data.")
                                              : Unknown(result.TypedErrorInfo()->Message());
  // Only the category changes. A 4999 Unknown built above becomes 4999 PlayerDeleted and keeps its
  // message.
  if (response &&
      ComplianceErrorData::NamesDeletedPlayer(ServiceUtils::ReadErrorHeaders(*response).Joined())) {
    error.Category = ComplianceServiceErrorCategory::PlayerDeleted;
  }
  return Failure(std::move(error));
}

}  // namespace kavrik::kit
