// Keeps every controller reported to it, as the controllers handler does, so that a test can ask
// whether the controller factory wired a controller to its listener.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/i_controller.h"

namespace kavrik::app::testing {

class KeepingControllersListener final : public controllers::IControllerListener {
 public:
  using Controller = controllers::Controller;
  void OnControllerCreated(Controller& controller) override { kept.push_back(controller.shared_from_this()); }
  void OnControllerCleared(Controller&) override {}
  void OnControllerOpened(Controller&) override {}
  void OnControllerClosed(Controller&) override {}
  void OnControllerOpenedAsSub(Controller&, Controller&) override {}
  void OnLogout(bool) override {}
  void OnLoginWithNewAccount(bool) override {}

  bool Kept(const std::shared_ptr<Controller>& controller) const {
    return std::find(kept.begin(), kept.end(), controller) != kept.end();
  }
  // How many kept controllers are a T.
  template <typename T>
  int CountOf() const {
    return static_cast<int>(std::count_if(kept.begin(), kept.end(), [](const std::shared_ptr<Controller>& c) {
      return std::dynamic_pointer_cast<T>(c) != nullptr;
    }));
  }

  std::vector<std::shared_ptr<Controller>> kept;
};

}  // namespace kavrik::app::testing
