// ServiceUtils: turns the raw results of the service client into a service's typed results —
// envelope reading (ParseVsr), extraction of a success value or a typed error (ExtractResponse),
// the status check of a reply (CheckIfResponseSuccessful), the error reader of a reply body
// (GetErrorInfo), task helpers, list readers, the network-problem test and gzip compression.
//
// Error tables are walked in their own order; the first fragment found in "<ERROR-CATEGORY>|
// <ERROR-MESSAGE>" decides. Transport failures arrive as `internalError`, client-side parse
// failures as `unknownError`, service errors as the service's own values. Nothing here throws to
// a service except GetErrorInfo; the task forms run their continuation on the thread that
// completes the request (the main thread). Stateless; logs through ServiceUtilsLog.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json/json_reader.h"
#include "core/json/json_reader_utils.h"
#include "core/json/json_value.h"
#include "core/logging/log.h"
#include "core/result/result.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "kit/common/service_client_result.h"
#include "kit/common/varlo_service_response.h"
#include "net/foundation/web_result.h"
#include "platform/tasks/task.h"

namespace kavrik::kit {

template <typename TError>
using ErrorTable = std::vector<std::pair<std::string, TError>>;

class ServiceUtils {
 public:
  using Bytes = std::vector<std::uint8_t>;
  template <typename T>
  using ResultTask = platform::Task<ServiceClientResult<T>>;

  // --- envelope ---

  // The envelope of a finished text result; a failure passes through, text that is not an
  // envelope (or that the readers reject) is CouldNotDeserializeResponse, logged at Error.
  template <typename S, typename E>
  static ServiceClientResult<VarloServiceResponse<S, E>> ParseVsr(
      const ServiceClientStringResult& result,
      const typename VarloServiceResponse<S, E>::DataParser& parseData,
      const typename VarloServiceResponse<S, E>::ErrorParser& parseErrorData);
  template <typename S, typename E>
  static ResultTask<VarloServiceResponse<S, E>> ParseVsr(
      const ResultTask<std::string>& task, typename VarloServiceResponse<S, E>::DataParser parseData,
      typename VarloServiceResponse<S, E>::ErrorParser parseErrorData) {
    return core::threading::VTaskExtensions::CallbackOrForwardErrors(
        task, [parseData, parseErrorData](const ResultTask<std::string>& done) {
          return ParseVsr<S, E>(done.Result(), parseData, parseErrorData);
        });
  }

  // --- extraction, task forms ---

  template <typename C, typename E, typename F, typename S = std::decay_t<std::invoke_result_t<F&, const C&>>>
  static platform::Task<core::Result<S, E>> ExtractResponse(const ResultTask<C>& task, E unknownError,
                                                            E internalError, F successResult) {
    return Extract<C, E, S>(task, nullptr, unknownError, internalError, std::move(successResult));
  }
  template <typename C, typename E, typename F, typename S = std::decay_t<std::invoke_result_t<F&, const C&>>>
  static platform::Task<core::Result<S, E>> ExtractResponse(const ResultTask<C>& task, ErrorTable<E> errors,
                                                            E unknownError, E internalError,
                                                            F successResult) {
    auto table = std::make_shared<const ErrorTable<E>>(std::move(errors));
    return Extract<C, E, S>(task, std::move(table), unknownError, internalError, std::move(successResult));
  }

  // --- extraction, direct forms ---

  // errorResult takes (ErrorInfo) or (ErrorInfo, retryable).
  template <typename C, typename FS, typename FE>
  static auto ExtractResponse(const ServiceClientResult<C>& content, FS successResult, FE errorResult)
      -> std::invoke_result_t<FS&, const C&>;
  // errorResult takes (ErrorInfo<E>).
  template <typename C, typename E, typename FS, typename FE>
  static auto ExtractResponse(const ServiceClientResult<C>& content, const ErrorTable<E>& errors,
                              E unknownError, E internalError, FS successResult, FE errorResult)
      -> std::invoke_result_t<FS&, const C&>;

