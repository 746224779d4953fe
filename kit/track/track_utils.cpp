/*
 * Turns track call arguments into JSON members appended to a fragment the caller has opened. Most
 * writers are generated: each row of the operation table names a wire list, which is expanded with
 * a check macro and a write macro, and the latter picks the TRACK_WRITE_ form that leads to
 * PutIfSet or one of the other helpers. The order of a wire list is thus the order of the output,
 * with checks first. The rest checks encrypt field names, makes app load ids and narrows doubles;
 * the only state kept is a random engine per thread.
 */
#include "kit/track/track_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>

#include "core/result/preconditions.h"
#include "core/text/number_format.h"
#include "core/text/utf16.h"
#include "core/util/time_util.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_utils_support.h"

namespace kavrik::kit::track {

using core::JsonFragment;
using core::Preconditions;
using K = TrackServiceConstants;
using namespace track_utils_support;

namespace {

constexpr std::size_t kMaxDetailValues = 8;
constexpr std::size_t kMaxEducationLength = 45;

// An absent list writes nothing, while an empty one still writes its key with an empty array.
template <typename Id>
void PutIds(JsonFragment& request, std::string_view key, const std::optional<std::vector<Id>>& ids) {
  if (!ids) return;
  request.ObjectKey(key);
  request.ArrayBegin(static_cast<int>(ids->size()));
  // Ids go out as strings, so a reader that keeps numbers as doubles cannot round those above
  // 2^53.
  for (const Id& id : *ids) request.Write(std::string_view(id.ToString()));
  request.ArrayEnd();
}

// The keys are matched by position, so both name sets must run from kingdom to genus. Each level
// is skipped on its own: without a family, the genus still goes under keys[4].
void WriteTaxonomyLevels(JsonFragment& request, const TaxonomyPtr& taxonomy,
                         const std::array<std::string_view, 5>& keys) {
  if (taxonomy == nullptr) return;
  TrackUtils::PutIfSet(request, keys[0], taxonomy->Kingdom());
  TrackUtils::PutIfSet(request, keys[1], taxonomy->Phylum());
  TrackUtils::PutIfSet(request, keys[2], taxonomy->Class());
  TrackUtils::PutIfSet(request, keys[3], taxonomy->Family());
  TrackUtils::PutIfSet(request, keys[4], taxonomy->Genus());
}

// Always writes the member: an absent time becomes the current one, where PutIfSet would leave the
// member out.
void PutNow(JsonFragment& request, std::string_view key, const OptTime& time) {
  request.Put(key, time ? core::TimeUtil::DateTimeToTimestamp(*time) : core::TimeUtil::CurrentTimestamp());
}

}  // namespace

// --- the PutIfSet family ---

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptString& value) {
  if (!IsNullOrEmpty(value)) request.Put(key, std::string_view(*value));
}

// The other integer, enum and id overloads end here. With asString, 42 is written as "42" in
// quotes, otherwise as a bare number.
void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptLong value, bool asString) {
  if (!value) return;
  if (asString) {
    request.Put(key, std::string_view(std::to_string(*value)));
  } else {
    request.Put(key, *value);
  }
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptInt value, bool asString) {
  PutIfSet(request, key, value ? OptLong(*value) : OptLong(), asString);
}

// The enum is written as its number, not its name.
void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptSnid value, bool asString) {
  PutIfSet(request, key, value ? OptLong(static_cast<std::int32_t>(*value)) : OptLong(), asString);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptClientId value, bool asString) {
  PutIfSet(request, key, value ? OptLong(static_cast<std::int32_t>(*value)) : OptLong(), asString);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptDouble value, bool asString) {
  if (!value) return;
  if (asString) {
    std::string text;
    // std::to_string would fix six decimals and turn 0.5 into 0.500000, so the core formatter is
    // used.
    core::AppendDouble(text, *value);
    request.Put(key, std::string_view(text));
  } else {
    request.Put(key, *value);
  }
}

