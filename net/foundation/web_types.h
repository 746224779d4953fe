// WebMethod and WebError: the HTTP method of a web request and the transport error of its result.
//
// WebMethod prints by name ("Get", ...); UpperName gives the method text the HTTP layer sends
// ("GET", ...). WebError's None is 1, not 0: zero is no member.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::net {

// Get is zero, so a value-initialised WebMethod is Get. A new member also needs a row in
// kWebMethodNames and a case in UpperName, which otherwise returns "GET" for it.
enum class WebMethod : std::int32_t { Get = 0, Post = 1, Put = 2, Delete = 3, Patch = 4 };

// These are the display names; the spelling for the wire comes from UpperName, so Delete is
// "Delete" here and "DELETE" there.
inline constexpr auto kWebMethodNames = core::MakeEnumTable<WebMethod>({{WebMethod::Get, "Get"},
                                                                        {WebMethod::Post, "Post"},
                                                                        {WebMethod::Put, "Put"},
                                                                        {WebMethod::Delete, "Delete"},
                                                                        {WebMethod::Patch, "Patch"}});
// The argument's value is ignored; its type alone picks the table, which lets generic code find
// the right one by overload.
constexpr const auto& EnumNamesOf(WebMethod) { return kWebMethodNames; }
inline std::string_view ToString(WebMethod value) { return kWebMethodNames.Name(value); }
// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view UpperName(WebMethod method);

// Failures are negative and None is positive. Compare with None to detect the absence of an error:
// a test against zero matches no member, and a value-initialised WebError is neither None nor a
// failure.
enum class WebError : std::int32_t {
  None = 1,
  UnknownError = -1,
  NoInternet = -2,
  NoDns = -3,
  Timeout = -4,
  ConnectionLost = -5,
  Status = -6,
  ProgressTimeout = -7,
  BadRequest = -8,
  SslError = -9,
  NetworkingError = -10,
  Canceled = -11,
};

// Has a row for each enumerator; extend it together with the enum so that ToString knows the new
// name.
inline constexpr auto kWebErrorNames =
    core::MakeEnumTable<WebError>({{WebError::None, "None"},
                                   {WebError::UnknownError, "UnknownError"},
                                   {WebError::NoInternet, "NoInternet"},
                                   {WebError::NoDns, "NoDns"},
                                   {WebError::Timeout, "Timeout"},
                                   {WebError::ConnectionLost, "ConnectionLost"},
                                   {WebError::Status, "Status"},
                                   {WebError::ProgressTimeout, "ProgressTimeout"},
                                   {WebError::BadRequest, "BadRequest"},
                                   {WebError::SslError, "SslError"},
                                   {WebError::NetworkingError, "NetworkingError"},
                                   {WebError::Canceled, "Canceled"}});
constexpr const auto& EnumNamesOf(WebError) { return kWebErrorNames; }
inline std::string_view ToString(WebError value) { return kWebErrorNames.Name(value); }

}  // namespace kavrik::net
