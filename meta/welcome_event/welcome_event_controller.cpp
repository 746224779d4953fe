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
  std::string name = core::DemangledName(typeid(*listener));
  name = name.substr(0, name.find('<'));
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <typename T>
void AddListener(std::vector<T*>& list, T* listener, const char* kind) {
  if (listener == nullptr || std::find(list.begin(), list.end(), listener) != list.end()) return;
  list.push_back(listener);
  Log::Debug("[WelcomeEventController]::Register[{0}]: {1}", kind, ListenerName(listener));
}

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
  const std::vector<T*> copy = list;
  for (T* listener : copy) {
    if (listener != nullptr) call(*listener);
  }
}

game::model::Reward ChipReward(std::int64_t chips) {
  return game::model::Reward{game::model::Currency::Chip, chips};
}

}  // namespace

WelcomeEventController::WelcomeEventController(app::controllers::IControllerListener* listener, Reminders reminders)
    : QueueableController(listener),
      _welcomeChallengeNotificationNotifier(std::move(reminders.welcome)),
      _welcomeChallengeAlmostOverNotificationIdentifier(std::move(reminders.almostOver)) {
  RegisterEventTimeOver(this);
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventStartResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventIsOverResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventProgressUpdatedResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventRewardResponse);
  service.RegisterForResponse(this, &WelcomeEventController::OnWelcomeEventFetchUserResponse);
  _serverListenersRegistered = true;
}

WelcomeEventController::~WelcomeEventController() {
  UnregisterServerListeners();
  StopCountdown();
  if (_timerTooltipShowed != nullptr) _timerTooltipShowed->Stop();
}

void WelcomeEventController::Dispose() {
  Log::Debug("[WelcomeEventController]::Dispose");
  UnregisterServerListeners();
  _timeOverListeners.clear();
  _eventCompleteListeners.clear();
  _eventInfoUpdateListeners.clear();
}

void WelcomeEventController::UnregisterServerListeners() {
  if (!_serverListenersRegistered) return;
  _serverListenersRegistered = false;
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventStartResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventIsOverResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventProgressUpdatedResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventRewardResponse);
  service.UnregisterForResponse(this, &WelcomeEventController::OnWelcomeEventFetchUserResponse);
}

// ---- What the lobby, the popup and the widget call ----

void WelcomeEventController::Start() { GameService::Instance().SendRequest(net::protocol::WelcomeEventStartRequest{}); }

void WelcomeEventController::SetReadyToOpen() {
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
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Show(kLoadingTimeoutSeconds);
  GameService::Instance().SendRequest(net::protocol::QuickPlayRequest{});
  TrackProgressScreen(DirectoryPage::Lobby, WelcomeEventActionType::PlayNow);
}

void WelcomeEventController::OnCloseButtonPressed() {
  Log::Debug("[WelcomeEventController]::OnCloseButtonPressed");
  Close();
  TrackProgressScreen(DirectoryPage::Lobby, WelcomeEventActionType::Close);
}

void WelcomeEventController::OnUpdateTooltipStatus(bool userTriggered, bool shown) {
  _isShowedTooltip = shown;
  if (_timerTooltipShowed != nullptr) {
    _timerTooltipShowed->Stop();
    _timerTooltipShowed = nullptr;
  }
  if (shown) {
    const auto weak = core::WeakSelf(*this);
    _timerTooltipShowed = app::util::Timer::Create(TooltipAutoCloseDuration, [weak] {
      if (const auto self = weak.lock()) self->OnTooltipTimerOver();
    });
    _timerTooltipShowed->Start();
  }
  const WelcomeEventActionType action =
      userTriggered ? (shown ? WelcomeEventActionType::Open : WelcomeEventActionType::Close)
                    : (shown ? WelcomeEventActionType::AutoOpen : WelcomeEventActionType::AutoClose);
  TrackProgressScreen(DirectoryPage::InGameButton, action);
}

void WelcomeEventController::OnTooltipTimerOver() {
  _timerTooltipShowed = nullptr;
  if (_isShowedTooltip && _welcomeChallengeGameUiView != nullptr) _welcomeChallengeGameUiView->CloseTooltip(false, {});
}

