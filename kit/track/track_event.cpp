/*
 * Builds events from a track call or from a name, version and serialized object, and compares and
 * hashes them. An event made from a JsonTrackCall shares that call's fragment instead of copying
 * it. Equality and hash use the name, version and data, so batch fields and priority make no
 * difference.
 */
#include "kit/track/track_event.h"

#include <functional>
#include <typeinfo>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::track {

using core::Preconditions;

TrackEvent::TrackEvent(TrackCallPtr trackCall) {
  // The null check comes first so that IsValid is not called through a null pointer.
  if (!Preconditions::NotNull(trackCall, "trackCall") ||
      !Preconditions::True(trackCall->IsValid(), "trackCall.IsValid")) {
    return;
  }
  eventName_ = trackCall->TrackType();
  // Only a JsonTrackCall has a fragment to share; another kind keeps its serialized text.
  const auto* json = dynamic_cast<const JsonTrackCall*>(trackCall.get());
  data_ = json != nullptr ? json->Json() : std::make_shared<core::JsonFragment>(trackCall->SerializeData());
  batchUuid_ = trackCall->BatchUuid().value_or(std::string());
  batchIndex_ = trackCall->BatchIndex();
  // Moved last, because the lines above still read through trackCall.
  trackCall_ = std::move(trackCall);
}

TrackEvent::TrackEvent(const std::string& eventName, const std::string& eventVersion,
                       const std::string& serializedData, bool highPriority) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(eventName, "eventName");
  checks.NotNullOrEmpty(eventVersion, "eventVersion");
  checks.True(IsSerializedDataValid(serializedData), "serializedData is valid");
  if (!checks.IsSuccessful()) return;
  eventName_ = eventName;
  eventVersion_ = eventVersion;
  highPriority_ = highPriority;
  // Strips the outer braces: {"a":1} has 7 characters, so substr(1, 5) leaves "a":1, and {} leaves
  // empty text.
  data_ = std::make_shared<core::JsonFragment>(
      std::string_view(serializedData).substr(1, serializedData.size() - 2));
}

bool TrackEvent::IsSerializedDataValid(std::string_view text) {
  // One character cannot be both braces, so accepted text has at least 2 characters and size() - 2
  // cannot wrap below zero.
  return !text.empty() && text.front() == '{' && text.back() == '}';
}

void TrackEvent::BatchUuidAndIndex(std::string batchUuid, std::int32_t index) {
  batchUuid_ = std::move(batchUuid);
  batchIndex_ = index;
}

bool TrackEvent::Equals(const TrackEventBase* other) const {
  if (other == this) return true;
  // Requires the exact same type, which is what makes the static_cast below valid.
  if (other == nullptr || typeid(*other) != typeid(*this)) return false;
  const auto& event = static_cast<const TrackEvent&>(*other);
  const bool sameData =
      (data_ == nullptr || event.data_ == nullptr) ? data_ == event.data_ : *data_ == *event.data_;
  return eventName_ == event.eventName_ && eventVersion_ == event.eventVersion_ && sameData;
}

std::int32_t TrackEvent::GetHashCode() const {
  // 32-bit wrapping arithmetic, as the stored hash of an event always was.
  const auto h = [](const std::string& s) { return static_cast<std::uint32_t>(std::hash<std::string>{}(s)); };
  std::uint32_t hash = data_ ? static_cast<std::uint32_t>(data_->GetHashCode()) : 0u;
  // Multiplying before each xor makes the order count, so swapping name and version normally
  // changes the hash.
  hash = (hash * 397u) ^ h(eventName_);
  hash = (hash * 397u) ^ h(eventVersion_);
  return static_cast<std::int32_t>(hash);
}

}  // namespace kavrik::kit::track
