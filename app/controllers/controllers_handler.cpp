/*
 * Keeps the handler's bookkeeping: controllers report being created, opened, closed or cleared,
 * and these methods update the live list, the open stack and the per-parent sub lists. Closing is
 * re-entrant: force-closing a sub-controller is expected to come back through OnControllerClosed,
 * which removes it from the same lists the outer call is working on. The loops therefore look
 * their state up again after each outside call and hold a shared_ptr to the controller in hand.
 */
#include "app/controllers/controllers_handler.h"

#include <algorithm>
#include <string>

#include "app/controllers/controller_factory.h"
#include "app/controllers/ui_queue_manager.h"
#include "core/logging/log.h"

namespace kavrik::app::controllers {

namespace {

using ControllerList = std::vector<std::shared_ptr<Controller>>;

bool Contains(const ControllerList& list, const Controller& controller) {
  return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &controller; });
}

// Removes one entry per call, compared by address; a controller that is not listed is left alone
// without an error.
void RemoveFirst(ControllerList& list, const Controller& controller) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &controller; });
  if (found != list.end()) list.erase(found);
}

}  // namespace

// The game connection has to be installed in ControllerServices before this runs; otherwise
// nothing is subscribed and connection_ stays empty.
ControllersHandler::ControllersHandler() {
  const std::shared_ptr<IGameConnection>& connection = Services().gameConnection;
  if (connection == nullptr) return;
  connection_ = connection;
  disconnectedToken_ = connection->OnDisconnected().Subscribe([this] { OnDisconnected(); });
}

ControllersHandler::~ControllersHandler() {
  // Unsubscribes from the connection that was subscribed to, even if ControllerServices holds
  // another by now; one already destroyed is skipped.
  if (auto connection = connection_.lock()) connection->OnDisconnected().Unsubscribe(disconnectedToken_);
}

void ControllersHandler::Init(Action onOpened) {
  UiQueueManager::Instance().SetControllerListener(this);
  ControllerFactory* factory = ControllerFactory::Instance();
  if (factory == nullptr) {
    core::Log<ControllersHandler>::Error("[ControllersHandler]::Init: there is no ControllerFactory");
    return;
  }
  // Made before the login screen, which receives it as an argument.
  transitionController_ = factory->CreateTileTransitionController();
  loginController_ = factory->CreateLoginController(transitionController_);
  if (loginController_ != nullptr) loginController_->Open(std::move(onOpened));
}

void ControllersHandler::OnControllerCreated(Controller& controller) {
  if (!Contains(allControllers_, controller)) allControllers_.push_back(controller.shared_from_this());
}

void ControllersHandler::OnControllerCleared(Controller& controller) {
  // The list may hold the last reference, so this one keeps the controller alive until the
  // function returns.
  const auto keep = controller.weak_from_this().lock();
  RemoveFirst(allControllers_, controller);
}

void ControllersHandler::OnControllerOpened(Controller& controller) {
  controllersStack_.push_back(controller.shared_from_this());
}

void ControllersHandler::OnControllerOpenedAsSub(Controller& subController, Controller& controller) {
  SubList& list = subControllers_[&controller];
  list.parent = controller.weak_from_this();
  if (!Contains(list.subs, subController)) list.subs.push_back(subController.shared_from_this());
}

// Sub-controllers go first, while their parent is still on the stack. Clear comes last because it
// may take the controller off the live list too.
void ControllersHandler::OnControllerClosed(Controller& controller) {
  const auto keep = controller.weak_from_this().lock();
  CloseSubControllers(controller);
  TellParent(controller);
  RemoveFirst(controllersStack_, controller);
  if (controller.IsAutoClear()) controller.Clear();
}

void ControllersHandler::CloseSubControllers(Controller& parent) {
  auto entry = subControllers_.find(&parent);
  if (entry == subControllers_.end() || entry->second.subs.empty()) return;
  // Subs opened as A, B, C become C, B, A, so taking the front each time closes the newest first.
  std::reverse(entry->second.subs.begin(), entry->second.subs.end());
  while (true) {
    entry = subControllers_.find(&parent);
    if (entry == subControllers_.end() || entry->second.subs.empty()) break;
    const std::shared_ptr<Controller> first = entry->second.subs.front();
    first->ForceToClose();
    entry = subControllers_.find(&parent);
    // Still at the front means its close never reached TellParent; without the erase below the
    // loop would not end.
    if (entry != subControllers_.end() && !entry->second.subs.empty() &&
        entry->second.subs.front() == first) {
      core::Log<ControllersHandler>::Error("Controller Could not be closed: {0}", first->ClassName());
      entry->second.subs.erase(entry->second.subs.begin());
    }
  }
  subControllers_.erase(&parent);
}

void ControllersHandler::TellParent(Controller& closed) {
  for (auto& [key, list] : subControllers_) {
    if (list.subs.empty() || !Contains(list.subs, closed)) continue;
    const std::shared_ptr<Controller> parent = list.parent.lock();
    const auto keep = closed.weak_from_this().lock();
    // Removed before the callback, so the parent sees its list without the closed sub. The return
    // after it avoids stepping through a map the callback may have changed.
    RemoveFirst(list.subs, closed);
    if (parent != nullptr) parent->OnSubControllerClosed(closed);
    return;
  }
}

std::vector<std::shared_ptr<Controller>> ControllersHandler::SubControllersOf(
    const Controller& parent) const {
  const auto entry = subControllers_.find(&parent);
  return entry == subControllers_.end() ? ControllerList{} : entry->second.subs;
}

void ControllersHandler::CloseAllControllers() {
  while (!controllersStack_.empty()) {
    const std::shared_ptr<Controller> top = controllersStack_.back();
    top->ForceToClose();
    // A controller that does not report its close would hold the loop forever.
    if (!controllersStack_.empty() && controllersStack_.back() == top) controllersStack_.pop_back();
  }
}

void ControllersHandler::OnBack() {
  // AllControllers returns a copy, so controllers may be created or cleared during the calls
  // without breaking the loop.
  for (const std::shared_ptr<Controller>& controller : AllControllers()) controller->OnBack();
}

void ControllersHandler::OnPaused(bool paused) {
  for (const std::shared_ptr<Controller>& controller : AllControllers()) controller->OnPaused(paused);
}

}  // namespace kavrik::app::controllers
