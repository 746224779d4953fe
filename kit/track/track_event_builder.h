// TrackEventBuilder: collects the data members of one named event and builds its TrackEvent.
// The members are kept sorted by key in the platform's default culture-aware order ("isActive"
// before "SNUid") and appear on the wire in that order. Every operation but
// Build returns the builder for chaining; rejected input is logged and changes nothing.
// Not synchronised: one thread per builder. Build may run again and builds a further event.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/device/device_enums.h"
#include "core/json/json_value.h"
#include "core/text/date_time.h"
#include "core/text/string_util.h"
#include "kit/common/identifiers.h"
#include "kit/track/track_event.h"

namespace kavrik::kit::track {

class TrackEventBuilder {
 public:
  // Checks "eventName" and "eventVersion" non-empty; a builder that fails them builds nothing.
  TrackEventBuilder(const std::string& eventName, const std::string& eventVersion);

  TrackEventBuilder& HighPriority();
  TrackEventBuilder& ClientDeviceTs(std::optional<std::int64_t> ts);
  // "key" must be non-empty; a null value is ignored; a later value of a key replaces the earlier.
  TrackEventBuilder& Datum(const std::string& key, core::JsonValue value);
  TrackEventBuilder& DatumIfSet(const std::string& key, std::optional<std::int64_t> value,
                                bool asString = false);
  TrackEventBuilder& DatumIfSet(const std::string& key, std::optional<bool> value, bool asString = false);
  TrackEventBuilder& DatumIfSet(const std::string& key, std::optional<double> value, bool asString = false);
  TrackEventBuilder& DatumIfSet(const std::string& key, const std::optional<std::string>& value);
  TrackEventBuilder& DatumIfSet(const std::string& key, const char* value);
  TrackEventBuilder& DatumSetEmptyIfNotSet(const std::string& key, const std::optional<std::string>& value);
  TrackEventBuilder& DatumIfSet(const std::string& key, const std::optional<Snuid>& value);
  TrackEventBuilder& DatumIfSet(const std::string& key, std::optional<Snid> value, bool asString = false);
  TrackEventBuilder& DatumIfSet(const std::string& key, std::optional<core::ClientId> value,
                                bool asString = false);
  // With asString the decimal text; otherwise that text read as a 64-bit number (0 when it is not one).
  TrackEventBuilder& DatumIfSet(const std::string& key, const std::optional<Vid>& value,
                                bool asString = false);
  TrackEventBuilder& DatumIfSet(const std::string& key, const std::optional<Pid>& value,
                                bool asString = false);
  // "yyyy-MM-dd" unless the value is the platform's zero date.
  TrackEventBuilder& DatumIfSet(const std::string& key, core::DateTime value);

  // The event, or null when there is no data ("track data is valid").
  std::shared_ptr<TrackEvent> Build() const;

  // Process-wide: when set, Build logs events whose data do not serialize into an object text.
  static bool LogBadDataErrorsEnabled() { return logBadDataErrorsEnabled_.load(); }
  static void SetLogBadDataErrorsEnabled(bool value) { logBadDataErrorsEnabled_ = value; }

 private:
  TrackEventBuilder& DatumOfId(const std::string& key, std::int64_t value, bool asString);

  std::string eventName_;
  std::string eventVersion_;
  // In the platform's default string order, which is the order on the wire.
  std::optional<std::map<std::string, core::JsonValue, core::CultureAwareLess>> data_;
  bool highPriority_ = false;
  std::optional<std::int64_t> clientDeviceTs_;
  static std::atomic<bool> logBadDataErrorsEnabled_;
};

}  // namespace kavrik::kit::track
