#include "meta/controllers/meta_controller_factory.h"

#include <string_view>
#include <utility>

#include "app/controllers/controller_factory.h"
#include "core/logging/log.h"
#include "meta/lobby/lobby_controller.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerFactory;
using app::controllers::IControllerListener;

// The factory's listener; false (with an Error line naming `operation`) without a factory.
bool FactoryListener(std::string_view operation, IControllerListener*& listener) {
  ControllerFactory* factory = ControllerFactory::Required("ControllerFactory", operation);
  if (factory == nullptr) return false;
  listener = factory->Listener();
  return true;
}

// Runs the registered `builder` with the factory's listener and `args`; nullptr with an Error line
// when there is no factory or no builder.
template <typename Builder, typename... Args>
auto BuildRegistered(std::string_view operation, const Builder& builder, Args&&... args)
    -> decltype(builder(nullptr, std::forward<Args>(args)...)) {
  IControllerListener* listener = nullptr;
  if (!FactoryListener(operation, listener)) return nullptr;
  if (!builder) {
    core::Log<MetaControllerFactory>::Error("[MetaControllerFactory]::{0}: no builder is registered", operation);
    return nullptr;
  }
  return builder(listener, std::forward<Args>(args)...);
}

template <typename T>
std::shared_ptr<T> Build(std::string_view operation) {
  IControllerListener* listener = nullptr;
  if (!FactoryListener(operation, listener)) return nullptr;
  return app::controllers::Controller::Make<T>(listener);
}

}  // namespace

std::shared_ptr<login::ILobbyController> MetaControllerFactory::CreateLobbyController(
    std::shared_ptr<login::ISettingsController> settings, std::shared_ptr<login::IFreeSpinController> freeSpin,
    std::shared_ptr<login::IDailyBonusController> dailyBonus,
    std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
    std::shared_ptr<app::controllers::InvitePopupController> invitePopup) {
  IControllerListener* listener = nullptr;
  if (!FactoryListener("CreateLobbyController", listener)) return nullptr;
  return LobbyController::Create(listener, std::move(settings), std::move(freeSpin), std::move(dailyBonus),
                                 std::move(welcomeEvent), std::move(invitePopup));
}

std::shared_ptr<login::ISettingsController> MetaControllerFactory::CreateSettingsController(
    std::shared_ptr<app::controllers::IFeedbackController> feedbackController) {
  return BuildRegistered("CreateSettingsController", login::LobbyControllerBuilders::Registered().settings,
                         std::move(feedbackController));
}

std::shared_ptr<app::controllers::IStoreController> MetaControllerFactory::CreateStoreController() {
  IControllerListener* listener = nullptr;
  if (!FactoryListener("CreateStoreController", listener)) return nullptr;
  return LobbyParts::Registered().MakeStore(listener);
}

std::shared_ptr<ISelectTableController> MetaControllerFactory::CreateSelectTableController() {
  IControllerListener* listener = nullptr;
  if (!FactoryListener("CreateSelectTableController", listener)) return nullptr;
  return LobbyParts::Registered().MakeSelectTable(listener);
}

std::shared_ptr<TableFaqController> MetaControllerFactory::CreateTableFaqController() {
  return Build<TableFaqController>("CreateTableFaqController");
}

std::shared_ptr<JackpotFaqController> MetaControllerFactory::CreateJackpotFaqController() {
  return Build<JackpotFaqController>("CreateJackpotFaqController");
}

std::shared_ptr<IRewardCenterController> MetaControllerFactory::CreateRewardCenterController() {
  IControllerListener* listener = nullptr;
  if (!FactoryListener("CreateRewardCenterController", listener)) return nullptr;
  return LobbyParts::Registered().MakeRewardCenter(listener);
}

std::shared_ptr<login::IFreeSpinController> MetaControllerFactory::CreateFreeSpinController() {
  return BuildRegistered("CreateFreeSpinController", login::LobbyControllerBuilders::Registered().freeSpin);
}

std::shared_ptr<login::IDailyBonusController> MetaControllerFactory::CreateDailyBonusController() {
  return BuildRegistered("CreateDailyBonusController", login::LobbyControllerBuilders::Registered().dailyBonus);
}

std::shared_ptr<app::controllers::IWelcomeEventController> MetaControllerFactory::CreateWelcomeEventController() {
  return BuildRegistered("CreateWelcomeEventController", login::LobbyControllerBuilders::Registered().welcomeEvent);
}

}  // namespace kavrik::meta
