// The controller factory's game-screen operations: the online game's screen controller and the two
// first-time practice forms, and the sub-controllers whose screens come with their own subsystems
// (high-low, gifts, chat, the in-game profile, the welcome-bonus popup). Each controller is built with the
// process-wide controller factory's listener so that the controllers handler tracks it. Without a controller
// factory, or for a sub-controller whose subsystem has not registered its builder, an operation
// logs an Error and returns nullptr; the game screen then runs without that sub-screen.
// Builders are process-wide; ResetForTests forgets them. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/controllers/i_controller.h"
#include "game/controllers/basic_game_controller.h"
#include "game/controllers/welcome_bonus_popup_controller.h"

namespace kavrik::game::controllers {

class GameControllerFactory {
 public:
  template <typename T>
  using Builder = std::function<std::shared_ptr<T>(app::controllers::IControllerListener* listener)>;

  static std::shared_ptr<model::IBasicGameController> CreateBasicGameController(
      std::shared_ptr<model::IBasicGame> game, BasicGameControllers controllers);
  static std::shared_ptr<model::IPracticeGameController> CreatePracticeGameController(
      std::shared_ptr<model::IBasicGame> game, BasicGameControllers controllers);
  static std::shared_ptr<model::IVariantPracticeGameController> CreateVariantPracticeGameController(
      std::shared_ptr<model::IVariantPracticeGame> game, BasicGameControllers controllers);

  static std::shared_ptr<IHighLowController> CreateHighLowController();
  static std::shared_ptr<IGiftController> CreateGiftController();
  static std::shared_ptr<IChatUiController> CreateChatController();
  static std::shared_ptr<IInGameUserProfileController> CreateInGameUserProfileController();
  static std::shared_ptr<IWelcomeBonusPopUpController> CreateWelcomeBonusPopUpController();

  static void RegisterHighLowController(Builder<IHighLowController> builder);
  static void RegisterGiftController(Builder<IGiftController> builder);
  static void RegisterChatController(Builder<IChatUiController> builder);
  static void RegisterInGameUserProfileController(Builder<IInGameUserProfileController> builder);
  static void RegisterWelcomeBonusPopUpController(Builder<IWelcomeBonusPopUpController> builder);
  // Forgets every builder (and what they hold): the shutdown runs it before the services go.
  static void UnregisterAll();
  static void ResetForTests() { UnregisterAll(); }
};

}  // namespace kavrik::game::controllers
