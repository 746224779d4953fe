/*
 * Fills the slots of the process-wide PopupServices with small adapters that ask the running game
 * at each call, so none of them keeps a copy that could go stale. The two adapters that need the
 * package provider receive its shared pointer but store it weakly, so installing them does not
 * extend the provider's life.
 */
#include "client/popup_wiring.h"

#include <utility>

#include "core/container/vdk.h"
#include "login/accounts/authentication_flow.h"
#include "login/accounts/authentication_package.h"
#include "login/controllers/invitation_info_requests.h"
#include "net/socket/game_service.h"
#include "platform/share/share_sheet.h"

namespace kavrik::client {

namespace {

std::optional<std::string> EmailOf(const std::optional<login::AccountDetails>& account) {
  if (!account || !account->UserAccount() || !account->UserAccount()->Email) return std::nullopt;
  return account->UserAccount()->Email->Id;
}

}  // namespace

bool TableState::UserInGame() const { return net::socket::GameService::Instance().UserInGame(); }

std::string AttributionInviteLinks::InviteUrl() const {
  const auto live = provider_.lock();
  const auto service = live ? live->KavrikAppsFlyerService() : nullptr;
  // A missing provider, facade or generated link all give the popup the same empty string.
  return service && service->InviteUrl() ? *service->InviteUrl() : std::string();
}

std::optional<std::string> AccountStoreEmail::Email() const {
  if (const auto flow = core::Find<login::AuthenticationFlowBase>(provider_)) {
    // An account held by the flow settles the answer even when it has no e-mail: the store is then
    // not asked, so a signed-in player never gets the address of another, earlier account.
    if (auto account = flow->Account()) return EmailOf(account);
  }
  const auto package = core::Find<login::AuthenticationPackageBase>(provider_);
  const auto store = package ? package->AccountStore() : nullptr;
  return store ? EmailOf(store->GetLastUsedAccount()) : std::nullopt;
}

void InstallPopupServices(const std::shared_ptr<app::KavrikPackageProvider>& provider) {
  auto& popups = app::controllers::PopupServices::Instance();
  popups.gameState = std::make_shared<TableState>();
  popups.shareSheet = std::make_shared<platform::HeadlessShareSheet>();
  popups.inviteLinks = std::make_shared<AttributionInviteLinks>(provider);
  popups.invitationInfo = std::make_shared<login::RestInvitationInfoRequests>();
  popups.accountEmail = std::make_shared<AccountStoreEmail>(provider);
}

}  // namespace kavrik::client
