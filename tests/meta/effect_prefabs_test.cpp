// The effect components on the table's real prefabs: each instance made through the asset loader
// carries its effects, and playing the clip whose cue calls one plays it on the headless engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "meta/effects/effect_assets.h"
#include "meta/effects/jackpot_effects.h"
#include "meta/effects/scene_effects.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/app/app_test_fixture.h"
#include "views/view_assets.h"

namespace kavrik::meta::testing {
namespace {

using platform::SceneObject;
using platform::SpriteRenderer;
using platform::Vector3;

constexpr int kFramesPerSecond = 60;

bool At(const SpriteRenderer* chip, Vector3 target) {
  const Vector3 p = chip->GetTransform().Position();
  return std::abs(p.x - target.x) < 1e-3f && std::abs(p.y - target.y) < 1e-3f;
}

class EffectPrefabsTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    registration_ = views::RegisterViews();
    ASSERT_TRUE(PlaceTableEffects(platform::AssetLoader::Instance()));
  }
  void TearDown() override {
    registration_.reset();
    AppTest::TearDown();
  }
  SceneObject& Load(const std::string& key) {
    auto task = platform::AssetLoader::Instance().InstantiateAsync(platform::AssetReference(key));
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << key;
    return *task.Result().Get();
  }
  static void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

  std::shared_ptr<views::ViewRegistration> registration_;
};

TEST_F(EffectPrefabsTest, TheOpeningPotLimitHoleSendsItsEightChipsToTheJackpotOneStaggerApart) {
  SceneObject& table = Load("Table");
  auto* pot = table.GetComponent<PotLimit>();
  ASSERT_NE(pot, nullptr);
  ASSERT_EQ(pot->jackpotChipsItems_.size(), 8u);
  const Vector3 jackpot = pot->jackpotArea_->Position();
  const Vector3 start = pot->jackpotChipsItems_[7]->GetTransform().Position();
  table.GetComponent<platform::Animator>()->Play("OpenHole_Common", "PotLimitLayer");
  // The cue comes 0.25 s into the clip; chip i leaves i x 0.05 s later and flies 0.5 s.
  Seconds(0.55);
  EXPECT_NE(pot->jackpotChipsItems_[0]->GetTransform().Position().x, start.x)
      << "the first chip is on its way";
  EXPECT_TRUE(At(pot->jackpotChipsItems_[7], start)) << "the last waits its stagger";
  Seconds(0.45);  // 1.0 s: the first landed, the last (1.1 s) not yet
  EXPECT_TRUE(At(pot->jackpotChipsItems_[0], jackpot));
  EXPECT_FALSE(At(pot->jackpotChipsItems_[7], jackpot));
  Seconds(0.15);
  for (const SpriteRenderer* chip : pot->jackpotChipsItems_) {
    EXPECT_TRUE(At(chip, jackpot));
    EXPECT_FLOAT_EQ(chip->GetColor().a, 1.0f);
  }
}

TEST_F(EffectPrefabsTest, EachBoundClipPlaysItsEffect) {
  struct Case {
    const char* prefab;
    const char* layer;
    const char* state;
    double seconds;
    std::function<void(SceneObject&)> check;
  } cases[] = {
      {"Table", "Base Layer", "TrumpCard", 1.0,
       [](SceneObject& table) {
         auto* trump = table.GetComponent<CardsTrump>();
         ASSERT_NE(trump, nullptr);
         for (const SpriteRenderer* glow : {trump->trumpGlow00, trump->trumpGlow01, trump->tableTrumpArea})
           EXPECT_GT(glow->GetColor().a, 0.5f) << "lit half a second after the cue";
       }},
      {"Table", "PotLimitLayer", "CloseHole_Kavrik", 1.2,
       [](SceneObject& table) {
         auto* pot = table.GetComponent<PotLimit>();
         ASSERT_NE(pot, nullptr);
         ASSERT_EQ(pot->kavrikUser01ChipsItems_.size(), 3u);
         for (const auto* list : {&pot->kavrikUser01ChipsItems_, &pot->kavrikUser02ChipsItems_})
           for (const SpriteRenderer* chip : *list) {
             EXPECT_TRUE(At(chip, pot->holePos->Position()));
             EXPECT_FLOAT_EQ(chip->GetColor().a, 0.0f) << "gone into the hole";
           }
       }},
      {"Table", "JackpotAceLayer", "JackpotAce", 1.0,
       [](SceneObject& table) {
         auto* shake = table.GetComponent<JackpotShake>();
         ASSERT_NE(shake, nullptr);
         EXPECT_NE(shake->jackpotArea_->LocalScale().x, 1.0f) << "shaking 0.2 s after the cue";
       }},
      {"Jackpot", "Base Layer", "JackpotWinning", 2.0,
       [](SceneObject& jackpot) {
         auto* win = jackpot.GetComponent<WinChips>();
         ASSERT_NE(win, nullptr);
         ASSERT_EQ(win->profileChipsItems_.size(), 8u);
         for (const SpriteRenderer* chip : win->profileChipsItems_)
           EXPECT_TRUE(At(chip, win->profilePos->Position()));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    SceneObject& object = Load(c.prefab);
    object.GetComponent<platform::Animator>()->Play(c.state, c.layer);
    Seconds(c.seconds);
    c.check(object);
    platform::AssetLoader::Instance().ReleaseInstance(object);
  }
}

TEST_F(EffectPrefabsTest, EveryInstanceCallsEachEffectOnceWhateverCameBefore) {
  Load("Table");
  SceneObject& second = Load("Table");
  int calls = 0;
  for (const auto& layer : second.GetComponent<platform::Animator>()->Controller()->layers)
    for (const auto& state : layer.states)
      for (const auto& cue : state.clip.cues) calls += cue.method == "JackpotGo";
  EXPECT_EQ(calls, 1) << "the clips the views share are copied, never added to";
}

}  // namespace
}  // namespace kavrik::meta::testing
