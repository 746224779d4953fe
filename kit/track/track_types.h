// The value types of track call arguments. An absent optional writes no member; an absent list
// writes no member either, while an empty list is written as an empty array.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/device/device_enums.h"
#include "core/text/date_time.h"
#include "kit/common/identifiers.h"
#include "kit/track/taxonomy.h"
#include "kit/track/track_enums.h"

namespace kavrik::kit::track {

using OptString = std::optional<std::string>;
using OptLong = std::optional<std::int64_t>;
using OptInt = std::optional<std::int32_t>;
using OptDouble = std::optional<double>;
using OptBool = std::optional<bool>;
using OptTime = std::optional<core::DateTime>;
using OptVid = std::optional<Vid>;
using OptPid = std::optional<Pid>;
using OptSnid = std::optional<Snid>;
using OptSnuid = std::optional<Snuid>;
using OptClientId = std::optional<core::ClientId>;
using VidList = std::optional<std::vector<Vid>>;
using PidList = std::optional<std::vector<Pid>>;
// Elements may be absent: countDetail writes them as JSON null.
using StringList = std::optional<std::vector<OptString>>;
using IntList = std::optional<std::vector<std::int32_t>>;

// The operations with an integer and a double form (track_operations.inc): the double type of each
// integer argument, and the conversions between the forms. Narrowed truncates toward zero and
// clamps to the 32-bit range (TrackUtils::ToInt32Truncated); every other argument passes as it is.
template <typename T>
struct Widening {
  using type = T;
};
template <>
struct Widening<std::int32_t> {
  using type = double;
};
template <>
struct Widening<OptInt> {
  using type = OptDouble;
};
template <typename T>
using WidenedType = typename Widening<T>::type;

template <typename T>
const T& Widened(const T& value) {
  return value;
}
inline double Widened(std::int32_t value) { return value; }
inline OptDouble Widened(OptInt value) { return value ? OptDouble(*value) : OptDouble(); }
template <typename T>
const T& Narrowed(const T& value) {
  return value;
}
std::int32_t Narrowed(double value);
OptInt Narrowed(OptDouble value);

}  // namespace kavrik::kit::track
