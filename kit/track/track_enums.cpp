/*
 * Turns enumeration values into their wire strings and reads a gender back from text. Each
 * StringValue overload gives Lookup its own table and message, and Lookup uses the value's number
 * as the index. The order of each table must therefore follow its enumeration in the header.
 */
#include "kit/track/track_enums.h"

#include <array>
#include <cstddef>

#include "core/result/preconditions.h"
#include "core/util/enum_names.h"

namespace kavrik::kit::track {

namespace {

// Wire strings indexed by the enumeration's value, which runs from 0 without gaps.
template <typename E, std::size_t N>
std::string Lookup(E value, const std::array<std::string_view, N>& names, std::string_view notDefined) {
  const auto index = static_cast<std::int32_t>(value);
  // A cast can produce a number outside the enumeration, so both ends are tested. Gender 3 fails
  // because its table has N = 3 and 3 < 3 is false.
  if (index >= 0 && static_cast<std::size_t>(index) < N)
    return std::string(names[static_cast<std::size_t>(index)]);
  // The condition is a constant false because the check serves only to report; index fills the {0}
  // of the message.
  core::Preconditions::True(false, notDefined, index);
  return {};
}

// Position is meaning here: MemUsage is 3, so "mem_usage" must stay the fourth entry. A size
// larger than the list would leave empty names that Lookup returns without reporting.
constexpr std::array<std::string_view, 9> kPerfMetrics = {
    "api", "fps", "bandwidth", "mem_usage", "transition", "request", "load", "error", "timing"};
constexpr std::array<std::string_view, 4> kNumFriendsMetrics = {
    "num_neighbor", "num_sn_friends", "num_friends_with_app", "num_non_friend_neighbors"};
constexpr std::array<std::string_view, 2> kAppFriendActions = {"add", "remove"};
constexpr std::array<std::string_view, 3> kGenders = {"male", "female", "unknown"};
constexpr std::array<std::string_view, 2> kGoodsTypes = {"consumable", "durable"};
// The second entry is the four-letter text null, not an absent value.
constexpr std::array<std::string_view, 2> kGoodsSubtypes = {"perpetual", "null"};
constexpr std::array<std::string_view, 11> kProviders = {
    "android",  "att",        "fb_credits", "game_card", "global_collect", "itunes",
    "offerpal", "paymentech", "paypal_eco", "sprint",    "tmobile"};

}  // namespace

std::string TrackEnums::StringValue(PerfMetric value) {
  return Lookup(value, kPerfMetrics, "perf metric not defined: {0}");
}
std::string TrackEnums::StringValue(NumFriendsMetric value) {
  return Lookup(value, kNumFriendsMetrics, "num friends metric not defined: {0}");
}
std::string TrackEnums::StringValue(AppFriendAction value) {
  return Lookup(value, kAppFriendActions, "app friend action not defined: {0}");
}
std::string TrackEnums::StringValue(Gender value) {
  return Lookup(value, kGenders, "gender not defined: {0}");
}
std::string TrackEnums::StringValue(GoodsType value) {
  return Lookup(value, kGoodsTypes, "goods type not defined: {0}");
}
std::string TrackEnums::StringValue(GoodsSubtype value) {
  return Lookup(value, kGoodsSubtypes, "goods subtype not defined: {0}");
}
std::string TrackEnums::StringValue(Provider value) {
  return Lookup(value, kProviders, "provider not defined: {0}");
}

Gender TrackEnums::StringToGender(const std::optional<std::string>& text) {
  using Table = core::EnumTable<Gender, 1>;
  // Absent text must be handled before the comparisons below dereference it.
  if (!text) return Gender::Unknown;
  if (Table::EqualsIgnoreCase(*text, "male")) return Gender::Male;
  if (Table::EqualsIgnoreCase(*text, "female")) return Gender::Female;
  // The text "unknown" has no test of its own and arrives here with the unrecognised ones.
  return Gender::Unknown;
}

}  // namespace kavrik::kit::track
