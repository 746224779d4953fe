/*
 * Turns a web login answer into the game's user record and renders that record as text for logs
 * and crash reports. FromWebLogin fills the fields the answer supplies and leaves the rest at
 * their defaults. ForReports wraps a copy of the record in an adapter, whose text and metadata
 * calls run the record's own ToString and GetMetaData.
 */
#include "game/model/user_data.h"

#include <fmt/format.h>

#include "core/logging/secret_masker.h"

#include <utility>

namespace kavrik::game::model {

namespace {

// An absent text and one that literally reads "null" come out the same.
std::string OrNull(const std::optional<std::string>& text) { return text ? *text : std::string("null"); }

// The crash reporter's and the logger's view of one copy of the record.
class ReportedUser final : public app::reporting::UserData {
 public:
  explicit ReportedUser(model::UserData user) : user_(std::move(user)) {}
  std::int64_t UserId() const override { return user_.UserId; }
  std::string ToString() const override { return user_.ToString(); }
  app::reporting::MetaData GetMetaData() const override { return user_.GetMetaData(); }

 private:
  // The model:: qualifier is needed: inside this class plain UserData names the reporting base.
  model::UserData user_;
};

}  // namespace

// ChipsForWallet stays 0 and both hashes stay empty, since nothing here sets them.
UserData UserData::FromWebLogin(const net::rest::WebLoginResponse& response) {
  UserData data;
  const auto& user = response.user;
  data.UserId = user.uid;
  data.Vid = response.varlo ? response.varlo->Vid() : 0;
  data.FacebookId = user.facebook_id;
  data.Token = response.game_token;
  data.CreateDate = user.create_date;
  data.LoginType = user.auth_type;
  data.Name = user.name;
  data.Level = user.level;
  data.ChipsForTotal = user.chips;
  data.Ticket = user.ticket;
  data.KpCoin = user.kp_coin;
  data.CountDay = user.day_count_since_create_date;
  data.CountTotalGame = user.total_game_count;
  // Without a server list GameServers stays a null pointer, which differs from a list with no
  // entries.
  if (response.servers) {
    data.GameServers = std::make_shared<const std::vector<net::rest::GameServer>>(*response.servers);
  }
  data.IpAddress = response.client_info.IpAddress();
  data.Snid = user.Snid();
  return data;
}

// The values carry no labels, so their order alone tells them apart.
std::string UserData::GetFormattedGenus() const {
  return fmt::format("{}:{}:{}:{}:{}", ChipsForTotal, KpCoin, Level, CountDay, CountTotalGame);
}

std::string UserData::ToString() const {
  return fmt::format(
      "UID={} | VID={} | FID={} | SNID={} | CreateDate={} | LoginType={} | IpAddress={} | Name={} | Level={} "
      "| "
      "ChipsForTotal={} | Ticket={} | KpCoin={} | CountDay={} | CountTotalGame={}",
      UserId, Vid, OrNull(FacebookId), core::EnumName(Snid), OrNull(CreateDate), OrNull(LoginType),
      IpAddress ? core::logging::SecretMasker::Field(*IpAddress) : std::string_view("null"), OrNull(Name),
      Level, ChipsForTotal, Ticket, KpCoin, CountDay, CountTotalGame);
}

// Unlike ToString, this leaves out the name, the Facebook id and even the masked address.
app::reporting::MetaData UserData::GetMetaData() const {
  return {{"UID", std::to_string(UserId)},
          {"VID", std::to_string(Vid)},
          {"SNID", core::EnumName(Snid)},
          {"CreateDate", OrNull(CreateDate)},
          {"LoginType", OrNull(LoginType)},
          {"Level", std::to_string(Level)},
          {"ChipsForTotal", std::to_string(ChipsForTotal)},
          {"Ticket", std::to_string(Ticket)},
          {"KpCoin", std::to_string(KpCoin)},
          {"CountDay", std::to_string(CountDay)},
          {"CountTotalGame", std::to_string(CountTotalGame)}};
}

// A snapshot: later changes to this record don't show in the returned object.
std::shared_ptr<const app::reporting::UserData> UserData::ForReports() const {
  return std::make_shared<ReportedUser>(*this);
}

}  // namespace kavrik::game::model
