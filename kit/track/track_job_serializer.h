// TrackJobSerializer: the one-line text form of a queued track entry in the persistent queues.
//
// A line is a JSON object, a comma, then the additional attributes:
//   v1  {"trackCall":<members as a string>[,"bUuid":..,"bIndex":..][,"tag":..]},<trackType>|v1
//   v2  {"eventName":..,"eventVersion":..,"isHPEvent":..,"trackEvent":<members>[,"bUuid","bIndex"]},|v2
//   legacy (read only)  <call members>,<trackType>
// Lines are cut at their last comma when read, so commas inside the object do no harm. Stateless
// apart from the factory; any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/storage/job_storage.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_event.h"

namespace kavrik::kit::track {

class TrackJobSerializer : public core::IJobSerializer<TrackEventPtr> {
 public:
  static constexpr std::string_view Version1 = "v1";
  static constexpr std::string_view Version2 = "v2";
  static constexpr std::string_view KeyTrackCall = "trackCall";
  static constexpr std::string_view KeyTrackEvent = "trackEvent";
  static constexpr std::string_view KeyEventName = "eventName";
  static constexpr std::string_view KeyEventVersion = "eventVersion";
  static constexpr std::string_view KeyIsHighPriorityEvent = "isHPEvent";
  static constexpr std::string_view KeyBatchUuid = "bUuid";
  static constexpr std::string_view KeyBatchIndex = "bIndex";
  static constexpr std::string_view KeyTag = "tag";
  static constexpr char AdditionalAttributesDelimiter = '|';

  explicit TrackJobSerializer(std::shared_ptr<TrackCallFactoryBase> trackCallFactory);

  // The line without its end; empty (which the storage refuses) for a null entry.
  std::string Serialize(const TrackEventPtr& job) override;
  // The entry, or null for a line that cannot be read.
  TrackEventPtr Deserialize(const std::string& data, const std::string& additional) override;

  std::string SerializeV1(const TrackCallBase& call) const;
  std::string SerializeV2(const TrackEventBase& event) const;
  TrackEventPtr DeserializeV1(const std::string& data, const std::string& trackType) const;
  TrackEventPtr DeserializeV2(const std::string& data) const;

 private:
  TrackEventPtr Wrap(TrackCallPtr call) const;

  std::shared_ptr<TrackCallFactoryBase> trackCallFactory_;
};

}  // namespace kavrik::kit::track
