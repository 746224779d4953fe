// PracticeGame: the plain practice table's game model. A practice table is a real server table,
// so its game is the online game as it stands; the type tells the practice controllers which
// form they run over. Main thread only.
#pragma once

#include <memory>

#include "game/model/basic_game.h"
#include "game/model/game.h"

namespace kavrik::tutorial::practice {

class PracticeGame : public game::model::BasicGame, public virtual game::model::IPracticeGame {
 public:
  using BasicGame::BasicGame;
};

}  // namespace kavrik::tutorial::practice
