// ControllerFactory: every controller is created through the one factory (Instance), so creating
// code never names a concrete controller and every controller is wired to the controllers
// handler. Constructing a factory makes it Instance(); destroying it clears Instance() if it still
// is. Each operation builds a new controller on each call; it is closed until its owner opens it.
//
// DefaultControllerFactory builds the screens of the layers above the shell with the builder that
// the kind's own subsystem registers (RegisterTileTransitionController, ...): the builder receives
// the listener first (none for the transition screens), then the operation's arguments, and
// returns the controller already reported to that listener (Controller::Make). Until a kind's
// builder is registered its operation logs an Error and returns nullptr. The lobby registers the
// feedback form's builder (RegisterFeedbackController). Builders are
// process-wide; ResetForTests forgets them.
//
// The shell's own popups and notices it builds itself with its listener (the top-of-screen message
// bar with none, so the handler never lists it). The popups are returned as their own classes,
// whose setters are the interface their owners fill them through. The maintenance and update
// notices take the game service's notices, which the shell reaches only through IServerNotices.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/controllers/i_controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/i_screen_controllers.h"

namespace kavrik::app::controllers {

class BasicPopupController;
class DecisionPopupController;
class VerifyAccountPopupController;
class TopPopupController;
class LegalPopupController;
class LevelTopPopUpController;
class IMaintenanceController;
class WelcomePopUpController;
class IMobileUpdateController;
class InvitePopupController;
class IServerNotices;

class ControllerFactory {
 public:
  static ControllerFactory* Instance() { return instance_; }
  static void SetInstance(ControllerFactory* factory) { instance_ = factory; }
  // Instance(), or nullptr with an Error line naming the caller when start-up has set none.
  static ControllerFactory* Required(std::string_view className, std::string_view operation);

  ControllerFactory(const ControllerFactory&) = delete;
  ControllerFactory& operator=(const ControllerFactory&) = delete;
  virtual ~ControllerFactory();

  virtual std::shared_ptr<ITransitionController> CreateTileTransitionController() = 0;
  virtual std::shared_ptr<ITransitionController> CreateImageTransitionController() = 0;
  virtual std::shared_ptr<ILoginController> CreateLoginController(
      std::shared_ptr<ITransitionController> transitionController) = 0;
  virtual std::shared_ptr<BasicPopupController> CreateBasicPopupController() = 0;
  virtual std::shared_ptr<DecisionPopupController> CreateDecisionPopupController() = 0;
  virtual std::shared_ptr<BasicPopupController> CreateAdsPopupController() = 0;
  virtual std::shared_ptr<VerifyAccountPopupController> CreateVerifyAccountPopupController(
      Action onVerifyAccount, Action onPlayAsGuest) = 0;
  virtual std::shared_ptr<TopPopupController> CreateTopPopupController() = 0;
  virtual std::shared_ptr<LegalPopupController> CreateLegalPopupController(Action onLegalAccepted) = 0;
  virtual std::shared_ptr<LevelTopPopUpController> CreateLevelTopPopUpController() = 0;
  virtual std::shared_ptr<IMaintenanceController> CreateMaintenanceController(
      std::shared_ptr<IServerNotices> serverNotices) = 0;
  virtual std::shared_ptr<WelcomePopUpController> CreateWelcomePopUpController() = 0;
  virtual std::shared_ptr<IMobileUpdateController> CreateMobileUpdateController(
      std::shared_ptr<IServerNotices> serverNotices) = 0;
  virtual std::shared_ptr<InvitePopupController> CreateInvitePopupController() = 0;
  virtual std::shared_ptr<IFeedbackController> CreateFeedbackController() = 0;
  // The listener every controller of this factory reports to; the layers above the shell build
  // their own controllers with it.
  virtual IControllerListener* Listener() const = 0;

 protected:
  ControllerFactory();

 private:
  inline static ControllerFactory* instance_ = nullptr;
};

class DefaultControllerFactory : public ControllerFactory {
 public:
  using TransitionBuilder = std::function<std::shared_ptr<ITransitionController>()>;
  using LoginBuilder = std::function<std::shared_ptr<ILoginController>(
      IControllerListener* listener, std::shared_ptr<ITransitionController> transitionController)>;
  using FeedbackBuilder = std::function<std::shared_ptr<IFeedbackController>(IControllerListener* listener)>;

  static void RegisterTileTransitionController(TransitionBuilder builder);
  static void RegisterImageTransitionController(TransitionBuilder builder);
  static void RegisterLoginController(LoginBuilder builder);
  static void RegisterFeedbackController(FeedbackBuilder builder);
  // False until the layer that owns the login screen has registered it.
  static bool HasLoginController() { return static_cast<bool>(Registered().login); }
  // Forgets every builder (and what they hold): the shutdown runs it before the services go.
  static void UnregisterAll();
  static void ResetForTests() { UnregisterAll(); }

  explicit DefaultControllerFactory(IControllerListener* listener) : listener_(listener) {}

  std::shared_ptr<ITransitionController> CreateTileTransitionController() override;
  std::shared_ptr<ITransitionController> CreateImageTransitionController() override;
  std::shared_ptr<ILoginController> CreateLoginController(
      std::shared_ptr<ITransitionController> transitionController) override;
  std::shared_ptr<BasicPopupController> CreateBasicPopupController() override;
  std::shared_ptr<DecisionPopupController> CreateDecisionPopupController() override;
  std::shared_ptr<BasicPopupController> CreateAdsPopupController() override;
  std::shared_ptr<VerifyAccountPopupController> CreateVerifyAccountPopupController(
      Action onVerifyAccount, Action onPlayAsGuest) override;
  std::shared_ptr<TopPopupController> CreateTopPopupController() override;
  std::shared_ptr<LegalPopupController> CreateLegalPopupController(Action onLegalAccepted) override;
  std::shared_ptr<LevelTopPopUpController> CreateLevelTopPopUpController() override;
  std::shared_ptr<IMaintenanceController> CreateMaintenanceController(
      std::shared_ptr<IServerNotices> serverNotices) override;
  std::shared_ptr<WelcomePopUpController> CreateWelcomePopUpController() override;
  std::shared_ptr<IMobileUpdateController> CreateMobileUpdateController(
      std::shared_ptr<IServerNotices> serverNotices) override;
  std::shared_ptr<InvitePopupController> CreateInvitePopupController() override;
  std::shared_ptr<IFeedbackController> CreateFeedbackController() override;
  IControllerListener* Listener() const override { return listener_; }

 private:
  struct Builders {
    TransitionBuilder tileTransition;
    TransitionBuilder imageTransition;
    LoginBuilder login;
    FeedbackBuilder feedback;
  };
  static Builders& Registered();
  template <typename Builder, typename... Args>
  static auto Build(const Builder& builder, std::string_view operation, Args&&... args)
      -> decltype(builder(std::forward<Args>(args)...));

  IControllerListener* listener_ = nullptr;
};

}  // namespace kavrik::app::controllers