void WelcomeEventController::RegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) {
  _welcomeChallengeGameUiView = view;
}

void WelcomeEventController::UnRegisterGameUiView(game::tables::IWelcomeChallengeGameUiView* view) {
  if (view == nullptr || view == _welcomeChallengeGameUiView) _welcomeChallengeGameUiView = nullptr;
}

void WelcomeEventController::RegisterEventTimeOver(app::controllers::IWelcomeEventTimeOverListener* listener) {
  AddListener(_timeOverListeners, listener, "EventTimeOver");
}
void WelcomeEventController::UnRegisterEventTimeOver(app::controllers::IWelcomeEventTimeOverListener* listener) {
  RemoveListener(_timeOverListeners, listener, "EventTimeOver");
}
void WelcomeEventController::RegisterEventComplete(app::controllers::IWelcomeEventCompleteListener* listener) {
  AddListener(_eventCompleteListeners, listener, "EventComplete");
}
void WelcomeEventController::UnRegisterEventComplete(app::controllers::IWelcomeEventCompleteListener* listener) {
  RemoveListener(_eventCompleteListeners, listener, "EventComplete");
}
void WelcomeEventController::RegisterEventInfoUpdate(app::controllers::IWelcomeEventInfoUpdateListener* listener) {
  AddListener(_eventInfoUpdateListeners, listener, "EventUpdateInfo");
}
void WelcomeEventController::UnRegisterEventInfoUpdate(
    app::controllers::IWelcomeEventInfoUpdateListener* listener) {
  RemoveListener(_eventInfoUpdateListeners, listener, "EventUpdateInfo");
}

void WelcomeEventController::OnTimeOver() {
  if (IsActive()) Close();
}

void WelcomeEventController::OnPaused(bool paused) {
  if (!paused || _welcomeEventInfo.Status != app::controllers::WelcomeEventStatus::Available) return;
  if (_welcomeChallengeNotificationNotifier != nullptr &&
      game::model::WelcomeEventNotificationSentRuleChecker().GetStatus() == game::model::RuleStatus::Available) {
    _welcomeChallengeNotificationNotifier->ScheduleNotificationIfNeededForOnWelcomeChallenge(kWelcomeReminderHours);
  }
  const int played = _welcomeEventInfo.Progress;
  if (played < _welcomeEventInfo.MaxProgress - played && _welcomeChallengeAlmostOverNotificationIdentifier != nullptr &&
      game::model::WelcomeEventAlmostOverNotificationSentRuleChecker().GetStatus() ==
          game::model::RuleStatus::Available) {
    _welcomeChallengeAlmostOverNotificationIdentifier->ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(
        kAlmostOverReminderHours);
  }
}

void WelcomeEventController::LoadView() {
  RequestView<IWelcomeChallengePopupUiView>(app::views::UiViewOperation::CreateWelcomeChallengePopupUiView,
                                            [this](IWelcomeChallengePopupUiView& view) {
                                              _uiView = &view;
                                              view.Render(&_welcomeEventInfo);
                                            });
}

// ---- Server answers ----

void WelcomeEventController::UpdateInfo(const net::protocol::Record<net::protocol::WelcomeEvent>& record) {
  if (record != nullptr)
    _welcomeEventInfo.Update(record->Progress, record->RemainingTime, record->MaxProgress, record->RewardChips);
  if (_welcomeChallengeGameUiView != nullptr) _welcomeChallengeGameUiView->OnUpdateInfo(&_welcomeEventInfo);
  const app::controllers::WelcomeEventInfo& info = _welcomeEventInfo;
  Notify(_eventInfoUpdateListeners, [&info](auto& listener) { listener.OnUpdateInfo(info); });
}

