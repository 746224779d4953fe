#include "kit/vexp/vexp_service.h"

#include <exception>
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "kit/common/service_utils.h"

namespace kavrik::kit::vexp {

namespace {

using Log = core::Log<VexpService>;

std::string TextOf(const core::JsonValue& value) {
  if (const auto* text = value.GetIf<std::string>()) return *text;
  return core::Json::Serialize(value);
}

std::string TextMember(const core::JsonObject& object, std::string_view key) {
  const core::JsonValue* value = object.Find(key);
  return value && !value->IsNull() ? TextOf(*value) : std::string();
}

VexpAssignmentResult ReadAssignment(const std::string& name, const core::JsonValue& value) {
  const auto* member = value.GetIf<core::JsonObject>();
  if (!member) return VexpAssignmentResult::Error(name, "The assignment is not an object.");
  if (const core::JsonValue* error = member->Find("error"); error && !error->IsNull()) {
    const auto* details = error->GetIf<core::JsonObject>();
    std::string message = details ? TextMember(*details, "message") : TextOf(*error);
    if (details && details->Contains("code")) message = TextMember(*details, "code") + ": " + message;
    return VexpAssignmentResult::Error(name, std::move(message));
  }
  VexpVariables variables;
  if (const core::JsonValue* found = member->Find("variables")) {
    if (const auto* object = found->GetIf<core::JsonObject>()) {
      for (const auto& [key, variable] : *object) variables[key] = TextOf(variable);
    }
  }
  return VexpAssignmentResult::Success(name, TextMember(*member, "variant"), std::move(variables),
                                       TextMember(*member, "payload"));
}

}  // namespace

VexpAssignmentResult VexpAssignmentResult::Success(std::string experiment, std::string variant,
                                                   VexpVariables variables, std::string payload) {
  VexpAssignmentResult result{core::Result<>::Success()};
  result.experiment_ = std::move(experiment);
  result.variant_ = std::move(variant);
  result.variables_ = std::move(variables);
  result.payload_ = std::move(payload);
  return result;
}

VexpAssignmentResult VexpAssignmentResult::Error(std::string experiment, std::string message) {
  VexpAssignmentResult result{
      core::Result<>::Error(core::AnyValue::From(VexpServiceError::AssignmentFailed), std::move(message))};
  result.experiment_ = std::move(experiment);
  return result;
}

AssignmentsResult AssignmentsResult::Success(VexpAssignments assignments) {
  AssignmentsResult result{core::Result<>::Success()};
  result.assignments_ = std::move(assignments);
  return result;
}

AssignmentsResult AssignmentsResult::Error(VexpServiceError error, std::string message) {
  return AssignmentsResult{core::Result<>::Error(core::AnyValue::From(error), std::move(message))};
}

VexpService::VexpService(std::shared_ptr<ServiceClientBase> serviceClient)
    : serviceClient_(std::move(serviceClient)) {
  core::Preconditions::NotNull(serviceClient_, "serviceClient");
}

std::string VexpService::RequestBody(const std::vector<std::string>& experimentNames,
                                     const std::optional<std::map<std::string, std::string>>& attributes,
                                     const std::optional<Vid>& userId, VexpEnvironment environment,
                                     bool includeGamewideExperiments,
                                     const std::optional<std::string>& clientIp) {
  core::JsonValue::List names(experimentNames.begin(), experimentNames.end());
  core::JsonObject body;
  body.Set("experiments", std::move(names));
  if (attributes) {
    core::JsonObject members;
    for (const auto& [key, value] : *attributes) members.Set(key, value);
    body.Set("attributes", std::move(members));
  }
  if (userId) body.Set("user_id", std::to_string(userId->Value()));
  body.Set("environment", std::string(ToString(environment)));
  body.Set("include_gamewide_experiments", includeGamewideExperiments);
  if (clientIp) body.Set("client_ip", *clientIp);
  return core::Json::Serialize(core::JsonValue(std::move(body)));
}

AssignmentsResult VexpService::ReadAnswer(const std::string& text) {
  const core::JsonValue answer = core::Json::Deserialize(text);
  const auto* object = answer.GetIf<core::JsonObject>();
  const core::JsonValue* assignments = object ? object->Find("assignments") : nullptr;
  const auto* members = assignments ? assignments->GetIf<core::JsonObject>() : nullptr;
  if (!members) {
    return AssignmentsResult::Error(VexpServiceError::InvalidResponse,
                                    "The experiment service's answer holds no assignments.");
  }
  VexpAssignments read;
  for (const auto& [name, value] : *members) read.insert_or_assign(name, ReadAssignment(name, value));
  return AssignmentsResult::Success(std::move(read));
}

platform::Task<AssignmentsResult> VexpService::Assignments(
    const std::vector<std::string>& experimentNames,
    const std::optional<std::map<std::string, std::string>>& attributes, const std::optional<Vid>& userId,
    VexpEnvironment environment, bool includeGamewideExperiments,
    const std::optional<std::string>& clientIp) {
  if (!core::Preconditions::NotNull(serviceClient_, "serviceClient")) {
    return platform::Task<AssignmentsResult>::FromResult(
        AssignmentsResult::Error(VexpServiceError::Unknown, "No service client."));
  }
  const auto settings = serviceClient_->Settings();
  const std::string appId = settings ? settings->VarloAppId().value_or("") : std::string();
  const std::string body =
      RequestBody(experimentNames, attributes, userId, environment, includeGamewideExperiments, clientIp);
  auto request = ServiceUtils::CallbackDisposeRequestOnSuccess(serviceClient_->RequestString(
      core::Format("vexp/v1/apps/{0}/assignments", appId), net::WebMethod::Post, body));
  return core::threading::VTaskExtensions::Callback(
      request, [](const platform::Task<ServiceClientStringResult>& done) {
        if (done.IsCanceled())
          return AssignmentsResult::Error(VexpServiceError::Unknown, "Task was canceled.");
        if (done.IsFaulted()) {
          done.MarkExceptionObserved();
          return AssignmentsResult::Error(VexpServiceError::Unknown, "Task was faulted.");
        }
        const ServiceClientStringResult& result = done.Result();
        if (!result.IsSuccessful()) {
          return AssignmentsResult::Error(VexpServiceError::Transport, result.TypedErrorInfo()->Message());
        }
        AssignmentsResult read = ReadAnswer(result.ResponseValue());
        if (!read.PeekSuccessful()) Log::Error("Could not read the experiment service's answer.");
        return read;
      });
}

}  // namespace kavrik::kit::vexp
