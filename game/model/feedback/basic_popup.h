// IBasicPopupController: the shell's basic message popup as the feedback outcome drives it (a
// title, a message, an action for its close button and one for its action button, Open and
// Close); BasicPopupFactory makes a new, closed one per call. ShellBasicPopups gives the factory
// of the shell's BasicPopupController, each made by the controller factory
// (CreateBasicPopupController) and so tracked by the controllers handler; none without a
// controller factory, which that operation logs.
//
// The popup's buttons only run their actions; closing is the action's work. Whoever holds the
// returned popup keeps it alive while it is shown. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kavrik::game::model {

class IBasicPopupController {
 public:
  using Action = std::function<void()>;

  virtual ~IBasicPopupController() = default;
  virtual void SetTitle(std::string title) = 0;
  virtual void SetMessage(std::string message) = 0;
  virtual void SetOnClosed(Action action) = 0;
  virtual void SetOnActionSelected(Action action) = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

using BasicPopupFactory = std::function<std::shared_ptr<IBasicPopupController>()>;

BasicPopupFactory ShellBasicPopups();

}  // namespace kavrik::game::model
