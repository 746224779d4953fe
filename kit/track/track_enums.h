// The enumerations that legacy track calls carry, and the strings they take on the wire.
//
// StringValue of a value outside its enumeration reports "<kind> not defined: <number>" through a
// failed precondition and gives the empty string, which the call then carries. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrik::kit::track {

enum class PerfMetric : std::int32_t {
  Api = 0,
  Fps = 1,
  Bandwidth = 2,
  MemUsage = 3,
  Transition = 4,
  Request = 5,
  Load = 6,
  Error = 7,
  Timing = 8
};
enum class NumFriendsMetric : std::int32_t {
  NumNeighbor = 0,
  NumSnFriends = 1,
  NumFriendsWithApp = 2,
  NumNonFriendNeighbors = 3
};
enum class AppFriendAction : std::int32_t { Add = 0, Remove = 1 };
enum class Gender : std::int32_t { Male = 0, Female = 1, Unknown = 2 };
enum class GoodsType : std::int32_t { Consumable = 0, Durable = 1 };
enum class GoodsSubtype : std::int32_t { Perpetual = 0, Null = 1 };
enum class Provider : std::int32_t {
  Android = 0,
  Att = 1,
  FbCredits = 2,
  GameCard = 3,
  GlobalCollect = 4,
  Itunes = 5,
  Offerpal = 6,
  Paymentech = 7,
  PaypalEco = 8,
  Sprint = 9,
  Tmobile = 10
};

class TrackEnums {
 public:
  static std::string StringValue(PerfMetric value);
  static std::string StringValue(NumFriendsMetric value);
  static std::string StringValue(AppFriendAction value);
  static std::string StringValue(Gender value);
  static std::string StringValue(GoodsType value);
  static std::string StringValue(GoodsSubtype value);
  static std::string StringValue(Provider value);
  // Male or Female ignoring letter case; anything else, absent included, Unknown.
  static Gender StringToGender(const std::optional<std::string>& text);
};

}  // namespace kavrik::kit::track