void WelcomeEventController::OnWelcomeEventStartResponse(
    const std::shared_ptr<net::protocol::WelcomeEventStartResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    _welcomeEventInfo.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
    return;
  }
  _welcomeEventInfo.SetStatus(app::controllers::WelcomeEventStatus::Available);
  // A new start replaces the countdown of the last one: two running would end the challenge twice.
  StopCountdown();
  const std::int64_t remaining = response->WelcomeEvent != nullptr ? response->WelcomeEvent->RemainingTime : 0;
  const auto weak = core::WeakSelf(*this);
  auto timer = app::util::Timer::Create(static_cast<float>(remaining / 1000), [weak] {
    if (const auto self = weak.lock()) self->OnCountdownOver();
  });
  timer->Start();
  _welcomeEventInfo.SetTimer(std::move(timer));
  UpdateInfo(response->WelcomeEvent);
  const double minutes = _welcomeEventInfo.RemainingTimeInMinutes();
  const auto reward = ChipReward(_welcomeEventInfo.RewardChips);
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeStartEvent(reward, minutes); });
}

void WelcomeEventController::OnCountdownOver() {
  _welcomeEventInfo.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
  Notify(_timeOverListeners, [](auto& listener) { listener.OnTimeOver(); });
  TrackEnd(WelcomeEventEndType::time_over, 0.0);
}

void WelcomeEventController::StopCountdown() {
  if (_welcomeEventInfo.Timer != nullptr) _welcomeEventInfo.Timer->Stop();
}

void WelcomeEventController::OnWelcomeEventIsOverResponse(
    const std::shared_ptr<net::protocol::WelcomeEventIsOverResponse>& response) {
  if (response != nullptr && response->Success())
    _welcomeEventInfo.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
}

void WelcomeEventController::OnWelcomeEventProgressUpdatedResponse(
    const std::shared_ptr<net::protocol::WelcomeEventProgressUpdatedResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  const auto record = response->WelcomeEvent;
  if (_isShowedTooltip || _welcomeChallengeGameUiView == nullptr) {
    ApplyProgress(record);
    return;
  }
  const auto weak = core::WeakSelf(*this);
  _welcomeChallengeGameUiView->OpenTooltip(false, [weak, record] {
    if (const auto self = weak.lock()) self->ApplyProgress(record);
  });
}

void WelcomeEventController::ApplyProgress(const net::protocol::Record<net::protocol::WelcomeEvent>& record) {
  UpdateInfo(record);
  const int remaining = _welcomeEventInfo.RemainingProgress();
  const double minutes = _welcomeEventInfo.RemainingTimeInMinutes();
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeProgressEvent(remaining, minutes); });
}

void WelcomeEventController::OnWelcomeEventRewardResponse(
    const std::shared_ptr<net::protocol::WelcomeEventRewardResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  UpdateInfo(response->WelcomeEvent);
  _welcomeEventInfo.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
  // A won challenge is over: its countdown must not end it a second time.
  StopCountdown();
  const std::int64_t chips = response->UpdatedChips;
  Notify(_eventCompleteListeners, [chips](auto& listener) { listener.OnEventCompleted(chips); });
  TrackEnd(WelcomeEventEndType::complete, _welcomeEventInfo.RemainingTimeInMinutes());
}

void WelcomeEventController::OnWelcomeEventFetchUserResponse(
    const std::shared_ptr<net::protocol::WelcomeEventFetchUserResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  if (response->WelcomeEvent != nullptr && response->WelcomeEvent->RemainingTime < 0)
    _welcomeEventInfo.SetStatus(app::controllers::WelcomeEventStatus::NotAvailable);
  UpdateInfo(response->WelcomeEvent);
}

// ---- Tracking ----

template <typename Fn>
void WelcomeEventController::WithTracker(Fn&& track) const {
  if (const auto& tracker = ControllerServices::Instance().eventTracker) track(*tracker);
}

void WelcomeEventController::TrackProgressScreen(DirectoryPage placement, WelcomeEventActionType action) const {
  const double minutes = _welcomeEventInfo.RemainingTimeInMinutes();
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeProgressScreenEvent(placement, action, minutes); });
}

void WelcomeEventController::TrackEnd(WelcomeEventEndType endType, double minutes) const {
  const auto reward = ChipReward(_welcomeEventInfo.RewardChips);
  WithTracker([&](auto& tracker) { tracker.TriggerWelcomeChallengeEndEvent(endType, reward, minutes); });
}

}  // namespace kavrik::meta
