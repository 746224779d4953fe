// RoundEndCommand: the last command of a round's end at the table. It shows the pot going to a
// single winner, or the players who went Kavrik paying into the pot, and, when the pot went over
// its limit, the excess flowing into the jackpot; a tie shows the tie status. It drives the table
// view (also as its ITableStatus) and the jackpot model, and ends with the trump icon's
// end-of-round animation and the dealer button's hide.
//
// The pot excess is the one the table knew when the round-end response arrived (-1: none); a
// later excess never reaches it. A round end without winners presents nothing and completes at
// once with a Warn, so the queue never waits on it. Kavrik seats whose HUD shows 0 chips (or no
// HUD, or no seat) fly no chips; when none is left the Error
// "[RoundEndCommand]::OnPlayKavrikAnimations: NOT AvailableKavrikPlayers" is logged and the hole
// still closes. The presentation goes on when the last Kavrik seat's chips land.
//
// Forcing or terminating it completes it; animations already asked of the view are left to end on
// their own, and their later ends do nothing here. View callbacks hold the command weakly.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/commands/available_player.h"
#include "game/commands/pot_command_base.h"
#include "net/protocol/hand_messages.h"

namespace kavrik::game::commands {

class RoundEndCommand final : public PotCommandBase {
 public:
  static constexpr float kStatusTime = 3.0F;
  static constexpr float kTieAfterExcessTime = 4.0F;
  static constexpr int kKavrikChipCount = 5;

  RoundEndCommand(const std::shared_ptr<model::Table>& table, const std::shared_ptr<model::Jackpot>& jackpot,
                  std::shared_ptr<tables::ITableView> tableView,
                  std::shared_ptr<net::protocol::RoundEndResponse> response, std::int64_t exceededPotAmount);

 protected:
  void LogExecute() const override;
  void Play() override;
  void OnCommandCompleted() override;

 private:
  struct AvailablePlayers {
    std::vector<AvailablePlayer> others;
    AvailablePlayer last = AvailablePlayer::GetDefault();
    bool found = false;
  };

  bool HasTiePlayers() const { return WinnerCount() > 1; }
  std::size_t WinnerCount() const;
  std::size_t KavrikCount() const;
  AvailablePlayers GetAvailablePlayers() const;

  void PlayWinnerAnimations();
  void OnWinnerHoleOpened();
  void AfterWinner();
  void PlayKavrikAnimations();
  void OnKavrikHoleOpened();
  void OnPlayKavrikCompletedAnimations();
  void AfterKavrik();
  void AfterExcess();

  std::shared_ptr<net::protocol::RoundEndResponse> response_;
  int winnerPosition_ = -1;
  // The Kavrik chips fly beside the queue; kept while they fly.
  std::shared_ptr<QueueableCommand> kavrikFlights_;
};

}  // namespace kavrik::game::commands
