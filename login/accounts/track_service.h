// The part of the tracking client that the account kit counts its steps with: TrackServiceBase
// queues one count event under a five-level Taxonomy. The tracking client implements it; the
// account kit never awaits the returned task.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result/result.h"
#include "core/text/date_time.h"
#include "kit/track/taxonomy.h"
#include "platform/tasks/task.h"

namespace kavrik::login {

using kit::track::Taxonomy;

class TrackServiceBase {
 public:
  virtual ~TrackServiceBase() = default;
  virtual platform::Task<core::Result<>> LogCount(std::string_view counter, std::int64_t value,
                                                  const Taxonomy& taxonomy,
                                                  const std::optional<std::string>& attribute,
                                                  bool sampleByUser, std::optional<double> sampleRate,
                                                  std::optional<core::DateTime> overrideFromTime,
                                                  std::optional<std::int32_t> overrideAppId) = 0;
};

}  // namespace kavrik::login
