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

void RemapChips(ChipList& chips, const CloneMap& map) {
  for (auto& chip : chips) map.Remap(chip);
}

void RemapAll(const CloneMap& map, std::initializer_list<Transform**> transforms) {
  for (Transform** transform : transforms) map.Remap(*transform);
}

template <typename Component>
void Bind(Component& component, const char* name, void (Component::*operation)()) {
  Component* self = &component;
  component.RegisterMethod(name, std::function<void()>([self, operation] { (self->*operation)(); }));
}

}  // namespace

void ChipFlightFields::RemapFlightReferences(const CloneMap& map) { RemapAll(map, {&jackpotPos, &holePos}); }

// ---- JackpotController ----

void JackpotController::Awake() { Bind(*this, "JackpotGo", &JackpotController::JackpotGo); }

void JackpotController::JackpotGo() {
  jackpotPosVec3 = WorldPosition(jackpotPos);
  ShakeScale(_profile01, JackpotLanding(_shakeRandomness), 0.45);
  const ChipFlight flight{_duration, _durationDelay, chipEaseX, chipEaseY};
  for (std::size_t i = 0; i < _jackpotChipsItems.size(); ++i) ShakeScale(_jackpotArea, JackpotLanding(_shakeRandomness));
  FlyToTarget(_jackpotChipsItems, jackpotPosVec3, flight);
}

void JackpotController::RemapReferences(const CloneMap& map) {
  RemapChips(_jackpotChipsItems, map);
  RemapAll(map, {&jackpotPos, &_jackpotArea, &_profile01});
}

// ---- JackpotFull02 ----

void JackpotFull02::Awake() {
  Bind(*this, "JackpotGo", &JackpotFull02::JackpotGo);
  Bind(*this, "KavrikChipAnim", &JackpotFull02::KavrikChipAnim);
}

platform::IRandomSource& JackpotFull02::Random() const {
  return random_ != nullptr ? *random_ : platform::RandomSource::Shared();
}

void JackpotFull02::JackpotGo() {
  jackpotPosVec3 = WorldPosition(jackpotPos);
  ShakeScale(_jackpotArea, JackpotLanding(_shakeRandomness), _jackpotShakeDelay);
  FlyToTarget(_jackpotChipsItems, jackpotPosVec3, CurvedFlight());
  ShakeScale(_jackpotAreaFull, {0.85, 0.5f, 30, _shakeRandomness}, 1.15);
  // The overflow of a full jackpot: the first two chips vanish, the next six spill above it. A
  // scene with fewer chips spills those it has.
  const std::size_t spilling = std::min<std::size_t>(_jackpotChipsItems.size(), kSpillingChips);
  for (std::size_t i = 0; i < spilling; ++i) {
    platform::SpriteRenderer* chip = _jackpotChipsItems[i];
    if (chip == nullptr) continue;
    // Both groups start at 0.9 s, one chip every 0.1 s.
    const double delay = 0.9 + 0.1 * static_cast<double>(i < 2 ? i : i - 2);
    if (i < 2) {
      views::FadeTo(*chip, 0.0f, 0.1)->SetDelay(delay);
      continue;
    }
    const platform::Vector3 spill{jackpotPosVec3.x + Random().Range(-1.0f, 1.0f), jackpotPosVec3.y + 1.1f,
                                  chip->GetTransform().Position().z};
    platform::Tweens::Move(chip->GetTransform(), spill, 0.2)->SetEase(platform::Ease::Linear).SetDelay(delay);
  }
}

void JackpotFull02::KavrikChipAnim() {
  holePosVec3 = WorldPosition(holePos);
  for (Transform* profile : {_profile02, _profile01, _profile03, _profile04})
    ShakeScale(profile, Shake(), kProfileShakeDelay);
  for (const ChipList* chips :
       {&_kavrikUser01ChipsItems, &_kavrikUser02ChipsItems, &_kavrikUser03ChipsItems, &_kavrikUser04ChipsItems})
    FlyIntoHole(*chips, holePosVec3, _duration, _durationDelay);
}

void JackpotFull02::RemapReferences(const CloneMap& map) {
  for (ChipList* chips : {&_jackpotChipsItems, &_kavrikUser01ChipsItems, &_kavrikUser02ChipsItems,
                          &_kavrikUser03ChipsItems, &_kavrikUser04ChipsItems})
    RemapChips(*chips, map);
  RemapAll(map, {&_profile01, &_profile02, &_profile03, &_profile04, &_jackpotArea, &_jackpotAreaFull});
  RemapFlightReferences(map);
}

// ---- PotLimit ----

void PotLimit::Awake() {
  Bind(*this, "JackpotGo", &PotLimit::JackpotGo);
  Bind(*this, "KavrikChipAnim", &PotLimit::KavrikChipAnim);
}

