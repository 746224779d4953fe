/*
 * Plays the chip flights and area shakes of the jackpot, pot-limit and winner scenes, each
 * component answering to cue names bound in its Awake. A cue reads its anchors' world positions
 * into the *PosVec3 fields first, then starts all shakes and flights together, with delays alone
 * placing them in time. Because anchors, chips and areas are read at the cue, they can be changed
 * up to that moment, but not for a flight already under way. RemapReferences has to cover every
 * scene pointer a component holds.
 */
#include "meta/effects/jackpot_effects.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>

#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using effects::FlyIntoHole;
using effects::FlyLinearToTarget;
using effects::FlyToTarget;
using effects::ShakeScale;
using effects::WorldPosition;
using platform::CloneMap;
using platform::Transform;

// The jackpot area's shake when chips land in it.
ShakeSettings JackpotLanding(float randomness) { return {0.6, 0.09f, 20, randomness}; }
constexpr ShakeSettings kJackpotTap{0.4, 0.35f, 20, 0.0f};
constexpr double kProfileShakeDelay = 0.15;

// The loop variable is a reference, so the list's own entries are replaced.
void RemapChips(ChipList& chips, const CloneMap& map) {
  for (auto& chip : chips) map.Remap(chip);
}

// Takes the addresses of the fields because an initializer list cannot hold references, and the
// fields themselves must change.
void RemapAll(const CloneMap& map, std::initializer_list<Transform**> transforms) {
  for (Transform** transform : transforms) map.Remap(*transform);
}

template <typename Component>
void Bind(Component& component, const char* name, void (Component::*operation)()) {
  Component* self = &component;
  component.RegisterMethod(name, std::function<void()>([self, operation] { (self->*operation)(); }));
}

}  // namespace

// Covers the two anchors held by the shared base, so a class deriving from it has to call this
// besides remapping its own fields.
void ChipFlightFields::RemapFlightReferences(const CloneMap& map) { RemapAll(map, {&jackpotPos, &holePos}); }

// ---- JackpotController ----

void JackpotController::Awake() { Bind(*this, "JackpotGo", &JackpotController::JackpotGo); }

void JackpotController::JackpotGo() {
  jackpotPosVec3 = WorldPosition(jackpotPos);
  ShakeScale(profile01_, JackpotLanding(shakeRandomness_), 0.45);
  const ChipFlight flight{duration_, durationDelay_, chipEaseX, chipEaseY};
  // One shake is started per list entry, missing chips included, and all of them at once; an empty
  // list leaves the area still.
  for (std::size_t i = 0; i < jackpotChipsItems_.size(); ++i)
    ShakeScale(jackpotArea_, JackpotLanding(shakeRandomness_));
  FlyToTarget(jackpotChipsItems_, jackpotPosVec3, flight);
}

void JackpotController::RemapReferences(const CloneMap& map) {
  RemapChips(jackpotChipsItems_, map);
  RemapAll(map, {&jackpotPos, &jackpotArea_, &profile01_});
}

// ---- JackpotFull02 ----

void JackpotFull02::Awake() {
  Bind(*this, "JackpotGo", &JackpotFull02::JackpotGo);
  Bind(*this, "KavrikChipAnim", &JackpotFull02::KavrikChipAnim);
}

// Setting random_ replaces the shared source, which makes the spill positions repeatable.
platform::IRandomSource& JackpotFull02::Random() const {
  return random_ != nullptr ? *random_ : platform::RandomSource::Shared();
}

