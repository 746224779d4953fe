#include "meta/effects/effect_assets.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "meta/effects/effect_stage.h"
#include "meta/effects/jackpot_effects.h"
#include "meta/effects/scene_effects.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"
#include "platform/ui/sprite_renderer.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::Color;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

// Where the jackpot stands on the table (the "Jackpot" prefab's place): the pot-limit chips' target
// while the table has no jackpot view.
constexpr Vector3 kJackpotOnTable{4.6f, 3.9f, 0.0f};
constexpr Vector3 kJackpotSparkleStart{0.0f, -0.6f, 0.0f};
constexpr Color kChipTint{0.95f, 0.78f, 0.25f, 1.0f};
constexpr Color kGlowTint{1.0f, 0.9f, 0.5f, 1.0f};

platform::EaseFunction Curve(platform::Ease ease) {
  return [ease](float t) { return platform::Evaluate(ease, t); };
}

Transform* ChildNamed(const SceneObject& root, std::string_view name) {
  const Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    Transform* child = transform.GetChild(i);
    if (child->GetSceneObject().Name() == name) return child;
  }
  return nullptr;
}

// An effect is placed only where the prefab has the points it plays at; each one missing is a
// console error, as a missing clip is.
Transform* Anchor(Transform* found, std::string_view name, std::string_view effect) {
  if (found == nullptr) {
    platform::Console::Instance().LogError("The anchor \"" + std::string(name) + "\" for the effect \"" +
                                           std::string(effect) + "\" is missing");
  }
  return found;
}

Transform& Point(SceneObject& parent, std::string name, Vector3 position) {
  SceneObject& point = platform::CreateChild(parent, std::move(name));
  point.GetTransform().SetLocalPosition(position);
  return point.GetTransform();
}

// A sprite that shows only while its effect plays (alpha 0 until then).
platform::SpriteRenderer* Hidden(SceneObject& parent, std::string name, Vector3 position,
                                 platform::Vector2 pixels, Color tint) {
  auto* renderer = Point(parent, name, position).GetSceneObject().AddComponent<platform::SpriteRenderer>();
  renderer->SetSprite(views::SolidSprite(std::move(name), pixels, tint));
  renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  renderer->SetSortingOrder(9);
  return renderer;
}

ChipList Chips(SceneObject& parent, const std::string& name, int count, Vector3 at) {
  ChipList chips;
  for (int i = 0; i < count; ++i)
    chips.push_back(Hidden(parent, name + std::to_string(i), at, {24.0f, 24.0f}, kChipTint));
  return chips;
}

