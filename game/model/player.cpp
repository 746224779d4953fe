/*
 * Binds one seat to its HUD: calls from the seat's deck are passed on to the view, and three
 * server responses change the chips shown. Those responses reach the private handlers through the
 * registrations made in the constructor. They may concern another seat, so a handler compares the
 * user in the response with user_ before it touches the view. Once Clear has dropped the view,
 * forwarding calls do nothing and getters return a default or null.
 */
#include "game/model/player.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/reporting/logger.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::protocol::GameUser;
using net::protocol::HighLowBetPlayResponse;
using net::protocol::JackpotWinnerAsADealerOutputResponse;
using net::protocol::JackpotWinnerResponse;
using net::protocol::RoundEndResponse;
using net::socket::GameService;
using tables::PlayerGameState;

namespace {

// Tests for null first, so callers can pass the result of get() without checking their shared
// pointer.
bool Succeeded(const net::protocol::GameResponse* response) {
  return response != nullptr && response->Success();
}

// The users a server list holds: a nil list holds none, and null entries are skipped.
std::vector<const GameUser*> UsersOf(const net::protocol::List<net::protocol::Record<GameUser>>& users) {
  std::vector<const GameUser*> present;
  if (!users) return present;
  for (const auto& user : *users) {
    // These pointers are borrowed from the records, so the result must not outlive the response
    // that holds the list.
    if (user) present.push_back(user.get());
  }
  return present;
}

bool Lists(const std::vector<const GameUser*>& users, std::int64_t uid) {
  return std::any_of(users.begin(), users.end(), [uid](const GameUser* user) { return user->Uid == uid; });
}

}  // namespace

Player::Player(std::shared_ptr<tables::IPlayerUiView> playerUiView) : playerUiView_(std::move(playerUiView)) {
  if (!playerUiView_) Logger::Error("[Player]::Player: PlayerUiView is null.");
  auto& service = GameService::Instance();
  // What is registered here has to be matched in Unregister, which Clear and the destructor share.
  service.RegisterForResponse(this, &Player::OnJackpotWinnerAsADealer);
  service.RegisterForResponse(this, &Player::OnJackpotWinner);
  service.RegisterForResponse(this, &Player::OnHighLowBetPlay);
}

// After Clear this unregisters a second time, so handlers that are already gone must be accepted
// there.
Player::~Player() { Unregister(); }

void Player::SetTablePosition(int tablePosition) {
  index_ = tablePosition;
  if (playerUiView_) playerUiView_->SetTablePosition(tablePosition);
}

void Player::SetUser(GameUserRecord user) {
  if (!user) {
    Logger::Error("[Player]::User: User is null; the seat keeps its user.");
    return;
  }
  // The parameter is moved from here, so the view must be given user_ and not user.
  user_ = std::move(user);
  if (playerUiView_) playerUiView_->SetUser(user_);
}

void Player::RemoveUser() {
  // The Uid has to be read before the reset; an empty seat logs an empty string.
  Logger::Debug("[Player]:: {0} is removed.", user_ ? std::to_string(user_->Uid) : std::string());
  user_.reset();
  if (playerUiView_) playerUiView_->RemoveUser();
}

void Player::Clear() {
  if (playerUiView_) playerUiView_->Clear();
  playerUiView_ = nullptr;  // released with its scene object
  Unregister();
}

void Player::Unregister() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &Player::OnJackpotWinnerAsADealer);
  service.UnregisterForResponse(this, &Player::OnJackpotWinner);
  service.UnregisterForResponse(this, &Player::OnHighLowBetPlay);
}

void Player::RoundEnd() {
  if (playerUiView_) playerUiView_->UpdatePlayerGameState(PlayerGameState::RoundEnd);
}

void Player::OnRoundEndCommand(const std::shared_ptr<RoundEndResponse>& response) {
  // An empty seat, a waiting user and a missing or failed response all stop here, so RoundResultOf
  // can rely on user_ and on the response.
  if (!user_ || IsUserWaiting() || !Succeeded(response.get())) {
    Logger::Debug("[Player]::OnRoundEndCommand: User is null.");
    return;
  }
  if (playerUiView_) playerUiView_->UpdatePlayerGameState(RoundResultOf(*response));
  Logger::Debug("[Player]::OnRoundEnd: {0}", user_->Uid);
}

