// The invite popup's invitation info as the game's REST backend gives it.
//
// InvitationPopupInfoOf: the web answers' invitation info in the popup's terms (nothing for none).
// RestInvitationInfoRequests: sends "invitation/info" through the run's WebService; the answer
// reaches the caller once, on the main thread: a success with the info it carried (none when it
// carried none), or a failure (a failed or unreadable answer, which the REST client has already
// reported; nothing more is logged), which leaves the caller's info as it is. Without a web
// service nothing is sent and the caller hears nothing. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/controllers/popups/popup_services.h"
#include "net/rest/rest_models.h"

namespace kavrik::login {

std::optional<app::controllers::InvitationPopupInfo> InvitationPopupInfoOf(
    const net::rest::InvitationPopupInfo* info);

class RestInvitationInfoRequests final : public app::controllers::IInvitationInfoRequests {
 public:
  void RequestInvitationInfo(std::function<void(app::controllers::InvitationInfoAnswer)> onAnswer) override;
};

}  // namespace kavrik::login
