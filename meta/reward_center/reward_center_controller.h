// The reward center: the level reward card and the Bronze, Silver and Gold vaults, all owned by
// the game server. The screen opens behind its state request (FetchRewardCenterInfoRequest); a
// claim sends its request and opens the reward popup at once with what the kept state says it
// gives; the server's confirmation updates the user record, is tracked and asks for the state
// again, and every state answer re-renders the whole screen and reports each vault as seen.
//
// RewardCenterController (popup queue priority 1008, composite open): listens to its three
// answers only while its screen exists. A confirmed vault opening schedules that vault's local
// reminder after the answer's cooldown (the answer numbers the vaults 0 Bronze, 1 Silver,
// 2 Gold; any other number schedules none). A refused claim is logged, asks for nothing and
// closes the reward popup without counting the reward into the balances. A claim for a vault or
// level reward the kept state does not hold shows and sends nothing.
//
// RewardPopUpController: fills the screen's reward popup (it has no view of its own).
//
// IRewardCenterUiView / IRewardCenterPopUpUiView: the screen and its popup as the controllers
// drive them (meta/views/reward_center_ui_view.h, reward_center_popup_ui_view.h).
//
// Services: the game service, ControllerServices (overlay, localizer, event tracker), the user
// data service, the audio manager, the provider's local notification service. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/queueable_controller.h"
#include "app/views/i_ui_view.h"
#include "meta/lobby/lobby_seams.h"
#include "meta/reward_center/reward_types.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::services::notifications {
class RewardCenterNotificationIdentifier;
}

namespace kavrik::meta {

class IRewardCenterPopUpUiView : public virtual app::views::IUiView {
 public:
  virtual void SetRewardCenterController(std::weak_ptr<IRewardCenterController> controller) = 0;
  virtual void SetRewardTitleText(const std::string& text) = 0;
  virtual void SetChipsRewardCount(std::int64_t chips) = 0;
  virtual void SetUserTickets(std::int64_t tickets) = 0;
  virtual void SetUserChips(std::int64_t chips) = 0;
  virtual void SetTicketRewardCount(std::int64_t tickets) = 0;
  virtual void Active() = 0;
  virtual void DeActive() = 0;
  // Closes the popup without its flights and count-ups; the screen comes back.
  virtual void CloseWithoutReward() = 0;
  // The balances the server states once it granted the claim under way: the counters count up
  // to them.
  virtual void SetClaimedBalances(std::int64_t chips, std::int64_t tickets) = 0;
};

class IRewardCenterUiView : public virtual app::views::IUiView {
 public:
  virtual IRewardCenterPopUpUiView* GetRewardCenterPopUpUiView() = 0;
  virtual void DeActive() = 0;
  virtual void Active() = 0;
  virtual void SetRewardCenter(const net::protocol::RewardCenterOutputResponse& state,
                               std::int64_t chips) = 0;
  virtual void UpdateChips(std::int64_t chips) = 0;
  virtual void UpdateTickets(std::int64_t tickets) = 0;
};

class IRewardPopUpController {
 public:
  virtual ~IRewardPopUpController() = default;
  virtual void SetRewardPopUpUiView(IRewardCenterPopUpUiView* view) = 0;
  virtual void OpenRewardPopUiView(std::int64_t chips, std::int32_t tickets, const std::string& title) = 0;
  virtual void SetRewardCenterController(std::weak_ptr<IRewardCenterController> controller) = 0;
};

class RewardPopUpController final : public app::controllers::Controller, public IRewardPopUpController {
 public:
  explicit RewardPopUpController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  void SetRewardPopUpUiView(IRewardCenterPopUpUiView* view) override;
  void OpenRewardPopUiView(std::int64_t chips, std::int32_t tickets, const std::string& title) override;
  void SetRewardCenterController(std::weak_ptr<IRewardCenterController> controller) override;

 protected:
  // The popup is part of the reward center's screen.
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}

 private:
  platform::ObjectRef<platform::Object> popUpLifetime_;
  IRewardCenterPopUpUiView* rewardCenterPopUpUiView_ = nullptr;

  IRewardCenterPopUpUiView* PopUp() const;
};

class RewardCenterController final : public net::socket::ResponseReceiver,
                                     public app::controllers::CompositeController,
                                     public IRewardCenterController {
 public:
  static constexpr int kPriority = 1008;
  static constexpr const char* kVaultTitleTerm = "rewardcenter_rewardpopup_vault_tltle";
  static constexpr const char* kLevelTitleTerm = "rewardcenter_rewardpopup_leveltitle";

  explicit RewardCenterController(app::controllers::IControllerListener* listener);
  ~RewardCenterController() override;

  int Priority() const override { return kPriority; }
  void CompositeOpen() override { CompositeController::CompositeOpen(); }
  using CompositeController::CompositeOpen;

  void SetReadyToOpen() override;
  void OpenRewardPopUp(RewardType rewardType) override;
  void SetChips(std::int64_t chips) override;
  void SetTickets(std::int64_t tickets) override;
  void Active() override;

  const std::shared_ptr<net::protocol::RewardCenterOutputResponse>& State() const {
    return rewardCenterOutputResponse_;
  }
  std::int64_t Chips() const { return chips_; }
  std::int64_t Tickets() const { return tickets_; }
  IRewardPopUpController* RewardPopUp() const { return rewardPopUpController_.get(); }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;

 private:
  void OnRewardCenterCreated(IRewardCenterUiView& view);
  void OnRewardCenterOutput(const std::shared_ptr<net::protocol::RewardCenterOutputResponse>& response);
  void OnVaultRewardIsTaken(const std::shared_ptr<net::protocol::VaultRewardIsTakenResponse>& response);
  void OnLevelRewardIsTaken(const std::shared_ptr<net::protocol::LevelRewardIsTakenResponse>& response);
  void Register();
  void Unregister();
  void ScheduleVaultReminder(std::int64_t vaultTypeId, std::int32_t hours);
  void ShowClaimedBalances(const net::protocol::Record<net::protocol::User>& user);
  void CloseRefusedRewardPopUp();
  IRewardCenterUiView* ScreenView() const;
  static void FetchState();

  IRewardCenterPopUpUiView* rewardCenterPopUpUiView_ = nullptr;
  IRewardCenterUiView* rewardCenterUiView_ = nullptr;
  std::shared_ptr<RewardPopUpController> rewardPopUpController_;
  std::shared_ptr<net::protocol::RewardCenterOutputResponse> rewardCenterOutputResponse_;
  std::int64_t chips_ = 0;
  std::int64_t tickets_ = 0;
  std::unique_ptr<services::notifications::RewardCenterNotificationIdentifier>
      rewardCenterNotificationIdentifier_;
  bool registered_ = false;
};

}  // namespace kavrik::meta
