// The local hand's discard flight and the own trump card's jump, on the headless engine stepping
// 10 ms frames: five discards leave from the last index to the first 0.1 s apart, lose their face
// when the first turn ends and land transparent at order 0; a forced flight stays where it stood;
// the trump card is back at its pose after 2.13 s.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/views/views_test_fixture.h"
#include "views/cards/card_view.h"
#include "views/seats/move_discard_card_commands.h"
#include "views/seats/show_my_player_trump_card_command.h"

namespace kavrik::views::testing {
namespace {

using platform::Vector3;

// Callbacks and samples are seen once per frame, so the timing checks below allow one step of
// slack plus a rounding margin.
constexpr double kStep = 0.01;

DiscardTargetCardTransformsProfile FiveTargets() {
  DiscardTargetCardTransformsProfile profile;
  for (int i = 0; i < 5; ++i) {
    const float f = static_cast<float>(i);
    profile.DiscardTargetCardTransformList.push_back(
        {i,
         {{-1.0f + f, -1.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, Vector3::One()},
         {{-2.0f + 0.5f * f, 1.0f, 0.0f}, {0.0f, 0.0f, 20.0f * f}, {0.4f, 0.4f, 0.4f}}});
  }
  return profile;
}

// Deals five pooled cards in a row at y = -2. Card ids run from 1 to 5, so id - 1 gives the index
// back inside callbacks that receive just the view.
class DiscardCommandsTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    FillCardPool();
    for (int i = 0; i < 5; ++i) {
      CardView* card = CardViewPool::Instance().GetView(false);
      card->SetCard(game::model::Card(i + 1));
      card->SetPosition({static_cast<float>(i) - 2.0f, -2.0f, 0.0f});
      // A non-zero starting layer.
      card->SetSortingLayer(3);
      cards.push_back(card);
    }
  }
  std::vector<CardView*> cards;
};

// Records when each card starts, loses its face and lands, then compares these times with the
// delay of its index.
TEST_F(DiscardCommandsTest, FiveDiscardsLeaveLastFirstLoseTheirFaceAndLandTransparentAtOrderZero) {
  std::vector<double> startedAt(5, -1.0);
  std::vector<double> faceGoneAt(5, -1.0);
  std::vector<double> landedAt(5, -1.0);
  double now = 0.0;
  auto flight = std::make_shared<MoveDiscardCardsCommand>(
      cards, std::nullopt, FiveTargets(),
      [&](CardView* card) { landedAt[static_cast<std::size_t>(card->Card()->Id() - 1)] = now; });
  // Subscribed before Execute, because the last index has no delay and may start within that call.
  // The cast relies on the children being single-card commands.
  for (const auto& child : *flight) {
    static_cast<MoveDiscardCardCommand&>(*child).OnStarted().Subscribe(
        [&](CardView* card) { startedAt[static_cast<std::size_t>(card->Card()->Id() - 1)] = now; });
  }
  flight->Execute();
  // The cap of 1.5 s leaves room for the last landing at 1.31 s and ends the loop if the flight
  // hangs.
  for (int frame = 1; frame <= 150 && !flight->IsCompleted(); ++frame) {
    // Set before the frame runs, so callbacks fired inside it store this frame's time.
    now = frame * kStep;
    Frames(1, kStep);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (faceGoneAt[i] < 0.0 && cards[i]->FrontRenderer()->GetColor().a < 0.5f) faceGoneAt[i] = now;
    }
  }
  ASSERT_TRUE(flight->IsCompleted());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    // Index 4 waits 0 s and index 0 waits 0.4 s, which puts the landing of index 0 at 0.4 + 0.91 =
    // 1.31 s.
    const double delay = (4.0 - static_cast<double>(i)) * 0.1;
    EXPECT_NEAR(startedAt[i], delay + kStep, kStep + 1e-6);
    EXPECT_NEAR(faceGoneAt[i], delay + 0.25, kStep + 1e-6);
    EXPECT_NEAR(landedAt[i], delay + 0.91, kStep + 1e-6);
    const Vector3 target{-2.0f + 0.5f * static_cast<float>(i), 1.0f, 0.0f};
    EXPECT_NEAR(cards[i]->Transform().LocalPosition().x, target.x, 1e-3f);
    EXPECT_NEAR(cards[i]->Transform().LocalPosition().y, target.y, 1e-3f);
    EXPECT_NEAR(cards[i]->LocalScale().x, 0.4f, 1e-3f);
  }
  EXPECT_NEAR(landedAt[0], 1.31, kStep + 1e-6) << "the first index leaves last";
  Frames(1, kStep);
  for (CardView* card : cards) {
    EXPECT_LE(card->BackRenderer()->GetColor().a, CardView::AlphaTolerance);
    EXPECT_LE(card->ShadowRenderer()->GetColor().a, CardView::AlphaTolerance);
    EXPECT_LE(card->FrontRenderer()->GetColor().a, CardView::AlphaTolerance);
    EXPECT_EQ(card->FrontRenderer()->SortingOrder(), 0);
  }
}

