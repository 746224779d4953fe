// Player: the model of one seat's HUD. It binds the seat's user to the seat HUD (IPlayerUiView),
// passes the seat deck's changes on to it, sets the round result badge from the round end, and
// keeps the HUD's chips in step with the jackpot wins and high-low plays of the seated user.
//
// At creation it registers, at the end of each list, for JackpotWinnerAsADealerOutputResponse,
// JackpotWinnerResponse and HighLowBetPlayResponse of the game service; Clear (and destruction)
// unregisters them. A handler acts only on a success about this seat's user; a jackpot win is
// ignored while the user waits for the next round.
//
// Defined results for bad input: a null HUD is logged at creation and every HUD call is skipped;
// writing a null user is refused with an Error (emptying a seat is RemoveUser); a success
// response without its user is logged at Error and changes nothing.
//
// One Player per seat deck; the deck owns it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/util/timer.h"
#include "game/model/player_turn.h"
#include "game/tables/player_ui_view.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_records.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::model {

class Player : public net::socket::ResponseReceiver {
 public:
  using GameUserRecord = net::protocol::Record<net::protocol::GameUser>;

  explicit Player(std::shared_ptr<tables::IPlayerUiView> playerUiView);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void SetTablePosition(int tablePosition);
  const GameUserRecord& User() const { return user_; }
  void SetUser(GameUserRecord user);
  void RemoveUser();
  void Clear();

  void RoundEnd();
  void OnRoundEndCommand(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  void SetTimer(std::shared_ptr<app::util::Timer> timer);
  void EndTimer();
  void SetTrickCount(int trickCount);
  void SetGameTurn(const PlayerTurn& playerTurn);
  PlayerTurn GetPlayerTurn() const;
  void ResetState();
  void DiscardEnded();
  void UpdateBlocker(bool blockGifts);
  void EnableGiftButton();
  void DisableGiftButtons();
  void ResetGiftButton();
  platform::RectTransform* GetPlayerUiViewChatSnapParent() const;

 private:
  void OnJackpotWinnerAsADealer(
      const std::shared_ptr<net::protocol::JackpotWinnerAsADealerOutputResponse>& response);
  void OnJackpotWinner(const std::shared_ptr<net::protocol::JackpotWinnerResponse>& response);
  void OnHighLowBetPlay(const std::shared_ptr<net::protocol::HighLowBetPlayResponse>& response);
  void UpdateJackpotWinner(const net::protocol::GameResponse* response, const GameUserRecord& winner);
  tables::PlayerGameState RoundResultOf(const net::protocol::RoundEndResponse& response) const;
  bool IsUserWaiting() const { return user_ && user_->IsWaitingForNextRoundToJoinGame; }
  void Unregister();

  std::shared_ptr<tables::IPlayerUiView> playerUiView_;
  int index_ = 0;
  GameUserRecord user_;
};

}  // namespace kavrik::game::model
