/*
 * Asks the experiment service for one named experiment per request and turns the string variables
 * of the answer into typed settings. Each async method awaits Assignments, hands the answer to a
 * static parser and holds a thrown exception in an exception_ptr, which it deals with after the
 * handler. The parsers check in the same order: null answer, no assignments, experiment absent,
 * assignment unsuccessful, no variables, then the values. The conversion requests first need a
 * system version from the device information and stop before calling the service when there is
 * none. Init registers both adapters with the container.
 */
#include "kit/metrics/acquisition/vexp_adapters.h"

#include <cmath>
#include <exception>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/string_util.h"

namespace kavrik::kit::acquisition {
namespace {

using core::logging::Log;
using ConversionResult = SKAdConversionValueAdapterBase::ConversionResult;
using ConversionConfiguration = SKAdConversionValueAdapterBase::ConversionConfiguration;
using Status = SKAdConversionValueAdapterBase::ConversionRequestResult;

// Throws the stored exception again, since an exception_ptr gives no direct access to its text.
// The pointer must not be null, as rethrowing a null one is undefined; the callers here test it
// first.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    // Reached by thrown values that do not derive from std::exception, such as a plain int.
    return "unknown";
  }
}

// Takes the whole answer as well as a single assignment, since both convert to core::Result<>.
// None means the result carries no error, so a caller picks its own fallback or logs nothing.
std::optional<std::string> ErrorTextOf(const core::Result<>& result) {
  const auto error = result.ErrorInfo();
  if (!error) return std::nullopt;
  return error->ToString();
}

// Seconds with fractions, invariant.
std::optional<core::TimeSpan> SecondsOf(const std::string& text) {
  const auto seconds = core::StringUtil::TryParseInvariant<double>(text);
  // The bound keeps the tick count inside a signed 64-bit integer: 9.2e11 * 1e7 is 9.2e18, just
  // under the limit of about 9.223e18. Infinity and NaN are refused here because llround has no
  // defined result for them. Negative values pass.
  if (!seconds || !std::isfinite(*seconds) || std::abs(*seconds) > 9.2e11) return std::nullopt;
  // One second is 1e7 ticks, so "2.5" becomes 25000000; parts finer than a tick are rounded to the
  // nearest one.
  return core::TimeSpan(static_cast<core::TimeSpan::rep>(std::llround(*seconds * 1e7)));
}

// Accepts the words true and false in any letter case, so "TRUE" gives true. Numbers such as "1"
// give none, and so does " true", because blanks are not trimmed.
std::optional<bool> BooleanOf(const std::string& text) {
  if (core::StringUtil::TryParseInvariant<std::int32_t>(text)) return std::nullopt;
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

}  // namespace

MMPToggleConfigAdapter::MMPToggleConfigAdapter(std::shared_ptr<vexp::VexpServiceBase> vexpService,
                                               vexp::VexpEnvironment vexpEnvironment) {
  // With a null service the object still gets built but vexpService_ stays null;
  // GetMMPToggleConfigAsync then turns that into a failure result.
  if (!core::Preconditions::NotNull(vexpService, "vexpService")) return;
  vexpService_ = std::move(vexpService);
  vexpEnvironment_ = vexpEnvironment;
}

// The coroutine reaches the service through this adapter and takes no reference of its own, so the
// adapter should outlive the task.
platform::Task<MMPToggleConfigResult> MMPToggleConfigAdapter::GetMMPToggleConfigAsync() {
  Log<MMPToggleConfigAdapter>::Trace("MMPToggleConfigAdapter getMMPToggleConfigAsync");
  std::exception_ptr failure;
  std::optional<MMPToggleConfigResult> parsed;
  try {
    // Thrown inside the try so that a missing service takes the same path to a Failure result as
    // an error from the request itself.
    if (!vexpService_) throw std::runtime_error("the experiment service is missing");
    const std::vector<std::string> names{std::string(requestMMPConfig)};
    const vexp::AssignmentsResult answer = co_await vexpService_->Assignments(
        names, std::nullopt, std::nullopt, vexpEnvironment_, false, std::nullopt);
    parsed = ParseMMPToggleConfigResultFromVexpResults(&answer);
  } catch (...) {
    // Stored so that the message can be built and the exception passed on after the handler has
    // ended.
    failure = std::current_exception();
  }
  if (failure) {
    std::string message =
        "MMPToggleConfigAdapter GetMMPToggleConfigAsync exception " + ExceptionText(failure);
    // Logged before the return below, which moves the message away.
    Log<MMPToggleConfigAdapter>::Error(message);
    co_return MMPToggleConfigResult::Failure(std::move(message), failure);
  }
  // Holds a value here: the try block either assigned parsed or threw, and a throw has already
  // returned above.
  co_return *parsed;
}

