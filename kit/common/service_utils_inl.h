// Template definitions of ServiceUtils (service_utils.h); included only from there.
#pragma once

#include <string>

#include "core/text/format.h"
#include "core/util/enum_names.h"

namespace kavrik::kit {

template <typename S, typename E>
ServiceClientResult<VarloServiceResponse<S, E>> ServiceUtils::ParseVsr(
    const ServiceClientStringResult& result, const typename VarloServiceResponse<S, E>::DataParser& parseData,
    const typename VarloServiceResponse<S, E>::ErrorParser& parseErrorData) {
  using Out = ServiceClientResult<VarloServiceResponse<S, E>>;
  if (!result.PeekSuccessful()) return Out::ErrorFrom(result);
  std::string message = "Response is not a VarloServiceResponse object.";
  std::exception_ptr error;
  try {
    core::JsonReader reader(result.ResponseValue());
    if (auto response = VarloServiceResponse<S, E>::Parse(reader, parseData, parseErrorData)) {
      return Out::Success(std::move(*response), result.Request(), result.Response());
    }
  } catch (const std::exception& e) {
    message = std::string("Could not parse VarloServiceResponse: ") + e.what();
    error = std::current_exception();
  }
  core::Log<ServiceUtilsLog>::Error(message);
  return Out::Error(TransportError::CouldNotDeserializeResponse, result.Request(), result.Response(),
                    std::move(message), nullptr, false, error);
}

template <typename E>
const E* ServiceUtils::MatchTable(const ErrorTable<E>& errors, const std::string& joined) {
  for (const auto& [fragment, value] : errors) {
    if (joined.find(fragment) != std::string::npos) return &value;
  }
  return nullptr;
}

template <typename E, typename C>
std::shared_ptr<core::ErrorInfo<E>> ServiceUtils::TableError(const ServiceClientResult<C>& result,
                                                             const ErrorTable<E>& errors, E unknownError,
                                                             E internalError) {
  const auto inner = result.TypedErrorInfo();
  if (!result.Response()) return std::make_shared<core::ErrorInfo<E>>(internalError, "No response.", inner);
  const ErrorHeaders headers = ReadErrorHeaders(*result.Response());
  const std::string joined = headers.Joined();
  if (const E* match = MatchTable(errors, joined)) {
    return std::make_shared<core::ErrorInfo<E>>(*match, headers.message);
  }
  if (headers.Empty()) {
    return std::make_shared<core::ErrorInfo<E>>(internalError,
                                                "Error occurred, but no error headers were provided.", inner);
  }
  return std::make_shared<core::ErrorInfo<E>>(unknownError, "Error unrecognized: " + joined, inner);
}

template <typename E, typename T>
std::shared_ptr<core::ErrorInfo<E>> ServiceUtils::AntecedentError(const platform::Task<T>& task,
                                                                  std::string_view name, E internalError) {
  if (task.IsCanceled()) {
    return std::make_shared<core::ErrorInfo<E>>(internalError,
                                                std::string(name) + " antecedent was canceled.");
  }
  if (!task.IsFaulted()) return nullptr;
  return std::make_shared<core::ErrorInfo<E>>(internalError, std::string(name) + " antecedent was faulted.",
                                              nullptr, core::threading::detail::FirstError(task));
}

template <typename C, typename E, typename S, typename F>
platform::Task<core::Result<S, E>> ServiceUtils::Extract(const ResultTask<C>& task,
                                                         std::shared_ptr<const ErrorTable<E>> errors,
                                                         E unknownError, E internalError, F successResult) {
  using Out = core::Result<S, E>;
  return core::threading::VTaskExtensions::Callback(task, [=](const ResultTask<C>& done) mutable -> Out {
    if (auto error = AntecedentError(done, "ExtractResponse", internalError)) return Out::Error(error);
    const ServiceClientResult<C>& result = done.Result();
    if (result.IsSuccessful()) {
      try {
        return Out::Success(successResult(result.ResponseValue()));
      } catch (...) {
        return Out::Error(unknownError, "An exception occurred while parsing the response.", nullptr,
                          std::current_exception());
      }
    }
    if (errors) return Out::Error(TableError(result, *errors, unknownError, internalError));
    return Out::Error(internalError, "ExtractResponse antecedent was not successful.",
                      result.TypedErrorInfo());
  });
}

template <typename C, typename FS, typename FE>
auto ServiceUtils::ExtractResponse(const ServiceClientResult<C>& content, FS successResult, FE errorResult)
    -> std::invoke_result_t<FS&, const C&> {
  constexpr bool kWithRetryable = std::is_invocable_v<FE&, std::shared_ptr<core::ErrorInfo<>>, bool>;
  auto answerError = [&](std::shared_ptr<core::ErrorInfo<>> error, bool retryable) {
    if constexpr (kWithRetryable) {
      return errorResult(std::move(error), retryable);
    } else {
      return errorResult(std::move(error));
    }
  };
  if (!content.IsSuccessful()) return answerError(content.ErrorInfo(), content.IsRetryable());
  try {
    return successResult(content.ResponseValue());
  } catch (...) {
    return answerError(std::make_shared<core::ErrorInfo<>>(core::AnyValue(), "Unexpected response.", nullptr,
                                                           std::current_exception()),
                       false);
  }
}

template <typename C, typename E, typename FS, typename FE>
auto ServiceUtils::ExtractResponse(const ServiceClientResult<C>& content, const ErrorTable<E>& errors,
                                   E unknownError, E internalError, FS successResult, FE errorResult)
    -> std::invoke_result_t<FS&, const C&> {
  using Info = core::ErrorInfo<E>;
  const std::string text = content.ToString();
  if (content.IsSuccessful()) {
    core::Log<ServiceUtilsLog>::Trace("Returning successResult object");
    try {
      return successResult(content.ResponseValue());
    } catch (...) {
      core::Log<ServiceUtilsLog>::Error("Could not create successResult object.  Result: {0}", text);
      return errorResult(
          std::make_shared<Info>(unknownError, "Unexpected response.", nullptr, std::current_exception()));
    }
  }
  core::Log<ServiceUtilsLog>::Trace("content is not successful for some reason.");
  const auto inner = content.TypedErrorInfo();
  if (!content.Response()) {
    if (inner->Error() == TransportError::Timeout) {
      core::Log<ServiceUtilsLog>::Trace("Timeout: null response. Result: {0}", text);
    } else {
      core::Log<ServiceUtilsLog>::Error("Null response.  Result: {0}", text);
    }
    return errorResult(std::make_shared<Info>(internalError, "No response.", inner));
  }
  const ErrorHeaders headers = ReadErrorHeaders(*content.Response());
  if (const E* match = MatchTable(errors, headers.Joined())) {
    core::Log<ServiceUtilsLog>::Error("error {0} contains error.  Result: {1}", headers.Joined(), text);
    return errorResult(std::make_shared<Info>(*match, headers.message));
  }
  if (IsNetworkConnectionProblemOrInternetIsUnreachable(inner)) {
    core::Log<ServiceUtilsLog>::Info("Network connection problem or Internet is unreachable.  Result: {0}",
                                     text);
  } else if (!headers.Empty()) {
    core::Log<ServiceUtilsLog>::Error(
        "Service reported some kind of error, but we don't know what it is.  Reporting as unknown error.  "
        "Result: {0}",
        text);
    return errorResult(std::make_shared<Info>(unknownError, headers.message));
  } else {
    core::Log<ServiceUtilsLog>::Error(
        "Some other transport error occurred.  Forwarding along original error.  "
        "Result: {0}",
        text);
  }
  return errorResult(std::make_shared<Info>(internalError, inner->Message(), inner));
}

template <typename E>
platform::Task<core::Result<E>> ServiceUtils::CheckIfResponseSuccessful(
    const ResultTask<core::JsonObject>& task, E unknownError, E internalError) {
  using Out = core::Result<E>;
  return core::threading::VTaskExtensions::Callback(
      task, [=](const ResultTask<core::JsonObject>& done) -> Out {
        if (auto error = AntecedentError(done, "CheckIfResponseSuccessful", internalError))
          return Out::Error(error);
        const auto& result = done.Result();
        if (!result.IsSuccessful()) return Out::Error(internalError, std::nullopt, result.TypedErrorInfo());
        const core::JsonObject& map = result.ResponseValue();
        std::optional<int> status = core::CollectionsUtil::GetNullableInt(map, "status", std::nullopt);
        if (!status) status = core::CollectionsUtil::GetNullableInt(map, "status_code", std::nullopt);
        if (!status)
          return Out::Error(internalError, "Unable to parse status/status_code from response data.");
        if (*status == 0) return Out::Success();
        try {
          return Out::Error(GetErrorInfo(map, unknownError));
        } catch (...) {
          return Out::Error(internalError, "Unable to parse error info", nullptr, std::current_exception());
        }
      });
}

template <typename C, typename E>
platform::Task<core::Result<E>> ServiceUtils::CheckIfResponseSuccessful(const ResultTask<C>& task,
                                                                        ErrorTable<E> errors, E unknownError,
                                                                        E internalError) {
  using Out = core::Result<E>;
  auto table = std::make_shared<const ErrorTable<E>>(std::move(errors));
  return core::threading::VTaskExtensions::Callback(task, [=](const ResultTask<C>& done) -> Out {
    if (auto error = AntecedentError(done, "CheckIfResponseSuccessful", internalError))
      return Out::Error(error);
    const ServiceClientResult<C>& result = done.Result();
    if (!result.Response()) return Out::Error(internalError, "No response.", result.TypedErrorInfo());
    if (ReadErrorHeaders(*result.Response()).Empty() && result.IsSuccessful()) return Out::Success();
    return Out::Error(TableError(result, *table, unknownError, internalError));
  });
}

template <typename E>
std::optional<E> ServiceUtils::DefinedValue(std::int64_t code) {
  const auto value = static_cast<E>(code);
  if (!EnumNamesOf(value).Name(value).empty()) return value;
  return std::nullopt;
}

template <typename E>
std::shared_ptr<core::ErrorInfo<E>> ServiceUtils::GetErrorInfo(const core::JsonObject& map, E unknownError) {
  static_assert(std::is_enum_v<E>, "TError must be an enum");
  const core::JsonObject* error = core::CollectionsUtil::GetDictionary(map, "error");
  if (error == nullptr) error = core::CollectionsUtil::GetDictionary(map, "error_data");
  if (error == nullptr) {
    throw core::Exception(
        "The given dictionary does not have valid values for neither key \"error\" nor \"error_data\"");
  }
  std::int64_t code = core::CollectionsUtil::GetLongOrThrow(*error, "code");
  const std::string message = core::CollectionsUtil::GetStringOrThrow(*error, "message");
  if (code > 0) code = -code;
  if (const auto value = DefinedValue<E>(code)) return std::make_shared<core::ErrorInfo<E>>(*value, message);
  core::Log<ServiceUtilsLog>::Warn(
      "Received error with unknown code: {0}. Defaulting to GraphServiceError.Unknown.", code);
  return std::make_shared<core::ErrorInfo<E>>(unknownError,
                                              core::Format("[Unknown Error Code: {0}] {1}", code, message));
}

template <typename C>
ServiceUtils::ResultTask<C> ServiceUtils::CallbackDisposeRequestOnSuccess(const ResultTask<C>& task) {
  // It only disposes the request; the caller is given the task itself.
  (void)task.ContinueWith([](const ResultTask<C>& done) {
    if (!done.IsCompletedSuccessfully()) return;
    const ServiceClientResult<C>& result = done.Result();
    if (result.PeekSuccessful() && result.Request()) result.Request()->Dispose();
  });
  return task;
}

template <typename T>
void ServiceUtils::DiscardErrors(const platform::Task<T>& task) {
  if (!task) return;
  // It only marks the outcome observed; nothing waits for it.
  (void)task.ContinueWith([](const platform::Task<T>& done) {
    if (done.IsCompletedSuccessfully()) {
      done.Result().PreventUncheckedError();
    } else if (done.IsFaulted()) {
      done.MarkExceptionObserved();
    }
  });
}

template <typename T>
void ServiceUtils::IgnoreErrors(const platform::Task<T>& task) {
  if (!task) return;
  // It only marks the outcome observed; nothing waits for it.
  (void)task.ContinueWith([](const platform::Task<T>& done) {
    if (done.IsCompletedSuccessfully()) done.Result().PreventUncheckedError();
  });
}

}  // namespace kavrik::kit
