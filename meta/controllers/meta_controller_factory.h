// The controller factory's operations of the lobby and meta-game. Each call builds a new
// controller with the process-wide controller factory's listener, so that the controllers handler
// tracks it like every other screen; without a controller factory an operation logs an Error and
// returns nullptr. These operations are the one place that names the lobby's and meta-game's
// controller classes: the sign-in reaches them through the builders RegisterLobby gives it, the
// lobby, the table selection and the reward center call them for their parts.
//
// The settings screen is built over the services its registration left (UseSettingsServices;
// none: a screen over no services, which opens but reaches no facade). Main thread only.
#pragma once

#include <memory>

#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/lobby/lobby_seams.h"
#include "meta/reward_center/reward_center_controller.h"
#include "meta/select_table/select_table_controller.h"

namespace kavrik::meta {

struct SettingsServices;

class MetaControllerFactory {
 public:
  static std::shared_ptr<login::ILobbyController> CreateLobbyController(
      std::shared_ptr<login::ISettingsController> settings,
      const std::shared_ptr<login::IFreeSpinController>& freeSpin,
      const std::shared_ptr<login::IDailyBonusController>& dailyBonus,
      std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
      std::shared_ptr<app::controllers::InvitePopupController> invitePopup);
  static std::shared_ptr<login::ISettingsController> CreateSettingsController(
      std::shared_ptr<app::controllers::IFeedbackController> feedbackController);
  static std::shared_ptr<app::controllers::IStoreController> CreateStoreController();
  static std::shared_ptr<ISelectTableController> CreateSelectTableController();
  static std::shared_ptr<TableFaqController> CreateTableFaqController();
  static std::shared_ptr<JackpotFaqController> CreateJackpotFaqController();
  static std::shared_ptr<IRewardCenterController> CreateRewardCenterController();
  static std::shared_ptr<RewardPopUpController> CreateRewardPopUpController();
  static std::shared_ptr<login::IFreeSpinController> CreateFreeSpinController();
  static std::shared_ptr<login::IDailyBonusController> CreateDailyBonusController();
  static std::shared_ptr<app::controllers::IWelcomeEventController> CreateWelcomeEventController();

  // The services every later settings screen is built over; ResetForTests forgets them.
  static void UseSettingsServices(std::shared_ptr<const SettingsServices> services);
  static void ResetForTests();
};

}  // namespace kavrik::meta
