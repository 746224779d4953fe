// RegisterPracticeGames: makes the practice tables the game funnels' GetPracticeGame products (the
// default funnel's plain practice table, the variant funnels' coached one). Called once at start-up by the
// composition root.
#pragma once

namespace kavrik::tutorial::practice {

void RegisterPracticeGames();

}  // namespace kavrik::tutorial::practice