void PotLimit::JackpotGo() {
  jackpotPosVec3 = WorldPosition(jackpotPos);
  for (std::size_t i = 0; i < _jackpotChipsItems.size(); ++i)
    ShakeScale(_jackpotArea, JackpotLanding(_shakeRandomness), _jackpotShakeDelay);
  FlyToTarget(_jackpotChipsItems, jackpotPosVec3, CurvedFlight());
}

void PotLimit::KavrikChipAnim() {
  holePosVec3 = WorldPosition(holePos);
  ShakeScale(_profile02, Shake(), kProfileShakeDelay);
  ShakeScale(_profile01, Shake(), kProfileShakeDelay);
  FlyIntoHole(_kavrikUser01ChipsItems, holePosVec3, _duration, _durationDelay);
  FlyIntoHole(_kavrikUser02ChipsItems, holePosVec3, _duration, _durationDelay);
}

void PotLimit::RemapReferences(const CloneMap& map) {
  for (ChipList* chips : {&_jackpotChipsItems, &_kavrikUser01ChipsItems, &_kavrikUser02ChipsItems})
    RemapChips(*chips, map);
  RemapAll(map, {&_profile01, &_profile02, &_jackpotArea});
  RemapFlightReferences(map);
}

// ---- WinChips ----

void WinChips::Awake() {
  Bind(*this, "WinnerChipAnim", &WinChips::WinnerChipAnim);
  Bind(*this, "KavrikChipAnim", &WinChips::KavrikChipAnim);
}

void WinChips::WinnerChipAnim() {
  profilePosVec3 = WorldPosition(profilePos);
  jackpotPosVec3 = WorldPosition(jackpotPos);
  ShakeScale(_profile01, Shake(), _profileShakeDelay);
  ShakeScale(_jackpotArea, JackpotLanding(_shakeRandomness), _jackpotShakeDelay);
  FlyLinearToTarget(_profileChipsItems, profilePosVec3, _duration, _durationDelay);
  FlyToTarget(_jackpotChipsItems, jackpotPosVec3, CurvedFlight());
}

void WinChips::KavrikChipAnim() {
  holePosVec3 = WorldPosition(holePos);
  ShakeScale(_profile02, Shake(), kProfileShakeDelay);
  ShakeScale(_profile03, Shake());
  FlyIntoHole(_kavrikUser01ChipsItems, holePosVec3, _duration, _durationDelay);
  FlyIntoHole(_kavrikUser02ChipsItems, holePosVec3, _duration, _durationDelay);
}

void WinChips::RemapReferences(const CloneMap& map) {
  for (ChipList* chips :
       {&_profileChipsItems, &_jackpotChipsItems, &_kavrikUser01ChipsItems, &_kavrikUser02ChipsItems})
    RemapChips(*chips, map);
  RemapAll(map, {&_profile01, &_profile02, &_profile03, &_jackpotArea, &profilePos});
  RemapFlightReferences(map);
}

// ---- Shakes ----

void JackpotOtherShake::Awake() {
  Bind(*this, "JackpotShakeAnim", &JackpotOtherShake::JackpotShakeAnim);
  Bind(*this, "ProfileShakeAnim", &JackpotOtherShake::ProfileShakeAnim);
}

void JackpotOtherShake::JackpotShakeAnim() { ShakeScale(_jackpotArea, {_jackpotDuration, 0.09f, 20, 0.0f}); }

void JackpotOtherShake::ProfileShakeAnim() {
  ShakeScale(_profileArea, {_profileDuration, _profileStrength, _profileVibrato, 0.0f});
}

void JackpotOtherShake::RemapReferences(const CloneMap& map) { RemapAll(map, {&_jackpotArea, &_profileArea}); }

void JackpotShake::Awake() { Bind(*this, "JackpotShakeAnim", &JackpotShake::JackpotShakeAnim); }
void JackpotShake::JackpotShakeAnim() { ShakeScale(_jackpotArea, kJackpotTap); }
void JackpotShake::RemapReferences(const CloneMap& map) { RemapAll(map, {&_jackpotArea}); }

void JackpotStarting5Tricks::Awake() {
  Bind(*this, "JackpotShakeAnim", &JackpotStarting5Tricks::JackpotShakeAnim);
}
void JackpotStarting5Tricks::JackpotShakeAnim() { ShakeScale(_jackpotArea, kJackpotTap); }
void JackpotStarting5Tricks::RemapReferences(const CloneMap& map) {
  RemapAll(map, {&_jackpotArea, &_trick});
  map.Remap(_trickText);
}

}  // namespace kavrik::meta
