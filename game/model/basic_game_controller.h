// IBasicGameController: the game screen's controller as the models and the seat HUDs reach it.
// Only what they call is declared: the chat button follows whether the local player sits.
// Main thread only.
#pragma once

namespace kavrik::game::model {

class IBasicGameController {
 public:
  virtual ~IBasicGameController() = default;
  virtual void UpdateChat(bool isMyUserSitting) = 0;
};

}  // namespace kavrik::game::model
