// FreeSpinController: the lobby's free prize wheel (popup queue priority 1003).
//
// The server grants one spin per period. Between spins the lobby button counts down; the seconds
// spent away from the lobby (at a table) are taken off when the lobby comes back, and when they
// exceed the time that was left the controller asks the server again ("free_spin/info") and opens
// the wheel with BreakChain. Pressing spin posts "free_spin/collect"; the wheel turns to the won
// prize, and collecting closes the popup and lets the lobby count the profile up to the chip total
// the game server pushed meanwhile. A spin answer schedules the free spin reminder (900002).
//
// View states: Closed -> Opening (info asked) -> Opened (popup shown) -> Spinning (result asked)
// -> Collectable (wheel turning) -> Closed. Opening and Spinning raise the loading overlay; each
// state hides it only when one of these raised it, so the overlay's count stays balanced on every
// path. An Opening whose answer reads not available or unknown goes back to Closed (the lobby
// button is updated); opened from the popup queue it tells the queue, which goes on. A spin
// answer without a prize, like a failed one, closes the popup.
//
// Services: the REST web service, the game service (chip pushes, registered at construction,
// unregistered by Clear or destruction), ControllerServices (overlay, crash notices, tracker),
// the audio manager; one left unset skips its step. One instance for the run, made by the
// sign-in's builder. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/controllers/queueable_controller.h"
#include "core/util/event.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/free_spin/free_spin_data.h"
#include "meta/free_spin/free_spin_views.h"
#include "meta/lobby/lobby_seams.h"
#include "net/protocol/reward_messages.h"
#include "net/rest/rest_models.h"
#include "net/rest/web_request.h"
#include "net/socket/response_listener.h"
#include "services/notifications/local_notification_centers.h"

namespace kavrik::meta {

class LobbyController;

// IsActive and Close (the popup's close button: ignored while spinning) are the controller's.
class IFreeSpinController : public virtual app::controllers::IController,
                            public login::IFreeSpinController,
                            public IFreeSpinLobbyLink {
 public:
  using IFreeSpinLobbyLink::OnPressedFreeSpinButtonOnLobby;
  using IFreeSpinLobbyLink::UpdateState;
  virtual core::Event<>& OnClosedEvent() = 0;
  virtual void UpdateState(bool lobbyTrigger, const net::rest::FreeSpinInfo* freeSpinInfo,
                           SpinInitType spinInitType, bool openInQueue) = 0;
  virtual void OnPressedFreeSpinButtonOnLobby(SpinInitType spinInitType, bool openInQueue) = 0;
  // The popup's buttons.
  virtual void OnPressedSpinButton() = 0;
  virtual void OnPressedCollectButton() = 0;
};

class FreeSpinController final : public net::socket::ResponseReceiver,
                                 public app::controllers::QueueableController,
                                 public IFreeSpinController {
 public:
  static constexpr int kPriority = 1003;
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr float kMusicFadeSeconds = 1.0f;

  // Use Controller::Make.
  explicit FreeSpinController(app::controllers::IControllerListener* listener);
  ~FreeSpinController() override;

  int Priority() const override { return kPriority; }
  void OpenInQueue() override;
  void Clear() override;
  void Close(app::controllers::Action onClosed = {}) override;

  // login::IFreeSpinController
  void SetFreeSpinInfo(const std::shared_ptr<const net::rest::FreeSpinInfo>& info) override;
  // IFreeSpinLobbyLink
  void SetLobbyController(std::weak_ptr<login::ILobbyController> lobby) override;
  void UpdateState(bool lobbyTrigger, bool openInQueue) override {
    UpdateState(lobbyTrigger, nullptr, SpinInitType::IdleSpin, openInQueue);
  }
  void OnPressedFreeSpinButtonOnLobby(bool openInQueue) override {
    OnPressedFreeSpinButtonOnLobby(SpinInitType::IdleSpin, openInQueue);
  }
  void SetReadyToOpen() override;
  // IFreeSpinController
  core::Event<>& OnClosedEvent() override { return onClosedEvent_; }
  void UpdateState(bool lobbyTrigger, const net::rest::FreeSpinInfo* freeSpinInfo, SpinInitType spinInitType,
                   bool openInQueue) override;
  void OnPressedFreeSpinButtonOnLobby(SpinInitType spinInitType, bool openInQueue) override;
  void OnPressedSpinButton() override;
  void OnPressedCollectButton() override;

  // What tests and the views read.
  ViewState CurrentViewState() const { return viewState_; }
  const FreeSpinData& Data() const { return freeSpinData_; }
  std::int64_t NewChipAmount() const { return newChipAmount_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;
  void OnClosed() override;

 private:
  void UpdateViewState(ViewState state);
  void ShowOverlay();
  void HideOverlay();
  void OnFreeSpinInfoAnswer(const std::shared_ptr<net::rest::FreeSpinInfoWebResponse>& response,
                            bool openInQueue);
  void OnSpinAnswer(const std::shared_ptr<net::rest::FreeSpinInfoWebResponse>& response);
  void OnChipChangeForMyUserResponse(
      const std::shared_ptr<net::protocol::ChipChangeForMyUserResponse>& response);
  void UnregisterChipListener();
  // The lobby as the meta-game's controller; none while it is gone or not the meta-game's.
  std::shared_ptr<LobbyController> Lobby() const;
  // Sends through the web service; without one `onAnswer` gets the failure answer at once.
  void Send(std::shared_ptr<net::rest::WebRequest> request,
            std::function<void(const std::shared_ptr<net::rest::FreeSpinInfoWebResponse>&)> onAnswer);

  core::Event<> onClosedEvent_;
  IFreeSpinUiView* freeSpinUiView_ = nullptr;
  std::weak_ptr<login::ILobbyController> lobbyController_;
  FreeSpinData freeSpinData_;
  ViewState viewState_ = ViewState::Closed;
  std::int64_t newChipAmount_ = 0;
  bool didPressedCloseButton_ = false;
  SpinInitType spinInitType_ = SpinInitType::IdleSpin;
  services::notifications::FreeSpinNotificationCenter notificationCenter_;
  // Overlays this controller raised and has not yet hidden (0 or 1).
  int overlayShown_ = 0;
  // The info request of an opening from the popup queue is out.
  bool queuedOpening_ = false;
  bool chipListenerRegistered_ = false;
};

}  // namespace kavrik::meta
