// The free spin's view assets: the popup "FreeSpin" (FreeSpinUiView with its close button and the
// wheel: fifteen prize slots, the timer text, spin and collect buttons and the wheel's animator)
// and the lobby's free spin button (FreeSpinButtonView: lights, chain, artwork, countdown text).
//
// The wheel's animator: "Start" goes to "Ready" while "IsAvailableSpin" holds, else through the
// 1 s "Unlock" intro; "Ready" shows the spin button; the "Spin" trigger plays the kFreeSpinTurnSeconds
// turn that ends at slot 6, cues OnHandledSpinStopped and then shows the collect button.
//
// RegisterFreeSpinViews registers the popup prefab with the asset loader and lists it with the UI
// view loader (none: only registered). Solid-colour sprites of the headless engine. Main thread only.
//
// In the reference layout: the popup's dimmer covers the screen and the wheel, its timer, buttons
// and close lie in the middle of the safe area. The lobby's button view, "FreeSpin", is 181 x 156
// units: the 125-unit button "FreeSpinButton" (its lights, artwork and chain on it, grey while
// disabled) at its top and the countdown line "RemainingTime" under the button, outside it; the
// lobby places the view.
#pragma once

#include <functional>

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::meta {

class FreeSpinButtonView;

inline constexpr double kFreeSpinTurnSeconds = 4.0;
inline constexpr double kFreeSpinUnlockSeconds = 1.0;

void RegisterFreeSpinViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

void BuildFreeSpinPopup(platform::SceneObject& root);
// The lobby's button view under `parent`, at its centre until placed; a press of the button runs
// `onPressed`.
FreeSpinButtonView* BuildFreeSpinButton(platform::SceneObject& parent, std::function<void()> onPressed);

}  // namespace kavrik::meta
