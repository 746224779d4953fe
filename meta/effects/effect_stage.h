// The stage of the effects placed on the table's and the jackpot's prefabs: what a clip would key
// just before each cue that plays one of them, done by a cue of its own at the same time, fired
// first. Every cue plays its effect as the first one did:
//
// - each chip goes back where the prefab put it, hidden, with its running tweens killed;
// - chips that fly to a target (the jackpot, the winning seat) are absorbed there: each fades out
//   over 0.1 s as it lands, its stagger plus the flight's duration after the cue, and goes back
//   to its start, hidden, to wait for the next cue;
// - the Kavrik chips wait, shown, on the chip points of the first two seats whose HUDs show that
//   they went Kavrik, in seat order; a list left without such a seat stays hidden. Their profiles
//   are those seats' avatars;
// - the jackpot's shakes scale its drawn frame, which the table finds through its jackpot view at
//   each cue (the jackpot is a view of its own; without one the table's chips fly to the point
//   the prefab placed and nothing shakes);
// - the winner's chips fly to where the winning seat sits and its avatar shakes; without a win
//   (a clip played by hand) they keep the prefab's target, with a console warning.
//
// A seat's shake moves its avatar rather than the holder carrying its frame image: the seat's own
// win and jackpot animations scale that holder at the same moments, and two tweens of one scale
// would hide each other. Owned by the prefab's root; main thread only.
#pragma once

#include <vector>

#include "meta/effects/effect_flights.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class Transform;
}

namespace kavrik::meta {

class JackpotShake;
class PotLimit;
class WinChips;

// The names of the staging cues, each fired just before the effect's own cue.
inline constexpr const char* kStagePotLimitJackpotGo = "StagePotLimitJackpotGo";
inline constexpr const char* kStagePotLimitKavrikChipAnim = "StagePotLimitKavrikChipAnim";
inline constexpr const char* kStageJackpotShakeAnim = "StageJackpotShakeAnim";
inline constexpr const char* kStageWinnerChipAnim = "StageWinnerChipAnim";

// Where a chip list's chips were placed (local positions, in list order), taken when the stage
// wakes.
class ChipStarts {
 public:
  void Take(const ChipList& chips);
  // Every chip back at its start, hidden, its tweens killed.
  void Rewind(const ChipList& chips) const;
  // Each chip fades out over 0.1 s once its flight (`duration`, chip i delayed i x `stagger`) has
  // landed it, then goes back to its start.
  void AbsorbOnLanding(const ChipList& chips, double duration, double stagger) const;

 private:
  std::vector<platform::Vector3> starts_;
};

class TableEffectsStage final : public platform::Cloneable<TableEffectsStage> {
 public:
  PotLimit* potLimit = nullptr;
  JackpotShake* jackpotShake = nullptr;
  // The chip points of the seats, by table position.
  std::vector<platform::Transform*> seatChipPoints;
  // Where the pot-limit chips fly without a jackpot view.
  platform::Transform* jackpotPoint = nullptr;

  void StagePotLimitJackpotGo();
  void StagePotLimitKavrikChipAnim();
  void StageJackpotShakeAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  platform::Transform* LiveJackpotFrame() const;
  std::vector<int> KavrikSeats() const;

  ChipStarts jackpotChips_;
  ChipStarts kavrikUser01Chips_;
  ChipStarts kavrikUser02Chips_;
};

class JackpotEffectsStage final : public platform::Cloneable<JackpotEffectsStage> {
 public:
  WinChips* winChips = nullptr;

  void StageWinnerChipAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  ChipStarts profileChips_;
  ChipStarts jackpotChips_;
};

namespace effects {

// The scene object under `root` (itself included) named `name`, depth first; nullptr when none.
platform::Transform* FindNamed(platform::Transform& root, const char* name);

}  // namespace effects
}  // namespace kavrik::meta
