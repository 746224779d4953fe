// The chip effects of the table's pot and jackpot, scene components whose operations the table
// scene's animation events call (each is also registered as a named method under its own name):
//
// - JackpotController::JackpotGo: the jackpot chips fly into the jackpot; the jackpot area shakes
//   once per chip and the first profile after 0.45 s.
// - JackpotFull02::JackpotGo: the chips fly into a full jackpot, which shakes, and the overflow
//   spills out: chips 0 and 1 fade away, chips 2 to 7 jump above the jackpot at a random
//   horizontal offset in [-1, 1] drawn from the component's random source. With fewer than eight
//   chips only those there are spill.
// - JackpotFull02 / PotLimit / WinChips::KavrikChipAnim: the chips of the players who went Kavrik
//   drop into the pot hole while their profiles shake.
// - PotLimit::JackpotGo, WinChips::WinnerChipAnim: chips to the jackpot (and to the winner's
//   profile), with the shakes of the areas they land on.
// - JackpotOtherShake, JackpotShake, JackpotStarting5Tricks: shakes of the jackpot area (and of a
//   profile).
//
// Every field is set by the scene's builder (a missing one is skipped); the positions in *Vec3
// fields are read from their transforms when an operation starts. Owned by their scene objects;
// main thread only.
#pragma once

#include <memory>

#include "meta/effects/effect_flights.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/engine/random_source.h"
#include "platform/tween/ease.h"

namespace kavrik::platform {
class TextLabel;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

class JackpotController final : public platform::Cloneable<JackpotController> {
 public:
  ChipList jackpotChipsItems_;
  platform::Transform* jackpotPos = nullptr;
  platform::Vector3 jackpotPosVec3;
  platform::Transform* jackpotArea_ = nullptr;
  float duration_ = 0.0f;
  float durationDelay_ = 0.0f;
  platform::EaseFunction chipEaseX;
  platform::EaseFunction chipEaseY;
  platform::Transform* profile01_ = nullptr;
  float shakeRandomness_ = 0.0f;

  void JackpotGo();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

// The fields every chip-flight component shares after its lists and areas.
struct ChipFlightFields {
  platform::Transform* jackpotPos = nullptr;
  platform::Transform* holePos = nullptr;
  platform::EaseFunction chipEaseX;
  platform::EaseFunction chipEaseY;
  platform::Vector3 profilePosVec3;
  platform::Vector3 jackpotPosVec3;
  platform::Vector3 holePosVec3;
  float duration_ = 0.0f;
  float durationDelay_ = 0.0f;
  float shakeDuration_ = 0.0f;
  float shakeStrength_ = 0.0f;
  int shakeVibrato_ = 0;
  float shakeRandomness_ = 0.0f;
  float jackpotShakeDelay_ = 0.0f;

  ShakeSettings Shake() const { return {shakeDuration_, shakeStrength_, shakeVibrato_, shakeRandomness_}; }
  ChipFlight CurvedFlight() const { return {duration_, durationDelay_, chipEaseX, chipEaseY}; }
  void RemapFlightReferences(const platform::CloneMap& map);
};

class JackpotFull02 final : public platform::Cloneable<JackpotFull02>, public ChipFlightFields {
 public:
  static constexpr int kSpillingChips = 8;

  ChipList jackpotChipsItems_;
  ChipList kavrikUser01ChipsItems_;
  ChipList kavrikUser02ChipsItems_;
  ChipList kavrikUser03ChipsItems_;
  ChipList kavrikUser04ChipsItems_;
  platform::Transform* profile01_ = nullptr;
  platform::Transform* profile02_ = nullptr;
  platform::Transform* profile03_ = nullptr;
  platform::Transform* profile04_ = nullptr;
  platform::Transform* jackpotArea_ = nullptr;
  platform::Transform* jackpotAreaFull_ = nullptr;

  void JackpotGo();
  void KavrikChipAnim();
  // The overflow's offsets; none: the engine's shared source.
  void SetRandomSource(std::shared_ptr<platform::IRandomSource> source) { random_ = std::move(source); }
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  platform::IRandomSource& Random() const;

  std::shared_ptr<platform::IRandomSource> random_;
};

class PotLimit final : public platform::Cloneable<PotLimit>, public ChipFlightFields {
 public:
  ChipList jackpotChipsItems_;
  ChipList kavrikUser01ChipsItems_;
  ChipList kavrikUser02ChipsItems_;
  platform::Transform* profile01_ = nullptr;
  platform::Transform* profile02_ = nullptr;
  platform::Transform* jackpotArea_ = nullptr;

  void JackpotGo();
  void KavrikChipAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

class WinChips final : public platform::Cloneable<WinChips>, public ChipFlightFields {
 public:
  ChipList profileChipsItems_;
  ChipList jackpotChipsItems_;
  ChipList kavrikUser01ChipsItems_;
  ChipList kavrikUser02ChipsItems_;
  platform::Transform* profile01_ = nullptr;
  platform::Transform* profile02_ = nullptr;
  platform::Transform* profile03_ = nullptr;
  platform::Transform* jackpotArea_ = nullptr;
  platform::Transform* profilePos = nullptr;
  float profileShakeDelay_ = 0.0f;

  void WinnerChipAnim();
  void KavrikChipAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

class JackpotOtherShake final : public platform::Cloneable<JackpotOtherShake> {
 public:
  platform::Transform* jackpotArea_ = nullptr;
  float jackpotDuration_ = 0.0f;
  platform::Transform* profileArea_ = nullptr;
  float profileDuration_ = 0.0f;
  float profileStrength_ = 0.0f;
  int profileVibrato_ = 0;

  void JackpotShakeAnim();
  void ProfileShakeAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

class JackpotShake final : public platform::Cloneable<JackpotShake> {
 public:
  platform::Transform* jackpotArea_ = nullptr;

  void JackpotShakeAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

class JackpotStarting5Tricks final : public platform::Cloneable<JackpotStarting5Tricks> {
 public:
  platform::Transform* jackpotArea_ = nullptr;
  platform::Transform* trick_ = nullptr;
  platform::TextLabel* trickText_ = nullptr;
  platform::EaseFunction chipEaseX;
  platform::EaseFunction chipEaseY;

  void JackpotShakeAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace kavrik::meta