// False counts as set and is written; only an absent value is skipped.
void TrackUtils::PutIfSet(JsonFragment& request, Key key, OptBool value, bool asString) {
  if (!value) return;
  if (asString) {
    request.Put(key, std::string_view(*value ? "true" : "false"));
  } else {
    request.Put(key, *value);
  }
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptTime& value) {
  if (value) request.Put(key, core::TimeUtil::DateTimeToTimestamp(*value));
}

// Two levels can be empty here, the optional and the id inside it, and both are tested before the
// dereference.
void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptSnuid& value) {
  if (value && value->HasValue()) request.Put(key, std::string_view(*value->Value()));
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptVid& value, bool asString) {
  PutIfSet(request, key, value ? OptLong(value->Value()) : OptLong(), asString);
}

// A Pid is always written as text, unlike a Vid, which is a number unless asString is given.
void TrackUtils::PutIfSet(JsonFragment& request, Key key, const OptPid& value) {
  PutIfSet(request, key, value ? OptLong(value->Value()) : OptLong(), true);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const VidList& value) {
  PutIds(request, key, value);
}

void TrackUtils::PutIfSet(JsonFragment& request, Key key, const PidList& value) {
  PutIds(request, key, value);
}

void TrackUtils::Put(JsonFragment& request, Key key, const std::vector<OptString>& values) {
  request.ObjectKey(key);
  request.ArrayBegin(static_cast<int>(values.size()));
  // An absent element becomes null rather than being dropped, so positions hold: "a" and an absent
  // value give ["a",null].
  for (const auto& value : values) value ? request.Write(std::string_view(*value)) : request.WriteNull();
  request.ArrayEnd();
}

void TrackUtils::WriteTaxonomy(JsonFragment& request, const TaxonomyPtr& taxonomy) {
  WriteTaxonomyLevels(request, taxonomy, K::TaxonomyNames());
}

void TrackUtils::WriteOverrideTaxonomy(JsonFragment& request, const TaxonomyPtr& taxonomy) {
  WriteTaxonomyLevels(request, taxonomy, K::OverrideTaxonomyNames());
}

void TrackUtils::WriteClientDeviceTs(JsonFragment& request, const OptTime& clientDeviceTs) {
  PutNow(request, K::ClientDeviceTs, clientDeviceTs);
}

// --- the writers, made from each row's checks and members in wire order ---

namespace {

// Pairs the i-th name with the i-th value, so names must be at least as long as the list. The list
// is tested before its size, and an absent one ends the loop at once.
template <typename Names, typename List>
void PutEach(JsonFragment& request, const Names& names, const List& list) {
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    // List is an optional vector, so the first value_type is the vector and the second its
    // element.
    if constexpr (std::is_same_v<typename List::value_type::value_type, OptString>) {
      PutText(request, names[i], (*list)[i]);
    } else {
      request.Put(names[i], (*list)[i]);
    }
  }
}

// Writes the calendar day without the time; when formatting yields no text, the member is left
// out.
void PutDate(JsonFragment& request, std::string_view key, const OptTime& date) {
  if (!date) return;
  if (const auto text = core::FormatDateTime(*date, "yyyy-MM-dd")) request.Put(key, std::string_view(*text));
}

}  // namespace

// Returns from the generated writer itself, so checks must precede the first member in a wire
// list; a later one could reject after part of the output was written.
#define TRACK_CHECK_(check) \
  if (!(check)) return false;
