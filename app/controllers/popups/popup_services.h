// The services of outer subsystems that the shared popups use, each behind the smallest interface
// it needs (the shell links nothing above it). Start-up installs an adapter for each in
// PopupServices; one left unset is skipped: the step that needs it does nothing (a share with no
// share sheet is logged).
//
// - eventTracker: the game's event tracker (app/tracking/event_tracker.h): popup view events, the
//   invite popup's events, the legal popup's terms-of-service events.
// - IGameState: whether the player sits at a table.
// - IShareSheet: the platform's share sheet (platform/share/share_sheet.h).
// - IInviteLinkSource: the attribution service's invitation link.
// - IInvitationInfoRequests: the invitation-info web request; calls back once, on the main thread,
//   with the answer: whether it succeeded and, for a success, the info it carried (none when it
//   carried none).
// - ILegalService: the legal user print the server asked the player to accept, and the
//   acceptance request (onSuccess runs, on the main thread, only when it succeeded).
// - IAccountEmail: the e-mail identifier of the signed-in account, if it has one.
// (Sound is not here: popups play through audio::AudioManager, which start-up wires.)
//
// InvitationPopupInfo is the invitation part of the web login and invitation-info answers.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/event_tracker.h"
#include "platform/share/share_sheet.h"

namespace kavrik::app::controllers {

struct InviteConfig {
  int invitationCount = 0;
  std::int64_t invitationReward = 0;

  // "[InviteConfig]:: InvitationCount=<count> InvitationReward=<reward>".
  std::string ToString() const;
};

struct InvitationPopupInfo {
  bool show_invite_popup = false;
  int current_invited_count = 0;
  std::optional<std::vector<InviteConfig>> invitation_config;

  // "[InvitationPopupInfo]:: CanShow=<flag> CurrentId=<count> ItemCount=<configs>".
  std::string ToString() const;
};

inline constexpr const char* kTopPopupPlacement = "TopPopup";

class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual bool UserInGame() const = 0;
};

using IShareSheet = platform::IShareSheet;

class IInviteLinkSource {
 public:
  virtual ~IInviteLinkSource() = default;
  virtual std::string InviteUrl() const = 0;
};

// One invitation-info answer: a failure, or a success with the info it held, if any.
struct InvitationInfoAnswer {
  bool succeeded = false;
  std::optional<InvitationPopupInfo> info;
};

class IInvitationInfoRequests {
 public:
  virtual ~IInvitationInfoRequests() = default;
  virtual void RequestInvitationInfo(std::function<void(InvitationInfoAnswer)> onAnswer) = 0;
};

struct LegalUserPrint {
  std::string Message;  // the legal text print's message
  std::string Button;   // and its button's caption
  std::string LinkPp;
  std::string LinkTos;
};

enum class LegalAcceptance { All = 2 };

class ILegalService {
 public:
  virtual ~ILegalService() = default;
  virtual std::optional<LegalUserPrint> UserPrint() const = 0;
  virtual void Accept(LegalAcceptance acceptance, std::function<void()> onSuccess) = 0;
};

class IAccountEmail {
 public:
  virtual ~IAccountEmail() = default;
  virtual std::optional<std::string> Email() const = 0;
};

struct PopupServices {
  std::shared_ptr<tracking::IEventTracker> eventTracker;
  std::shared_ptr<IGameState> gameState;
  std::shared_ptr<IShareSheet> shareSheet;
  std::shared_ptr<IInviteLinkSource> inviteLinks;
  std::shared_ptr<IInvitationInfoRequests> invitationInfo;
  std::shared_ptr<ILegalService> legalService;
  std::shared_ptr<IAccountEmail> accountEmail;

  // The page events of a popup come from: InGame at a table, Lobby otherwise.
  tracking::DirectoryPage CurrentPage() const {
    return gameState != nullptr && gameState->UserInGame() ? tracking::DirectoryPage::InGame
                                                           : tracking::DirectoryPage::Lobby;
  }

  // The run's services; tests reset them with `Instance() = {}`.
  static PopupServices& Instance() {
    static PopupServices services;
    return services;
  }
};

}  // namespace kavrik::app::controllers
