/*
 * Keeps the single record of the welcome challenge and moves it along with the server's answers. A
 * successful start makes it Available and starts the countdown; the end of that countdown, a
 * reward or an is-over answer makes it NotAvailable. Record changes go through UpdateInfo, which
 * tells the table's widget first and the registered listeners after it. The widget reports its
 * tooltip's state back, and that state decides whether new progress is applied at once or after
 * the tooltip has slid open. Timer and tooltip callbacks hold weak references, so they do nothing
 * once the controller is gone.
 */
#include "meta/welcome_event/welcome_event_controller.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/controllers/controller_services.h"
#include "app/controllers/ui_queue_manager.h"
#include "core/logging/log.h"
#include "core/util/type_name.h"
#include "core/util/weak_self.h"
#include "game/model/daily_bonus_database.h"
#include "game/model/rule_checkers.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerServices;
using app::tracking::DirectoryPage;
using app::tracking::WelcomeEventActionType;
using app::tracking::WelcomeEventEndType;
using net::socket::GameService;
using Log = core::Log<WelcomeEventController>;

// The listener's class without namespaces or template arguments.
template <typename T>
std::string ListenerName(const T* listener) {
  // Template arguments are cut first, as they may contain "::" themselves: "a::Foo<b::Bar>"
  // becomes "a::Foo" and then "Foo", while cutting at the last "::" first would leave "Bar>".
  std::string name = core::DemangledName(typeid(*listener));
  name = name.substr(0, name.find('<'));
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Null and already listed listeners are ignored, so registering twice still gives one call per
// event. Listeners are called in the order they were added.
template <typename T>
void AddListener(std::vector<T*>& list, T* listener, const char* kind) {
  if (listener == nullptr || std::find(list.begin(), list.end(), listener) != list.end()) return;
  list.push_back(listener);
  Log::Debug("[WelcomeEventController]::Register[{0}]: {1}", kind, ListenerName(listener));
}

// An unknown or null listener is ignored. The log line reads the listener's dynamic type, so
// unregister while the object is still whole, not from a base class destructor.
template <typename T>
void RemoveListener(std::vector<T*>& list, T* listener, const char* kind) {
  const auto at = std::find(list.begin(), list.end(), listener);
  if (listener == nullptr || at == list.end()) return;
  list.erase(at);
  Log::Debug("[WelcomeEventController]::UnRegister[{0}]: {1}", kind, ListenerName(listener));
}

// Over a copy: a listener may change the list while it is called.
template <typename T, typename Call>
void Notify(const std::vector<T*>& list, Call&& call) {
  // A listener added during the round is first called at the next event. One removed during the
  // round is still called in this one, so it has to stay alive until the round ends.
  const std::vector<T*> copy = list;  // NOLINT(performance-unnecessary-copy-initialization)
  for (T* listener : copy) {
    if (listener != nullptr) call(*listener);
  }
}

game::model::Reward ChipReward(std::int64_t chips) {
  return game::model::Reward{game::model::Currency::Chip, chips};
}

}  // namespace

WelcomeEventController::WelcomeEventController(app::controllers::IControllerListener* listener,
                                               Reminders reminders)
    : QueueableController(listener),
      welcomeChallengeNotificationNotifier_(std::move(reminders.welcome)),
      welcomeChallengeAlmostOverNotificationIdentifier_(std::move(reminders.almostOver)) {
  // The controller is the first entry in its own time over list, so its popup is told to close
  // before the other listeners hear of the end.
  RegisterEventTimeOver(this);
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventStartResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventIsOverResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventProgressUpdatedResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventRewardResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventFetchUserResponse);
  serverListenersRegistered_ = true;
}

// Also works after Dispose, since the second unregistering returns at once. The two timers are
// stopped here, not in Dispose.
WelcomeEventController::~WelcomeEventController() {
  UnregisterServerListeners();
  StopCountdown();
  if (timerTooltipShowed_ != nullptr) timerTooltipShowed_->Stop();
}

void WelcomeEventController::Dispose() {
  Log::Debug("[WelcomeEventController]::Dispose");
  UnregisterServerListeners();
  timeOverListeners_.clear();
  eventCompleteListeners_.clear();
  eventInfoUpdateListeners_.clear();
}

void WelcomeEventController::UnregisterServerListeners() {
  if (!serverListenersRegistered_) return;
  // Cleared before the calls below, so Dispose followed by the destructor unregisters once.
  serverListenersRegistered_ = false;
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventStartResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventIsOverResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventProgressUpdatedResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventRewardResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventFetchUserResponse);
}

