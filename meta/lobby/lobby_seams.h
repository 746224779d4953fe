// The lobby's table selection and reward center as the smallest interfaces the lobby calls, and
// the optional links the lobby uses of the controllers the sign-in hands it.
//
// - ISelectTableController: table selection, opened behind its data request; CloseSelectTable
//   closes it once a table's passage has covered the screen.
// - IRewardCenterController: the reward center, opened behind its data request, with what its
//   screen and reward popup call back.
// - IFreeSpinLobbyLink / IDailyBonusLobbyLink / IWelcomeEventLobbyLink: what the lobby asks of
//   the free spin, daily bonus and welcome challenge controllers beyond the sign-in's contracts.
//   LobbyLinks::Of finds them once, where the lobby is built: a controller handed over without its
//   link is named there in one Warn line (an absent controller in one Info line), and the lobby
//   goes without that controller's steps from then on.
//
// LobbyParts::MakeX gives the lobby its store, table selection and reward center: the controller
// factory's operation builds each (MetaControllerFactory), unless a test has put a fake's builder
// in LobbyParts::Registered(). When the operation builds nothing (no controller factory, which it
// logs) the lobby gets a stand-in that says what was asked and does nothing else. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/controllers/i_controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "core/util/event.h"
#include "game/controllers/table_controllers.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/reward_center/reward_types.h"

namespace kavrik::meta {

class ISelectTableController {
 public:
  virtual ~ISelectTableController() = default;
  virtual void CompositeOpen() = 0;
  virtual void SetStoreController(std::shared_ptr<app::controllers::IStoreController> storeController) = 0;
  virtual void CloseSelectTable() = 0;
  // The screen's own buttons and toggles.
  virtual void OnBuyInButtonPressed() {}
  virtual void OnBuyChipsButtonPressed() {}
  virtual void SetTableId(int /*tableId*/) {}
  virtual void OnTableFAQPressed() {}
  virtual void OnJackpotFAQPressed() {}
  virtual void SetBuyInOnClosed() {}
  virtual void ShowDisableTopPopUp() {}
  virtual void CloseDisableTopPopUp() {}
  virtual void ShouldBuyInAtMaxToggleShow() {}
};

class IRewardCenterController {
 public:
  virtual ~IRewardCenterController() = default;
  virtual void CompositeOpen() = 0;
  // Places the reward center in the lobby's popup queue.
  virtual void SetReadyToOpen() = 0;
  // A claim from a card of the screen; the popup shows what it gives at once.
  virtual void OpenRewardPopUp(RewardType /*rewardType*/) {}
  // The balances the screen shows while the popup counts up; nothing without a screen.
  virtual void SetChips(std::int64_t /*chips*/) {}
  virtual void SetTickets(std::int64_t /*tickets*/) {}
  // The popup closed: the screen comes back and the lobby music plays.
  virtual void Active() {}
};

class IFreeSpinLobbyLink {
 public:
  virtual ~IFreeSpinLobbyLink() = default;
  virtual void SetLobbyController(std::weak_ptr<login::ILobbyController> lobby) = 0;
  // Sets the lobby's free-spin button from the current state; `openInQueue` also queues the wheel.
  virtual void UpdateState(bool lobbyTrigger, bool openInQueue) = 0;
  virtual void OnPressedFreeSpinButtonOnLobby(bool openInQueue) = 0;
  // Places the wheel in the lobby's popup queue.
  virtual void SetReadyToOpen() = 0;
};

class IDailyBonusLobbyLink {
 public:
  virtual ~IDailyBonusLobbyLink() = default;
  virtual void SetLobbyController(std::weak_ptr<login::ILobbyController> lobby) = 0;
  // True while the daily bonus popup is up.
  virtual bool IsShowing() const = 0;
  virtual core::Event<>& OnClosedEvent() = 0;
};

class IWelcomeEventLobbyLink {
 public:
  virtual ~IWelcomeEventLobbyLink() = default;
  // Places the welcome challenge popup in the popup queue.
  virtual void SetReadyToOpen() = 0;
  virtual void OnWelcomeEventLobbyButtonPressed() = 0;
};

struct LobbyLinks {
  std::shared_ptr<IFreeSpinLobbyLink> freeSpin;
  std::shared_ptr<IDailyBonusLobbyLink> dailyBonus;
  std::shared_ptr<IWelcomeEventLobbyLink> welcomeEvent;

  static LobbyLinks Of(const std::shared_ptr<login::IFreeSpinController>& freeSpin,
                       const std::shared_ptr<login::IDailyBonusController>& dailyBonus,
                       const std::shared_ptr<app::controllers::IWelcomeEventController>& welcomeEvent);
};

// Tests' fakes for the lobby's parts; the running client leaves every builder empty.
struct LobbyParts {
  using Listener = app::controllers::IControllerListener*;
  std::function<std::shared_ptr<ISelectTableController>(Listener)> selectTable;
  std::function<std::shared_ptr<app::controllers::IStoreController>(Listener)> store;
  std::function<std::shared_ptr<IRewardCenterController>(Listener)> rewardCenter;

  static LobbyParts& Registered() {
    static LobbyParts parts;
    return parts;
  }
  static void ResetForTests() { Registered() = {}; }

  // The test's fake, else the controller factory's, else the stand-in.
  std::shared_ptr<ISelectTableController> MakeSelectTable(Listener listener) const;
  std::shared_ptr<app::controllers::IStoreController> MakeStore(Listener listener) const;
  std::shared_ptr<IRewardCenterController> MakeRewardCenter(Listener listener) const;
};

}  // namespace kavrik::meta
