// VarloServiceResponse<TSuccess, TError>: the common JSON envelope of the maker's services —
// {"http_code": n, "status_code": n, "data": ..., "error_data": ...}, keys in any order.
//
// Parse reads one envelope from a JSON reader: an "http_code" from 200 to 299 puts the service's
// reading of "data" on the left (success) side, anything else (also a missing code) its reading of
// "error_data" on the right side. A missing "data" or "error_data" hands the reader function
// nullptr. "success" is skipped; any other key is read whole and logged at Info. Parse answers
// nothing when the reader is not at an object; malformed JSON throws core::ParseException, and
// what the reader functions throw passes through (ServiceUtils::ParseVsr turns both into a failed
// result).
//
// A value; not thread-safe while parsing (the reader is the caller's).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/json/json.h"
#include "core/json/json_reader.h"
#include "core/logging/log.h"
#include "core/result/either.h"

namespace kavrik::kit {

// Names the log source of the envelope and of ServiceUtils.
class ServiceUtilsLog {};

template <typename TSuccess, typename TError>
class VarloServiceResponse {
 private:
  using Side = core::Either<TSuccess, TError>;

 public:
  using DataParser = std::function<TSuccess(core::JsonReader*)>;
  using ErrorParser = std::function<TError(core::JsonReader*)>;

  // An empty envelope (no code, a default error value); Parse builds the real ones.
  VarloServiceResponse() : result_(Side::Right(TError{})) {}

  std::int32_t HttpCode() const { return httpCode_; }
  std::int32_t StatusCode() const { return statusCode_; }
  const core::Either<TSuccess, TError>& Result() const { return result_; }
  bool IsSuccess() const { return httpCode_ >= 200 && httpCode_ <= 299; }

  static std::optional<VarloServiceResponse> Parse(core::JsonReader& reader, const DataParser& parseData,
                                                   const ErrorParser& parseErrorData) {
    const core::JsonToken next = reader.Peek();
    if (next != core::JsonToken::ObjectBegin && next != core::JsonToken::Null) return std::nullopt;
    if (!reader.ReadObjectStart()) return std::nullopt;
    VarloServiceResponse response;
    std::optional<core::JsonReader> data;
    std::optional<core::JsonReader> errorData;
    while (const auto key = reader.ReadKey()) {
      const std::string name = key->ToString();
      if (name == "http_code") {
        response.httpCode_ = reader.ReadInt().value_or(0);
      } else if (name == "status_code") {
        response.statusCode_ = reader.ReadInt().value_or(0);
      } else if (name == "data" || name == "error_data") {
        (name == "data" ? data : errorData) = reader;  // a bookmark at the value, read later
        reader.IgnoreObject();
      } else if (name == "success") {
        reader.IgnoreObject();
      } else {
        reader.IgnoreObject();
        LogUnknownKey(name);
      }
    }
    response.result_ = response.IsSuccess() ? Side::Left(parseData(data ? &*data : nullptr))
                                            : Side::Right(parseErrorData(errorData ? &*errorData : nullptr));
    return response;
  }

 private:
  // The name only: an unknown member may well be a new secret the reader does not know yet.
  static void LogUnknownKey(const std::string& name) {
    core::Log<ServiceUtilsLog>::Info("Unknown key '{0}' in parsing VarloServiceResponse", name);
  }

  std::int32_t httpCode_ = 0;
  std::int32_t statusCode_ = 0;
  Side result_;
};

}  // namespace kavrik::kit
