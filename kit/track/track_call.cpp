/*
 * Builds track calls from a JSON member list and a track type, and compares and hashes them. A
 * null json_ marks a call whose basic checks failed, and SerializeData, Equals and GetHashCode all
 * allow for it.
 */
#include "kit/track/track_call.h"

#include "core/result/preconditions.h"

namespace kavrik::kit::track {

using core::Preconditions;

namespace {

// A member list such as "a":1 passes, while {"a":1} fails because it starts with a brace.
bool IsSerializedDataValid(const std::string& text) { return text.empty() || text.front() == '"'; }

}  // namespace

JsonTrackCall::JsonTrackCall(std::shared_ptr<core::JsonFragment> json, const std::string& type,
                             TrackCallTag tag) {
  if (!Preconditions::NotNull(json, "json") ||
      !Preconditions::NotNullOrEmpty(type, "!string.IsNullOrEmpty(type)")) {
    return;
  }
  if (!Preconditions::True(IsSerializedDataValid(json->ToString()), "serializedData is valid")) return;
  json_ = std::move(json);
  trackType_ = type;
  tag_ = tag;
}

JsonTrackCall::JsonTrackCall(std::shared_ptr<core::JsonFragment> json, const std::string& type,
                             const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                             TrackCallTag tag)
    : JsonTrackCall(std::move(json), type, tag) {
  // A bad uuid or index does not undo the delegated constructor: the call stays valid, with no
  // uuid and index 0.
  if (!Preconditions::NotNullOrEmpty(batchUuid, "batchUuid") ||
      !Preconditions::True(batchIndex >= 0, "batchIndex >= 0")) {
    return;
  }
  batchUuid_ = batchUuid;
  batchIndex_ = batchIndex;
}

std::string JsonTrackCall::SerializeData() const { return json_ ? json_->ToString() : std::string(); }

bool JsonTrackCall::Equals(const TrackCallBase* other) const {
  const auto* call = dynamic_cast<const JsonTrackCall*>(other);
  if (call == nullptr) return false;
  // With a null on either side the pointers are compared, so two empty fragments match and nothing
  // null is dereferenced.
  const bool sameJson =
      (json_ == nullptr || call->json_ == nullptr) ? json_ == call->json_ : *json_ == *call->json_;
  return sameJson && trackType_ == call->trackType_;
}

std::size_t JsonTrackCall::GetHashCode() const { return json_ ? json_->GetHashCode() : 0; }

}  // namespace kavrik::kit::track
