// The controller factory's operations of the lobby and meta-game, each built with the process-wide
// controller factory's listener so that the controllers handler tracks it like every other screen.
// Without a controller factory each operation logs an Error and returns nullptr.
//
// The lobby, table selection and its two information screens are built here; the settings screen
// by the builder its registration left (RegisterSettings); the store, the reward center and the
// table selection by the lobby's parts (their stand-in until a builder is registered); the free
// spin, daily bonus and welcome challenge by the sign-in's lobby builders, and an operation whose
// builder is absent logs an Error and returns nullptr, as the sign-in treats those kinds. Each call
// builds a new controller. Main thread only.
#pragma once

#include <memory>

#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/lobby/lobby_seams.h"
#include "meta/select_table/select_table_controller.h"

namespace kavrik::meta {

class MetaControllerFactory {
 public:
  static std::shared_ptr<login::ILobbyController> CreateLobbyController(
      std::shared_ptr<login::ISettingsController> settings, std::shared_ptr<login::IFreeSpinController> freeSpin,
      std::shared_ptr<login::IDailyBonusController> dailyBonus,
      std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
      std::shared_ptr<app::controllers::InvitePopupController> invitePopup);
  static std::shared_ptr<login::ISettingsController> CreateSettingsController(
      std::shared_ptr<app::controllers::IFeedbackController> feedbackController);
  static std::shared_ptr<app::controllers::IStoreController> CreateStoreController();
  static std::shared_ptr<ISelectTableController> CreateSelectTableController();
  static std::shared_ptr<TableFaqController> CreateTableFaqController();
  static std::shared_ptr<JackpotFaqController> CreateJackpotFaqController();
  static std::shared_ptr<IRewardCenterController> CreateRewardCenterController();
  static std::shared_ptr<login::IFreeSpinController> CreateFreeSpinController();
  static std::shared_ptr<login::IDailyBonusController> CreateDailyBonusController();
  static std::shared_ptr<app::controllers::IWelcomeEventController> CreateWelcomeEventController();
};

}  // namespace kavrik::meta
