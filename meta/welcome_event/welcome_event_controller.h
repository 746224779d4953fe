// WelcomeEventController: the welcome challenge, a timed offer for new players (play MaxProgress
// games before the countdown ends and win RewardChips). The game server starts it, counts the
// games, pays the prize and says when it is over; this controller keeps the one shared state
// record (GetInfo), runs its countdown, shows the lobby popup (priority 1001 in the popup queue)
// and drives the table's widget, and tells three lists of listeners about time over, completion
// and every change of the record.
//
// Server answers (registered at construction, appended; removed by Dispose or destruction):
// - start: success makes the record Available and starts a countdown of the record's whole
//   seconds, replacing (stopping) the countdown of an earlier start, so one challenge ends once;
//   failure makes it NotAvailable.
// - progress: applied at once while the table's tooltip is open or no widget is registered;
//   otherwise the widget first slides its tooltip open and the record changes when it has, so the
//   player sees the bar move.
// - prize: the record is updated, NotAvailable, the complete listeners get the new balance and
//   the countdown stops, so a won challenge never also ends by time.
// - is over: NotAvailable, nobody told; fetch of the user: NotAvailable for a negative time, then
//   the record. Failed answers change nothing (but a failed start).
// Countdown end: NotAvailable, the time-over listeners (the controller closes its own popup).
//
// Listener lists keep each listener once (a second registration is neither added nor logged) and
// are notified over a copy, so listeners may (un)register themselves or others while called.
// Listeners are back-links: whoever registers one unregisters it before it goes.
//
// Tooltip: while the table's tooltip is open a 3.5 s timer closes it (not user-triggered); every
// open and close the widget reports restarts or drops that timer. Going to the background while
// Available schedules the 1 h welcome reminder and, while fewer games were played than remain,
// the 21 h almost-over reminder, each once per installation (the counting rules in the game
// preferences decide).
//
// Services: the game service, ControllerServices (loading overlay, event tracker) and the two
// reminder schedulers it is given; one left unset skips its step. One instance for the run, made by the
// sign-in's builder. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/queueable_controller.h"
#include "app/util/timer.h"
#include "game/model/game_services.h"
#include "game/tables/basic_game_ui_view.h"
#include "meta/lobby/lobby_seams.h"
#include "net/protocol/reward_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::model {
class IRuleChecker;
}

namespace kavrik::meta {

class IWelcomeEventController : public app::controllers::IWelcomeEventController,
                                public IWelcomeEventLobbyLink {
 public:
  // The popup's buttons; play now asks the server for a quick-play seat, the popup stays open.
  virtual void OnPlayNowButtonPressed() = 0;
  virtual void OnCloseButtonPressed() = 0;
  // The widget's tooltip opened (shown) or closed, by the player's press or not.
  virtual void OnUpdateTooltipStatus(bool userTriggered, bool shown) = 0;
  virtual void RegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) = 0;
  // Forgets the widget when it is the registered one.
  virtual void UnRegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) = 0;
};

// The lobby popup as its controller fills it. Render with none does nothing.
class IWelcomeChallengePopupUiView : public virtual app::views::IUiView {
 public:
  virtual void Render(const app::controllers::WelcomeEventInfo* info) = 0;
};

