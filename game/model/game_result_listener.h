// LeaveTableReason and IGameResultListener: how a table hands its exit to the screen that opened
// it (the lobby). The game screen and tutorial controllers call ExitGame once per table; the
// listener opens its transition, closes the game's controller and then runs `onCompleted`.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace kavrik::game::model {

enum class LeaveTableReason { GameToLobby = 0, TutorialToLobby = 1, NewSimilarTable = 2, TutorialToGame = 3 };

constexpr std::string_view ToString(LeaveTableReason reason) {
  switch (reason) {
    case LeaveTableReason::GameToLobby: return "GameToLobby";
    case LeaveTableReason::TutorialToLobby: return "TutorialToLobby";
    case LeaveTableReason::NewSimilarTable: return "NewSimilarTable";
    case LeaveTableReason::TutorialToGame: return "TutorialToGame";
  }
  return "Unknown";
}

class IGameResultListener {
 public:
  virtual ~IGameResultListener() = default;
  virtual void ExitGame(std::function<void()> onCompleted, LeaveTableReason reason) = 0;
};

}  // namespace kavrik::game::model