// Each failing check only sets the message and falls through to the shared log and Failure at the
// end; the one early return is the success case.
MMPToggleConfigResult MMPToggleConfigAdapter::ParseMMPToggleConfigResultFromVexpResults(
    const vexp::AssignmentsResult* answer) {
  std::string message;
  if (answer == nullptr) {
    message = "ParseMMPToggleConfigResultFromVexpResults received null response";
  } else if (!answer->Assignments()) {
    // Uses the word "null" when the answer has neither assignments nor an error.
    message = "ParseMMPToggleConfigResultFromVexpResults " + ErrorTextOf(*answer).value_or("null");
  } else {
    const auto entry = answer->Assignments()->find(std::string(requestMMPConfig));
    if (entry == answer->Assignments()->end()) {
      message = "ParseMMPToggleConfigResultFromVexpResults missing experiment";
    } else if (!entry->second.IsSuccessful()) {
      message =
          "ParseMMPToggleConfigResultFromVexpResults assignmentResult is null or assignmentResult is not "
          "successful";
    } else {
      Log<MMPToggleConfigAdapter>::Trace("ParseMMPToggleConfigResultFromVexpResults result returned");
      // A successful assignment without variables counts as a failure, so an empty configuration
      // is not handed out as a real one.
      if (!entry->second.Variables().empty()) {
        MMPToggleConfig config;
        // The values are passed on as they came, with no check of keys or parsing of texts.
        for (const auto& [key, value] : entry->second.Variables()) config[key] = value;
        return MMPToggleConfigResult(std::move(config));
      }
      message = "ParseMMPToggleConfigResultFromVexpResults no values returned";
    }
  }
  Log<MMPToggleConfigAdapter>::Error(message);
  return MMPToggleConfigResult::Failure(std::move(message));
}

SKAdConversionValueAdapter::SKAdConversionValueAdapter(std::shared_ptr<vexp::VexpServiceBase> vexpService,
                                                       std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  // On a null service deviceInfo_ stays null as well, so later requests already end at the version
  // check and give none.
  if (!core::Preconditions::NotNull(vexpService, "vexpService")) return;
  vexpService_ = std::move(vexpService);
  deviceInfo_ = std::move(deviceInfo);
}

SKAdConversionValueAdapter::SKAdConversionValueAdapter(std::shared_ptr<vexp::VexpServiceBase> vexpService)
    : SKAdConversionValueAdapter(std::move(vexpService), core::DeviceInfo::Instance()) {}

std::string SKAdConversionValueAdapter::CutErrorText(const std::string& text) {
  // A text of exactly 60 bytes passes whole; one of 75 loses its last 15.
  return text.size() > MAX_ERROR_MSG_LENGTH ? text.substr(0, MAX_ERROR_MSG_LENGTH) : text;
}

std::optional<std::map<std::string, std::string>> SKAdConversionValueAdapter::VersionAttribute() {
  // Missing device information and an unknown version end in the same branch.
  const auto version = deviceInfo_ ? deviceInfo_->OperatingSystemVersion() : std::nullopt;
  if (!version) {
    Log<SKAdConversionValueAdapter>::Error("Invalid iOS version");
    return std::nullopt;
  }
  // Only the major number is sent, with a fixed ".00" behind it: version 17.4 gives "17.00".
  return std::map<std::string, std::string>{
      {"request.client.os_major_version", std::to_string(version->Major()) + ".00"}};
}

