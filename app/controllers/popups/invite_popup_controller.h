// InvitePopupController: the invite-friends offer. Made once by the login screen's controller; it
// keeps the latest invitation info from the web login and the invitation-info request, opens
// through the popup queue when the info asks for it, and from the lobby's invite card.
//
// Invite shares localized("invite_popup_share_message") + " " + the attribution service's invite
// link through the share sheet (titled "Select App To Share With"); with no link it logs and
// shares nothing. The popup stays open after a share; Close closes it. Each step is tracked as
// an invite-friend popup event (AutoSeen from the queue, Seen from the card, Click, Close).
//
// Services come from ControllerServices (localizer) and PopupServices; a missing one skips its
// step. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "app/controllers/popups/popup_services.h"
#include "app/controllers/popups/popup_views.h"
#include "app/controllers/queueable_controller.h"

namespace kavrik::app::controllers {

class InvitePopupController : public QueueableController, public IInvitePopupController {
 public:
  static constexpr int kPriority = 1002;
  static constexpr const char* kShareMessageTerm = "invite_popup_share_message";
  static constexpr const char* kShareChooserTitle = "Select App To Share With";

  explicit InvitePopupController(IControllerListener* listener) : QueueableController(listener) {}

  int Priority() const override { return kPriority; }
  bool CanOpen() const override { return invitationPopupInfo_ && invitationPopupInfo_->show_invite_popup; }
  bool CanShowLobbyCard() const;
  // Kept for the lobby; never called from here.
  void SetLobbyController(std::weak_ptr<IController> lobbyController) {
    lobbyController_ = std::move(lobbyController);
  }

  void SetInvitationPopupInfoAndEnqueueForOpen(const std::optional<InvitationPopupInfo>& info);
  const std::optional<InvitationPopupInfo>& GetInvitationPopUpInfo() const { return invitationPopupInfo_; }
  void OnPressedInviteCardButtonOnLobby();
  void OnPressedInviteButton() override;
  void OnPressedCloseButton() override;
  // Asks for fresh info (when the lobby closes); an unsuccessful answer keeps the stored info.
  void SendRequestAndUpdateInfo();
  void OpenInQueue() override;

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { uiView_ = nullptr; }

 private:
  void UpdateInfo(const std::optional<InvitationPopupInfo>& info);
  void Track(tracking::InviteFriendActionType action) const;

  IInvitePopupUiView* uiView_ = nullptr;
  std::weak_ptr<IController> lobbyController_;
  std::optional<InvitationPopupInfo> invitationPopupInfo_;
};

}  // namespace kavrik::app::controllers
