// TrackUtils: the member writers shared by the call factory and the JSON track service, and the
// PutIfSet family they write optional values with. Each writer takes the request fragment first,
// checks its arguments (each failed check is logged through the preconditions with its own text)
// and returns false, having written nothing, when it rejects them. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_fragment.h"
#include "kit/track/track_types.h"

namespace kavrik::kit::track {

class TrackUtils {
 public:
  using Key = std::string_view;

  // The writers of the operation table (track_operations.inc), with the arguments of its widest
  // form; each checks and writes what its row's TRACK_WIRE_ list says, in wire order.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  static bool Writer(core::JsonFragment& request, TRACK_MAIN_PARAMS(Form, Fields));
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
  static bool WriteBuildSendKey(core::JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_BuildSendKey));
  static bool WriteRebuildSendKey(core::JsonFragment& request, TRACK_PARAMS(TRACK_FIELDS_RebuildSendKey));

  static void WriteTaxonomy(core::JsonFragment& request, const TaxonomyPtr& taxonomy);
  static void WriteOverrideTaxonomy(core::JsonFragment& request, const TaxonomyPtr& taxonomy);
  // "clientDeviceTs": Unix seconds of the given time, or of the core clock's now.
  static void WriteClientDeviceTs(core::JsonFragment& request, const OptTime& clientDeviceTs);

  static void PutIfSet(core::JsonFragment& request, Key key, const OptString& value);
  static void PutIfSet(core::JsonFragment& request, Key key, OptLong value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptInt value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptSnid value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptClientId value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptDouble value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, OptBool value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptTime& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptSnuid& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptVid& value, bool asString = false);
  static void PutIfSet(core::JsonFragment& request, Key key, const OptPid& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const VidList& value);
  static void PutIfSet(core::JsonFragment& request, Key key, const PidList& value);
  static void Put(core::JsonFragment& request, Key key, const std::vector<OptString>& values);

  // Non-null, non-empty, and every name one of the allowed encrypt fields (exact comparison).
  static bool VerifyEncryptAssociateFields(const StringList& encryptFields);
  // A new random app load id: odd for a client, even for a server, never the smallest 64-bit value.
  static std::int64_t GenerateAppLoadId(bool generateForServer);
  // Truncation toward zero, clamped to the 32-bit range; positive infinity (and NaN) give the
  // smallest value, as the platform's conversion did.
  static std::int32_t ToInt32Truncated(double value);
  static OptInt ToInt32Truncated(OptDouble value);
};

}  // namespace kavrik::kit::track
