// TransportError and ServiceClientResult<T>: what one request of the service client ends with —
// the parsed answer (T) with the web request and response, or a transport error with a message,
// the underlying error (for a web failure, the web result's error info) and whether trying again
// may help.
//
// Values; copies share the request, the response and the error info. Main thread, like the
// requests they describe.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json.h"
#include "core/json/json_value.h"
#include "core/logging/secret_masker.h"
#include "core/result/result.h"
#include "core/text/format.h"
#include "core/util/enum_names.h"
#include "net/foundation/web_request_base.h"
#include "net/foundation/web_response.h"

namespace kavrik::kit {

enum class TransportError : std::int32_t {
  Unknown = -1,
  InternalError = -2,
  CouldNotSerializeRequest = -3,
  CouldNotDeserializeResponse = -4,
  Timeout = -5,
  PreconditionFailed = -6,
};

inline constexpr auto kTransportErrorNames = core::MakeEnumTable<TransportError>(
    {{TransportError::Unknown, "Unknown"},
     {TransportError::InternalError, "InternalError"},
     {TransportError::CouldNotSerializeRequest, "CouldNotSerializeRequest"},
     {TransportError::CouldNotDeserializeResponse, "CouldNotDeserializeResponse"},
     {TransportError::Timeout, "Timeout"},
     {TransportError::PreconditionFailed, "PreconditionFailed"}});
constexpr const auto& EnumNamesOf(TransportError) { return kTransportErrorNames; }
inline std::string_view ToString(TransportError value) { return kTransportErrorNames.Name(value); }

template <typename T>
class ServiceClientResult : public core::Result<T, TransportError> {
 public:
  using Base = core::Result<T, TransportError>;
  using RequestPtr = std::shared_ptr<net::WebRequestBase>;
  using ResponsePtr = std::shared_ptr<net::IWebResponse>;

  ServiceClientResult() = default;

  static ServiceClientResult Success(T value, const RequestPtr& request, const ResponsePtr& response) {
    ServiceClientResult result{Base(std::move(value))};
    result.request_ = request;
    result.response_ = response;
    return result;
  }
  static ServiceClientResult Error(TransportError error, const RequestPtr& request,
                                   const ResponsePtr& response, std::string message,
                                   std::shared_ptr<core::ErrorInfo<>> innerError, bool isRetryable,
                                   std::exception_ptr exception = nullptr) {
    ServiceClientResult result{
        Base::Error(error, std::move(message), std::move(innerError), std::move(exception))};
    result.request_ = request;
    result.response_ = response;
    result.isRetryable_ = isRetryable;
    return result;
  }
  // A failure that keeps the request, response, error info and retryable flag of `other`.
  template <typename U>
  static ServiceClientResult ErrorFrom(const ServiceClientResult<U>& other) {
    ServiceClientResult result{Base(other.TypedErrorInfo())};
    result.request_ = other.Request();
    result.response_ = other.Response();
    result.isRetryable_ = other.IsRetryable();
    return result;
  }

  const T& ResponseValue() const { return this->SuccessValue(); }
  const RequestPtr& Request() const { return request_; }
  const ResponsePtr& Response() const { return response_; }
  bool IsRetryable() const { return isRetryable_; }
  // The typed error info without marking the result checked (nullptr for a success).
  std::shared_ptr<core::ErrorInfo<TransportError>> TypedErrorInfo() const { return this->TypedError(); }

  std::string ToString() const override {
    const std::string request = request_ ? request_->ToString() : "null";
    const std::string response = response_ ? "Status=" + std::to_string(response_->Status()) : "null";
    if (this->PeekSuccessful()) {
      return core::Format("Success: ResponseValue={0}, Request={1}, Response={2}, IsRetryable={3}",
                          ValueText(), request, response, isRetryable_);
    }
    // The error's text carries the web response's headers and body, which may hold credentials.
    return core::Format("Error: Info={0}, Request={1}, Response={2}, IsRetryable={3}",
                        core::logging::SecretMasker::Mask(this->TypedError()->ToString()), request, response,
                        isRetryable_);
  }

 private:
  explicit ServiceClientResult(Base base) : Base(std::move(base)) {}

  std::string ValueText() const {
    // Answers may carry credentials (sign-in replies): their secret members are masked.
    if constexpr (std::is_same_v<T, std::string>) {
      return core::logging::SecretMasker::Mask(this->SuccessValue());
    } else if constexpr (std::is_same_v<T, core::JsonObject>) {
      return core::logging::SecretMasker::Mask(core::Json::Serialize(this->SuccessValue()));
    } else {
      return core::ToTextOrTypeName(this->SuccessValue());
    }
  }

  RequestPtr request_;
  ResponsePtr response_;
  bool isRetryable_ = false;
};

using ServiceClientStringResult = ServiceClientResult<std::string>;
using ServiceClientJsonResult = ServiceClientResult<core::JsonObject>;

}  // namespace kavrik::kit
