// A kill at any moment of a save (the game is saving on pause when the system ends it) leaves the
// preferences file whole, with the values of the last save or of the one before.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/app/prefs_test_support.h"

namespace kavrik::app::testing {
namespace {

using PrefsKillTest = PrefsFixture;

// Each save's values agree with one another, so a mix of two saves shows.
std::string PayloadOf(std::int32_t generation) {
  return std::string(1000 + generation % 3000, static_cast<char>('a' + generation % 26));
}

// Tells the parent through `ready` once its first save is on disk, so the kill falls among later
// saves however slowly a loaded machine starts the child.
[[noreturn]] void SaveForever(const std::string& directory, int ready) {
  prefs::BinaryPrefs store(directory, nullptr);
  for (std::int32_t generation = store.GetInt("gen", 0) + 1; generation < 1'000'000; ++generation) {
    store.SetInt("gen", generation);
    store.SetString("payload", PayloadOf(generation));
    store.SetData("CheckOrFoldRule", RoundRuleModel{"round", generation});
    store.Save();
    if (ready >= 0) {
      const char byte = 1;
      (void)!::write(ready, &byte, 1);
      ::close(ready);
      ready = -1;
    }
  }
  ::_exit(0);
}

TEST_F(PrefsKillTest, AKillDuringSaveLeavesTheOldOrTheNewValues) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::int32_t lastSeen = 0;
  for (int round = 0; round < 15; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(Directory(), ready[1]);
    }
    ::close(ready[1]);
    pollfd first{ready[0], POLLIN, 0};
    EXPECT_EQ(::poll(&first, 1, 60'000), 1) << "round " << round << ": the child never saved";
    ::close(ready[0]);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    crash_->reports.clear();
    auto store = Open();
    const std::int32_t generation = store->GetInt("gen", 0);
    EXPECT_TRUE(crash_->reports.empty()) << "round " << round;
    EXPECT_GE(generation, lastSeen) << "round " << round;
    if (generation > 0) {
      EXPECT_EQ(store->GetString("payload", ""), PayloadOf(generation)) << "round " << round;
      EXPECT_EQ(store->GetData<RoundRuleModel>("CheckOrFoldRule", {}).ShowCount, generation)
          << "round " << round;
    }
    lastSeen = generation;
  }
  EXPECT_GT(lastSeen, 0) << "no save completed in any round";
}

}  // namespace
}  // namespace kavrik::app::testing
