// TrackCallBase and JsonTrackCall: one call of a legacy tracking API already turned into its JSON
// members, built by the call factory without sending, queued, stored and sent in batches.
//
// A call is fixed at construction except for BatchUuid and BatchIndex, which the first batched
// send writes and which then stay with the call (also through storage), and Tag, whose flags the
// batched service sets. The batched service sets all three before it hands the call to storage,
// which serialises it on its own thread, and never changes them afterwards. Because a send writes
// the batch fields of a call without them, one call must never be in two sends at once. Equality
// and hash look only at the members and the track type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/json/json_fragment.h"

namespace kavrik::kit::track {

// Flags, tested bit by bit.
enum class TrackCallTag : std::int32_t {
  None = 0,
  // A heartbeat statistics call; batch requests add "phylum" with the send time.
  HeartbeatStat = 1,
  // Already reported to the track hooks by the batched service; the raw service must not report it.
  ProcessedThroughBatchedTrackService = 2,
};

constexpr TrackCallTag operator|(TrackCallTag a, TrackCallTag b) {
  return static_cast<TrackCallTag>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(TrackCallTag value, TrackCallTag flag) {
  return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

class TrackCallBase {
 public:
  virtual ~TrackCallBase() = default;

  virtual bool IsValid() const = 0;
  // The text that represents the call.
  virtual std::string SerializeData() const = 0;

  const std::string& TrackType() const { return trackType_; }
  const std::optional<std::string>& BatchUuid() const { return batchUuid_; }
  void SetBatchUuid(std::optional<std::string> value) { batchUuid_ = std::move(value); }
  std::int32_t BatchIndex() const { return batchIndex_; }
  void SetBatchIndex(std::int32_t value) { batchIndex_ = value; }
  TrackCallTag Tag() const { return tag_; }
  void SetTag(TrackCallTag value) { tag_ = value; }

 protected:
  TrackCallBase() = default;

  std::string trackType_;
  std::optional<std::string> batchUuid_;
  std::int32_t batchIndex_ = 0;
  TrackCallTag tag_ = TrackCallTag::None;
};

class JsonTrackCall : public TrackCallBase {
 public:
  // Checks "json" non-null, "!string.IsNullOrEmpty(type)" and "serializedData is valid" (empty,
  // or starting with a double quote: a member list without braces). A failed check leaves the call
  // empty and invalid.
  JsonTrackCall(std::shared_ptr<core::JsonFragment> json, const std::string& type, TrackCallTag tag);
  // Also checks "batchUuid" non-empty and "batchIndex >= 0"; only then are the batch fields set.
  JsonTrackCall(std::shared_ptr<core::JsonFragment> json, const std::string& type,
                const std::optional<std::string>& batchUuid, std::int32_t batchIndex, TrackCallTag tag);

  // The members without braces; null for an invalid call.
  const std::shared_ptr<core::JsonFragment>& Json() const { return json_; }

  bool IsValid() const override { return json_ != nullptr; }
  std::string SerializeData() const override;
  std::string ToString() const { return SerializeData(); }

  bool Equals(const TrackCallBase* other) const;
  std::size_t GetHashCode() const;
  friend bool operator==(const JsonTrackCall& a, const JsonTrackCall& b) { return a.Equals(&b); }

 private:
  std::shared_ptr<core::JsonFragment> json_;
};

using TrackCallPtr = std::shared_ptr<TrackCallBase>;

}  // namespace kavrik::kit::track
