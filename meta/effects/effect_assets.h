// The effect components on the table's prefabs. PlaceTableEffects extends the "Table" and
// "Jackpot" prefabs (registered by the table views) with the effects their clips call, and adds
// the cues that call them to those clips:
//
// - "Table": CardsTrump ("CardsTrumpAnim", halfway through the trump card's clip, on the trump
//   point), PotLimit ("JackpotGo" as the pot-limit hole opens: chips from the pot hole to the
//   jackpot; "KavrikChipAnim" as it closes: chips from the seats that went Kavrik into the hole)
//   and JackpotShake ("JackpotShakeAnim", with the view's own jackpot-ace shake).
// - "Jackpot": WinChips ("WinnerChipAnim", with the view's shake of both jackpot-winning clips:
//   chips from the jackpot's chip point to the winning seat).
//
// Each effect gets its own chips and glows, hidden, under an "Effects" child of the prefab's root,
// so its tweens never touch what the views move; a stage (effect_stage.h) readies them before each
// cue. An effect whose anchor (the prefab's "TrumpPoint", "PotHole", "ChipPoint" or
// "JackpotFrame") is missing is not placed, with one console error per missing anchor, as a
// missing clip is. Call once, after the table views registered their prefabs; main thread only.
#pragma once

#include <string_view>

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::meta {

inline constexpr std::string_view kEffectsChild = "Effects";
inline constexpr int kPotLimitChips = 8;
inline constexpr int kKavrikChipsPerPlayer = 3;
inline constexpr int kWinnerChips = 8;

// False when a prefab to extend is not registered (each is a console error).
bool PlaceTableEffects(platform::AssetLoader& assets);

}  // namespace kavrik::meta
