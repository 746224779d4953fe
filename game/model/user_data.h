// UserData: the logged-in user's record as the game keeps it: identity, the game token, the
// address the web login saw, and the totals (chips, tickets, premium coins, level, games played)
// that game-server responses keep current. A plain value: every read through the user data
// service is a copy, and changing a copy never reaches the service. ForReports gives the copy as
// the crash reporter's and the logger's view of the user (app/reporting/user_data.h).
//
// Its texts never carry the token, and its text form masks the address. Any thread for a copy of
// its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/reporting/user_data.h"
#include "net/rest/rest_models.h"

namespace kavrik::game::model {

class UserData {
 public:
  std::int64_t UserId = 0;
  std::int64_t Vid = 0;
  std::optional<std::string> FacebookId;
  std::optional<std::string> Token;
  std::optional<std::string> CreateDate;
  std::optional<std::string> LoginType;
  std::optional<std::string> Name;
  std::int32_t Level = 0;
  std::int64_t ChipsForTotal = 0;
  std::int64_t ChipsForWallet = 0;
  std::int64_t Ticket = 0;
  std::int64_t KpCoin = 0;
  std::int64_t CountDay = 0;
  std::int64_t CountTotalGame = 0;
  std::optional<std::string> GiftHash;
  std::optional<std::string> AchievementHash;
  // Shared by copies, as the login answer's list is never changed afterwards.
  std::shared_ptr<const std::vector<net::rest::GameServer>> GameServers;
  std::optional<std::string> IpAddress;
  net::rest::Snid Snid{};

  // The record of a successful web login's answer.
  static UserData FromWebLogin(const net::rest::WebLoginResponse& response);

  // "<chips>:<premium coins>:<level>:<day count>:<games played>", e.g. "25000:0:3:2:41".
  std::string GetFormattedGenus() const;
  // "UID=.. | VID=.. | FID=.. | SNID=.. | CreateDate=.. | LoginType=.. | IpAddress=.. | Name=.. |
  // Level=.. | ChipsForTotal=.. | Ticket=.. | KpCoin=.. | CountDay=.. | CountTotalGame=.."; absent
  // texts are "null". The address shows as the mask; the token, wallet chips, hashes and servers
  // are not written.
  std::string ToString() const;
  // UID, VID, SNID, CreateDate, LoginType, Level, ChipsForTotal, Ticket, KpCoin, CountDay and
  // CountTotalGame, in this order.
  app::reporting::MetaData GetMetaData() const;
  UserData ShallowCopy() const { return *this; }
  // This copy as the crash reporter reads a user.
  std::shared_ptr<const app::reporting::UserData> ForReports() const;
};

// The user data service as the sign-in sees it: the record of the last web login, replaced by each
// successful one and emptied by ClearCache (a base: the controller framework's cache view).
class IUserDataStore : public app::controllers::IUserDataCache {
 public:
  // A copy of the record.
  virtual model::UserData UserData() const = 0;
  // Replaces the record (and starts keeping its totals current from the game server's answers).
  virtual void SetUserData(const model::UserData& userData) = 0;
};

}  // namespace kavrik::game::model