  // --- status checks ---

  template <typename E>
  static platform::Task<core::Result<E>> CheckIfResponseSuccessful(const ResultTask<core::JsonObject>& task,
                                                                   E unknownError, E internalError);
  template <typename C, typename E>
  static platform::Task<core::Result<E>> CheckIfResponseSuccessful(const ResultTask<C>& task,
                                                                   ErrorTable<E> errors, E unknownError,
                                                                   E internalError);

  // The error of a reply body: {"error" (or "error_data"): {"code": n, "message": "..."}}. Throws
  // when neither object or a required member is present. Codes are made negative.
  template <typename E>
  static std::shared_ptr<core::ErrorInfo<E>> GetErrorInfo(const core::JsonObject& map, E unknownError);

  // --- task helpers ---

  template <typename C>
  static ResultTask<C> CallbackDisposeRequestOnSuccess(const ResultTask<C>& task);
  // Marks the outcome checked, so that an unread failure is not reported (a fault too).
  template <typename T>
  static void DiscardErrors(const platform::Task<T>& task);
  // As DiscardErrors, only when the task ran to completion.
  template <typename T>
  static void IgnoreErrors(const platform::Task<T>& task);

  // --- readers ---

  template <typename F, typename T = std::invoke_result_t<F&, core::JsonReader&>>
  static std::shared_ptr<const std::vector<T>> ParseReadOnlyCollection(core::JsonReader& reader, F&& parser) {
    auto list = core::JsonReaderUtils::ParseList(reader, std::forward<F>(parser));
    return list ? std::make_shared<const std::vector<T>>(std::move(*list)) : nullptr;
  }
  template <typename F, typename T = std::invoke_result_t<F&, core::JsonReader&>>
  static std::shared_ptr<const std::map<std::string, T, std::less<>>> ParseReadOnlyDictionary(
      core::JsonReader& reader, F&& parser) {
    auto map = core::JsonReaderUtils::ParseDictionary(reader, std::forward<F>(parser));
    return map ? std::make_shared<const std::map<std::string, T, std::less<>>>(std::move(*map)) : nullptr;
  }

  // True when the inner error is a web error of kind NoInternet, NoDns, Timeout or NetworkingError.
  static bool IsNetworkConnectionProblemOrInternetIsUnreachable(
      const std::shared_ptr<core::ErrorInfo<>>& errorInfo);

  // `memory` gzip-compressed at the fastest level.
  static Bytes CreateGzipCompressionStream(const Bytes& memory);

  // "<ERROR-CATEGORY>|<ERROR-MESSAGE>" of a response (absent headers join as empty).
  struct ErrorHeaders {
    std::string category;
    std::string message;
    std::string Joined() const { return category + "|" + message; }
    bool Empty() const { return category.empty() && message.empty(); }
  };
  static ErrorHeaders ReadErrorHeaders(const net::IWebResponse& response);

 private:
  template <typename E>
  static const E* MatchTable(const ErrorTable<E>& errors, const std::string& joined);
  // Steps shared by the task forms once the request failed and an error table is given.
  template <typename E, typename C>
  static std::shared_ptr<core::ErrorInfo<E>> TableError(const ServiceClientResult<C>& result,
                                                        const ErrorTable<E>& errors, E unknownError,
                                                        E internalError);
  template <typename C, typename E, typename S, typename F>
  static platform::Task<core::Result<S, E>> Extract(const ResultTask<C>& task,
                                                    std::shared_ptr<const ErrorTable<E>> errors,
                                                    E unknownError, E internalError, F successResult);
  // Cancelled or faulted antecedent of a task form: the internal error, else nullptr.
  template <typename E, typename T>
  static std::shared_ptr<core::ErrorInfo<E>> AntecedentError(const platform::Task<T>& task,
                                                             std::string_view name, E internalError);
  template <typename E>
  static std::optional<E> DefinedValue(std::int64_t code);
};

}  // namespace kavrik::kit

#include "kit/common/service_utils_inl.h"
