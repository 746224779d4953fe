// RegisterPracticeGames: makes the practice tables the game funnels' GetPracticeGame products (the
// default funnel's plain practice table). Called once at start-up by the composition root.
#pragma once

namespace kavrik::tutorial::practice {

void RegisterPracticeGames();

}  // namespace kavrik::tutorial::practice
