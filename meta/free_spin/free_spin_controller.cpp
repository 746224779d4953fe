/*
 * Drives the free prize wheel by asking the server twice: an info request decides whether the
 * popup opens, and a collect request brings the prize to turn to. Each answer returns through a
 * callback that holds the controller weakly, and its handler first checks that the view state is
 * still the one the request was sent in, so a late answer is dropped. UpdateState is the meeting
 * point: the lobby uses it to refresh its button, the info answer to open the wheel and the spin
 * answer to start the next countdown. State changes pass through UpdateViewState, which ties
 * overlay, music and tracking to them.
 */
#include "meta/free_spin/free_spin_controller.h"

#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/ui_queue_manager.h"
#include "core/logging/log.h"
#include "core/util/weak_self.h"
#include "game/model/rule_checkers.h"
#include "meta/lobby/lobby_controller.h"
#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"
#include "net/socket/game_service.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerServices;
using app::tracking::ActionType;
using app::tracking::DirectoryPage;
using net::rest::FreeSpinInfoWebResponse;
using net::rest::SpinStatus;
using net::socket::GameService;
using Log = core::Log<FreeSpinController>;

// Works from the least to the most complete answer: null, then one with an error, then one that
// has no error but lacks the info.
std::string ErrorText(const FreeSpinInfoWebResponse* response) {
  if (response == nullptr) return "no answer";
  if (response->error.has_value()) return response->error->ToString();
  return "the answer holds no free spin info";
}

template <typename Fn>
void WithTracker(Fn&& track) {
  if (const auto& tracker = ControllerServices::Instance().eventTracker) track(*tracker);
}

void NotifyCrash(const std::string& name, const std::string& message) {
  if (const auto& crash = ControllerServices::Instance().crashNotifier) crash->Notify(name, message);
}

}  // namespace

FreeSpinController::FreeSpinController(app::controllers::IControllerListener* listener)
    : QueueableController(listener) {
  // A push can arrive at any time from here on, popup or not, so the handler checks IsActive
  // itself.
  GameService::Instance().RegisterForResponse(this, &FreeSpinController::OnChipChangeForMyUserResponse);
  chipListenerRegistered_ = true;
}

FreeSpinController::~FreeSpinController() { UnregisterChipListener(); }

// The flag lets both Clear and the destructor call this; the second call does nothing.
void FreeSpinController::UnregisterChipListener() {
  if (!chipListenerRegistered_) return;
  chipListenerRegistered_ = false;
  GameService::Instance().UnregisterForResponse(this, &FreeSpinController::OnChipChangeForMyUserResponse);
}

void FreeSpinController::Clear() {
  UnregisterChipListener();
  QueueableController::Clear();
}

std::shared_ptr<LobbyController> FreeSpinController::Lobby() const {
  return std::dynamic_pointer_cast<LobbyController>(lobbyController_.lock());
}

void FreeSpinController::SetLobbyController(std::weak_ptr<login::ILobbyController> lobby) {
  lobbyController_ = std::move(lobby);
}

void FreeSpinController::SetReadyToOpen() { app::controllers::UiQueueManager::Instance().Enqueue(*this); }

// Only sends the info request. The base class's OpenInQueue runs later, from UpdateState, once the
// answer says a spin is available.
void FreeSpinController::OpenInQueue() { OnPressedFreeSpinButtonOnLobby(SpinInitType::IdleSpin, true); }

// ---- Status ----

void FreeSpinController::SetFreeSpinInfo(const std::shared_ptr<const net::rest::FreeSpinInfo>& info) {
  if (info == nullptr) {
    Log::Error("[FreeSpinController]::SetFreeSpinInfo: FreeSpinInfo is null!");
    return;
  }
  freeSpinData_.Store(*info);
  // Stamping now lets the next UpdateState take the seconds that pass from here off the countdown.
  if (info->Status() == SpinStatus::NotAvailable) {
    Log::Debug("[FreeSpinController]:SetFreeSpinInfo: Maybe reconnect so FreeSpinTimerData.OnTimerClosed()");
    freeSpinData_.FreeSpinTimerData->OnTimerClosed();
  }
  Log::Debug("[FreeSpinController]:SetFreeSpinInfo: {0}", info->ToString());
}

