// IWelcomeBonusPopUpController: the popup that greets a first-time player at the first practice
// table with the welcome chips. Its owner (the practice table's assembly) opens and closes it with
// the ordinary controller operations; the practice seat hands it the wallet the server granted
// and the seat view the chips fly to. Built by the controller factory from the builder the lobby's
// subsystem registers. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/controllers/i_controller.h"
#include "game/tables/player_ui_view.h"

namespace kavrik::game::controllers {

class IWelcomeBonusPopUpController : public virtual app::controllers::IController {
 public:
  // `userWallet` is the seat's balance after the bonus; `target` the seat view the chips fly to.
  virtual void SetWalletAndTarget(std::int64_t userWallet, std::shared_ptr<tables::IPlayerUiView> target) = 0;
};

}  // namespace kavrik::game::controllers
