// Particles, trails and the lightning bolt on the headless engine: played with their children,
// stopped, stepped by frames, and replayed exactly from one seed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_test_fixture.h"
#include "platform/assets/prefab.h"
#include "platform/engine/random_source.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/sorting_layers.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::platform {
namespace {

class EffectsTest : public EngineTest {
 protected:
  // The tests install seeded sources as the shared one, so it is cleared here; otherwise the next
  // test would draw from a leftover seed.
  void TearDown() override {
    RandomSource::SetShared(nullptr);
    EngineTest::TearDown();
  }
};

// Positions of every particle after `frames` frames of a burst seeded with `seed`.
std::vector<float> Burst(std::uint32_t seed, int frames) {
  // Every call starts from a reset engine and a fresh source, so two bursts can differ only
  // through their seed and frame count.
  Engine::Instance().ResetForTests();
  RandomSource::SetShared(std::make_shared<UniformRandom>(seed));
  SceneObject& object = Engine::Instance().CreateSceneObject("Burst");
  auto* system = object.AddComponent<ParticleSystem>();
  system->SetSettings({60.0f, 0.5f, 2.0f, 100, true, 1.0f, false});
  system->Play();
  for (int i = 0; i < frames; ++i) Engine::Instance().Step(1.0 / 60.0);
  std::vector<float> positions;
  for (const auto& particle : system->Particles()) {
    positions.push_back(particle.position.x);
    positions.push_back(particle.position.y);
  }
  return positions;
}

TEST_F(EffectsTest, SameSeedSameFramesGiveTheSameParticles) {
  const std::vector<float> first = Burst(7, 20);
  // One particle appears per frame and gives two floats, so 20 frames leave 20 particles and 40
  // floats.
  EXPECT_EQ(first.size(), 2u * 20u);
  EXPECT_EQ(Burst(7, 20), first);
  EXPECT_NE(Burst(8, 20), first);
  // Two sources with one seed must stay in step draw by draw; both ends of the range are accepted.
  UniformRandom a(3), b(3);
  for (int i = 0; i < 100; ++i) {
    const float value = a.Range(-2.0f, 2.0f);
    ASSERT_EQ(value, b.Range(-2.0f, 2.0f));
    ASSERT_GE(value, -2.0f);
    ASSERT_LE(value, 2.0f);
  }
}

TEST_F(EffectsTest, PlayAndStopReachTheChildrenAndAShotEndsByItself) {
  SceneObject& root = engine().CreateSceneObject("Win");
  auto* parent = root.AddComponent<ParticleSystem>();
  auto* child = CreateChild(root, "Sparks").AddComponent<ParticleSystem>();
  child->SetSettings({30.0f, 0.2f, 1.0f, 10, false, 0.1f, false});
  parent->SetSortingLayerName("Jackpot");
  parent->SetSortingOrder(40000);
  // The order is clamped to the largest signed 16-bit value instead of wrapping round.
  EXPECT_EQ(parent->SortingOrder(), 32767);
  parent->Play(false);
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  // The parent is already playing here, yet a plain Play must still reach the child that
  // Play(false) left alone.
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  // One second of frames outlasts the child's short shot, while the parent, left on its default
  // settings, keeps playing.
  Steps(60, 1.0 / 60.0);
  EXPECT_FALSE(child->IsPlaying()) << "a shot that does not loop ends when its last particle dies";
  EXPECT_TRUE(parent->IsPlaying());
  parent->Stop();
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_TRUE(parent->Particles().empty());
}

TEST_F(EffectsTest, TheTrailForgetsOldPointsAndTheBoltFollowsItsEnd) {
  SceneObject& mover = engine().CreateSceneObject("Chip");
  auto* trail = mover.AddComponent<TrailRenderer>();
  // With frames of 0.05 s, points aged 0, 0.05 and so on up to 0.25 s are kept, six in all, and
  // the one aged 0.30 s is dropped. A time between two multiples of the frame keeps rounding from
  // changing the count.
  trail->SetTime(0.27f);
  for (int i = 0; i < 30; ++i) {
    mover.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    engine().Step(0.05);
  }
  EXPECT_EQ(trail->Points().size(), 6u) << "about a quarter second of points at 0.05 s a frame";
  EXPECT_EQ(trail->Points().back().position.x, 29.0f);

  RandomSource::SetShared(std::make_shared<UniformRandom>(11));
  SceneObject& source = engine().CreateSceneObject("Bolt");
  auto* bolt = source.AddComponent<LightningBolt>();
  bolt->SetSegments(6);
  bolt->SetJitter(0.2f);
  bolt->SetEndPosition({3.0f, 4.0f, 0.0f});
  EXPECT_TRUE(bolt->Points().empty());
  bolt->Play();
  // Six segments need seven points, both ends included.
  ASSERT_EQ(bolt->Points().size(), 7u);
  EXPECT_EQ(bolt->Points().front(), (Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(bolt->Points().back(), (Vector3{3.0f, 4.0f, 0.0f}));
  // Moving the end of a playing bolt shows in its points at once, without a step in between.
  bolt->SetEndPosition({-1.0f, 2.0f, 0.0f});
  EXPECT_EQ(bolt->Points().back(), (Vector3{-1.0f, 2.0f, 0.0f}));
  const std::vector<Vector3> before = bolt->Points();
  engine().Step(0.1);
  EXPECT_NE(bolt->Points(), before) << "the joints are drawn anew";
}

TEST_F(EffectsTest, RenderersKeepTheirOwnMaterialFloats) {
  SceneObject& a = engine().CreateSceneObject("ArcA");
  SceneObject& b = engine().CreateSceneObject("ArcB");
  auto* first = a.AddComponent<SpriteRenderer>();
  auto* second = b.AddComponent<SpriteRenderer>();
  first->Material().SetFloat("_Arc2", 0.75f);
  EXPECT_FLOAT_EQ(first->Material().GetFloat("_Arc2"), 0.75f);
  // A float that was not set reads as 0, so HasFloat is what tells it from one set to 0.
  EXPECT_FLOAT_EQ(second->Material().GetFloat("_Arc2"), 0.0f);
  EXPECT_FALSE(second->Material().HasFloat("_Arc2"));
}

}  // namespace
}  // namespace kavrik::platform