// Has three kinds of outcome: none when the system version is unknown, a default ConversionResult
// after an exception, and otherwise what VexpResultToConversionValue made of the answer.
platform::Task<std::optional<ConversionResult>> SKAdConversionValueAdapter::GetConversionValueAsync() {
  Log<SKAdConversionValueAdapter>::Trace("SKAdConversionValueAdapter GetConversionValueAsync");
  std::exception_ptr failure;
  std::optional<ConversionResult> result;
  try {
    const auto attributes = VersionAttribute();
    if (!attributes) co_return std::nullopt;
    if (!vexpService_) throw std::runtime_error("the experiment service is missing");
    const std::vector<std::string> names{std::string(requestConversionValue)};
    const vexp::AssignmentsResult answer = co_await vexpService_->Assignments(
        names, attributes, std::nullopt, environment_, false, std::nullopt);
    result = VexpResultToConversionValue(&answer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    Log<SKAdConversionValueAdapter>::Trace("SKAdConversionValueAdapter GetConversionValueAsync exception {0}",
                                           ExceptionText(failure));
    // An exception gives a default result and not none, which sets it apart from the missing
    // version above and from GetConfigurationAsync.
    co_return ConversionResult{};
  }
  co_return result;
}

platform::Task<std::optional<ConversionConfiguration>> SKAdConversionValueAdapter::GetConfigurationAsync() {
  std::exception_ptr failure;
  std::optional<ConversionConfiguration> result;
  try {
    // The version is checked before anything is requested, so without it no call to the service is
    // made.
    const auto attributes = VersionAttribute();
    if (!attributes) co_return std::nullopt;
    Log<SKAdConversionValueAdapter>::Trace("SKAdConversionValueAdapter GetConfigurationAsync");
    if (!vexpService_) throw std::runtime_error("the experiment service is missing");
    const std::vector<std::string> names{std::string(requestConfiguration)};
    const vexp::AssignmentsResult answer = co_await vexpService_->Assignments(
        names, attributes, std::nullopt, environment_, false, std::nullopt);
    result = VexpResultToConfiguration(&answer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    Log<SKAdConversionValueAdapter>::Trace("SKAdConversionValueAdapter GetConfigurationAsync exception {0}",
                                           ExceptionText(failure));
    co_return std::nullopt;
  }
  co_return result;
}

// Starts from a default ConversionResult and changes Status only where the cause is known. A
// conversion value takes precedence over an error code, which is looked at only when the value is
// absent.
ConversionResult SKAdConversionValueAdapter::VexpResultToConversionValue(
    const vexp::AssignmentsResult* answer) {
  using Self = SKAdConversionValueAdapter;
  ConversionResult result;
  if (answer == nullptr) {
    Log<Self>::Error("VexpResultToConversionValue received null response");
    result.Status = Status::OtherError;
    return result;
  }
  if (!answer->Assignments()) {
    // The log line depends on there being an error text; the status is set either way.
    if (const auto text = ErrorTextOf(*answer))
      Log<Self>::Error("VexpResultToConversionValue {0}", CutErrorText(*text));
    result.Status = Status::OtherError;
    return result;
  }
  const auto entry = answer->Assignments()->find(std::string(requestConversionValue));
  if (entry == answer->Assignments()->end()) {
    Log<Self>::Error("VexpResultToConversionValue missing experiment");
    result.Status = Status::OtherError;
    return result;
  }
  const vexp::VexpAssignmentResult& assignment = entry->second;
  if (!assignment.IsSuccessful()) {
    if (const auto text = ErrorTextOf(assignment))
      Log<Self>::Trace("VexpResultToConversionValue {0}", CutErrorText(*text));
    // Leaves the default status in place, unlike the other early exits above, which set
    // OtherError.
    return result;
  }
  Log<Self>::Trace("VexpResultToConversionValue result returned");
  const auto& variables = assignment.Variables();
  if (variables.empty()) {
    Log<Self>::Error("VexpResultToConversionValue no values returned");
    result.Status = Status::OtherError;
    return result;
  }
  if (const auto value = variables.find(std::string(CONVERSION_VALUE)); value != variables.end()) {
    // A text that is not a 32-bit integer leaves the result at its defaults, and the error code is
    // not consulted. "12" gives Success with the value 12.
    if (const auto number = core::StringUtil::TryParseInvariant<std::int32_t>(value->second)) {
      result.Status = Status::Success;
      result.ConversionValue = *number;
    }
    return result;
  }
  Log<Self>::Trace("VexpResultToConversionValue receives no conversion value");
  // Set first as the fallback, so an absent or unknown code stays OtherError and the two known
  // codes below overwrite it.
  result.Status = Status::OtherError;
  if (const auto code = variables.find(std::string(ERROR_CODE)); code != variables.end()) {
    Log<Self>::Trace("VexpResultToConversionValue receives code {0}", code->second);
    if (code->second == CONDITION_EVAL_ERR_FROM_SS) result.Status = Status::ServiceError;
    if (code->second == INTERNAL_ERROR) result.Status = Status::InternalError;
  }
  return result;
}

// An absent variable keeps the default from ConversionConfiguration, but one that is present and
// malformed voids the whole configuration. With a good max_cv_update_time_sec and use_varlo_cv set
// to "yes", the caller gets none.
std::optional<ConversionConfiguration> SKAdConversionValueAdapter::VexpResultToConfiguration(
    const vexp::AssignmentsResult* answer) {
  using Self = SKAdConversionValueAdapter;
  if (answer == nullptr) {
    Log<Self>::Error("VexpResultToConfiguration received null response");
    return std::nullopt;
  }
  if (!answer->Assignments()) {
    if (const auto text = ErrorTextOf(*answer))
      Log<Self>::Error("VexpResultToConfiguration {0}", CutErrorText(*text));
    return std::nullopt;
  }
  const auto entry = answer->Assignments()->find(std::string(requestConfiguration));
  if (entry == answer->Assignments()->end()) {
    Log<Self>::Trace("VexpResultToConfiguration request unexpected null results response");
    return std::nullopt;
  }
  if (!entry->second.IsSuccessful()) {
    if (const auto text = ErrorTextOf(entry->second)) {
      Log<Self>::Trace("VexpResultToConfiguration:{0}", CutErrorText(*text));
    }
    return std::nullopt;
  }
  Log<Self>::Trace("VexpResultToConfiguration result returned");
  const auto& variables = entry->second.Variables();
  if (variables.empty()) {
    Log<Self>::Error("VexpResultToConfiguration no values returned");
    return std::nullopt;
  }
  ConversionConfiguration configuration;
  // Logs the variable's name and returns the typed empty optional, so a bad value is reported and
  // left in one statement.
  const auto invalid = [](std::string_view name) {
    Log<Self>::Trace("VexpResultToConfiguration invalid " + std::string(name));
    return std::optional<ConversionConfiguration>();
  };
  if (const auto it = variables.find(std::string(MAX_CV_UPDATE_TIME_SEC)); it != variables.end()) {
    const auto span = SecondsOf(it->second);
    if (!span) return invalid(MAX_CV_UPDATE_TIME_SEC);
    configuration.MaxCvUpdateTimeSec = *span;
  }
  if (const auto it = variables.find(std::string(USE_VARLO_CV)); it != variables.end()) {
    const auto flag = BooleanOf(it->second);
    if (!flag) return invalid(USE_VARLO_CV);
    configuration.UseVarloCv = *flag;
  }
  if (const auto it = variables.find(std::string(CV_POLL_INTERVAL_SEC)); it != variables.end()) {
    const auto span = SecondsOf(it->second);
    if (!span) return invalid(CV_POLL_INTERVAL_SEC);
    configuration.CvPollIntervalSec = *span;
  }
  if (const auto it = variables.find(std::string(RESERVED_ERROR_VALUE)); it != variables.end()) {
    const auto number = core::StringUtil::TryParseInvariant<std::int32_t>(it->second);
    if (!number) return invalid(RESERVED_ERROR_VALUE);
    configuration.ReservedErrorValue = *number;
  }
  return configuration;
}

// Splits at every single space and wants exactly two parts, the first being "iOS" in this letter
// case. "iOS 17.4" gives 17.4, while "iOS  17.4" with two spaces makes three parts and gives none.
std::optional<core::Version> SKAdConversionValueAdapter::GetIOSVersion(
    const std::optional<std::string>& operatingSystem) {
  if (!operatingSystem) return std::nullopt;
  std::vector<std::string> parts;
  std::string current;
  for (const char c : *operatingSystem) {
    if (c == ' ') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // The last part has no space after it, so the loop has not stored it yet.
  parts.push_back(current);
  if (parts.size() != 2 || parts[0] != "iOS") return std::nullopt;
  return core::Version::TryParse(parts[1]);
}

void VdkDependencyMetricsUserAcquisitionVexp::Init(core::Vdk::Builder& builder) {
  // The service and device information are fetched when the factory runs and not during Init.
  builder.SetFactory<SKAdConversionValueAdapterBase>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<SKAdConversionValueAdapterBase> {
        return std::make_shared<SKAdConversionValueAdapter>(in.Get<vexp::VexpServiceBase>(),
                                                            in.Get<core::DeviceInfoBase>());
      });
  builder.SetFactory<IMMPToggleConfigAdapterBase>(
      [](core::Vdk::Initializer& in) -> std::shared_ptr<IMMPToggleConfigAdapterBase> {
        return std::make_shared<MMPToggleConfigAdapter>(in.Get<vexp::VexpServiceBase>(),
                                                        vexp::VexpEnvironment::Production);
      });
}

}  // namespace kavrik::kit::acquisition
