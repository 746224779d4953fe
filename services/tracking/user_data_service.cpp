/*
 * Keeps one in-memory user record and overwrites single fields of it as game-server responses and
 * local objects report new totals. SetUserData fills the record and hooks the five response
 * handlers to the game service; from then on each handler checks its response and copies what it
 * carries. ClearCache and Dispose unhook them again. The handlers and the Update methods write the
 * same record with no ordering between sources, so the last writer wins.
 */
#include "services/tracking/user_data_service.h"

#include "core/logging/log.h"
#include "net/socket/game_service.h"

namespace kavrik::services::tracking {

namespace protocol = net::protocol;
using net::socket::GameService;

// The game service drops the callbacks with this object's lifetime, so a service destroyed after
// the game service (at exit) does not reach into it.
UserDataService::~UserDataService() = default;

// The record is stored before the handlers are registered, so the id check in UpdateUserData
// already compares with the new user when the first profile arrives.
void UserDataService::SetUserData(const tracking::UserData& userData) {
  userData_ = userData;
  RegisterHandlers();
  core::Log<UserDataService>::Info("[UserDataService]::SetUserData: {0}", userData_.ToString());
}

// Unregistering comes first because four of the five handlers do not check whose data they get;
// left registered, they would write totals into the emptied record.
void UserDataService::ClearCache() {
  UnregisterHandlers();
  userData_ = tracking::UserData();
  core::Log<UserDataService>::Info("[UserDataService]::ClearCache");
}

void UserDataService::Dispose() { UnregisterHandlers(); }

void UserDataService::UpdateUserData(const protocol::User* user) {
  // Profiles can be those of other players, so one whose Uid differs from the stored UserId is
  // ignored. With 7 stored, a profile for 9 changes nothing.
  if (user == nullptr || user->Uid != userData_.UserId) return;
  userData_.ChipsForTotal = user->ChipsForTotal;
  userData_.ChipsForWallet = user->ChipsForWallet;
  userData_.CountTotalGame = user->NumberOfGamesPlayed;
  userData_.Ticket = user->Tickets;
  userData_.Level = user->Level;
}

void UserDataService::UpdateChipsAsset(const IChipsAsset* chipAsset) {
  if (chipAsset == nullptr) return;
  userData_.ChipsForTotal = chipAsset->ChipsForTotal();
  userData_.ChipsForWallet = chipAsset->ChipsForWallet();
}

void UserDataService::UpdateCommonStatistics(const ICommonStatistics* commonStatistics) {
  if (commonStatistics == nullptr) return;
  userData_.CountTotalGame = commonStatistics->CountTotalGame();
}

void UserDataService::RegisterHandlers() {
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &UserDataService::OnFetchUserProfile);
  service.RegisterForResponse(this, &UserDataService::OnUserGameStatistics);
  service.RegisterForResponse(this, &UserDataService::OnChipChangeForMyUser);
  service.RegisterForResponse(this, &UserDataService::OnUpdateTickets);
  service.RegisterForResponse(this, &UserDataService::OnLevelUp);
}

// Must mirror RegisterHandlers line for line: a handler added there and not here would stay
// registered after ClearCache or Dispose and keep calling this object.
void UserDataService::UnregisterHandlers() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &UserDataService::OnFetchUserProfile);
  service.UnregisterForResponse(this, &UserDataService::OnUserGameStatistics);
  service.UnregisterForResponse(this, &UserDataService::OnChipChangeForMyUser);
  service.UnregisterForResponse(this, &UserDataService::OnUpdateTickets);
  service.UnregisterForResponse(this, &UserDataService::OnLevelUp);
}

void UserDataService::OnFetchUserProfile(
    const std::shared_ptr<protocol::FetchUserProfileResponse>& response) {
  // UserProfile is tested here because it is dereferenced next; a null User inside it is left to
  // UpdateUserData, which returns on null.
  if (!response || !response->Success() || !response->UserProfile) return;
  UpdateUserData(response->UserProfile->User.get());
}

void UserDataService::OnUserGameStatistics(
    const std::shared_ptr<protocol::UserGameStatisticsResponse>& response) {
  if (!response || !response->Success() || !response->gameStatistics) return;
  userData_.CountTotalGame = response->gameStatistics->NumberOfGamesPlayed;
}

void UserDataService::OnChipChangeForMyUser(
    const std::shared_ptr<protocol::ChipChangeForMyUserResponse>& response) {
  if (!response || !response->Success()) return;
  // This response updates the total alone; the wallet figure keeps its value until a profile or a
  // chips asset brings a new one.
  userData_.ChipsForTotal = response->Chips;
}

void UserDataService::OnUpdateTickets(const std::shared_ptr<protocol::UpdateTicketsResponse>& response) {
  if (!response || !response->Success()) return;
  userData_.Ticket = response->Tickets;
}

void UserDataService::OnLevelUp(const std::shared_ptr<protocol::LevelUpResponse>& response) {
  if (!response || !response->Success()) return;
  userData_.Level = response->NewLevel;
}

}  // namespace kavrik::services::tracking
