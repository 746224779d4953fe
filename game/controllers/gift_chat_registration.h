// Registers the gift and chat panels' controllers with the game controller factory, so that the
// game screen builds them for its seats' gift buttons and its chat button. Start-up calls it once;
// calling it again replaces the builders with the same ones. Main thread only.
#pragma once

namespace kavrik::game::controllers {

void RegisterGiftAndChatControllers();

}  // namespace kavrik::game::controllers
