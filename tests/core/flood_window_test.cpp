/*
 * Checks a limiter that counts items over a sliding time span, and the text form of generated
 * GUIDs. Check takes as many items as still fit and returns how many were over the limit. The
 * clock is frozen, so items expire just when a test calls Advance.
 */
#include "core/storage/flood_window.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/util/guid_source.h"
#include "core/util/time_util.h"

namespace kavrik::core {
namespace {

using std::chrono::seconds;

class FloodWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeUtil::SetOverrideDateTimeUtc(now_); }
  void TearDown() override { TimeUtil::ClearOverrideDateTimeUtc(); }
  void Advance(TimeSpan by) {
    now_ += by;
    TimeUtil::SetOverrideDateTimeUtc(now_);
  }

  DateTime now_ = MakeDateTime(2026, 1, 1);
  FloodWindow window_;
};

TEST_F(FloodWindowTest, AnswersWhatGoesOverTheLimitAndTakesWhatStillFits) {
  struct Step {
    const char* name;
    TimeSpan advance;
    std::int32_t count;
    std::int32_t over;
    std::int32_t held;
  };
  // With a limit of 10 in 60 seconds, 6 items enter at second 0 and 4 at second 10. At second 61
  // the 6 have expired, so 4 + 2 = 6 are held. Of the next 7, 4 fit and 3 are over. At second 122
  // all the others are 61 seconds old and gone.
  const Step steps[] = {
      {"fits", seconds(0), 6, 0, 6},
      {"fills exactly", seconds(10), 4, 0, 10},
      {"full: all of it is over", seconds(10), 3, 3, 10},
      {"the first item has expired", seconds(41), 2, 0, 6},
      {"partly over: the rest is taken", seconds(0), 7, 3, 10},
      {"everything expired", seconds(61), 1, 0, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    Advance(step.advance);
    EXPECT_EQ(window_.Check(step.count, 10, seconds(60)), step.over);
    EXPECT_EQ(window_.Count(), step.held);
  }
}

TEST_F(FloodWindowTest, ZeroTimeOrALimitBelowOneSwitchesItOff) {
  // When switched off, nothing is over the limit and nothing is remembered, so turning it on later
  // starts from an empty window.
  EXPECT_EQ(window_.Check(1000, 1, TimeSpan::zero()), 0);
  EXPECT_EQ(window_.Check(1000, 1, seconds(-1)), 0);
  EXPECT_EQ(window_.Check(1000, 0, seconds(60)), 0);
  EXPECT_EQ(window_.Count(), 0) << "a window that is off holds nothing";
}

TEST_F(FloodWindowTest, ConcurrentChecksNeverTakeMoreThanTheLimit) {
  std::atomic<std::int32_t> taken{0};
  std::vector<std::thread> threads;
  threads.reserve(4);

  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // Check(1, ...) returns 0 when the item is taken and 1 when it is not, so the difference
      // counts the taken ones. Of 4000 attempts exactly 2500 succeed, since none expire.
      for (int i = 0; i < 1000; ++i) taken += 1 - window_.Check(1, 2500, seconds(60));
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(taken.load(), 2500);
  EXPECT_EQ(window_.Count(), 2500);
}

TEST(GuidSourceTest, GuidsAreRandomVersionFourInTheirTextForm) {
  // The third group starts with the version digit 4, and the fourth with 8, 9, a or b, which marks
  // the variant.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string guid = IGuidSource::Default()->NewGuid();
    EXPECT_TRUE(std::regex_match(guid, form)) << guid;
    seen.insert(guid);
  }
  // A set drops duplicates, so a full size means that all the values differ.
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace kavrik::core
