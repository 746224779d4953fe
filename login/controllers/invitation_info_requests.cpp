/*
 * Fetches the invitation info over REST and turns the wire model into the one the popup works
 * with. The request object hands a successful answer through InvitationPopupInfoOf to the caller's
 * callback; the login controller uses the same conversion for the info that comes with the web
 * login.
 */
#include "login/controllers/invitation_info_requests.h"

#include <string>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"

namespace kavrik::login {

std::optional<app::controllers::InvitationPopupInfo> InvitationPopupInfoOf(
    const net::rest::InvitationPopupInfo* info) {
  if (info == nullptr) return std::nullopt;
  app::controllers::InvitationPopupInfo popup;
  popup.show_invite_popup = info->show_invite_popup;
  popup.current_invited_count = info->current_invited_count;
  // An absent config list stays absent in the popup's model, while a present but empty one becomes
  // an empty list, so the two cases can still be told apart.
  if (info->invitation_config) {
    std::vector<app::controllers::InviteConfig> configs;
    for (const auto& config : *info->invitation_config)
      configs.push_back({config.invitationCount, config.invitationReward});
    popup.invitation_config = std::move(configs);
  }
  return popup;
}

void RestInvitationInfoRequests::RequestInvitationInfo(
    std::function<void(app::controllers::InvitationInfoAnswer)> onAnswer) {
  using Log = core::Log<RestInvitationInfoRequests>;
  auto& web = net::rest::WebService::Instance();
  if (web.Service() == nullptr) {
    Log::Error("[InvitePopupController]::SendRequestAndUpdateInfo: no web service, the request is not sent");
    return;
  }
  web.SendRequest<net::rest::InvitationPopupInfoWebResponse>(
      std::make_shared<net::rest::InvitationPopupInfoWebRequest>(),
      [onAnswer =
           std::move(onAnswer)](const std::shared_ptr<net::rest::InvitationPopupInfoWebResponse>& response) {
        // A failure is not logged again here: the REST client has reported it.
        if (response == nullptr || !response->Success()) {
          // Only the flag tells a failure from a success without info: this is {false, nullopt},
          // and the success below gives {true, nullopt} when the answer carried none.
          if (onAnswer) onAnswer({false, std::nullopt});
          return;
        }
        if (onAnswer)
          onAnswer(
              {true, InvitationPopupInfoOf(response->invitation_popup_info ? &*response->invitation_popup_info
                                                                           : nullptr)});
      });
}

}  // namespace kavrik::login
