// GameUserProfile: what the table keeps of one player's profile to show it at once on a tap on his
// seat: id, name, level and the picture to show (ProfileImageInfo: a Facebook id, 0 when none, and
// the built-in avatar's name). Plain values.
#pragma once

#include <cstdint>
#include <string>

namespace kavrik::game::model {

struct ProfileImageInfo {
  std::int64_t FacebookId = 0;
  std::string AvatarName;

  bool operator==(const ProfileImageInfo&) const = default;
};

struct GameUserProfile {
  std::int64_t UserId = 0;
  std::string UserName;
  int UserLevel = 0;
  model::ProfileImageInfo ProfileImageInfo;

  bool operator==(const GameUserProfile&) const = default;
};

}  // namespace kavrik::game::model