void JackpotFull02::JackpotGo() {
  jackpotPosVec3 = WorldPosition(jackpotPos);
  ShakeScale(jackpotArea_, JackpotLanding(shakeRandomness_), jackpotShakeDelay_);
  FlyToTarget(jackpotChipsItems_, jackpotPosVec3, CurvedFlight());
  // Starts at 1.15 s and lasts 0.85 s, so it ends 2 s after the cue.
  ShakeScale(jackpotAreaFull_, {0.85, 0.5f, 30, shakeRandomness_}, 1.15);
  // The overflow of a full jackpot: the first two chips vanish, the next six spill above it. A
  // scene with fewer chips spills those it has.
  const std::size_t spilling = std::min<std::size_t>(jackpotChipsItems_.size(), kSpillingChips);
  for (std::size_t i = 0; i < spilling; ++i) {
    platform::SpriteRenderer* chip = jackpotChipsItems_[i];
    if (chip == nullptr) continue;
    // Both groups start at 0.9 s, one chip every 0.1 s.
    const double delay = 0.9 + 0.1 * static_cast<double>(i < 2 ? i : i - 2);
    if (i < 2) {
      views::FadeTo(*chip, 0.0f, 0.1)->SetDelay(delay);
      continue;
    }
    // Each chip draws its own x within 1 unit of the jackpot, while y is the same for all. This
    // move sets all three axes, so the chip's current z is passed to keep its depth.
    const platform::Vector3 spill{jackpotPosVec3.x + Random().Range(-1.0f, 1.0f), jackpotPosVec3.y + 1.1f,
                                  chip->GetTransform().Position().z};
    platform::Tweens::Move(chip->GetTransform(), spill, 0.2)->SetEase(platform::Ease::Linear).SetDelay(delay);
  }
}

void JackpotFull02::KavrikChipAnim() {
  holePosVec3 = WorldPosition(holePos);
  for (Transform* profile : {profile02_, profile01_, profile03_, profile04_})
    ShakeScale(profile, Shake(), kProfileShakeDelay);
  // Each list counts its stagger from its own first chip, so the first chips of all four leave
  // together.
  for (const ChipList* chips : {&kavrikUser01ChipsItems_, &kavrikUser02ChipsItems_, &kavrikUser03ChipsItems_,
                                &kavrikUser04ChipsItems_})
    FlyIntoHole(*chips, holePosVec3, duration_, durationDelay_);
}

void JackpotFull02::RemapReferences(const CloneMap& map) {
  for (ChipList* chips : {&jackpotChipsItems_, &kavrikUser01ChipsItems_, &kavrikUser02ChipsItems_,
                          &kavrikUser03ChipsItems_, &kavrikUser04ChipsItems_})
    RemapChips(*chips, map);
  RemapAll(map, {&profile01_, &profile02_, &profile03_, &profile04_, &jackpotArea_, &jackpotAreaFull_});
  RemapFlightReferences(map);
}

// ---- PotLimit ----

void PotLimit::Awake() {
  Bind(*this, "JackpotGo", &PotLimit::JackpotGo);
  Bind(*this, "KavrikChipAnim", &PotLimit::KavrikChipAnim);
}

void PotLimit::JackpotGo() {
  jackpotPosVec3 = WorldPosition(jackpotPos);
  // The delay is the same for every shake and does not grow with i, so they overlap completely
  // instead of following the chips as they land.
  for (std::size_t i = 0; i < jackpotChipsItems_.size(); ++i)
    ShakeScale(jackpotArea_, JackpotLanding(shakeRandomness_), jackpotShakeDelay_);
  FlyToTarget(jackpotChipsItems_, jackpotPosVec3, CurvedFlight());
}

// Uses the profiles, chip positions and visibility as they stand at the cue; TableEffectsStage
// sets them just before.
void PotLimit::KavrikChipAnim() {
  holePosVec3 = WorldPosition(holePos);
  ShakeScale(profile02_, Shake(), kProfileShakeDelay);
  ShakeScale(profile01_, Shake(), kProfileShakeDelay);
  FlyIntoHole(kavrikUser01ChipsItems_, holePosVec3, duration_, durationDelay_);
  FlyIntoHole(kavrikUser02ChipsItems_, holePosVec3, duration_, durationDelay_);
}

// jackpotPos and holePos are missing from this list because RemapFlightReferences handles them.
void PotLimit::RemapReferences(const CloneMap& map) {
  for (ChipList* chips : {&jackpotChipsItems_, &kavrikUser01ChipsItems_, &kavrikUser02ChipsItems_})
    RemapChips(*chips, map);
  RemapAll(map, {&profile01_, &profile02_, &jackpotArea_});
  RemapFlightReferences(map);
}

