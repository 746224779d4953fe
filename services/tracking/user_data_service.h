// IUserDataService / UserDataService: the logged-in user's record (UserData) for the whole game.
// The web login sets it, game-server responses keep its totals current, the local player's table
// statistics push their chip totals and game count into it (it is their chips asset and common
// statistics), and the logout clears it.
//
// The interface is the whole service; the narrower views that the game model (the local user's id
// and creation date) and the controller framework (clearing the cache) hold are its bases.
//
// SetUserData registers one handler for each of the five responses that carry the user's totals
// (profile, game statistics, chip change, tickets, level-up), appended to the game service's
// listeners; every SetUserData registers them again, and ClearCache or Dispose removes every
// registration. A response with a non-zero error code changes nothing.
//
// Main thread only (responses are dispatched there).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/controllers/controller_services.h"
#include "game/model/game_services.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/socket/response_listener.h"
#include "services/tracking/data_services.h"
#include "services/tracking/user_data.h"

namespace kavrik::services::tracking {

class IUserDataService : public game::model::IUserDataService,
                         public game::model::IUserDataStore,
                         public IChipsAsset,
                         public ICommonStatistics {
 public:
  // (UserData and SetUserData: the store's; SetUserData also registers the response handlers and
  // logs the record's text.)
  virtual bool IsMyUser(std::int64_t uid) const = 0;
};

class UserDataService final : public net::socket::ResponseReceiver, public IUserDataService {
 public:
  UserDataService() = default;
  UserDataService(const UserDataService&) = delete;
  UserDataService& operator=(const UserDataService&) = delete;
  ~UserDataService() override;

  tracking::UserData UserData() const override { return userData_; }
  void SetUserData(const tracking::UserData& userData) override;
  // Unregisters the handlers and empties the record.
  void ClearCache() override;
  bool IsMyUser(std::int64_t uid) const override { return uid == userData_.UserId; }
  void UpdateUserData(const net::protocol::User* user) override;

  std::int64_t UserId() const override { return userData_.UserId; }
  std::string CreateDate() const override { return userData_.CreateDate.value_or(std::string()); }

  std::int64_t ChipsForTotal() const override { return userData_.ChipsForTotal; }
  std::int64_t ChipsForWallet() const override { return userData_.ChipsForWallet; }
  std::int64_t CountTotalGame() const override { return userData_.CountTotalGame; }
  void SetChipsForTotal(std::int64_t chips) { userData_.ChipsForTotal = chips; }
  void SetChipsForWallet(std::int64_t chips) { userData_.ChipsForWallet = chips; }
  void SetCountTotalGame(std::int64_t count) { userData_.CountTotalGame = count; }
  void UpdateChipsAsset(const IChipsAsset* chipAsset) override;
  void UpdateCommonStatistics(const ICommonStatistics* commonStatistics) override;

  // Unregisters the handlers; the record stays.
  void Dispose();

 private:
  void RegisterHandlers();
  void UnregisterHandlers();
  void OnFetchUserProfile(const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response);
  void OnUserGameStatistics(const std::shared_ptr<net::protocol::UserGameStatisticsResponse>& response);
  void OnChipChangeForMyUser(const std::shared_ptr<net::protocol::ChipChangeForMyUserResponse>& response);
  void OnUpdateTickets(const std::shared_ptr<net::protocol::UpdateTicketsResponse>& response);
  void OnLevelUp(const std::shared_ptr<net::protocol::LevelUpResponse>& response);

  tracking::UserData userData_;
};

}  // namespace kavrik::services::tracking