// Acts on the stored status after taking over `freeSpinInfo`; null means use what was stored last.
// With `lobbyTrigger` an available spin only updates the button, but a countdown that ran out
// while away still asks the server again.
void FreeSpinController::UpdateState(bool lobbyTrigger, const net::rest::FreeSpinInfo* freeSpinInfo,
                                     SpinInitType spinInitType, bool openInQueue) {
  if (freeSpinInfo != nullptr) freeSpinData_.Store(*freeSpinInfo);
  if (lobbyTrigger) Log::Debug("[FreeSpinController]::UpdateState: Trigger Lobby");
  if (freeSpinData_.FreeSpinInfo == nullptr) {
    Log::Warn("[FreeSpinController]::UpdateState: SpinInfo is null!");
    return;
  }
  freeSpinData_.SpinInitType = spinInitType;
  FreeSpinTimerData& timer = *freeSpinData_.FreeSpinTimerData;
  switch (freeSpinData_.FreeSpinInfo->Status()) {
    case SpinStatus::NotAvailable: {
      const std::int64_t offline = timer.GetTimerOfflineTime();
      // Zero means the countdown was not yet taken from the server. A value left from an earlier
      // visit is kept, because the time away is subtracted from what remained then.
      if (timer.TotalRemainingTime == 0) timer.TotalRemainingTime = freeSpinData_.FreeSpinInfo->CountDown();
      Log::Debug(
          "[FreeSpinController]::UpdateState: SpinStatus=NotAvailable CurrentCountDown={0} "
          "TimerOfflineTime={1}",
          timer.TotalRemainingTime, offline);
      // With 120 seconds left and 150 away the server is asked again; with exactly 120 away the
      // test is false and the button gets 0.
      if (timer.IsTimerEnd(offline)) {
        Log::Debug(
            "[FreeSpinController]::UpdateState: TotalOfflineRemainingTime > CurrentCountDown so opening spin "
            "BreakChain");
        // Reset comes first, so the next answer fills the countdown from its own CountDown and not
        // from this spent one.
        timer.Reset();
        OnPressedFreeSpinButtonOnLobby(SpinInitType::BreakChain, false);
        return;
      }
      // With 300 left and 45 away, 255 remain. The cast loses nothing: past the test above,
      // offline is at most TotalRemainingTime, itself 32 bits wide.
      timer.TotalRemainingTime -= static_cast<std::int32_t>(offline);
      Log::Debug("[FreeSpinController]::UpdateState: OnFreeSpinButtonNotAvailable newCountDown={0}",
                 timer.TotalRemainingTime);
      if (const auto lobby = Lobby()) lobby->OnFreeSpinButtonNotAvailable(freeSpinData_);
      return;
    }
    case SpinStatus::Available:
      Log::Debug("[FreeSpinController]::UpdateState: SpinStatus=Available SpinInitType=IdleSpin");
      if (const auto lobby = Lobby()) lobby->OnFreeSpinButtonAvailable();
      timer.Reset();
      if (lobbyTrigger) return;
      if (openInQueue) {
        // The qualified call matters: the override in this class would send another info request
        // instead of opening the popup.
        QueueableController::OpenInQueue();
      } else {
        Open();
      }
      return;
    // Nothing opens, so when this runs for an info answer the state is still Opening and
    // OnFreeSpinInfoAnswer turns it to Closed.
    case SpinStatus::Unknown: return;
  }
}

// ---- Opening ----

void FreeSpinController::Send(std::shared_ptr<net::rest::WebRequest> request,
                              std::function<void(const std::shared_ptr<FreeSpinInfoWebResponse>&)> onAnswer) {
  auto& web = net::rest::WebService::Instance();
  if (web.Service() == nullptr) {
    Log::Error("[FreeSpinController]::Send: the web service is not available");
    // A null answer sends a missing service down the same path as a failed request, so the
    // handlers leave Opening or Spinning and the overlay comes down.
    onAnswer(nullptr);
    return;
  }
  web.SendRequest<FreeSpinInfoWebResponse>(
      std::move(request), std::function<void(std::shared_ptr<FreeSpinInfoWebResponse>)>(std::move(onAnswer)));
}

