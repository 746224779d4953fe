// The offline tutorial's view assets and their registration for the running client.
// RegisterTutorialViews, called once at start-up after the table views' RegisterViews:
//   - registers the sprite assets the pages' and the coaching tips' inline icons are drawn from
//     (tutorial_text_sprites.h);
//   - registers the scene prefabs "BasicTutorialTable" (the table's prefab around a
//     BasicTutorialTableView, with disabled sorting groups around the ante text, the trump icons,
//     the pot texts and the pot-limit background), "BasicTutorialPlayerDeck" and
//     "BasicTutorialRemoteDeck" (the hands' prefabs around the tutorial hands) and lists them with
//     the view loader under those object names; makes the tutorial's remote deck the answer of the
//     scene view factory's CreateTutorialDeckView;
//   - registers the UI prefabs "BasicTutorial" and "VariantTutorial" (the overlay: a full-screen
//     dark layer, the exit button, the page-number text and the two tutorial decision panels, all
//     off at first), "SmallWomanBubble" and "VariantSmallWomanBubble" (the commentary bubble with
//     its open and close clips, 0.3 s each, ending on the OnOpened and OnClosed cues; it grows and
//     fades in and out with them and is hidden, taking no tap, until it opens and once it closed),
//     "BigWomanBubble" and "VariantBigWomanBubble" (the big bubble with both figures, the sad face,
//     the exit button and the right button's shine), and "BasicTutorialInGameProfile" and
//     "VariantTutorialInGameProfile" (the seat HUD's prefab around a BasicTutorialPlayerUiView,
//     with disabled canvases around its holder, win/lose chip text, speech balloon, trick box and
//     game-state marks) and lists them with the UI view loader.
// The returned object keeps the registration; dropping it takes the tutorial's remote deck back
// from the scene view factory. Without the loaders (RegisterViews not run) it logs an error and
// registers the prefabs only. Every UI prefab's root covers its canvas; what the player reads and
// taps lies in its "SafeArea" frame, and the overlay's decision panels lie at the root's centre,
// where the skin's info bar offsets are measured from. Main thread only.
#pragma once

#include <memory>

#include "views/view_assets.h"

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::tutorial::views {

std::shared_ptr<kavrik::views::ViewRegistration> RegisterTutorialViews();

// The builders, for the registration and for tests that build the assets themselves.
void BuildTutorialTableView(platform::SceneObject& root);
void BuildTutorialPlayerDeckView(platform::SceneObject& root);
void BuildTutorialRemoteDeckView(platform::SceneObject& root);
void BuildTutorialPlayerUiView(platform::SceneObject& root);
void BuildTutorialUiView(platform::SceneObject& root, bool variant);
void BuildSmallWomanBubble(platform::SceneObject& root);
void BuildBigWomanBubble(platform::SceneObject& root);

}  // namespace kavrik::tutorial::views
