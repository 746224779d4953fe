// The hand layout: the default profile's fanned and row layouts card by card, the list entries
// chosen by the hand's size, the safe fall-back for an oversized hand, and the job runner giving
// exactly what a plain loop gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/commands/cards_utils.h"
#include "game/commands/hand_layout_jobs.h"
#include "platform/tween/tween_values.h"
#include "tests/app/game_log_probe.h"

namespace kavrik::game::commands {
namespace {

using model::HandPositionType;
using model::HandProfile;

// Signed tilt about z in degrees (positive: counter-clockwise).
float TiltDegrees(const platform::Quaternion& q) { return 2.0f * std::atan2(q.z, q.w) * 57.29578f; }

// Five cards have their middle at index 2. With a step of 0.7, a centre of 0.54 and a scale of
// 1.1, card 0 lies at 0.54 + 1.1 * 0.7 * (0 - 2) = -1.0. The height drops with the square of the
// distance from the middle: 0.0462 one card out and 0.1848, four times as much, two cards out. The
// tilt changes by 0.15 degrees a card.
TEST(HandLayoutTest, DefaultProfileFansFiveCards) {
  const std::vector<CardTransform> poses = CardsUtils::CalculateCardTransform(5, HandProfile{});
  ASSERT_EQ(poses.size(), 5u);
  const float xs[] = {-1.0f, -0.23f, 0.54f, 1.31f, 2.08f};
  const float ys[] = {2.0152f, 2.1538f, 2.2f, 2.1538f, 2.0152f};
  const float tilts[] = {0.3f, 0.15f, 0.0f, -0.15f, -0.3f};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(poses[i].Position.x, xs[i], 1e-5f);
    EXPECT_NEAR(poses[i].Position.y, ys[i], 1e-5f);
    // Each card gets its own depth, 0.001 below the one before it, so no two overlapping cards
    // share a plane.
    EXPECT_FLOAT_EQ(poses[i].Position.z, static_cast<float>(i) * -0.001f);
    EXPECT_NEAR(TiltDegrees(poses[i].Rotation), tilts[i], 1e-4f);
    EXPECT_EQ(poses[i].Scale, (platform::Vector3{1.1f, 1.1f, 1.1f}));
  }
  // Compared exactly, not within a tolerance: the middle card's zero tilt must give the identity
  // rotation with no rounding left in it.
  EXPECT_EQ(poses[2].Rotation, platform::Quaternion::Identity());
}

TEST(HandLayoutTest, TheHandSizePicksTheListEntry) {
  // The step and the centre expected for each hand size under the default profile; hands of one
  // and two cards share the same values.
  struct Case {
    int cards;
    float step;
    float centre;
  };
  const HandProfile profile;
  for (const Case& c : {Case{5, 0.7f, 0.54f}, Case{4, 0.78f, 0.32f}, Case{3, 0.86f, 0.32f},
                        Case{2, 0.94f, 0.02f}, Case{1, 0.94f, 0.02f}}) {
    SCOPED_TRACE(c.cards);
    const std::vector<CardTransform> poses = CardsUtils::CalculateCardTransform(c.cards, profile);
    ASSERT_EQ(poses.size(), static_cast<std::size_t>(c.cards));
    const float middle = static_cast<float>(c.cards - 1) * 0.5f;
    // For four cards the middle is 1.5, so the first card lies at 0.32 + 1.1 * (0.78 * -1.5) =
    // -0.967. A single card has a middle of 0 and lies on the centre itself.
    EXPECT_NEAR(poses[0].Position.x, c.centre + 1.1f * (c.step * -middle), 1e-5f);
    // A single card has no neighbour, and poses[1] would be out of range.
    if (c.cards > 1) {
      EXPECT_NEAR(poses[1].Position.x - poses[0].Position.x, 1.1f * c.step, 1e-5f);
    }
  }
}

TEST(HandLayoutTest, HorizontalLaysOneRowWithoutTilt) {
  HandProfile profile;
  profile.Type = HandPositionType::Horizontal;
  profile.ScreenOffsetX = 0.5f;
  const std::vector<CardTransform> poses = CardsUtils::CalculateCardTransform(4, profile);
  ASSERT_EQ(poses.size(), 4u);
  for (std::size_t i = 0; i < poses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(poses[i].Position.y, 1.1f * 2.0f);
    EXPECT_EQ(poses[i].Rotation, platform::Quaternion::Identity());
    // The row is centred on ScreenOffsetX and uses a step of 0.8, so four cards run from 0.5 -
    // 1.32 = -0.82 to 0.5 + 1.32 = 1.82.
    EXPECT_NEAR(poses[i].Position.x, 0.5f + 1.1f * (0.8f * (static_cast<float>(i) - 1.5f)), 1e-6f);
  }
}

TEST(HandLayoutTest, AnOversizedHandUsesTheFirstEntryAndSaysSo) {
  // The probe has to exist before the call, or it would miss the message.
  app::testing::GameLogProbe log;
  const std::vector<CardTransform> poses = CardsUtils::CalculateCardTransform(7, HandProfile{});
  ASSERT_EQ(poses.size(), 7u);
  // Seven cards are still all laid out, with the step of 0.7 that a hand of five gets.
  EXPECT_NEAR(poses[1].Position.x - poses[0].Position.x, 1.1f * 0.7f, 1e-5f);
  EXPECT_TRUE(log.Has(core::logging::LogLevel::Error, "[CardsUtils]::CalculateCardTransform: CardsInHand=7"));
  EXPECT_TRUE(CardsUtils::CalculateCardTransform(0, HandProfile{}).empty());
}

TEST(HandLayoutTest, TheJobRunnerMatchesAPlainLoopBitForBit) {
  for (int cards : {1, 5, 64, 65, 500}) {
    SCOPED_TRACE(cards);
    HandProfile profile;
    // The limit and both lists grow with the hand, so even 500 cards do not count as oversized.
    // All entries of a list are equal, so it does not matter which one the hand size picks.
    profile.MaxCardsInHand = cards;
    profile.SpacingList.assign(static_cast<std::size_t>(cards), 0.33f);
    profile.ScreenOffsetXList.assign(static_cast<std::size_t>(cards), -0.7f);
    profile.Offset = 0.37f;
    const std::vector<CardTransform> parallel = CardsUtils::CalculateCardTransform(cards, profile);
    std::vector<CardTransform> serial(static_cast<std::size_t>(cards));
    // The job gets the same numbers as the profile, with the list entries already looked up. It
    // writes through the raw pointer, so serial must have its full size before this and must not
    // be resized until the loop is done.
    const CalculateFannedTransformJob job{cards,
                                          0.37f,
                                          0.33f,
                                          profile.Scale,
                                          true,
                                          profile.RadialOffset,
                                          profile.RotationScaleFactor,
                                          -0.7f,
                                          profile.ScreenOffsetY,
                                          serial.data()};
    for (std::size_t i = 0; i < serial.size(); ++i) job.Execute(i);
    ASSERT_EQ(parallel.size(), serial.size());
    // A comparison of bytes is stricter than ==: even 0.0 against -0.0 fails. It also covers
    // padding, so a new member that brings padding into CardTransform could fail this with equal
    // values.
    EXPECT_EQ(std::memcmp(parallel.data(), serial.data(), serial.size() * sizeof(CardTransform)), 0);
  }
}

TEST(HandLayoutTest, TheTextFormNamesEachPart) {
  const CardTransform pose{{1.0f, 2.5f, -0.001f}, platform::Quaternion::Identity(), {1.1f, 1.1f, 1.1f}};
  // With two decimals -0.001 becomes "-0.00": the sign stays. The rotation is printed with five
  // decimals.
  EXPECT_EQ(pose.ToString(),
            "Position: (1.00, 2.50, -0.00), Rotation: (0.00000, 0.00000, 0.00000, 1.00000), Scale: (1.10, "
            "1.10, 1.10)");
  // The operators are called directly, so that both == and != are tested.
  EXPECT_TRUE(RotationSettings::GetDefault() == (RotationSettings{false, false}));
  EXPECT_TRUE(RotationSettings::GetDefault() != (RotationSettings{true, false}));
}

}  // namespace
}  // namespace kavrik::game::commands