TEST_F(DiscardCommandsTest, AForcedDiscardStaysWhereItStoodAndAMissingPoseLeavesTheCardOut) {
  DiscardTargetCardTransformsProfile profile = FiveTargets();
  profile.DiscardTargetCardTransformList.pop_back();  // no poses for index 4
  int landed = 0;
  auto flight = std::make_shared<MoveDiscardCardsCommand>(cards, std::vector<int>{0, 1, 2, 3, 4}, profile,
                                                          [&](CardView*) { ++landed; });
  // Checked before Execute: the missing pose is reported while the command is built.
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error,
                        "[MoveDiscardCardsCommand]: no discard pose for card 4 (index 4), so it stays out."));
  flight->Execute();
  Frames(70, kStep);  // 0.7 s: index 3 is 0.6 s into its flight, index 0 0.3 s
  const Vector3 midway = cards[0]->Transform().LocalPosition();
  flight->ForceToFinish();
  EXPECT_TRUE(flight->IsCompleted());
  // A flight takes about 0.91 s, so none is over at 0.7 s and these four landing calls come from
  // ForceToFinish. The card left out gets no call.
  EXPECT_EQ(landed, 4);
  // Another 0.5 s, in which a tween that was still alive would move the card.
  Frames(50, kStep);
  EXPECT_NEAR(cards[0]->Transform().LocalPosition().x, midway.x, 1e-6f) << "nothing jumps to the end";
  EXPECT_GT(std::fabs(cards[0]->Transform().LocalPosition().y - 1.0f), 0.1f);
  EXPECT_NEAR(cards[4]->Position().x, 2.0f, 1e-6f) << "the card without poses never moved";
}

// Samples the jump at 0.35, 0.4, 2.12 and 2.14 s. The card starts at x = 0, so x = 0.3 at 0.35 s
// shows it swinging past the middle first.
TEST_F(DiscardCommandsTest, TheOwnTrumpCardJumpsToTheMiddleAndIsBackAtItsPoseAfter2Point13) {
  CardView* card = cards[2];
  const game::commands::CardTransform pose{card->Position(), platform::Quaternion::Euler(0.0f, 0.0f, 5.0f),
                                           Vector3{1.1f, 1.1f, 1.1f}};
  card->SetRotation(pose.Rotation);
  card->SetLocalScale(pose.Scale);
  auto show = std::make_shared<ShowMyPlayerTrumpCardCommand>(card, pose);
  int started = 0;
  // Subscribed before Execute, since the start is reported within that call, before a frame has
  // run.
  show->OnStarted().Subscribe([&] { ++started; });
  show->Execute();
  EXPECT_EQ(started, 1);
  Frames(35, kStep);
  EXPECT_NEAR(card->Position().x, 0.3f, 1e-3f);
  EXPECT_NEAR(card->Position().y, 0.9f, 1e-3f);
  Frames(5, kStep);  // 0.4 s: in the middle, small
  EXPECT_NEAR(card->Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(card->LocalScale().x, 0.7f, 1e-3f);
  Frames(172, kStep);  // 2.12 s
  EXPECT_FALSE(show->IsCompleted());
  Frames(2, kStep);
  EXPECT_TRUE(show->IsCompleted());
  EXPECT_NEAR(card->Position().x, pose.Position.x, 1e-4f);
  EXPECT_NEAR(card->Position().y, pose.Position.y, 1e-4f);
  EXPECT_NEAR(card->LocalScale().x, 1.1f, 1e-4f);
  const platform::Quaternion q = card->Rotation();
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::fabs(q.x * pose.Rotation.x + q.y * pose.Rotation.y + q.z * pose.Rotation.z +
                        q.w * pose.Rotation.w),
              1.0f, 1e-4f);
}

}  // namespace
}  // namespace kavrik::views::testing
