// OutsideClickableController: a controller whose view closes when the player taps outside it.
// Once opened, its view's scene object is selected through OutsideClickHelper, and the selection
// leaving it closes the controller (with no callback). A view that is no scene component cannot be
// selected: that is one Warn line and the controller simply stays open.
//
// The deselect callback holds the controller weakly, so a panel outliving its controller closes
// nothing. Main thread only.
#pragma once

#include "app/controllers/controller.h"

namespace kavrik::app::controllers {

class OutsideClickableController : public Controller {
 protected:
  using Controller::Controller;

  void OnOpened() override;
};

}  // namespace kavrik::app::controllers
