/*
 * Pins the lobby's level progress to integer division: 7 of 50 gives 0, and a maximum of 0 gives
 * back the level itself.
 */
#include <gtest/gtest.h>

#include "meta/lobby/lobby_controller.h"

namespace kavrik::meta {
namespace {

TEST(LevelProgressTest, IsTheWholeQuotientOfLevelByMaxLevel) {
  struct Case {
    int level, maxLevel;
    float progress;
  };
  for (const Case c : {Case{7, 50, 0.0f}, Case{50, 50, 1.0f}, Case{7, 0, 7.0f}, Case{0, 50, 0.0f}}) {
    EXPECT_FLOAT_EQ(LobbyController::LevelProgress(c.level, c.maxLevel), c.progress)
        << c.level << "/" << c.maxLevel;
  }
}

}  // namespace
}  // namespace kavrik::meta
