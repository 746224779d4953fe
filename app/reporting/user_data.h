// UserData: what logging and crash reporting read of the logged-in user's record. The game
// services' user record implements it; the shell only reads it.
//
// - UserId: the game's user id, reported in decimal.
// - ToString: the one-line text form ("UID=... | VID=... | ..."), sent in the support text.
// - GetMetaData: the text values sent as the crash report section "UserDetails", in order.
//
// Implementations are read on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kavrik::app::reporting {

using MetaData = std::vector<std::pair<std::string, std::string>>;

class UserData {
 public:
  virtual ~UserData() = default;
  virtual std::int64_t UserId() const = 0;
  virtual std::string ToString() const = 0;
  virtual MetaData GetMetaData() const = 0;
};

}  // namespace kavrik::app::reporting
