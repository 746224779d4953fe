#include "tutorial/practice/practice_games.h"

#include <memory>

#include "game/factories/game_funnels.h"
#include "tutorial/practice/practice_game_factory.h"

namespace kavrik::tutorial::practice {

void RegisterPracticeGames() {
  // Each call makes a new factory: a factory serves one table.
  game::factories::GameFunnelFactory::RegisterPracticeGame(false, [] { return std::make_shared<PracticeGameFactory>(); });
}

}  // namespace kavrik::tutorial::practice
