// The composition root's popup unit: every service of the shared popups (PopupServices) from the
// running game.
//
// - TableState: whether the player sits at a table, as the online game tells the game service;
// - the platform's share sheet (headless in this build: it keeps what it is asked to share);
// - AttributionInviteLinks: the invitation link the attribution facade generated, looked up through
//   the provider at each press (the facade exists only once the acquisition session started);
// - the invitation-info request over the REST backend (login::RestInvitationInfoRequests);
// - AccountStoreEmail: the e-mail identifier of the signed-in account, or, before a sign-in, of the
//   account store's last used account.
// The event tracker and the legal service come from the game-services and login units.
//
// The lookups hold the provider weakly and answer nothing once it is gone. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/controllers/popups/popup_services.h"
#include "app/startup/package_provider.h"

namespace kavrik::client {

class TableState final : public app::controllers::IGameState {
 public:
  bool UserInGame() const override;
};

class AttributionInviteLinks final : public app::controllers::IInviteLinkSource {
 public:
  explicit AttributionInviteLinks(std::weak_ptr<app::KavrikPackageProvider> provider)
      : provider_(std::move(provider)) {}
  std::string InviteUrl() const override;

 private:
  std::weak_ptr<app::KavrikPackageProvider> provider_;
};

class AccountStoreEmail final : public app::controllers::IAccountEmail {
 public:
  explicit AccountStoreEmail(std::weak_ptr<app::KavrikPackageProvider> provider)
      : provider_(std::move(provider)) {}
  std::optional<std::string> Email() const override;

 private:
  std::weak_ptr<app::KavrikPackageProvider> provider_;
};

void InstallPopupServices(const std::shared_ptr<app::KavrikPackageProvider>& provider);

}  // namespace kavrik::client