// ---- What the lobby, the popup and the widget call ----

void WelcomeEventController::Start() {
  GameService::Instance().SendRequest(net::protocol::WelcomeEventStartRequest{});
}

void WelcomeEventController::SetReadyToOpen() {
  // The queue decides when the popup opens, whereas the lobby button opens it directly. The Open
  // event is tracked at queueing.
  app::controllers::UiQueueManager::Instance().Enqueue(*this);
  TrackProgressScreen(DirectoryPage::Lobby, WelcomeEventActionType::Open);
}

void WelcomeEventController::OnWelcomeEventLobbyButtonPressed() {
  Log::Debug("[WelcomeEventController]::OnWelcomeEventLobbyButtonPressed");
  Open();
  TrackProgressScreen(DirectoryPage::Lobby, WelcomeEventActionType::Open);
}

void WelcomeEventController::OnPlayNowButtonPressed() {
  Log::Debug("[WelcomeEventController]::OnPlayNowButtonPressed");
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay)
    overlay->Show(kLoadingTimeoutSeconds);
  GameService::Instance().SendRequest(net::protocol::QuickPlayRequest{});
  TrackProgressScreen(DirectoryPage::Lobby, WelcomeEventActionType::PlayNow);
}

void WelcomeEventController::OnCloseButtonPressed() {
  Log::Debug("[WelcomeEventController]::OnCloseButtonPressed");
  Close();
  TrackProgressScreen(DirectoryPage::Lobby, WelcomeEventActionType::Close);
}

// Called with the result of each slide of the tooltip, whoever started it. The flag set here is
// what the progress answer and the auto-close timer consult, so the widget has to report closings
// as well as openings.
void WelcomeEventController::OnUpdateTooltipStatus(bool userTriggered, bool shown) {
  isShowedTooltip_ = shown;
  // The timer of an earlier opening must go first; left running, it would close a reopened tooltip
  // too early.
  if (timerTooltipShowed_ != nullptr) {
    timerTooltipShowed_->Stop();
    timerTooltipShowed_ = nullptr;
  }
  if (shown) {
    const auto weak = core::WeakSelf(*this);
    timerTooltipShowed_ = app::util::Timer::Create(TooltipAutoCloseDuration, [weak] {
      if (const auto self = weak.lock()) self->OnTooltipTimerOver();
    });
    timerTooltipShowed_->Start();
  }
  // A press that closes the tooltip gives Close; the timer below closes it with userTriggered
  // false, which comes back here as AutoClose.
  const WelcomeEventActionType action =
      userTriggered ? (shown ? WelcomeEventActionType::Open : WelcomeEventActionType::Close)
                    : (shown ? WelcomeEventActionType::AutoOpen : WelcomeEventActionType::AutoClose);
  TrackProgressScreen(DirectoryPage::InGameButton, action);
}

void WelcomeEventController::OnTooltipTimerOver() {
  // This timer has fired, so it is dropped before the widget's report gets to
  // OnUpdateTooltipStatus. The shown flag is left alone here: that report clears it.
  timerTooltipShowed_ = nullptr;
  if (isShowedTooltip_ && welcomeChallengeGameUiView_ != nullptr)
    welcomeChallengeGameUiView_->CloseTooltip(false, {});
}

void WelcomeEventController::RegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) {
  welcomeChallengeGameUiView_ = view;
}

void WelcomeEventController::UnRegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) {
  // A view that is no longer the registered one changes nothing, so a new table may register
  // before the old one leaves. Null clears whichever view is set.
  if (view == nullptr || view == welcomeChallengeGameUiView_) welcomeChallengeGameUiView_ = nullptr;
}

void WelcomeEventController::RegisterEventTimeOver(
    app::controllers::IWelcomeEventTimeOverListener* listener) {
  AddListener(timeOverListeners_, listener, "EventTimeOver");
}
void WelcomeEventController::UnRegisterEventTimeOver(
    app::controllers::IWelcomeEventTimeOverListener* listener) {
  RemoveListener(timeOverListeners_, listener, "EventTimeOver");
}
void WelcomeEventController::RegisterEventComplete(
    app::controllers::IWelcomeEventCompleteListener* listener) {
  AddListener(eventCompleteListeners_, listener, "EventComplete");
}
void WelcomeEventController::UnRegisterEventComplete(
    app::controllers::IWelcomeEventCompleteListener* listener) {
  RemoveListener(eventCompleteListeners_, listener, "EventComplete");
}
void WelcomeEventController::RegisterEventInfoUpdate(
    app::controllers::IWelcomeEventInfoUpdateListener* listener) {
  AddListener(eventInfoUpdateListeners_, listener, "EventUpdateInfo");
}
void WelcomeEventController::UnRegisterEventInfoUpdate(
    app::controllers::IWelcomeEventInfoUpdateListener* listener) {
  RemoveListener(eventInfoUpdateListeners_, listener, "EventUpdateInfo");
}

