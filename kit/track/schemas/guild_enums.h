// The shared enumerations of the guild event schemas and their helpers.
//
// VTrackGuildEnumsHelper turns the guild source and environment into their wire texts (the text of
// member 0 for a value outside the table) and back (exact, case-sensitive; member 0 for any other
// text). VTrackGuildsRoleRank is a guild role with a rank, written "ROLE:rank" ("MEMBER:2"); a role
// outside Leader, Member and User is written "SYSTEM".
//
// Pure values and functions; the tables are built once and only read, so any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kavrik::kit::track {

enum class VTrackGuildSource : std::int32_t { GuildsService = 0, Nakama = 1 };
enum class VTrackGuildEnvironment : std::int32_t { Dev = 0, Stage = 1, Prod2 = 2 };

class VTrackGuildEnumsHelper {
 public:
  static constexpr std::string_view GuildSourceDefaultValue = "guilds_service";
  static constexpr std::string_view EnvironmentDefaultValue = "dev";

  static const std::map<VTrackGuildSource, std::string_view>& GuildSourceMap();
  static const std::map<VTrackGuildEnvironment, std::string_view>& EnvironmentMap();

  static std::string ConvertGuildSource(VTrackGuildSource value);
  static std::string ConvertGuildEnvironment(VTrackGuildEnvironment value);
  static VTrackGuildSource ParseGuildSource(std::string_view text);
  static VTrackGuildEnvironment ParseGuildEnvironment(std::string_view text);
};

class VTrackGuildsRoleRank {
 public:
  enum class GuildRole : std::int32_t { Leader = 0, Member = 1, User = 2, System = 3 };

  VTrackGuildsRoleRank(GuildRole role, std::int32_t rank) : role_(role), rank_(rank) {}

  std::string ToString() const;
  operator std::string() const { return ToString(); }  // NOLINT: the role-rank is used as its text

 private:
  GuildRole role_;
  std::int32_t rank_;
};

}  // namespace kavrik::kit::track
