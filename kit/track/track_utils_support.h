// The argument checks and member writers the track utilities share (track_utils*.cpp); not for
// other users.
#pragma once

#include <string_view>

#include "core/json/json_fragment.h"
#include "core/result/preconditions.h"
#include "kit/track/track_types.h"

namespace kavrik::kit::track::track_utils_support {

inline bool IsNullOrEmpty(const OptString& text) { return !text || text->empty(); }

inline bool NotEmpty(const OptString& text, std::string_view check) {
  return static_cast<bool>(core::Preconditions::NotNullOrEmpty(text, check));
}

template <typename L>
bool HasItems(const L& list) {
  return list && !list->empty();
}

// Two id lists for one target: at least one must hold items, and when both are given their
// lengths must match.
template <typename A, typename B>
bool CheckPairedLists(const A& first, const B& second, std::string_view bothNull, std::string_view lengths) {
  if (!core::Preconditions::True(HasItems(first) || HasItems(second), bothNull)) return false;
  return static_cast<bool>(
      core::Preconditions::True(!(first && second) || first->size() == second->size(), lengths));
}

template <typename L>
bool CheckSameLengths(const L& vids, const PidList& pids, std::string_view lengths) {
  return static_cast<bool>(
      core::Preconditions::True(!(vids && pids) || vids->size() == pids->size(), lengths));
}

inline void PutText(core::JsonFragment& request, std::string_view key, const OptString& value) {
  if (value) {
    request.Put(key, std::string_view(*value));
  } else {
    request.PutNull(key);
  }
}

}  // namespace kavrik::kit::track::track_utils_support
