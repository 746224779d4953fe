/*
 * Generates the create operations by including the operations table twice, first for the base
 * class and then for JsonTrackCallFactory, and restores stored calls from their text. A generated
 * widest form passes its row's writer to Make, which fills a fragment and wraps it in a call.
 * FromString needs no writer because its text is already serialized.
 */
#include "kit/track/track_call_factory.h"

#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_BASE_DEFINE(TrackCallPtr, TrackCallFactoryBase, Factory, Form, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

TrackCallPtr JsonTrackCallFactory::FromString(const std::string& source, const std::string& type,
                                              TrackCallTag tag) {
  auto json = std::make_shared<core::JsonFragment>(false);
  json->WriteSerialized(source);
  return std::make_shared<JsonTrackCall>(std::move(json), type, tag);
}

// Bad batch values still give a valid call, only without batch fields.
TrackCallPtr JsonTrackCallFactory::FromString(const std::string& source, const std::string& type,
                                              const std::optional<std::string>& batchUuid,
                                              std::int32_t batchIndex, TrackCallTag tag) {
  auto json = std::make_shared<core::JsonFragment>(false);
  json->WriteSerialized(source);
  return std::make_shared<JsonTrackCall>(std::move(json), type, batchUuid, batchIndex, tag);
}

// The writer runs before the call exists, so a rejection drops the partly filled fragment and
// gives null. The template can live here because the generated bodies below are what use it.
template <typename Write>
TrackCallPtr JsonTrackCallFactory::Make(const TrackApi& api, const Write& write) {
  auto json = std::make_shared<core::JsonFragment>(false);
  if (!write(*json)) return nullptr;
  return std::make_shared<JsonTrackCall>(std::move(json), api.TrackType(), TrackCallTag::None);
}

// Capturing by reference works because Make runs the lambda before the parameters go out of scope.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_FORWARD(TrackCallPtr, JsonTrackCallFactory, Factory, Form, Fields)                           \
  TrackCallPtr JsonTrackCallFactory::Factory(TRACK_MAIN_PARAMS(Form, Fields)) {                      \
    return Make(TrackApi::Name, [&](core::JsonFragment& request) {                                   \
      return TrackUtils::Writer(request, TRACK_ARGS(Fields));                                        \
    });                                                                                              \
  }
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

}  // namespace kavrik::kit::track
