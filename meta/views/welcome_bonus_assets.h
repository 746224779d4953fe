// The welcome bonus popup's asset "WelcomeBonusPopUp": WelcomeBonusUiPopUiView with its animation
// part (WelcomeBonusPopUpUiViewAnimationController), the chips burst (WelcomeBonusPopup) and the
// animator on the root, over a dark screen overlay, the panel (background) with its ribbon, the
// wallet and the info line, and the flight's landing point at the bottom of the screen, where my
// seat sits, with its "PlayerHolder" ring that the burst fades out.
//
// The animator waits in "Idle" until the trigger "start", then plays "WelcomeBonusStart" once,
// whose clip calls at its moments (kWelcomeBonus* below): the burst, the chip flight to the seat,
// the ribbon's fade (ImageFade, bound as "ImageFadeRibbon"), the background's and the overlay's
// fades. Solid-colour sprites of the headless engine. Main thread only.
//
// In the reference layout: the overlay covers the screen, the panel lies in the middle of the safe
// area and the landing point at its bottom.
#pragma once

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::meta {

inline constexpr const char* kWelcomeBonusStartState = "WelcomeBonusStart";
inline constexpr double kWelcomeBonusStartSeconds = 2.0;
// The moments of the start clip, in seconds.
inline constexpr double kWelcomeBonusBurstAt = 0.2;
inline constexpr double kWelcomeBonusChipFlightAt = 0.9;
inline constexpr double kWelcomeBonusRibbonFadeAt = 1.2;
inline constexpr double kWelcomeBonusBackgroundFadeAt = 1.4;
inline constexpr double kWelcomeBonusOverlayFadeAt = 1.6;
inline constexpr float kWelcomeBonusRibbonFadeSeconds = 0.3f;
inline constexpr int kWelcomeBonusBurstChips = 8;

void BuildWelcomeBonusPopUpView(platform::SceneObject& root);

}  // namespace kavrik::meta
