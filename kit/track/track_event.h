// TrackEventBase and TrackEvent: the named, versioned form of tracking data (an event name, a
// schema version and flat data members), or a legacy track call travelling as an event.
//
// An event is fixed at construction except for BatchUuid and BatchIndex, which the first send
// assigns and which then stay with it (also through storage). Not synchronised: one thread builds
// and uses an event; the batched service stamps it before its storage sees it and changes nothing
// of it afterwards (what its queue files know of it they keep apart).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/json_fragment.h"
#include "kit/track/track_call.h"

namespace kavrik::kit::track {

class TrackEventBase {
 public:
  virtual ~TrackEventBase() = default;

  virtual bool IsValid() const = 0;
  virtual std::string SerializeData() const = 0;
  std::string ToString() const { return SerializeData(); }

  const std::string& EventName() const { return eventName_; }
  // Empty for an event that wraps a call.
  const std::string& EventVersion() const { return eventVersion_; }
  bool HighPriority() const { return highPriority_; }
  const std::string& BatchUuid() const { return batchUuid_; }
  std::int32_t BatchIndex() const { return batchIndex_; }
  const TrackCallPtr& TrackCall() const { return trackCall_; }

 protected:
  TrackEventBase() = default;

  std::string eventName_;
  std::string eventVersion_;
  bool highPriority_ = false;
  std::string batchUuid_;
  std::int32_t batchIndex_ = -1;
  TrackCallPtr trackCall_;
};

class TrackEvent : public TrackEventBase {
 public:
  // Wraps a valid call ("trackCall", "trackCall.IsValid"): its type as name, empty version, its
  // fragment (shared, not copied) as data, its batch fields. Otherwise the event stays empty.
  explicit TrackEvent(TrackCallPtr trackCall);
  // All three checks are made and reported together: "eventName", "eventVersion" and
  // "serializedData is valid"; the data keep the text without its braces.
  TrackEvent(const std::string& eventName, const std::string& eventVersion, const std::string& serializedData,
             bool highPriority);

  // Non-empty, starting with "{" and ending with "}".
  static bool IsSerializedDataValid(std::string_view text);

  const std::shared_ptr<core::JsonFragment>& Data() const { return data_; }
  void BatchUuidAndIndex(std::string batchUuid, std::int32_t index);

  bool IsValid() const override { return data_ != nullptr; }
  std::string SerializeData() const override { return data_ ? data_->ToString() : std::string(); }

  // Name, version and data; priority, batch fields and call are not compared.
  bool Equals(const TrackEventBase* other) const;
  std::int32_t GetHashCode() const;
  friend bool operator==(const TrackEvent& a, const TrackEvent& b) { return a.Equals(&b); }

 private:
  std::shared_ptr<core::JsonFragment> data_;
};

using TrackEventPtr = std::shared_ptr<TrackEventBase>;

}  // namespace kavrik::kit::track
