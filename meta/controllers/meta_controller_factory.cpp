/*
 * Creates the controllers of the lobby, settings, store and reward screens, handing each the
 * listener of the app's ControllerFactory. The listener is looked up anew on every creation, so
 * that factory has to exist first; without it the creators return null, which callers must expect.
 * The one state kept here is the set of settings services, which UseSettingsServices stores and
 * CreateSettingsController passes on.
 */
#include "meta/controllers/meta_controller_factory.h"

#include <string_view>
#include <utility>

#include "app/controllers/controller_factory.h"
#include "meta/daily_bonus/daily_bonus_controller.h"
#include "meta/free_spin/free_spin_controller.h"
#include "meta/lobby/lobby_controller.h"
#include "meta/settings/settings_controller.h"
#include "meta/store/store_controller.h"
#include "meta/welcome_event/welcome_event_controller.h"
#include "services/notifications/local_notification_centers.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerFactory;
using app::controllers::IControllerListener;

// The static is made on first use and starts out null. It is returned by reference so that the
// setter and the reset can replace the stored pointer itself.
std::shared_ptr<const SettingsServices>& SettingsServicesInUse() {
  static std::shared_ptr<const SettingsServices> services;
  return services;
}

// The factory's listener; false (with an Error line naming `operation`) without a factory.
bool FactoryListener(std::string_view operation, IControllerListener*& listener) {
  // Success is reported apart from the listener, so a factory whose listener is null still counts
  // as found. On failure `listener` keeps the value the caller gave it.
  ControllerFactory* factory = ControllerFactory::Required("ControllerFactory", operation);
  if (factory == nullptr) return false;
  listener = factory->Listener();
  return true;
}

// Puts the listener in front of the given arguments: Build<SettingsController>(name, feedback,
// services) ends in Make<SettingsController>(listener, feedback, services). Without a factory no T
// is made and the result is null.
template <typename T, typename... Args>
std::shared_ptr<T> Build(std::string_view operation, Args&&... args) {
  IControllerListener* listener = nullptr;
  if (!FactoryListener(operation, listener)) return nullptr;
  return app::controllers::Controller::Make<T>(listener, std::forward<Args>(args)...);
}

}  // namespace

// Repeats the steps of Build by hand because the lobby is made through its own Create and not
// through Controller::Make.
std::shared_ptr<login::ILobbyController> MetaControllerFactory::CreateLobbyController(
    std::shared_ptr<login::ISettingsController> settings,
    const std::shared_ptr<login::IFreeSpinController>& freeSpin,
    const std::shared_ptr<login::IDailyBonusController>& dailyBonus,
    std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
    std::shared_ptr<app::controllers::InvitePopupController> invitePopup) {
  IControllerListener* listener = nullptr;
  if (!FactoryListener("CreateLobbyController", listener)) return nullptr;
  return LobbyController::Create(listener, std::move(settings), freeSpin, dailyBonus, std::move(welcomeEvent),
                                 std::move(invitePopup));
}

std::shared_ptr<login::ISettingsController> MetaControllerFactory::CreateSettingsController(
    std::shared_ptr<app::controllers::IFeedbackController> feedbackController) {
  // The stored services go in as an lvalue and are not moved, so they remain in place for the next
  // settings controller. They are null if none were set.
  return Build<SettingsController>("CreateSettingsController", std::move(feedbackController),
                                   SettingsServicesInUse());
}

std::shared_ptr<app::controllers::IStoreController> MetaControllerFactory::CreateStoreController() {
  return Build<StoreController>("CreateStoreController");
}

// Build names the concrete class, and the pointer converts to the interface on return; a null
// result stays null.
std::shared_ptr<ISelectTableController> MetaControllerFactory::CreateSelectTableController() {
  return Build<SelectTableController>("CreateSelectTableController");
}

std::shared_ptr<TableFaqController> MetaControllerFactory::CreateTableFaqController() {
  return Build<TableFaqController>("CreateTableFaqController");
}

std::shared_ptr<JackpotFaqController> MetaControllerFactory::CreateJackpotFaqController() {
  return Build<JackpotFaqController>("CreateJackpotFaqController");
}

std::shared_ptr<IRewardCenterController> MetaControllerFactory::CreateRewardCenterController() {
  return Build<RewardCenterController>("CreateRewardCenterController");
}

std::shared_ptr<RewardPopUpController> MetaControllerFactory::CreateRewardPopUpController() {
  return Build<RewardPopUpController>("CreateRewardPopUpController");
}

std::shared_ptr<login::IFreeSpinController> MetaControllerFactory::CreateFreeSpinController() {
  return Build<FreeSpinController>("CreateFreeSpinController");
}

std::shared_ptr<login::IDailyBonusController> MetaControllerFactory::CreateDailyBonusController() {
  return Build<DailyBonusController>("CreateDailyBonusController");
}

std::shared_ptr<app::controllers::IWelcomeEventController>
MetaControllerFactory::CreateWelcomeEventController() {
  IControllerListener* listener = nullptr;
  // Checked before the reminders are built, so a missing factory leaves no notifiers made for
  // nothing. Calling Build would have needed them ready as an argument.
  if (!FactoryListener("CreateWelcomeEventController", listener)) return nullptr;
  // The challenge's two local-notification reminders: its start, and its last day.
  WelcomeEventController::Reminders reminders;
  reminders.welcome = std::make_unique<services::notifications::OnWelcomeChallengeNotificationNotifier>();
  reminders.almostOver =
      std::make_unique<services::notifications::OnWelcomeChallengeAlmostOverNotificationIdentifier>();
  // The move hands both notifiers over to the new controller.
  return app::controllers::Controller::Make<WelcomeEventController>(listener, std::move(reminders));
}

// Has to run before CreateSettingsController for the services to reach that controller. A second
// call replaces the first set, and null clears it.
void MetaControllerFactory::UseSettingsServices(std::shared_ptr<const SettingsServices> services) {
  SettingsServicesInUse() = std::move(services);
}

// Gives up just this reference; services that others still share live on.
void MetaControllerFactory::ResetForTests() { SettingsServicesInUse().reset(); }

}  // namespace kavrik::meta
