// The lobby's controllers as the login screen creates and drives them. The lobby and meta-game
// subsystem stands above the sign-in and implements these; it registers its controller factory's
// operations as the builders with LobbyControllerBuilders::Register, so the sign-in creates them
// through the factory without naming a class it cannot see. A kind without a builder is absent:
// the login screen then skips what it would have done with it (no lobby: the screen stays on its
// full bar after the post-login steps, with one Error line).
//
// - ILobbyController: Open (from IController) opens the lobby, its callback once it is open;
//   OpenGame enters the table the player was reconnected to; OnHowToPlayButtonPressed starts the
//   tutorial; both call back once their transition covers the screen. SetChainTransition and
//   SetLeaveTableReason prepare the passage into a direct practice game.
// - ISettingsController: the settings screen, opened from where the player came.
// - IFreeSpinController / IDailyBonusController: take the web login's day extras.
//
// Each builder makes a new controller per call, wired to the controllers handler by the factory.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/controllers/i_controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/i_screen_controllers.h"
#include "app/controllers/notices/maintenance_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "game/model/game_result_listener.h"
#include "net/rest/rest_models.h"

namespace kavrik::login {

enum class SettingsOpenFrom {
  Lobby = 0,
  LandingWithEmail = 1,
  LandingWithFacebook = 2,
  LandingWithApple = 3,
  LandingWithSiwa = 4
};

class ISettingsController : public virtual app::controllers::IController {
 public:
  virtual void Open(SettingsOpenFrom from, app::controllers::Action onOpened) = 0;
  using app::controllers::IController::Open;
  // What the lobby knows of the player: the name shown for an account without one, and the
  // current account's chips and level beside a recovered account's.
  virtual void SetUserDisplayName(const std::string& name) = 0;
  virtual void SetCurrentAccountPlayerSummary(std::int64_t chips, std::int32_t level) = 0;
  // The screen's own buttons, which its view calls; a screen without them (the sign-in's
  // tests) keeps these defaults, which do nothing.
  virtual void OnClosePressed() {}
  virtual void OnSignInWithEmailPressed() {}
  virtual void OnLogoutPressed() {}
  virtual void OnLoginWithFacebookPressed() {}
  virtual void OnSignWithApplePressed() {}
  virtual void OnAccountInfoPressed() {}
  virtual void OnSSOLoginPressed() {}
  virtual void OnContinueSignUpPressed(const std::string& /*email*/) {}
  virtual void OnCloseSignInPressed() {}
  virtual void OnDoneVerifyPressed(const std::string& /*code*/) {}
  virtual void OnResendVerifyCodeButtonPressed() {}
  virtual void OnCloseVerifyPressed() {}
  virtual void OnKeepPlayingPressed() {}
  virtual void OnRecoverAccountPressed() {}
  virtual void OnCloseAccountDetailView() {}
  virtual void OnConfirmCreateResult(bool /*confirmed*/) {}
  virtual void OnVerifyEmailContinuePressed() {}
  virtual void OnVerifyEmailClosePressed() {}
  virtual void OnDataRequestPressedAsync() {}
  virtual void OnDeleteMyAccountPressedAsync() {}
  virtual void OnFeedBackPressed() {}
  virtual void OnPpPressed() {}
  virtual void OnTosPressed() {}
  virtual void OnCcpaButtonPressedAsync() {}
  virtual void OnPressedMusicButton() {}
  virtual void OnPressedSoundButton() {}
};

class IFreeSpinController {
 public:
  virtual ~IFreeSpinController() = default;
  virtual void SetFreeSpinInfo(const std::shared_ptr<const net::rest::FreeSpinInfo>& info) = 0;
};

class IDailyBonusController {
 public:
  virtual ~IDailyBonusController() = default;
  virtual void SetDailyBonusInfo(const std::shared_ptr<const net::rest::DailyBonusInfo>& info) = 0;
};

class ILobbyController : public virtual app::controllers::IController {
 public:
  virtual void OpenGame(bool firstTimeUser, app::controllers::Action onTransitionOpened) = 0;
  virtual void OnHowToPlayButtonPressed(app::controllers::Action onTransitionOpened) = 0;
  virtual void SetMaintenanceController(
      std::shared_ptr<app::controllers::IMaintenanceController> controller) = 0;
  virtual void SetLeaveTableReason(game::model::LeaveTableReason reason) = 0;
  virtual void SetChainTransition(std::shared_ptr<app::controllers::ITransitionController> transition) = 0;
};

struct LobbyControllers {
  std::shared_ptr<ISettingsController> settings;
  std::shared_ptr<IFreeSpinController> freeSpin;
  std::shared_ptr<IDailyBonusController> dailyBonus;
  std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent;
  std::shared_ptr<ILobbyController> lobby;
};

class LobbyControllerBuilders {
 public:
  std::function<std::shared_ptr<ISettingsController>(std::shared_ptr<app::controllers::IFeedbackController>)>
      settings;
  std::function<std::shared_ptr<IFreeSpinController>()> freeSpin;
  std::function<std::shared_ptr<IDailyBonusController>()> dailyBonus;
  std::function<std::shared_ptr<app::controllers::IWelcomeEventController>()> welcomeEvent;
  std::function<std::shared_ptr<ILobbyController>(
      std::shared_ptr<ISettingsController>, std::shared_ptr<IFreeSpinController>,
      std::shared_ptr<IDailyBonusController>, std::shared_ptr<app::controllers::IWelcomeEventController>,
      std::shared_ptr<app::controllers::InvitePopupController>)>
      lobby;

  static void Register(LobbyControllerBuilders builders) { Registered() = std::move(builders); }
  static void ResetForTests() { Registered() = {}; }
  static LobbyControllerBuilders& Registered() {
    static LobbyControllerBuilders builders;
    return builders;
  }
};

}  // namespace kavrik::login
