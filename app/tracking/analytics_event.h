// AnalyticsEvent: one counter event as the game tracker hands it to the track adapter: the
// counter's name, value and attribute and the five taxonomy levels. A field an event does not set
// stays the empty text (0 for the value), so it is sent empty rather than left out; the fields
// made from values that can be missing (the login type, an invitation's count) can be absent.
// Plain value; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kavrik::app::tracking {

struct AnalyticsEvent {
  std::string Counter;
  std::int64_t Value = 0;
  std::optional<std::string> Attribute = std::string();
  std::optional<std::string> Kingdom = std::string();
  std::optional<std::string> Phylum = std::string();
  std::optional<std::string> Class = std::string();
  std::optional<std::string> Family = std::string();
  std::optional<std::string> Genus = std::string();

  AnalyticsEvent Clone() const { return *this; }

  // " Counter = ...\n Value = ...\n ... Genus = ...\n"; an absent field is written "null".
  std::string ToString() const;

  bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace kavrik::app::tracking
