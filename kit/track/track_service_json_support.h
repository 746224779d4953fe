// The helpers the parts of TrackServiceJson share (track_service_json*.cpp); not for other users.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/json/json.h"
#include "core/json/json_fragment.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/util/enum_names.h"
#include "kit/track/track_call.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_service_json.h"

namespace kavrik::kit::track::track_service_json {

using core::JsonFragment;
using core::JsonObject;
using core::JsonValue;
using core::Preconditions;
using Info = std::shared_ptr<core::ErrorInfo<>>;
using K = TrackServiceConstants;
using Log = core::Log<TrackServiceJson>;

// A call's trace line, formatted only when Trace is on (it is off in the running game).
template <typename... A>
std::string TraceText(std::string_view format, const A&... args) {
  if (!core::Log<TrackServiceJson>::Instance().IsEnabled(core::logging::LogLevel::Trace)) return {};
  return core::Format(format, args...);
}

// An answer the reader cannot use; its message names what was wrong.
class TrackParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline Info MakeInfo(std::string_view message, Info inner = nullptr, std::exception_ptr exception = nullptr) {
  return std::make_shared<core::ErrorInfo<>>(core::AnyValue(), std::string(message), std::move(inner),
                                             std::move(exception));
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return core::EnumTable<int, 1>::EqualsIgnoreCase(a, b);
}

inline bool ParsesAsTrue(const core::JsonValue& value) {
  if (const bool* flag = value.GetIf<bool>()) return *flag;
  if (const std::string* text = value.GetIf<std::string>()) return EqualsIgnoreCase(*text, "true");
  return false;
}

inline bool IsBooleanText(const std::string& text) {
  return EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "false");
}

// Opens an object in `body` for one sent record: the members, then "vtrackEvent" and the rest.
inline void WriteRecordStart(core::JsonFragment& body, const std::string& members) {
  body.ObjectBegin(0);
  if (!members.empty()) body.WriteSerialized(members);
}

inline bool IsHeartbeat(const TrackCallBase* call) {
  return call != nullptr && HasFlag(call->Tag(), TrackCallTag::HeartbeatStat);
}

}  // namespace kavrik::kit::track::track_service_json
