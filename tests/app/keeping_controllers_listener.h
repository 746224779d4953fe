// Keeps every controller reported to it, as the controllers handler does, so that a test can ask
// whether the controller factory wired a controller to its listener, and records the names of the
// controllers opened, closed and opened as another's sub-screen.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/i_controller.h"

namespace kavrik::app::testing {

class KeepingControllersListener final : public controllers::IControllerListener {
 public:
  using Controller = controllers::Controller;
  void OnControllerCreated(Controller& controller) override { kept.push_back(controller.shared_from_this()); }
  void OnControllerCleared(Controller&) override {}
  void OnControllerOpened(Controller& controller) override { opened.push_back(controller.ClassName()); }
  void OnControllerClosed(Controller& controller) override { closed.push_back(controller.ClassName()); }
  void OnControllerOpenedAsSub(Controller& sub, Controller& owner) override {
    subs.push_back(sub.ClassName() + " of " + owner.ClassName());
  }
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
  // The kept controllers that are a T.
  template <typename T>
  std::vector<std::shared_ptr<T>> Of() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& c : kept)
      if (auto typed = std::dynamic_pointer_cast<T>(c)) found.push_back(typed);
    return found;
  }

  std::vector<std::shared_ptr<Controller>> kept;
  std::vector<std::string> opened, closed, subs;
};

}  // namespace kavrik::app::testing
