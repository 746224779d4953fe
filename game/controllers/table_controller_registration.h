// Registers the game screen's sub-controllers this build carries (high-low, gifts, chat, the
// in-game profile) with the game controller factory, so that the game screen builds them for its
// mini-game button, its seats' gift buttons and its chat button, and the lobby its profile card.
// Start-up calls it once; calling it again replaces the builders with the same ones. Main thread
// only.
#pragma once

namespace kavrik::game::controllers {

void RegisterTableControllers();

}  // namespace kavrik::game::controllers
