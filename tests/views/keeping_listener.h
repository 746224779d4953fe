// Keeps every controller the factory makes, as the controllers handler does, for the panel tests
// that open controllers through the game controller factory.
#pragma once

#include <memory>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/i_controller.h"

namespace kavrik::views::testing {

class KeepingListener final : public app::controllers::IControllerListener {
 public:
  using Controller = app::controllers::Controller;
  void OnControllerCreated(Controller& controller) override {
    created.push_back(controller.shared_from_this());
  }
  void OnControllerCleared(Controller&) override {}
  void OnControllerOpened(Controller&) override {}
  void OnControllerClosed(Controller&) override {}
  void OnControllerOpenedAsSub(Controller&, Controller&) override {}
  void OnLogout(bool) override {}
  void OnLoginWithNewAccount(bool) override {}
  // The kept controllers that are a T.
  template <typename T>
  std::vector<std::shared_ptr<T>> Of() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& c : created)
      if (auto typed = std::dynamic_pointer_cast<T>(c)) found.push_back(typed);
    return found;
  }
  std::vector<std::shared_ptr<Controller>> created;
};

}  // namespace kavrik::views::testing