void FreeSpinController::OnPressedFreeSpinButtonOnLobby(SpinInitType spinInitType, bool openInQueue) {
  if (viewState_ == ViewState::Opened || viewState_ == ViewState::Opening) {
    // The queue waits for this opening to report itself; one already under way never will.
    if (openInQueue) app::controllers::UiQueueManager::Instance().OnControllerFailedToOpen(*this);
    return;
  }
  didPressedCloseButton_ = false;
  spinInitType_ = spinInitType;
  queuedOpening_ = openInQueue;
  // The state must be set before sending: Send can answer at once, and the handler drops an answer
  // that does not find Opening.
  UpdateViewState(ViewState::Opening);
  const auto weak = core::WeakSelf(*this);
  Send(std::make_shared<net::rest::FreeSpinInfoWebRequest>(),
       [weak, openInQueue](const std::shared_ptr<FreeSpinInfoWebResponse>& response) {
         if (const auto self = weak.lock()) self->OnFreeSpinInfoAnswer(response, openInQueue);
       });
}

void FreeSpinController::OnFreeSpinInfoAnswer(const std::shared_ptr<FreeSpinInfoWebResponse>& response,
                                              bool openInQueue) {
  if (viewState_ != ViewState::Opening) return;  // cleared meanwhile
  // Read and cleared in one step, so the queue hears of this opening's failure at most once.
  const bool queued = std::exchange(queuedOpening_, false);
  const bool answered = response != nullptr && response->Success() && response->free_spin_info.has_value();
  if (answered) UpdateState(false, &*response->free_spin_info, spinInitType_, openInQueue);
  if (viewState_ != ViewState::Opening || IsActive()) return;  // opened, or opening its view
  // Failed, or an answer that does not open the wheel: the opening ends here.
  UpdateViewState(ViewState::Closed);
  // An answer that merely reads not available is an ordinary outcome and raises no crash notice.
  if (!answered) NotifyCrash("SpinWheel Status Error", ErrorText(response.get()));
  if (queued) app::controllers::UiQueueManager::Instance().OnControllerFailedToOpen(*this);
}

void FreeSpinController::LoadView() {
  RequestView<IFreeSpinUiView>(
      app::views::UiViewOperation::CreateFreeSpinUiView, [this](IFreeSpinUiView& view) {
        freeSpinUiView_ = &view;
        view.SetController(std::weak_ptr<IFreeSpinController>(core::SharedSelf(*this)));
      });
}

void FreeSpinController::OnViewLoaded() {
  if (freeSpinUiView_ != nullptr) freeSpinUiView_->SetAndShowSpin(freeSpinData_);
  UpdateViewState(ViewState::Opened);
}

void FreeSpinController::OnViewUnloaded() {
  freeSpinUiView_ = nullptr;
  UpdateViewState(ViewState::Closed);
}

void FreeSpinController::OnClosed() {
  QueueableController::OnClosed();
  onClosedEvent_.Raise();
}

// ---- Spin, collect, close ----

void FreeSpinController::OnPressedSpinButton() {
  // In both states a spin is already asked for or won, so a second press must not post another
  // collect.
  if (viewState_ == ViewState::Spinning || viewState_ == ViewState::Collectable) return;
  didPressedCloseButton_ = false;
  // Cleared before the request, so that a total left from an earlier spin cannot drive the collect
  // animation.
  newChipAmount_ = 0;
  UpdateViewState(ViewState::Spinning);
  const auto weak = core::WeakSelf(*this);
  Send(std::make_shared<net::rest::FreeSpinCollectWebRequest>(),
       [weak](const std::shared_ptr<FreeSpinInfoWebResponse>& response) {
         if (const auto self = weak.lock()) self->OnSpinAnswer(response);
       });
}

