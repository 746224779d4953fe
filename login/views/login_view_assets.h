// The sign-in's view assets: "Login" (LoginUiView: the e-mail, Facebook and Sign in with Apple
// buttons in their holder, the guest and feedback buttons, the bar with its text and fill, the
// hidden server-switch panel), "SsoPrePromptPopup" (SsoPrePromptPopupView: the identifier line,
// the sign-in button and the close button), "VerifyAccountPopup" (VerifyAccountPopupUiView: the e-mail line,
// the verify and play-as-guest buttons), and the shell's full-screen "Loading" (LoadingView) and
// "Blocker" (GameBlockerView) that the loading overlay shows and "InLineLoading" (InLineLoadingView
// with its spinner).
//
// Laid out in the reference layout with the shared parts (app/views/parts): the login screen's
// backdrop, the two popups' dimmer, the loading shade and the blocker cover the whole screen; what
// the player reads and taps lies in each root's safe-area frame, the feedback button and the
// server panel pinned to its top corners, the popups' panels in its middle.
//
// RegisterLoginViews registers the prefabs with the asset loader and lists them with the UI view
// loader under their view names (none: only registered). The buttons and bar holder start hidden:
// the login controller shows what the screen needs. Solid-colour sprites of the headless engine.
// Main thread only.
#pragma once

namespace kavrik::platform {
class AssetLoader;
}

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::login {

void RegisterLoginViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader);

}  // namespace kavrik::login