// Pastes How into a macro name: Set with key X and field x becomes PutIfSet(request, K::X, x). The
// semicolon is added here, so the forms below carry none.
#define TRACK_WRITE_(How, Key, field) TRACK_WRITE_##How(K::Key, field);
#define TRACK_WRITE_Text(key, field) PutText(request, key, field)
#define TRACK_WRITE_Set(key, field) PutIfSet(request, key, field)
#define TRACK_WRITE_SetText(key, field) PutIfSet(request, key, field, true)
// Keeps the member when the value is absent and writes null, where Set would omit it.
#define TRACK_WRITE_OrNull(key, field) (field) ? request.Put(key, *(field)) : request.PutNull(key)
#define TRACK_WRITE_Put(key, field) request.Put(key, field)
#define TRACK_WRITE_Enum(key, field) request.Put(key, std::string_view(TrackEnums::StringValue(field)))
#define TRACK_WRITE_Number(key, field) request.Put(key, static_cast<std::int32_t>(field))
#define TRACK_WRITE_IdText(key, field) request.Put(key, std::string_view((field).ToString()))
#define TRACK_WRITE_Stamp(key, field) request.Put(key, core::TimeUtil::DateTimeToTimestamp(field))
#define TRACK_WRITE_Date(key, field) PutDate(request, key, field)
#define TRACK_WRITE_Now(key, field) PutNow(request, key, field)
#define TRACK_WRITE_Levels(keys, field) WriteTaxonomyLevels(request, field, keys)
#define TRACK_WRITE_Each(keys, field) PutEach(request, keys, field)
// Dereferences the optional, so the row's checks must have rejected an absent list.
#define TRACK_WRITE_Strings(key, field) Put(request, key, *(field))

#define TRACK_WRITER(Writer, Params, Wire) \
  bool TrackUtils::Writer(JsonFragment& request, Params) { Wire(TRACK_CHECK_, TRACK_WRITE_) return true; }
// The header expands the same table into declarations, so a new row yields both declaration and
// definition. Only Name, Writer, Form and Fields matter here.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_WRITER(Writer, TRACK_MAIN_PARAMS(Form, Fields), TRACK_WIRE_##Name)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
TRACK_WRITER(WriteBuildSendKey, TRACK_PARAMS(TRACK_FIELDS_BuildSendKey), TRACK_WIRE_BuildSendKey)
TRACK_WRITER(WriteRebuildSendKey, TRACK_PARAMS(TRACK_FIELDS_RebuildSendKey), TRACK_WIRE_RebuildSendKey)

// --- checks and numbers ---

bool TrackUtils::VerifyEncryptAssociateFields(const StringList& encryptFields) {
  // The empty case needs its own test, because std::all_of is true for an empty range.
  if (!encryptFields || encryptFields->empty()) return false;
  const auto& allowed = K::EncryptAssociateAllowedEncryptFields();
  return std::all_of(encryptFields->begin(), encryptFields->end(), [&](const OptString& name) {
    return name && std::find(allowed.begin(), allowed.end(), *name) != allowed.end();
  });
}

std::int64_t TrackUtils::GenerateAppLoadId(bool generateForServer) {
  // Any 64 uniformly random bits serve; the parity marks who made the id.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t bits = engine();
  // The lowest bit carries the parity: random bits ending in 6 stay 6 for a server and become 7
  // for a client.
  bits = generateForServer ? (bits & ~std::uint64_t{1}) : (bits | std::uint64_t{1});
  std::int64_t id = 0;
  std::memcpy(&id, &bits, sizeof(id));
  // The smallest value is even, so only a server id can hit it; adding 2 rather than 1 keeps it
  // even.
  return id == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min() + 2 : id;
}

std::int32_t TrackUtils::ToInt32Truncated(double value) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // NaN fails both comparisons below and would reach the cast, which is undefined for it; positive
  // infinity would clamp to the largest value instead. Negative infinity needs no test, as the
  // lower clamp catches it.
  if (std::isnan(value) || value == std::numeric_limits<double>::infinity()) return kMin;
  const double truncated = std::trunc(value);
  // Both limits are exact as doubles, so what passes the clamps fits the cast: -2.7 gives -2, and
  // 3e9 gives 2147483647.
  if (truncated <= static_cast<double>(kMin)) return kMin;
  if (truncated >= static_cast<double>(kMax)) return kMax;
  return static_cast<std::int32_t>(truncated);
}

OptInt TrackUtils::ToInt32Truncated(OptDouble value) {
  return value ? OptInt(ToInt32Truncated(*value)) : OptInt();
}

// For a double this overload wins over the pass-through template in track_types.h, which would
// return the value unchanged.
std::int32_t Narrowed(double value) { return TrackUtils::ToInt32Truncated(value); }

OptInt Narrowed(OptDouble value) { return TrackUtils::ToInt32Truncated(value); }

}  // namespace kavrik::kit::track
