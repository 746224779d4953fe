// TrackCallFactoryBase and JsonTrackCallFactory: build track calls without sending them. Each
// create operation gives the call, or null when its writer rejected the arguments (the failed
// check is logged). JsonTrackCallFactory is the only factory; it holds no state, runs on any
// thread, and its shorter overloads pass every missing argument on as absent so nothing is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/json/json_fragment.h"
#include "kit/track/track_api.h"
#include "kit/track/track_call.h"
#include "kit/track/track_types.h"

namespace kavrik::kit::track {

class TrackCallFactoryBase {
 public:
  virtual ~TrackCallFactoryBase() = default;

  // Restores a stored call; the call is returned even when its checks failed, so test IsValid.
  virtual TrackCallPtr FromString(const std::string& source, const std::string& type, TrackCallTag tag) = 0;
  virtual TrackCallPtr FromString(const std::string& source, const std::string& type,
                                  const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                                  TrackCallTag tag) = 0;
  // The entries of the table (track_operations.inc) in every form it gives them; a wider form has
  // a body here that drops the arguments its narrower form lacks, a double form one that truncates
  // every amount to a 32-bit integer (toward zero) and calls the integer form.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_BASE_DECLARE(TrackCallPtr, Factory, Form, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
};

class JsonTrackCallFactory : public TrackCallFactoryBase {
 public:
  TrackCallPtr FromString(const std::string& source, const std::string& type, TrackCallTag tag) override;
  TrackCallPtr FromString(const std::string& source, const std::string& type,
                          const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                          TrackCallTag tag) override;
  // Every entry of the table: the widest form fills a fragment with the row's writer; a narrower
  // form passes the missing arguments on as absent, an integer form widens to the double one.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_DECLARE(TrackCallPtr, Factory, Form, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

 private:
  // A compact fragment filled by `write`; null when the writer rejects its arguments. A template
  // rather than a std::function: the writer's captures would cost an allocation per call.
  template <typename Write>
  static TrackCallPtr Make(const TrackApi& api, const Write& write);
};

}  // namespace kavrik::kit::track
