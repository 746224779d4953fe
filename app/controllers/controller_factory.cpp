/*
 * Creates the controllers that the rest of the application asks for by interface or popup type.
 * Popups and notices are made directly with Controller::Make, which reports them to the listener
 * before they are returned. Transition, login and feedback controllers come from builders that
 * must be registered beforehand, so this code does not depend on their concrete classes. The
 * builders are shared by all default factories, and one current factory is reachable through
 * instance_.
 */
#include "app/controllers/controller_factory.h"

#include <utility>

#include "app/controllers/notices/maintenance_controller.h"
#include "app/controllers/notices/mobile_update_controller.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "app/controllers/popups/legal_popup_controller.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/popups/verify_account_popup_controller.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "core/logging/log.h"

namespace kavrik::app::controllers {

// The factory constructed last becomes the current one.
ControllerFactory::ControllerFactory() { instance_ = this; }

ControllerFactory::~ControllerFactory() {
  // An older factory that is destroyed after a newer one took over must not clear the newer one's
  // registration.
  if (instance_ == this) instance_ = nullptr;
}

// Returns nullptr after logging, so callers must still test the result. The two names only
// identify the caller in the log line, as in "[Lobby]::Open: no controller factory is set".
ControllerFactory* ControllerFactory::Required(std::string_view className, std::string_view operation) {
  if (instance_ == nullptr)
    core::Log<ControllerFactory>::Error("[{0}]::{1}: no controller factory is set", className, operation);
  return instance_;
}

DefaultControllerFactory::Builders& DefaultControllerFactory::Registered() {
  // A function-local static is built on first use, so a builder can be registered even during the
  // static initialisation of another source file.
  static Builders builders;
  return builders;
}

// Registering again replaces the earlier builder; controllers it already made are not affected.
void DefaultControllerFactory::RegisterTileTransitionController(TransitionBuilder builder) {
  Registered().tileTransition = std::move(builder);
}

void DefaultControllerFactory::RegisterImageTransitionController(TransitionBuilder builder) {
  Registered().imageTransition = std::move(builder);
}

void DefaultControllerFactory::RegisterLoginController(LoginBuilder builder) {
  Registered().login = std::move(builder);
}

void DefaultControllerFactory::RegisterFeedbackController(FeedbackBuilder builder) {
  Registered().feedback = std::move(builder);
}

// Empties every slot at once. Until a builder is registered again, the create methods that depend
// on one log an error and return nullptr.
void DefaultControllerFactory::UnregisterAll() { Registered() = {}; }

// The return type is whatever the builder returns, and it must be constructible from nullptr for
// the failure path. The empty check comes before the call because there is nothing to invoke in a
// slot that was never filled.
template <typename Builder, typename... Args>
auto DefaultControllerFactory::Build(const Builder& builder, std::string_view operation, Args&&... args)
    -> decltype(builder(std::forward<Args>(args)...)) {
  if (!builder) {
    core::Log<DefaultControllerFactory>::Error("[DefaultControllerFactory]::{0}: no builder is registered",
                                               operation);
    return nullptr;
  }
  return builder(std::forward<Args>(args)...);
}

// The transition builders take no arguments, so they are not handed this factory's listener.
std::shared_ptr<ITransitionController> DefaultControllerFactory::CreateTileTransitionController() {
  return Build(Registered().tileTransition, "CreateTileTransitionController");
}

std::shared_ptr<ITransitionController> DefaultControllerFactory::CreateImageTransitionController() {
  return Build(Registered().imageTransition, "CreateImageTransitionController");
}

std::shared_ptr<ILoginController> DefaultControllerFactory::CreateLoginController(
    std::shared_ptr<ITransitionController> transitionController) {
  // The listener goes first and the transition controller second, the order a registered login
  // builder has to accept.
  return Build(Registered().login, "CreateLoginController", listener_, std::move(transitionController));
}

std::shared_ptr<BasicPopupController> DefaultControllerFactory::CreateBasicPopupController() {
  return Controller::Make<BasicPopupController>(listener_);
}

std::shared_ptr<DecisionPopupController> DefaultControllerFactory::CreateDecisionPopupController() {
  return Controller::Make<DecisionPopupController>(listener_);
}

// The concrete type is AdsPopupController, but callers see only its BasicPopupController base.
std::shared_ptr<BasicPopupController> DefaultControllerFactory::CreateAdsPopupController() {
  return Controller::Make<AdsPopupController>(listener_);
}

std::shared_ptr<VerifyAccountPopupController> DefaultControllerFactory::CreateVerifyAccountPopupController(
    Action onVerifyAccount, Action onPlayAsGuest) {
  // Both callbacks have the same type, so swapping them would still compile: verifying comes
  // first, playing as a guest second.
  return Controller::Make<VerifyAccountPopupController>(listener_, std::move(onVerifyAccount),
                                                        std::move(onPlayAsGuest));
}

std::shared_ptr<TopPopupController> DefaultControllerFactory::CreateTopPopupController() {
  // No listener is passed here, unlike for the other popups; Controller tests its listener for
  // null before each report.
  return Controller::Make<TopPopupController>(nullptr);
}

std::shared_ptr<LegalPopupController> DefaultControllerFactory::CreateLegalPopupController(
    Action onLegalAccepted) {
  return Controller::Make<LegalPopupController>(listener_, std::move(onLegalAccepted));
}

std::shared_ptr<LevelTopPopUpController> DefaultControllerFactory::CreateLevelTopPopUpController() {
  return Controller::Make<LevelTopPopUpController>(listener_);
}

std::shared_ptr<IMaintenanceController> DefaultControllerFactory::CreateMaintenanceController(
    std::shared_ptr<IServerNotices> serverNotices) {
  // The notices object is moved on to the controller, and callers get only the interface back.
  return Controller::Make<MaintenanceController>(listener_, std::move(serverNotices));
}

std::shared_ptr<WelcomePopUpController> DefaultControllerFactory::CreateWelcomePopUpController() {
  return Controller::Make<WelcomePopUpController>(listener_);
}

std::shared_ptr<IMobileUpdateController> DefaultControllerFactory::CreateMobileUpdateController(
    std::shared_ptr<IServerNotices> serverNotices) {
  return Controller::Make<MobileUpdateController>(listener_, std::move(serverNotices));
}

std::shared_ptr<InvitePopupController> DefaultControllerFactory::CreateInvitePopupController() {
  return Controller::Make<InvitePopupController>(listener_);
}

std::shared_ptr<IFeedbackController> DefaultControllerFactory::CreateFeedbackController() {
  // Needs a registered builder, like login, and gives nullptr without one.
  return Build(Registered().feedback, "CreateFeedbackController", listener_);
}

}  // namespace kavrik::app::controllers
