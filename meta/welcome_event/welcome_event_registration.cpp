/*
 * Passes both arguments straight on to the view registration and keeps no state of its own.
 */
#include "meta/welcome_event/welcome_event_registration.h"

#include "meta/views/welcome_challenge_assets.h"

namespace kavrik::meta {

void RegisterWelcomeChallenge(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  RegisterWelcomeChallengeViews(assets, uiViewLoader);
}

}  // namespace kavrik::meta