// Adds `method` at `time` to each named state of the animator's clips, after the cues already at
// that time; a state that is not there is a console error (the prefab changed under its effects).
void AddCue(Animator& animator, const std::vector<std::string_view>& states, double time,
            const std::string& method) {
  auto clips = std::make_shared<AnimatorController>(*animator.Controller());
  for (std::string_view wanted : states) {
    bool found = false;
    for (auto& layer : clips->layers) {
      for (auto& state : layer.states) {
        if (state.name != wanted) continue;
        state.clip.cues.push_back({time, method});
        std::stable_sort(state.clip.cues.begin(), state.clip.cues.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        found = true;
      }
    }
    if (!found) {
      platform::Console::Instance().LogError("The clip \"" + std::string(wanted) + "\" for the cue \"" +
                                             method + "\" is missing");
    }
  }
  animator.SetController(std::move(clips));
}

// The stage's cue, then the effect's at the same time.
void AddStagedCue(Animator& animator, const std::vector<std::string_view>& states, double time,
                  const std::string& stage, const std::string& method) {
  AddCue(animator, states, time, stage);
  AddCue(animator, states, time, method);
}

void SetFlight(ChipFlightFields& fields, Transform* jackpot, Transform* hole) {
  fields.jackpotPos = jackpot;
  fields.holePos = hole;
  fields.chipEaseX = Curve(platform::Ease::OutSine);
  fields.chipEaseY = Curve(platform::Ease::InSine);
  fields.duration_ = 0.5f;
  fields.durationDelay_ = 0.05f;
  fields.shakeDuration_ = 0.5f;
  fields.shakeStrength_ = 0.2f;
  fields.shakeVibrato_ = 20;
  fields.shakeRandomness_ = 90.0f;
  fields.jackpotShakeDelay_ = 0.5f;
}

void AddTrumpGlow(SceneObject& root, SceneObject& effects, Animator& animator) {
  const Transform* trumpPoint = Anchor(ChildNamed(root, "TrumpPoint"), "TrumpPoint", "CardsTrump");
  if (trumpPoint == nullptr) return;
  const Vector3 at = trumpPoint->LocalPosition();
  auto* trump = root.AddComponent<CardsTrump>();
  trump->trumpGlow00 = Hidden(effects, "TrumpGlow00", at, {90.0f, 120.0f}, kGlowTint);
  trump->trumpGlow01 = Hidden(effects, "TrumpGlow01", at, {110.0f, 140.0f}, kGlowTint);
  trump->tableTrumpArea = Hidden(effects, "TableTrumpArea", at, {160.0f, 160.0f}, kGlowTint);
  trump->cardGlowCurve = Curve(platform::Ease::OutSine);
  AddCue(animator, {"TrumpCard"}, 0.5, "CardsTrumpAnim");
}

// The pot-limit chips leave the pot hole for the jackpot; the Kavrik chips wait at the hole until
// the stage puts them on the seats that went Kavrik. The jackpot's frame and the seats' avatars
// that shake are the stage's to find at each cue.
void AddPotLimit(SceneObject& root, SceneObject& effects, Animator& animator, TableEffectsStage& stage) {
  Transform* hole = Anchor(ChildNamed(root, "PotHole"), "PotHole", "PotLimit");
  Transform* chipPoints = Anchor(ChildNamed(root, "ChipPoint"), "ChipPoint", "PotLimit");
  if (hole == nullptr || chipPoints == nullptr) return;
  auto* pot = root.AddComponent<PotLimit>();
  const Vector3 at = hole->LocalPosition();
  pot->jackpotChipsItems_ = Chips(effects, "PotLimitChip", kPotLimitChips, at);
  pot->kavrikUser01ChipsItems_ = Chips(effects, "KavrikChip01_", kKavrikChipsPerPlayer, at);
  pot->kavrikUser02ChipsItems_ = Chips(effects, "KavrikChip02_", kKavrikChipsPerPlayer, at);
  stage.jackpotPoint = &Point(effects, "JackpotPoint", kJackpotOnTable);
  SetFlight(*pot, stage.jackpotPoint, hole);
  stage.potLimit = pot;
  for (std::size_t i = 0; i < chipPoints->ChildCount(); ++i)
    stage.seatChipPoints.push_back(chipPoints->GetChild(i));
  AddStagedCue(animator, {"OpenHole_Common"}, 0.25, kStagePotLimitJackpotGo, "JackpotGo");
  AddStagedCue(animator, {"CloseHole_Kavrik"}, 0.25, kStagePotLimitKavrikChipAnim, "KavrikChipAnim");
}

// The prefab's animator, whose clips call the effects, or null (logged) when it has no clips; the
// effects' own objects go under one child made for them.
Animator* EffectsAnimator(SceneObject& root, std::string_view what) {
  auto* animator = root.GetComponent<Animator>();
  if (animator == nullptr || animator->Controller() == nullptr) {
    platform::Console::Instance().LogError("The " + std::string(what) + " has no clips to call its effects");
    return nullptr;
  }
  return animator;
}

void AddTableEffects(SceneObject& root) {
  Animator* animator = EffectsAnimator(root, "table");
  if (animator == nullptr) return;
  SceneObject& effects = platform::CreateChild(root, std::string(kEffectsChild));
  auto* stage = root.AddComponent<TableEffectsStage>();
  AddTrumpGlow(root, effects, *animator);
  AddPotLimit(root, effects, *animator, *stage);
  stage->jackpotShake = root.AddComponent<JackpotShake>();
  AddStagedCue(*animator, {"JackpotAce"}, 0.8, kStageJackpotShakeAnim, "JackpotShakeAnim");
}

// The winner's chips leave the jackpot's chip point for the winning seat, where the stage sends
// them; a few sparkle back into the jackpot as its frame shakes.
void AddJackpotEffects(SceneObject& root) {
  Animator* animator = EffectsAnimator(root, "jackpot");
  if (animator == nullptr) return;
  Transform* frame =
      Anchor(effects::FindNamed(root.GetTransform(), "JackpotFrame"), "JackpotFrame", "WinChips");
  Transform* chipPoint = Anchor(ChildNamed(root, "ChipPoint"), "ChipPoint", "WinChips");
  if (frame == nullptr || chipPoint == nullptr) return;
  SceneObject& effects = platform::CreateChild(root, std::string(kEffectsChild));
  auto* win = root.AddComponent<WinChips>();
  win->jackpotArea_ = frame;
  win->profilePos = &Point(effects, "WinnerPoint", chipPoint->LocalPosition());
  win->profileChipsItems_ = Chips(effects, "WinnerChip", kWinnerChips, chipPoint->LocalPosition());
  win->jackpotChipsItems_ = Chips(effects, "JackpotChip", 3, kJackpotSparkleStart);
  SetFlight(*win, chipPoint, nullptr);
  win->profileShakeDelay_ = 0.6f;
  root.AddComponent<JackpotEffectsStage>()->winChips = win;
  AddStagedCue(*animator, {"JackpotWinning", "JackpotWinningOpponent"}, 1.0, kStageWinnerChipAnim,
               "WinnerChipAnim");
}

}  // namespace

bool PlaceTableEffects(platform::AssetLoader& assets) {
  const bool table = assets.ExtendPrefab("Table", AddTableEffects);
  const bool jackpot = assets.ExtendPrefab("Jackpot", AddJackpotEffects);
  return table && jackpot;
}

}  // namespace kavrik::meta
