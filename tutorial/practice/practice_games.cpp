#include "tutorial/practice/practice_games.h"

#include <memory>

#include "game/factories/game_funnels.h"
#include "tutorial/practice/practice_game_factory.h"
#include "tutorial/practice/variant_practice_game_factory.h"

namespace kavrik::tutorial::practice {

void RegisterPracticeGames() {
  // Each call makes a new factory: a factory serves one table.
  game::factories::GameFunnelFactory::RegisterPracticeGame(
      false, [] { return std::make_shared<PracticeGameFactory>(); });
  game::factories::GameFunnelFactory::RegisterPracticeGame(
      true, [] { return std::make_shared<VariantPracticeGameFactory>(); });
}

}  // namespace kavrik::tutorial::practice
