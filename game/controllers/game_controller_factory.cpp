/*
 * Creates game-screen controllers in two ways, both with the listener of the process-wide
 * controller factory. The game controllers are concrete types built directly through Make. The
 * side screens go through Build, which calls a builder registered earlier under the screen's
 * interface, so this code needs no knowledge of their classes. Registration therefore has to come
 * before creation, and either way can return nullptr.
 */
#include "game/controllers/game_controller_factory.h"

#include <string_view>
#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/reporting/logger.h"

namespace kavrik::game::controllers {

namespace {

using app::controllers::IControllerListener;

// One slot per side screen. An empty slot means that no builder is registered, which Build reports
// as an error.
struct Builders {
  GameControllerFactory::Builder<IHighLowController> highLow;
  GameControllerFactory::Builder<IGiftController> gift;
  GameControllerFactory::Builder<IChatUiController> chat;
  GameControllerFactory::Builder<IInGameUserProfileController> profile;
  GameControllerFactory::Builder<IWelcomeBonusPopUpController> welcomeBonusPopUp;
};

// A function-local static is constructed on first use, so registering during static initialisation
// of another source file is fine too.
Builders& Registered() {
  static Builders builders;
  return builders;
}

// Reports through `found` whether a factory exists, because a null return alone couldn't tell a
// missing factory from a factory whose listener is null.
IControllerListener* ListenerFor(std::string_view operation, bool& found) {
  auto* factory = app::controllers::ControllerFactory::Required("ControllerFactory", operation);
  found = factory != nullptr;
  return found ? factory->Listener() : nullptr;
}

// The listener goes first and the remaining arguments are forwarded, so moved-in games and
// controller sets reach the constructor without a copy. They aren't consumed when no factory
// exists.
template <typename T, typename... Args>
std::shared_ptr<T> Make(std::string_view operation, Args&&... args) {
  bool found = false;
  IControllerListener* listener = ListenerFor(operation, found);
  if (!found) return nullptr;
  return app::controllers::Controller::Make<T>(listener, std::forward<Args>(args)...);
}

// Checks the factory before the builder, so with both missing only the factory is reported. The
// builder runs anew for each call and nothing is cached here.
template <typename T>
std::shared_ptr<T> Build(const GameControllerFactory::Builder<T>& builder, std::string_view operation) {
  bool found = false;
  IControllerListener* listener = ListenerFor(operation, found);
  if (!found) return nullptr;
  if (!builder) {
    app::reporting::Logger::Error("[ControllerFactory]::{0}: the screen is not in this build", operation);
    return nullptr;
  }
  return builder(listener);
}

}  // namespace

std::shared_ptr<model::IBasicGameController> GameControllerFactory::CreateBasicGameController(
    std::shared_ptr<model::IBasicGame> game, BasicGameControllers controllers) {
  return Make<BasicGameController>("CreateBasicGameController", std::move(game), std::move(controllers));
}

std::shared_ptr<model::IPracticeGameController> GameControllerFactory::CreatePracticeGameController(
    std::shared_ptr<model::IBasicGame> game, BasicGameControllers controllers) {
  // `controllers` is taken by value, so clearing the side game affects this game's set and not the
  // caller's.
  controllers.highLow = nullptr;  // the practice games offer no side game
  return Make<PracticeGameController>("CreatePracticeGameController", std::move(game),
                                      std::move(controllers));
}

std::shared_ptr<model::IVariantPracticeGameController>
GameControllerFactory::CreateVariantPracticeGameController(std::shared_ptr<model::IVariantPracticeGame> game,
                                                           BasicGameControllers controllers) {
  // Cleared for the same reason as in CreatePracticeGameController.
  controllers.highLow = nullptr;
  return Make<VariantPracticeGameController>("CreateVariantPracticeGameController", std::move(game),
                                             std::move(controllers));
}

std::shared_ptr<IHighLowController> GameControllerFactory::CreateHighLowController() {
  return Build(Registered().highLow, "CreateHighLowController");
}
std::shared_ptr<IGiftController> GameControllerFactory::CreateGiftController() {
  return Build(Registered().gift, "CreateGiftController");
}
std::shared_ptr<IChatUiController> GameControllerFactory::CreateChatController() {
  return Build(Registered().chat, "CreateChatController");
}
std::shared_ptr<IInGameUserProfileController> GameControllerFactory::CreateInGameUserProfileController() {
  return Build(Registered().profile, "CreateInGameUserProfileController");
}
std::shared_ptr<IWelcomeBonusPopUpController> GameControllerFactory::CreateWelcomeBonusPopUpController() {
  return Build(Registered().welcomeBonusPopUp, "CreateWelcomeBonusPopUpController");
}

// Registering again replaces the earlier builder. Controllers already created are unaffected, as
// the slot is read only when one is created. The other Register methods work the same way.
void GameControllerFactory::RegisterHighLowController(Builder<IHighLowController> builder) {
  Registered().highLow = std::move(builder);
}
void GameControllerFactory::RegisterGiftController(Builder<IGiftController> builder) {
  Registered().gift = std::move(builder);
}
void GameControllerFactory::RegisterChatController(Builder<IChatUiController> builder) {
  Registered().chat = std::move(builder);
}
void GameControllerFactory::RegisterInGameUserProfileController(
    Builder<IInGameUserProfileController> builder) {
  Registered().profile = std::move(builder);
}
void GameControllerFactory::RegisterWelcomeBonusPopUpController(
    Builder<IWelcomeBonusPopUpController> builder) {
  Registered().welcomeBonusPopUp = std::move(builder);
}
// Assigns a fresh Builders, which empties every slot at once. Until a screen is registered again,
// its Create method logs an error and returns nullptr, while the three game controllers can still
// be created.
void GameControllerFactory::UnregisterAll() { Registered() = {}; }

}  // namespace kavrik::game::controllers