class WelcomeEventController final : public net::socket::ResponseReceiver,
                                     public app::controllers::QueueableController,
                                     public IWelcomeEventController,
                                     public app::controllers::IWelcomeEventTimeOverListener {
 public:
  static constexpr int kPriority = 1001;
  static constexpr float TooltipAutoCloseDuration = 3.5f;
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr std::int32_t kWelcomeReminderHours = 1;
  static constexpr std::int32_t kAlmostOverReminderHours = 21;

  // The two reminders' schedulers; one left empty is never scheduled.
  struct Reminders {
    std::unique_ptr<game::model::IOnWelcomeChallengeNotificationNotifier> welcome;
    std::unique_ptr<game::model::IOnWelcomeChallengeAlmostOverNotificationIdentifier> almostOver;
  };

  // Use Controller::Make.
  explicit WelcomeEventController(app::controllers::IControllerListener* listener, Reminders reminders = {});
  ~WelcomeEventController() override;

  int Priority() const override { return kPriority; }
  void OnPaused(bool paused) override;

  // app::controllers::IWelcomeEventController
  void Start() override;
  const app::controllers::WelcomeEventInfo& GetInfo() const override { return welcomeEventInfo_; }
  void RegisterEventTimeOver(app::controllers::IWelcomeEventTimeOverListener* listener) override;
  void UnRegisterEventTimeOver(app::controllers::IWelcomeEventTimeOverListener* listener) override;
  void RegisterEventComplete(app::controllers::IWelcomeEventCompleteListener* listener) override;
  void UnRegisterEventComplete(app::controllers::IWelcomeEventCompleteListener* listener) override;
  void RegisterEventInfoUpdate(app::controllers::IWelcomeEventInfoUpdateListener* listener) override;
  void UnRegisterEventInfoUpdate(app::controllers::IWelcomeEventInfoUpdateListener* listener) override;
  // IWelcomeEventLobbyLink
  void SetReadyToOpen() override;
  void OnWelcomeEventLobbyButtonPressed() override;
  // IWelcomeEventController
  void OnPlayNowButtonPressed() override;
  void OnCloseButtonPressed() override;
  void OnUpdateTooltipStatus(bool userTriggered, bool shown) override;
  void RegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) override;
  void UnRegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) override;
  // IWelcomeEventTimeOverListener: the controller's own, registered first.
  void OnTimeOver() override;

  // Unregisters the server answers and empties the listener lists.
  void Dispose();

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { uiView_ = nullptr; }

 private:
  void OnWelcomeEventStartResponse(const std::shared_ptr<net::protocol::WelcomeEventStartResponse>& response);
  void OnWelcomeEventIsOverResponse(
      const std::shared_ptr<net::protocol::WelcomeEventIsOverResponse>& response);
  void OnWelcomeEventProgressUpdatedResponse(
      const std::shared_ptr<net::protocol::WelcomeEventProgressUpdatedResponse>& response);
  void OnWelcomeEventRewardResponse(
      const std::shared_ptr<net::protocol::WelcomeEventRewardResponse>& response);
  void OnWelcomeEventFetchUserResponse(
      const std::shared_ptr<net::protocol::WelcomeEventFetchUserResponse>& response);

  void UpdateInfo(const net::protocol::Record<net::protocol::WelcomeEvent>& record);
  void ApplyProgress(const net::protocol::Record<net::protocol::WelcomeEvent>& record);
  void OnCountdownOver();
  void StopCountdown();
  void OnTooltipTimerOver();
  void UnregisterServerListeners();
  void TrackProgressScreen(app::tracking::DirectoryPage placement,
                           app::tracking::WelcomeEventActionType action) const;
  void TrackEnd(app::tracking::WelcomeEventEndType endType, double minutes) const;
  template <typename Fn>
  void WithTracker(Fn&& track) const;

  IWelcomeChallengePopupUiView* uiView_ = nullptr;
  game::tables::IWelcomeChallengeGameUiView* welcomeChallengeGameUiView_ = nullptr;
  app::controllers::WelcomeEventInfo welcomeEventInfo_;
  std::vector<app::controllers::IWelcomeEventTimeOverListener*> timeOverListeners_;
  std::vector<app::controllers::IWelcomeEventCompleteListener*> eventCompleteListeners_;
  std::vector<app::controllers::IWelcomeEventInfoUpdateListener*> eventInfoUpdateListeners_;
  std::shared_ptr<app::util::Timer> timerTooltipShowed_;
  bool isShowedTooltip_ = false;
  std::unique_ptr<game::model::IOnWelcomeChallengeNotificationNotifier> welcomeChallengeNotificationNotifier_;
  std::unique_ptr<game::model::IOnWelcomeChallengeAlmostOverNotificationIdentifier>
      welcomeChallengeAlmostOverNotificationIdentifier_;
  bool serverListenersRegistered_ = false;
};

}  // namespace kavrik::meta
