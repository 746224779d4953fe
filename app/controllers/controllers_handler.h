// ControllersHandler: the one listener of every controller. It keeps every live controller (in
// creation order), the stack of open ones (the last is the top) and the sub-controllers opened
// under each controller, and runs the flows that cut across screens: the first screen, back,
// pause, a lost game-server connection with its reconnect, logout and login with a new account.
//
// Closing a controller force-closes its sub-controllers newest first, tells its own parent, takes
// it off the stack and, when it is auto-clear, forgets it. A sub-controller that does not leave
// its parent's list when forced to close is logged ("Controller Could not be closed: <class>") and
// dropped from the list, so the rest of the cascade still closes.
//
// Holds every controller it lists (shared); the outer services come from ControllerServices and
// the login and transition screens from ControllerFactory::Instance(). One instance for the run,
// made by start-up; it subscribes to the game connection's disconnected event for its lifetime.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/i_controller.h"
#include "app/controllers/i_screen_controllers.h"

namespace kavrik::app::controllers {

class ControllersHandler : public IControllerListener {
 public:
  static constexpr int kLoadingTimeoutSeconds = 30;

  ControllersHandler();
  ControllersHandler(const ControllersHandler&) = delete;
  ControllersHandler& operator=(const ControllersHandler&) = delete;
  ~ControllersHandler() override;

  // Becomes the popup queue's listener, makes the transition and login screens and opens the
  // login screen.
  void Init(Action onOpened);

  void OnControllerCreated(Controller& controller) override;
  void OnControllerCleared(Controller& controller) override;
  void OnControllerOpened(Controller& controller) override;
  void OnControllerClosed(Controller& controller) override;
  void OnControllerOpenedAsSub(Controller& subController, Controller& controller) override;
  void OnLogout(bool fromLoginView) override;
  void OnLoginWithNewAccount(bool fromLoginView) override;

  // To every live controller, in creation order.
  void OnBack();
  void OnPaused(bool paused);
  void OnQuit() {}

  void OnDisconnected();
  void OnReconnect();
  // Force-closes the stack, top first.
  void CloseAllControllers();
  void Logout();

  std::vector<std::shared_ptr<Controller>> ControllersStack() const { return controllersStack_; }
  std::vector<std::shared_ptr<Controller>> AllControllers() const { return allControllers_; }
  std::vector<std::shared_ptr<Controller>> SubControllersOf(const Controller& parent) const;

 private:
  struct SubList {
    std::weak_ptr<Controller> parent;
    std::vector<std::shared_ptr<Controller>> subs;
  };

  static ControllerServices& Services() { return ControllerServices::Instance(); }
  void CloseSubControllers(Controller& parent);
  void TellParent(Controller& closed);
  void OpenTransition(Action onOpened);
  void CloseTransition();
  void ShowLoading();
  void HideLoading();
  void ResetLoading();
  void ShowConnectionLost();

  std::vector<std::shared_ptr<Controller>> controllersStack_;
  std::vector<std::shared_ptr<Controller>> allControllers_;
  std::map<const Controller*, SubList> subControllers_;
  std::shared_ptr<ITransitionController> transitionController_;
  std::shared_ptr<ILoginController> loginController_;
  std::weak_ptr<IGameConnection> connection_;
  core::SubscriptionToken disconnectedToken_{};
};

}  // namespace kavrik::app::controllers
