// The reward center's view asset "RewardCenter": the screen (RewardCenterUiView) with its fading
// overlay, chip and ticket counters, close button and the sliding scroll viewport (masked: the row
// is drawn and touched only inside it; elastic: dragged past its ends it springs back) holding the
// level card and the Bronze, Silver and Gold vault cards (each with front, information side and
// flip button; the vaults with their opening animation over the vault overlay), the reward popup
// (RewardCenterPopUpUiView: title, the chips and tickets items with their resting places, claim
// button) and the RewardCenter effect. Solid-colour sprites of the headless engine.
//
// The asset's wiring: the level claim claims card 0; a vault claim disables every claim, stops
// the scroll, darkens the card and opens the lock; the lock's frames end in the door frames, each
// of which shakes the vault and slides its door; their end ends the animation, whose completion
// claims that vault and frees the scroll; the popup's claim button flies the chips and tickets,
// and its items' jump shakes the counters (the effect's TicketShake).
//
// In the reference layout: the screen's background, its shades and the reward popup's dimmer
// cover the screen; the counters and the close button keep their margins from the top of the safe
// area, the four cards lie side by side in its middle, and the popup's title, items and claim in
// the middle of its own safe area. The shades take no taps.
//
// Main thread only.
#pragma once

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::meta {

// The frames of a vault's lock and door animations.
inline constexpr int kVaultAnimationFrames = 5;

void BuildRewardCenterView(platform::SceneObject& root);

}  // namespace kavrik::meta
