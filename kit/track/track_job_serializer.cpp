#include "kit/track/track_job_serializer.h"

#include <cstdint>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_fragment.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::track {

using core::JsonValue;
using core::Preconditions;

namespace {

std::vector<std::string> Split(const std::string& text, char delimiter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string GetString(const core::JsonObject& object, std::string_view key) {
  const JsonValue* value = object.Find(key);
  const std::string* text = value != nullptr ? value->GetIf<std::string>() : nullptr;
  return text != nullptr ? *text : std::string();
}

std::int64_t GetInt(const core::JsonObject& object, std::string_view key, std::int64_t fallback) {
  const JsonValue* value = object.Find(key);
  const std::int64_t* number = value != nullptr ? value->GetIf<std::int64_t>() : nullptr;
  return number != nullptr ? *number : fallback;
}

void PutBatchFields(core::JsonFragment& json, const std::string& batchUuid, std::int32_t batchIndex) {
  if (batchUuid.empty()) return;
  json.Put(TrackJobSerializer::KeyBatchUuid, std::string_view(batchUuid));
  json.Put(TrackJobSerializer::KeyBatchIndex, batchIndex);
}

// A stored index outside the 32-bit range is as good as none.
std::int32_t ToIndex(std::int64_t value) {
  return value < 0 || value > static_cast<std::int64_t>(INT32_MAX) ? -1 : static_cast<std::int32_t>(value);
}

}  // namespace

TrackJobSerializer::TrackJobSerializer(std::shared_ptr<TrackCallFactoryBase> trackCallFactory)
    : trackCallFactory_(std::move(trackCallFactory)) {}

std::string TrackJobSerializer::Serialize(const TrackEventPtr& job) {
  if (!Preconditions::NotNull(job, "job")) return {};
  return job->TrackCall() != nullptr ? SerializeV1(*job->TrackCall()) : SerializeV2(*job);
}

std::string TrackJobSerializer::SerializeV1(const TrackCallBase& call) const {
  // Every stored call passes here: its members are read in place and the line is put together in
  // one buffer.
  static const std::string kNoUuid;
  core::JsonFragment json;
  json.ObjectBegin(0);
  const auto* jsonCall = dynamic_cast<const JsonTrackCall*>(&call);
  if (jsonCall != nullptr && jsonCall->Json() != nullptr) {
    json.Put(KeyTrackCall, std::string_view(jsonCall->Json()->ToString()));
  } else {
    json.Put(KeyTrackCall, std::string_view(call.SerializeData()));
  }
  PutBatchFields(json, call.BatchUuid() ? *call.BatchUuid() : kNoUuid, call.BatchIndex());
  if (call.Tag() != TrackCallTag::None) json.Put(KeyTag, static_cast<std::int32_t>(call.Tag()));
  json.ObjectEnd();
  const std::string& record = json.ToString();
  std::string line;
  // One more for the line feed that the file storage ends the line with.
  line.reserve(record.size() + call.TrackType().size() + Version1.size() + 3);
  line.append(record).append(1, ',').append(call.TrackType());
  line.append(1, AdditionalAttributesDelimiter).append(Version1);
  return line;
}

std::string TrackJobSerializer::SerializeV2(const TrackEventBase& event) const {
  core::JsonFragment json;
  json.ObjectBegin(0);
  json.Put(KeyEventName, std::string_view(event.EventName()));
  json.Put(KeyEventVersion, std::string_view(event.EventVersion()));
  json.Put(KeyIsHighPriorityEvent, event.HighPriority());
  json.Put(KeyTrackEvent, std::string_view(event.SerializeData()));
  PutBatchFields(json, event.BatchUuid(), event.BatchIndex());
  json.ObjectEnd();
  return json.ToString() + "," + AdditionalAttributesDelimiter + std::string(Version2);
}

TrackEventPtr TrackJobSerializer::Deserialize(const std::string& data, const std::string& additional) {
  const auto parts = Split(additional, AdditionalAttributesDelimiter);
  if (parts.size() == 1) return Wrap(trackCallFactory_->FromString(data, additional, TrackCallTag::None));
  if (parts.size() != 2) {
    core::Log<TrackJobSerializer>::Error(
        "invalid additional attributes count; expected = 1 or 2, actual = {0}", parts.size());
    return nullptr;
  }
  if (parts[1] == Version1) return DeserializeV1(data, parts[0]);
  if (parts[1] == Version2) return DeserializeV2(data);
  core::Log<TrackJobSerializer>::Error("invalid version; expected = {0} or {1}, actual = {2}", Version1,
                                       Version2, parts[1]);
  return nullptr;
}

TrackEventPtr TrackJobSerializer::DeserializeV1(const std::string& data, const std::string& trackType) const {
  const JsonValue parsed = core::Json::Deserialize(data);
  const auto* map = parsed.GetIf<core::JsonObject>();
  if (!Preconditions::True(map != nullptr, "Json.Deserialize(v1/data) is Dictionary<string, object>"))
    return nullptr;
  const auto& object = *map;
  const std::string trackCall = GetString(object, KeyTrackCall);
  const std::string batchUuid = GetString(object, KeyBatchUuid);
  const std::int32_t batchIndex = ToIndex(GetInt(object, KeyBatchIndex, -1));
  const auto tag = static_cast<TrackCallTag>(GetInt(object, KeyTag, 0));
  if (batchIndex < 0 || batchUuid.empty())
    return Wrap(trackCallFactory_->FromString(trackCall, trackType, tag));
  return Wrap(trackCallFactory_->FromString(trackCall, trackType, batchUuid, batchIndex, tag));
}

TrackEventPtr TrackJobSerializer::DeserializeV2(const std::string& data) const {
  const JsonValue parsed = core::Json::Deserialize(data);
  const auto* map = parsed.GetIf<core::JsonObject>();
  if (!Preconditions::True(map != nullptr, "Json.Deserialize(v2/data) is Dictionary<string, object>"))
    return nullptr;
  const auto& object = *map;
  const JsonValue* highPriority = object.Find(KeyIsHighPriorityEvent);
  auto event = std::make_shared<TrackEvent>(
      GetString(object, KeyEventName), GetString(object, KeyEventVersion),
      "{" + GetString(object, KeyTrackEvent) + "}",
      highPriority != nullptr && highPriority->GetIf<bool>() != nullptr && *highPriority->GetIf<bool>());
  const std::string batchUuid = GetString(object, KeyBatchUuid);
  const std::int32_t batchIndex = ToIndex(GetInt(object, KeyBatchIndex, -1));
  if (batchIndex >= 0 && !batchUuid.empty()) event->BatchUuidAndIndex(batchUuid, batchIndex);
  return event;
}

TrackEventPtr TrackJobSerializer::Wrap(TrackCallPtr call) const {
  if (call == nullptr) return nullptr;
  return std::make_shared<TrackEvent>(std::move(call));
}

}  // namespace kavrik::kit::track