// Reached through the controller's own entry in the time over list, when OnCountdownOver notifies
// it.
void WelcomeEventController::OnTimeOver() {
  if (IsActive()) Close();
}

void WelcomeEventController::OnPaused(bool paused) {
  // Reminders are considered only on going into pause, and only while the challenge is running.
  // Each has its own rule checker, so one may be scheduled without the other.
  if (!paused || welcomeEventInfo_.Status != app::controllers::WelcomeEventStatus::Available) return;
  if (welcomeChallengeNotificationNotifier_ != nullptr &&
      game::model::WelcomeEventNotificationSentRuleChecker().GetStatus() ==
          game::model::RuleStatus::Available) {
    welcomeChallengeNotificationNotifier_->ScheduleNotificationIfNeededForOnWelcomeChallenge(
        kWelcomeReminderHours);
  }
  const int played = welcomeEventInfo_.Progress;
  // True while fewer than half of the games are played: of 5 games, 2 played gives 2 < 3 and
  // passes, 3 played gives 3 < 2 and does not. Exactly half, 2 of 4, does not pass either.
  if (played < welcomeEventInfo_.MaxProgress - played &&
      welcomeChallengeAlmostOverNotificationIdentifier_ != nullptr &&
      game::model::WelcomeEventAlmostOverNotificationSentRuleChecker().GetStatus() ==
          game::model::RuleStatus::Available) {
    welcomeChallengeAlmostOverNotificationIdentifier_
        ->ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(kAlmostOverReminderHours);
  }
}

void WelcomeEventController::LoadView() {
  RequestView<IWelcomeChallengePopupUiView>(app::views::UiViewOperation::CreateWelcomeChallengePopupUiView,
                                            [this](IWelcomeChallengePopupUiView& view) {
                                              uiView_ = &view;
                                              // The view gets the address of the controller's own
                                              // record, not a snapshot, so later updates are
                                              // visible through the same pointer.
                                              view.Render(&welcomeEventInfo_);
                                            });
}

// ---- Server answers ----

void WelcomeEventController::UpdateInfo(const net::protocol::Record<net::protocol::WelcomeEvent>& record) {
  // A missing record keeps the old numbers, yet the widget and the listeners are still told.
  if (record != nullptr)
    welcomeEventInfo_.Update(record->Progress, record->RemainingTime, record->MaxProgress,
                             record->RewardChips);
  if (welcomeChallengeGameUiView_ != nullptr) welcomeChallengeGameUiView_->OnUpdateInfo(&welcomeEventInfo_);
  const app::controllers::WelcomeEventInfo& info = welcomeEventInfo_;
  Notify(eventInfoUpdateListeners_, [&info](auto& listener) { listener.OnUpdateInfo(info); });
}

void WelcomeEventController::OnWelcomeEventStartResponse(
    const std::shared_ptr<net::protocol::WelcomeEventStartResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    welcomeEventInfo_.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
    return;
  }
  // Status and timer are both set before UpdateInfo, because the widget writes its static texts
  // only from an Available record and counts down from the shared timer.
  welcomeEventInfo_.SetStatus(app::controllers::WelcomeEventStatus::Available);
  // A new start replaces the countdown of the last one: two running would end the challenge twice.
  StopCountdown();
  // A missing record counts as no time left.
  const std::int64_t remaining =
      response->WelcomeEvent != nullptr ? response->WelcomeEvent->RemainingTime : 0;
  const auto weak = core::WeakSelf(*this);
  // RemainingTime is in milliseconds: 90999 gives a countdown of 90 seconds.
  const std::int64_t wholeSeconds = remaining / 1000;  // the remainder is dropped
  auto timer = app::util::Timer::Create(static_cast<float>(wholeSeconds), [weak] {
    if (const auto self = weak.lock()) self->OnCountdownOver();
  });
  timer->Start();
  welcomeEventInfo_.SetTimer(std::move(timer));
  UpdateInfo(response->WelcomeEvent);
  // Read after UpdateInfo, so the tracked reward and minutes come from this answer.
  const double minutes = welcomeEventInfo_.RemainingTimeInMinutes();
  const auto reward = ChipReward(welcomeEventInfo_.RewardChips);
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeStartEvent(reward, minutes); });
}

