/*
 * Keeps one copy of the latest invitation info and lets it decide whether the popup may queue,
 * whether the lobby card may show and what the view renders. New info arrives from a caller or
 * from a request's answer, and both go through the same update step. User steps are tracked along
 * with that stored info, so popup events are not sent before any has arrived.
 */
#include "app/controllers/popups/invite_popup_controller.h"

#include <string>

#include "app/controllers/controller_services.h"
#include "app/controllers/ui_queue_manager.h"
#include "core/logging/log.h"

namespace kavrik::app::controllers {

std::string InviteConfig::ToString() const {
  return "[InviteConfig]:: InvitationCount=" + std::to_string(invitationCount) +
         " InvitationReward=" + std::to_string(invitationReward);
}

std::string InvitationPopupInfo::ToString() const {
  // An absent list counts as 0. With three entries and two invited friends the line ends
  // "CurrentId=2 ItemCount=3".
  const std::size_t items = invitation_config ? invitation_config->size() : 0;
  return "[InvitationPopupInfo]:: CanShow=" + std::string(show_invite_popup ? "True" : "False") +
         " CurrentId=" + std::to_string(current_invited_count) + " ItemCount=" + std::to_string(items);
}

// Does not look at show_invite_popup, so the card can be shown while CanOpen refuses the queue.
bool InvitePopupController::CanShowLobbyCard() const {
  return invitationPopupInfo_ && invitationPopupInfo_->invitation_config &&
         !invitationPopupInfo_->invitation_config->empty();
}

void InvitePopupController::SetInvitationPopupInfoAndEnqueueForOpen(
    const std::optional<InvitationPopupInfo>& info) {
  UpdateInfo(info);
  // Null info leaves the stored info in place, so CanOpen then judges by what an earlier call
  // stored.
  if (CanOpen()) UiQueueManager::Instance().Enqueue(*this);
}

void InvitePopupController::UpdateInfo(const std::optional<InvitationPopupInfo>& info) {
  if (!info) {
    core::Log<InvitePopupController>::Error(
        "[InvitePopupController]::UpdateInfo: InvitationPopupInfo is null!");
    return;
  }
  invitationPopupInfo_ = info;
  core::Log<InvitePopupController>::Debug("[InvitePopupController]::UpdateInfo: {0}", info->ToString());
}

void InvitePopupController::Track(tracking::InviteFriendActionType action) const {
  auto& tracker = PopupServices::Instance().eventTracker;
  // Lends the tracker a pointer into the stored info, not a copy.
  if (tracker != nullptr && invitationPopupInfo_)
    tracker->TriggerInviteFriendPopupEvent(action, &*invitationPopupInfo_);
}

void InvitePopupController::OpenInQueue() {
  QueueableController::OpenInQueue();
  Track(tracking::InviteFriendActionType::AutoSeen);
}

void InvitePopupController::OnPressedInviteCardButtonOnLobby() {
  if (auto& tracker = PopupServices::Instance().eventTracker)
    tracker->TriggerInviteFriendClickLobbyCardEvent();
  // Seen is handed to Open as its callback instead of being tracked at the press.
  Open([this] { Track(tracking::InviteFriendActionType::Seen); });
}

void InvitePopupController::OnPressedInviteButton() {
  auto& links = PopupServices::Instance().inviteLinks;
  // A missing link service and an empty link end the same way: nothing is shared and no Click is
  // tracked.
  const std::string url = links != nullptr ? links->InviteUrl() : std::string();
  if (url.empty()) {
    core::Log<InvitePopupController>::Info(
        "[InvitePopupController]::OnPressedInviteButton: InviteUrl IsNullOrEmpty.");
    return;
  }
  auto& localizer = ControllerServices::Instance().localizer;
  // Without a localizer the message is empty, and the shared text is a space followed by the link.
  const std::string message = localizer != nullptr ? localizer->Localized(kShareMessageTerm) : std::string();
  if (auto& sheet = PopupServices::Instance().shareSheet) {
    sheet->Share(message + " " + url, kShareChooserTitle);
  } else {
    core::Log<InvitePopupController>::Error(
        "[InvitePopupController]::OnPressedInviteButton: no share sheet.");
  }
  // Reached with or without a share sheet: Click records the press, not a completed share.
  Track(tracking::InviteFriendActionType::Click);
}

void InvitePopupController::OnPressedCloseButton() {
  Close();
  Track(tracking::InviteFriendActionType::Close);
}

void InvitePopupController::SendRequestAndUpdateInfo() {
  auto& requests = PopupServices::Instance().invitationInfo;
  if (requests == nullptr) return;
  // The answer may come after this controller has gone, so the weak pointer is tested before any
  // member is touched through this.
  std::weak_ptr<Controller> self = weak_from_this();
  requests->RequestInvitationInfo([self, this](const InvitationInfoAnswer& answer) {
    // A failed answer changes nothing; a success without info is the null info UpdateInfo reports.
    if (self.lock() == nullptr || !answer.succeeded) return;
    UpdateInfo(answer.info);
  });
}

void InvitePopupController::LoadView() {
  RequestView<IInvitePopupUiView>(views::UiViewOperation::CreateInvitePopupUiView,
                                  [this](IInvitePopupUiView& view) {
                                    uiView_ = &view;
                                    // Rendered once, when the view is created; UpdateInfo only
                                    // stores, so a later answer does not redraw an open popup.
                                    if (invitationPopupInfo_) view.Render(*invitationPopupInfo_);
                                  });
}

}  // namespace kavrik::app::controllers