void FreeSpinController::OnSpinAnswer(const std::shared_ptr<FreeSpinInfoWebResponse>& response) {
  if (viewState_ != ViewState::Spinning) return;  // closed meanwhile
  const bool answered = response != nullptr && response->Success() && response->free_spin_info.has_value();
  if (!answered || !response->free_spin_info->spin_result_prize.has_value()) {
    if (answered) {
      // Nothing to show on the wheel; the status is kept for the lobby's next countdown.
      Log::Error("[FreeSpinController]::OnPressedSpinButton: the spin answer holds no result prize.");
      freeSpinData_.Store(*response->free_spin_info);
    }
    // Closed has to be set before Close is called, because Close returns at once while the state
    // is Spinning.
    UpdateViewState(ViewState::Closed);
    Close();
    if (!answered) NotifyCrash("SpinWheel Collect Error", ErrorText(response.get()));
    return;
  }
  const net::rest::FreeSpinInfo info = *response->free_spin_info;
  const net::rest::Prize prize = *info.spin_result_prize;
  UpdateViewState(ViewState::Collectable);
  if (freeSpinUiView_ != nullptr) freeSpinUiView_->PlaySpin(&prize);
  // Passes the new status on while the popup is still up, so the lobby button can start counting
  // down behind it.
  UpdateState(false, &info, SpinInitType::IdleSpin, false);
  notificationCenter_.ScheduleNotificationIfNeeded(info.CountDown());
  WithTracker([&prize](auto& tracker) { tracker.TriggerFreeSpinActionEvent(ActionType::Collect, &prize); });
}

void FreeSpinController::OnChipChangeForMyUserResponse(
    const std::shared_ptr<net::protocol::ChipChangeForMyUserResponse>& response) {
  // Pushes outside the popup's life are ignored; within it the last total wins.
  if (response == nullptr || !response->Success() || !IsActive()) return;
  newChipAmount_ = response->Chips;
}

// Calls the base Close directly, past this class's own, so didPressedCloseButton_ stays false and
// a collect is not tracked as a close. The chip animation waits until the popup has closed, and is
// skipped when no positive total was pushed since the spin.
void FreeSpinController::OnPressedCollectButton() {
  const auto weak = core::WeakSelf(*this);
  QueueableController::Close([weak] {
    const auto self = weak.lock();
    if (self == nullptr || self->newChipAmount_ <= 0) return;
    if (const auto lobby = self->Lobby()) lobby->OnPlayProfileChipAnimation(self->newChipAmount_, {});
  });
}

// A call ignored during a spin also drops `onClosed` without running it.
void FreeSpinController::Close(app::controllers::Action onClosed) {
  if (viewState_ == ViewState::Spinning) return;
  didPressedCloseButton_ = true;
  QueueableController::Close(std::move(onClosed));
}

// ---- View states ----

void FreeSpinController::ShowOverlay() {
  const auto& overlay = ControllerServices::Instance().loadingOverlay;
  if (overlay == nullptr || overlayShown_ > 0) return;
  overlay->Show(kLoadingTimeoutSeconds);
  overlayShown_ = 1;
}

void FreeSpinController::HideOverlay() {
  const auto& overlay = ControllerServices::Instance().loadingOverlay;
  if (overlay == nullptr || overlayShown_ == 0) return;
  overlay->Hide();
  overlayShown_ = 0;
}

void FreeSpinController::UpdateViewState(ViewState state) {
  Log::Debug("[FreeSpinController]::UpdateViewState: {0}", ToString(state));
  viewState_ = state;
  auto* audio = app::audio::AudioManager::ExistingInstance();
  switch (state) {
    case ViewState::Opened:
      HideOverlay();
      if (audio != nullptr &&
          game::model::MusicStoppingRuleChecker().GetStatus() != game::model::RuleStatus::NotAvailable) {
        audio->StopMusic(true, kMusicFadeSeconds);
      }
      WithTracker(
          [this](auto& tracker) { tracker.TriggerFreeSpinViewEvent(DirectoryPage::Lobby, spinInitType_); });
      break;
    case ViewState::Closed:
      HideOverlay();
      // Also runs for an opening that failed before the popup was shown.
      if (audio != nullptr) audio->PlayMusic(app::audio::SoundType::LobbyBackground);
      // A collect and a failed opening leave the flag false, so neither counts as a press on
      // close.
      if (didPressedCloseButton_)
        WithTracker([](auto& tracker) { tracker.TriggerFreeSpinActionEvent(ActionType::Close, nullptr); });
      break;
    case ViewState::Spinning:
      ShowOverlay();
      WithTracker([](auto& tracker) { tracker.TriggerFreeSpinActionEvent(ActionType::Spin, nullptr); });
      break;
    case ViewState::Opening: ShowOverlay(); break;
    case ViewState::Collectable: HideOverlay(); break;
  }
}

}  // namespace kavrik::meta
