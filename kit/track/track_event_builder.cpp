#include "kit/track/track_event_builder.h"

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/text/number_format.h"
#include "core/text/string_util.h"
#include "core/util/time_util.h"

namespace kavrik::kit::track {

using core::JsonValue;
using core::Preconditions;

std::atomic<bool> TrackEventBuilder::logBadDataErrorsEnabled_{false};

TrackEventBuilder::TrackEventBuilder(const std::string& eventName, const std::string& eventVersion) {
  if (!Preconditions::NotNullOrEmpty(eventName, "eventName") ||
      !Preconditions::NotNullOrEmpty(eventVersion, "eventVersion")) {
    return;
  }
  eventName_ = eventName;
  eventVersion_ = eventVersion;
  data_.emplace();
}

TrackEventBuilder& TrackEventBuilder::HighPriority() {
  highPriority_ = true;
  return *this;
}

TrackEventBuilder& TrackEventBuilder::ClientDeviceTs(std::optional<std::int64_t> ts) {
  clientDeviceTs_ = ts;
  return *this;
}

TrackEventBuilder& TrackEventBuilder::Datum(const std::string& key, JsonValue value) {
  if (!data_ || !Preconditions::NotNullOrEmpty(key, "key") || value.IsNull()) return *this;
  (*data_)[key] = std::move(value);
  return *this;
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, std::optional<std::int64_t> value,
                                                 bool asString) {
  if (!value) return *this;
  return asString ? Datum(key, std::to_string(*value)) : Datum(key, *value);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, std::optional<bool> value,
                                                 bool asString) {
  if (!value) return *this;
  return asString ? Datum(key, *value ? "true" : "false") : Datum(key, *value);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, std::optional<double> value,
                                                 bool asString) {
  if (!value) return *this;
  if (!asString) return Datum(key, *value);
  std::string text;
  core::AppendDouble(text, *value);
  return Datum(key, text);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key,
                                                 const std::optional<std::string>& value) {
  if (!value || value->empty()) return *this;
  return Datum(key, *value);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, const char* value) {
  return DatumIfSet(key, value == nullptr ? std::optional<std::string>() : std::optional<std::string>(value));
}

TrackEventBuilder& TrackEventBuilder::DatumSetEmptyIfNotSet(const std::string& key,
                                                            const std::optional<std::string>& value) {
  return Datum(key, value && !value->empty() ? *value : std::string());
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, const std::optional<Snuid>& value) {
  if (!value) return *this;
  return Datum(key, value->ToString());
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, std::optional<Snid> value,
                                                 bool asString) {
  if (!value) return *this;
  const auto number = static_cast<std::int32_t>(*value);
  return asString ? Datum(key, std::to_string(number)) : Datum(key, number);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, std::optional<core::ClientId> value,
                                                 bool asString) {
  if (!value) return *this;
  const auto number = static_cast<std::int32_t>(*value);
  return asString ? Datum(key, std::to_string(number)) : Datum(key, number);
}

TrackEventBuilder& TrackEventBuilder::DatumOfId(const std::string& key, std::int64_t value, bool asString) {
  const std::string text = std::to_string(value);
  if (asString) return Datum(key, text);
  return Datum(key, core::StringUtil::TryParseInvariant<std::int64_t>(text).value_or(0));
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, const std::optional<Vid>& value,
                                                 bool asString) {
  return value ? DatumOfId(key, value->Value(), asString) : *this;
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, const std::optional<Pid>& value,
                                                 bool asString) {
  return value ? DatumOfId(key, value->Value(), asString) : *this;
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(const std::string& key, core::DateTime value) {
  if (value == core::kMinDateTime) return *this;
  const auto text = core::FormatDateTime(value, "yyyy-MM-dd");
  return text ? Datum(key, *text) : *this;
}

std::shared_ptr<TrackEvent> TrackEventBuilder::Build() const {
  if (!Preconditions::True(data_.has_value() && !data_->empty(), "track data is valid")) return nullptr;
  // The stamp joins the sorted members, so it lands in key order like any other datum.
  auto data = *data_;
  const auto ts = data.find("clientDeviceTs");
  if (ts == data.end() || ts->second.IsNull()) {
    data["clientDeviceTs"] = clientDeviceTs_.value_or(core::TimeUtil::CurrentTimestamp());
  }
  core::JsonObject object;
  for (auto& [key, value] : data) object.Set(key, std::move(value));
  const std::string text = core::Json::Serialize(JsonValue(std::move(object)));
  if (logBadDataErrorsEnabled_ && !TrackEvent::IsSerializedDataValid(text)) {
    std::string members;
    for (const auto& [key, value] : *data_) {
      if (!members.empty()) members += ",";
      members += core::Format("{0}={1}", key, core::Json::Serialize(value));
    }
    core::Log<TrackEventBuilder>::Error("TrackEventBase.Build formed invalid data:" + members);
  }
  return std::make_shared<TrackEvent>(eventName_, eventVersion_, text, highPriority_);
}

}  // namespace kavrik::kit::track
