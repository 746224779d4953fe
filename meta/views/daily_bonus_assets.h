// The daily bonus popup's asset "DailyBonus": DailyBonusUiView over six classic day cells and the
// day-7 cell (ids 0 to 6), the tap-to-collect prompt, the offer popup with its claim and watch
// buttons (WatchButtonView), the claimed-amount line, the chips burst (DailyBonusFreeChipsClaimed,
// flying into the claimed-reward icon) and the animator with the popup's six states. Each state's
// clip ends in its end cue; the claim states call the burst and their sounds on the way, and the
// offer states their openers' sounds. Solid-colour sprites of the headless engine.
//
// Laid out in the reference layout: the backdrop covers the screen; the calendar (days 1 to 6 in
// two rows of three, day 7 beside them) and the offer lie in the safe area, whose whole area takes
// the tap to collect. Each cell draws its glow, then its icons, the check of a taken day, and its
// texts last, so nothing of the cell covers what the player reads.
#pragma once

namespace kavrik::platform {
class SceneObject;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

class DailyBonusFreeChipsClaimed;

// The clip lengths, in seconds.
inline constexpr double kDailyBonusStartSeconds = 1.0;
inline constexpr double kDailyBonusOfferSeconds = 0.5;
inline constexpr double kDailyBonusClaimSeconds = 1.2;
inline constexpr int kDailyBonusBurstChips = 8;
// How far from their start a burst's chips spread, in canvas units.
inline constexpr float kChipsBurstRadius = 111.0f;

void BuildDailyBonusView(platform::SceneObject& root);

// A chips burst's parts: `chips` chips at the centre of `popup` (each a "ChipItem" image,
// transparent until the burst, and a hidden trail) and their circular positions, objects on a circle
// of kChipsBurstRadius around that centre, also under `popup`; the chips fly on into `target`.
void FillChipsBurst(DailyBonusFreeChipsClaimed& burst, platform::SceneObject& popup,
                    platform::Transform& target, int chips);

}  // namespace kavrik::meta