// ---- WinChips ----

void WinChips::Awake() {
  Bind(*this, "WinnerChipAnim", &WinChips::WinnerChipAnim);
  Bind(*this, "KavrikChipAnim", &WinChips::KavrikChipAnim);
}

// Both lists share duration and stagger, so chip i of each leaves and lands at the same moment;
// only the path differs, straight to the profile and curved to the jackpot.
void WinChips::WinnerChipAnim() {
  profilePosVec3 = WorldPosition(profilePos);
  jackpotPosVec3 = WorldPosition(jackpotPos);
  ShakeScale(profile01_, Shake(), profileShakeDelay_);
  ShakeScale(jackpotArea_, JackpotLanding(shakeRandomness_), jackpotShakeDelay_);
  FlyLinearToTarget(profileChipsItems_, profilePosVec3, duration_, durationDelay_);
  FlyToTarget(jackpotChipsItems_, jackpotPosVec3, CurvedFlight());
}

void WinChips::KavrikChipAnim() {
  holePosVec3 = WorldPosition(holePos);
  ShakeScale(profile02_, Shake(), kProfileShakeDelay);
  // Without a delay argument this shake starts at once, 0.15 s ahead of the one on profile02_.
  ShakeScale(profile03_, Shake());
  FlyIntoHole(kavrikUser01ChipsItems_, holePosVec3, duration_, durationDelay_);
  FlyIntoHole(kavrikUser02ChipsItems_, holePosVec3, duration_, durationDelay_);
}

void WinChips::RemapReferences(const CloneMap& map) {
  for (ChipList* chips :
       {&profileChipsItems_, &jackpotChipsItems_, &kavrikUser01ChipsItems_, &kavrikUser02ChipsItems_})
    RemapChips(*chips, map);
  // profilePos is this class's own anchor, not one of the shared flight fields, so it is remapped
  // here.
  RemapAll(map, {&profile01_, &profile02_, &profile03_, &jackpotArea_, &profilePos});
  RemapFlightReferences(map);
}

// ---- Shakes ----

void JackpotOtherShake::Awake() {
  Bind(*this, "JackpotShakeAnim", &JackpotOtherShake::JackpotShakeAnim);
  Bind(*this, "ProfileShakeAnim", &JackpotOtherShake::ProfileShakeAnim);
}

// Only the duration can be set per instance; strength, vibrato and randomness are fixed, unlike
// the profile shake below, where only the randomness is.
void JackpotOtherShake::JackpotShakeAnim() { ShakeScale(jackpotArea_, {jackpotDuration_, 0.09f, 20, 0.0f}); }

void JackpotOtherShake::ProfileShakeAnim() {
  ShakeScale(profileArea_, {profileDuration_, profileStrength_, profileVibrato_, 0.0f});
}

void JackpotOtherShake::RemapReferences(const CloneMap& map) {
  RemapAll(map, {&jackpotArea_, &profileArea_});
}

void JackpotShake::Awake() { Bind(*this, "JackpotShakeAnim", &JackpotShake::JackpotShakeAnim); }
// The area is read when the cue fires, which lets TableEffectsStage point it at the current
// jackpot frame just before.
void JackpotShake::JackpotShakeAnim() { ShakeScale(jackpotArea_, kJackpotTap); }
void JackpotShake::RemapReferences(const CloneMap& map) { RemapAll(map, {&jackpotArea_}); }

void JackpotStarting5Tricks::Awake() {
  Bind(*this, "JackpotShakeAnim", &JackpotStarting5Tricks::JackpotShakeAnim);
}
void JackpotStarting5Tricks::JackpotShakeAnim() { ShakeScale(jackpotArea_, kJackpotTap); }
void JackpotStarting5Tricks::RemapReferences(const CloneMap& map) {
  RemapAll(map, {&jackpotArea_, &trick_});
  // Remapped on its own because RemapAll accepts only Transform pointers.
  map.Remap(trickText_);
}

}  // namespace kavrik::meta