// Needs a seated user. If 7 wins alone, seat 7 gets Winner. If 7 and 9 both win with Check set,
// both get Tie; if Check is false for either of them, both get None.
PlayerGameState Player::RoundResultOf(const RoundEndResponse& response) const {
  const std::int64_t uid = user_->Uid;
  const std::vector<const GameUser*> winners = UsersOf(response.Winners);
  if (Lists(winners, uid)) {
    // Null entries were dropped by UsersOf, so a list of one user and one null still counts as a
    // single winner.
    if (winners.size() == 1) return PlayerGameState::Winner;
    const bool allChecked =
        std::all_of(winners.begin(), winners.end(), [](const GameUser* winner) { return winner->Check; });
    return allChecked ? PlayerGameState::Tie : PlayerGameState::None;
  }
  // Reached only by a seat that is not among the winners, so winning takes precedence over being
  // listed in Kavriks.
  return Lists(UsersOf(response.Kavriks), uid) ? PlayerGameState::Kavrik : PlayerGameState::None;
}

void Player::OnJackpotWinnerAsADealer(const std::shared_ptr<JackpotWinnerAsADealerOutputResponse>& response) {
  // A null response gives a null winner here, and UpdateJackpotWinner returns on the response
  // before it looks at the winner.
  UpdateJackpotWinner(response.get(), response ? response->GameUser : nullptr);
}

void Player::OnJackpotWinner(const std::shared_ptr<JackpotWinnerResponse>& response) {
  UpdateJackpotWinner(response.get(), response ? response->GameUser : nullptr);
}

void Player::UpdateJackpotWinner(const net::protocol::GameResponse* response, const GameUserRecord& winner) {
  // Comes before the winner test, so a failed response without a user is dropped quietly instead
  // of being logged as an error.
  if (!user_ || IsUserWaiting() || !Succeeded(response)) return;
  if (!winner) {
    Logger::Error("[Player]::UpdateJackpotWinner: {0} has no GameUser.", response->Type);
    return;
  }
  if (winner->Uid == user_->Uid && playerUiView_) playerUiView_->SetUpdatedChips(winner->ChipsInTable, false);
}

void Player::OnHighLowBetPlay(const std::shared_ptr<HighLowBetPlayResponse>& response) {
  // Has no test for waiting, unlike the jackpot path: a user who waits for the next round still
  // gets the new chips.
  if (!Succeeded(response.get()) || !user_) return;
  if (!response->User) {
    Logger::Error("[Player]::OnHighLowBetPlay: HighLowBetPlayResponse has no User.");
    return;
  }
  if (response->User->Uid == user_->Uid && playerUiView_)
    playerUiView_->SetUpdatedChips(response->User->ChipsInTable, true);
}

void Player::SetTimer(std::shared_ptr<app::util::Timer> timer) {
  if (playerUiView_) playerUiView_->StartTimer(std::move(timer));
}

void Player::EndTimer() {
  if (playerUiView_) playerUiView_->EndTimer();
}

void Player::SetTrickCount(int trickCount) {
  if (playerUiView_) playerUiView_->SetTrickCount(trickCount);
}

void Player::SetGameTurn(const PlayerTurn& playerTurn) {
  if (playerUiView_) playerUiView_->SetPlayerTurn(playerTurn);
}

PlayerTurn Player::GetPlayerTurn() const {
  return playerUiView_ ? playerUiView_->GetPlayerTurn() : PlayerTurn();
}

void Player::ResetState() {
  if (playerUiView_) playerUiView_->ResetState();
}

void Player::DiscardEnded() {
  if (playerUiView_) playerUiView_->DiscardEnded();
}

void Player::UpdateBlocker(bool blockGifts) {
  if (!user_) {
    Logger::Warn("[Player]::UpdateBlocker: User is null.");
    return;
  }
  // The flag is kept on the user's record, so it changes even when no view is left to show it.
  user_->BlockGifts = blockGifts;
  if (playerUiView_) playerUiView_->SetBlockGifts(blockGifts, true);
}

void Player::EnableGiftButton() {
  if (playerUiView_) playerUiView_->EnableGiftButton();
}

void Player::DisableGiftButtons() {
  if (playerUiView_) playerUiView_->DisableGiftButton();
}

void Player::ResetGiftButton() {
  if (playerUiView_) playerUiView_->ResetGiftButton();
}

platform::RectTransform* Player::GetPlayerUiViewChatSnapParent() const {
  return playerUiView_ ? playerUiView_->GetPlayerUiViewChatSnapParent() : nullptr;
}

}  // namespace kavrik::game::model
