// The welcome bonus popup: it greets a first-time player at the first practice table with the
// starting wallet the server granted. The practice table opens it (once per installation) and its
// seat hands it the wallet and the seat view the chips fly to; the popup then shows the amount
// with every digit and the localized "welcomebonus_info" line, plays its opening, flies the chips
// to the seat, lets the seat count up to the wallet and closes itself when the count-up is done.
//
// WelcomeBonusPopUpController: a plain controller (not queued). A wallet that arrives while the
// view is still loading is kept and shown once the view has loaded; one that arrives while the
// popup is neither loaded nor loading is dropped with a warning. Showing tracks the view event
// (WelcomeBonusAnimation, InGameOption, not by the user). When the wallet never comes, the owner
// closes the popup.
//
// IWelcomeBonusPopUpUiView: the popup as the controller drives it (meta/views/welcome_bonus_ui_view.h).
//
// Services: the UI view factory, ControllerServices' tracker. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/controllers/controller.h"
#include "app/views/i_ui_view.h"
#include "game/controllers/welcome_bonus_popup_controller.h"
#include "game/tables/player_ui_view.h"

namespace kavrik::meta {

// The controller reaches the view through the base's SetController, which the view factory's
// hand-over calls first.
class IWelcomeBonusPopUpUiView : public virtual app::views::IUiView {
 public:
  virtual void SetWalletAmount(std::int64_t walletAmount) = 0;
  virtual void SetTargetPlayerUiView(std::shared_ptr<game::tables::IPlayerUiView> playerUiView) = 0;
  // Writes the texts and plays the opening, the chip flight and the seat's count-up; the view
  // closes when the count-up has ended.
  virtual void ShowWelcomeBonus() = 0;
};

class WelcomeBonusPopUpController final : public app::controllers::Controller,
                                          public game::controllers::IWelcomeBonusPopUpController {
 public:
  explicit WelcomeBonusPopUpController(app::controllers::IControllerListener* listener)
      : Controller(listener) {}

  void SetWalletAndTarget(std::int64_t userWallet,
                          std::shared_ptr<game::tables::IPlayerUiView> target) override;

  // A wallet kept for a view still on its way.
  bool HasPendingWallet() const { return pendingWallet_.has_value(); }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;

 private:
  struct PendingWallet {
    std::int64_t userWallet = 0;
    std::shared_ptr<game::tables::IPlayerUiView> target;
  };

  void Show(std::int64_t userWallet, std::shared_ptr<game::tables::IPlayerUiView> target);
  IWelcomeBonusPopUpUiView* View() const;

  IWelcomeBonusPopUpUiView* welcomeBonusPopUpUiView_ = nullptr;
  std::optional<PendingWallet> pendingWallet_;
};

}  // namespace kavrik::meta
