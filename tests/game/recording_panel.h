// A UI panel stand-in that is no engine object: it writes its calls to a journal and ends its open
// and close animations at once, as the controllers' tests need.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/controllers/i_controller.h"
#include "app/views/i_ui_view.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::testing {

using model::testing::Journal;

// A panel that is no engine object: it writes its calls to the journal and ends its open and close
// animations at once.
class PanelBase : public virtual app::views::IUiView {
 public:
  PanelBase(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  void SetController(std::weak_ptr<app::controllers::IController> controller) override {
    controller_ = std::move(controller);
  }
  void Initialize() override {}
  void Show() override {
    Write("Show");
    if (auto controller = controller_.lock()) controller->OnOpenAnimationEnded();
  }
  void Hide() override {
    Write("Hide");
    if (auto controller = controller_.lock()) controller->OnCloseAnimationEnded();
  }
  void Highlight() override {}
  void BringToBack() override {}
  void Release() override { Write("Release"); }
  void Write(const std::string& call) const { journal_.push_back(name_ + "." + call); }
  std::shared_ptr<app::controllers::IController> Controller() const { return controller_.lock(); }

 private:
  std::string name_;
  Journal& journal_;
  std::weak_ptr<app::controllers::IController> controller_;
};

}  // namespace kavrik::game::testing