void WelcomeEventController::OnCountdownOver() {
  // Set before the listeners run, so one that reads the status finds the challenge already over.
  welcomeEventInfo_.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
  Notify(timeOverListeners_, [](auto& listener) { listener.OnTimeOver(); });
  TrackEnd(WelcomeEventEndType::time_over, 0.0);
}

void WelcomeEventController::StopCountdown() {
  // The stopped timer stays in the record; the next successful start replaces it.
  if (welcomeEventInfo_.Timer != nullptr) welcomeEventInfo_.Timer->Stop();
}

// Changes the status only. The countdown runs on, and the time over listeners are told by
// OnCountdownOver, not from here.
void WelcomeEventController::OnWelcomeEventIsOverResponse(
    const std::shared_ptr<net::protocol::WelcomeEventIsOverResponse>& response) {
  if (response != nullptr && response->Success())
    welcomeEventInfo_.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
}

void WelcomeEventController::OnWelcomeEventProgressUpdatedResponse(
    const std::shared_ptr<net::protocol::WelcomeEventProgressUpdatedResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  // Held by value because the tooltip's callback may run after the response has been released.
  const auto record = response->WelcomeEvent;
  // With the tooltip open, or no widget to open, there is nothing to wait for. Otherwise it opens
  // first and the progress is applied at the end of the slide, so the player sees the bar change.
  // The false marks an automatic opening, tracked as AutoOpen.
  if (isShowedTooltip_ || welcomeChallengeGameUiView_ == nullptr) {
    ApplyProgress(record);
    return;
  }
  const auto weak = core::WeakSelf(*this);
  welcomeChallengeGameUiView_->OpenTooltip(false, [weak, record] {
    if (const auto self = weak.lock()) self->ApplyProgress(record);
  });
}

void WelcomeEventController::ApplyProgress(const net::protocol::Record<net::protocol::WelcomeEvent>& record) {
  // The update comes first so that the tracked remainder already counts the game just played.
  UpdateInfo(record);
  const int remaining = welcomeEventInfo_.RemainingProgress();
  const double minutes = welcomeEventInfo_.RemainingTimeInMinutes();
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeProgressEvent(remaining, minutes); });
}

void WelcomeEventController::OnWelcomeEventRewardResponse(
    const std::shared_ptr<net::protocol::WelcomeEventRewardResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  // The final numbers go out before the status changes, so the widget draws the last step while
  // the record still has its earlier status. The complete listeners, told further down, find it
  // NotAvailable.
  UpdateInfo(response->WelcomeEvent);
  welcomeEventInfo_.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
  // A won challenge is over: its countdown must not end it a second time.
  StopCountdown();
  const std::int64_t chips = response->UpdatedChips;
  Notify(eventCompleteListeners_, [chips](auto& listener) { listener.OnEventCompleted(chips); });
  // A win reports the time that was left, where OnCountdownOver reports zero.
  TrackEnd(WelcomeEventEndType::complete, welcomeEventInfo_.RemainingTimeInMinutes());
}

void WelcomeEventController::OnWelcomeEventFetchUserResponse(
    const std::shared_ptr<net::protocol::WelcomeEventFetchUserResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  // Only a negative time marks the challenge as over; exactly 0 leaves the status as it was. This
  // answer neither sets Available nor starts a countdown, which is left to the start answer.
  if (response->WelcomeEvent != nullptr && response->WelcomeEvent->RemainingTime < 0)
    welcomeEventInfo_.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
  UpdateInfo(response->WelcomeEvent);
}

// ---- Tracking ----

template <typename Fn>
void WelcomeEventController::WithTracker(Fn&& track) const {
  // Without a tracker the callable is never run, so it must hold nothing but tracking.
  if (const auto& tracker = ControllerServices::Instance().eventTracker) track(*tracker);
}

void WelcomeEventController::TrackProgressScreen(DirectoryPage placement,
                                                 WelcomeEventActionType action) const {
  const double minutes = welcomeEventInfo_.RemainingTimeInMinutes();
  WithTracker(
      [&](auto& tracker) { tracker.TriggerWelcomeChallengeProgressScreenEvent(placement, action, minutes); });
}

// The minutes are passed in rather than read here, because the two endings report them
// differently.
void WelcomeEventController::TrackEnd(WelcomeEventEndType endType, double minutes) const {
  const auto reward = ChipReward(welcomeEventInfo_.RewardChips);
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeEndEvent(endType, reward, minutes); });
}

}  // namespace kavrik::meta
