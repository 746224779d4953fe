/*
 * Converts guild sources and environments to wire texts and back, and formats a guild role with
 * its rank. Both directions read the same table, so an enum member without an entry there is
 * written as the default text and can't be parsed back.
 */
#include "kit/track/schemas/guild_enums.h"

#include "kit/track/schemas/schema_enums.h"

namespace kavrik::kit::track {

const std::map<VTrackGuildSource, std::string_view>& VTrackGuildEnumsHelper::GuildSourceMap() {
  // Built on the first call, under the language's thread-safe initialisation of local statics;
  // later calls return the same map.
  static const std::map<VTrackGuildSource, std::string_view> map{
      {VTrackGuildSource::GuildsService, "guilds_service"}, {VTrackGuildSource::Nakama, "nakama"}};
  return map;
}

const std::map<VTrackGuildEnvironment, std::string_view>& VTrackGuildEnumsHelper::EnvironmentMap() {
  static const std::map<VTrackGuildEnvironment, std::string_view> map{
      {VTrackGuildEnvironment::Dev, "dev"},
      {VTrackGuildEnvironment::Stage, "stage"},
      {VTrackGuildEnvironment::Prod2, "prod2"}};
  return map;
}

std::string VTrackGuildEnumsHelper::ConvertGuildSource(VTrackGuildSource value) {
  return ConvertSchemaEnum(GuildSourceMap(), value, GuildSourceDefaultValue);
}

std::string VTrackGuildEnumsHelper::ConvertGuildEnvironment(VTrackGuildEnvironment value) {
  return ConvertSchemaEnum(EnvironmentMap(), value, EnvironmentDefaultValue);
}

VTrackGuildSource VTrackGuildEnumsHelper::ParseGuildSource(std::string_view text) {
  return ParseSchemaEnum(GuildSourceMap(), text);
}

VTrackGuildEnvironment VTrackGuildEnumsHelper::ParseGuildEnvironment(std::string_view text) {
  // Matching is exact, so "prod2" gives Prod2 but "PROD2" gives Dev.
  return ParseSchemaEnum(EnvironmentMap(), text);
}

std::string VTrackGuildsRoleRank::ToString() const {
  // The switch has no default, so this starting value also covers numbers cast to GuildRole from
  // outside its members: role 9 with rank 2 gives "SYSTEM:2".
  std::string_view role = "SYSTEM";
  switch (role_) {
    case GuildRole::Leader: role = "LEADER"; break;
    case GuildRole::Member: role = "MEMBER"; break;
    case GuildRole::User: role = "USER"; break;
    case GuildRole::System: break;
  }
  return std::string(role) + ":" + std::to_string(rank_);
}

}  // namespace kavrik::kit::track
