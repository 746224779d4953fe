// The composition root's game-model unit: registers the game's analytics services in the package
// provider, fills the table models', the controllers' and the pop-ups' services from it at
// start-up, installs the game funnel the lobby opens tables through, and makes the table flow's
// command executor and scene view factory.
//
// KavrikDependencyGameServices registers the user data service (the logged-in user's record; the
// table statistics push their totals into it), the game data service over it, and the event
// tracker: KavrikApprovedEventTracker around a KavrikEventTracker over the track adapter, the user
// data, the game data and the kit's analytics service. InstallGameServices hands these to
// GameServices, ControllerServices (tracker and user-data cache) and PopupServices (tracker), gives
// the logger and crash reports the user's record, and starts the analytics manager with the
// provider's user data text as its source. The attribution events belong to a service this build
// does not carry yet: a no-op that says so once in the log. The table's trump-animation rule and
// round presentations are the table's own.
//
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/startup/kavrik_apps_flyer_service.h"
#include "core/container/vdk.h"

namespace kavrik::app {
class KavrikPackageProvider;
}  // namespace kavrik::app

namespace kavrik::client {

// The game's attribution events, passed to the provider's attribution service looked up at each
// call: the attribution wrapper makes it when the acquisition session starts, after the game
// services are installed. Until then (or in a build without the wrapper) the events are dropped,
// as the service itself drops them before Init, and the log says so once.
class ProviderAttribution final : public app::IAppsFlyerEvent {
 public:
  void TriggerEvent(const std::string& name,
                    const std::optional<app::AttributionParameters>& parameters) override;
  void TriggerAdMonetizationEvent(const std::string& revenue, const std::string& currency) override;
  void TriggerUserLevelEvent(int level) override;
  void TriggerFtueCompleted(std::int64_t userId, const std::string& creationDate) override;

 private:
  std::shared_ptr<app::IAppsFlyerEvent> Service();

  bool logged_ = false;
};

class KavrikDependencyGameServices final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

// Replaces the game's services in GameServices, ControllerServices and PopupServices with the
// provider's; returns the analytics manager, which the caller keeps for the run.
std::shared_ptr<void> InstallGameServices(const std::shared_ptr<app::KavrikPackageProvider>& provider);

std::shared_ptr<void> MakeCommandExecutor();

// The table views' prefabs and the card and chip pool handlers (views/view_assets.h), held by the
// start-up for its lifetime.
std::shared_ptr<void> MakePoolHandlers();

// The table's scene view factory (views/mono_view_factory.h), held by the start-up; its
// construction makes it the game's ViewFactory.
std::shared_ptr<void> MakeViewFactory();

void SetFirstInstall(bool firstInstall);

// The game model's stored record classes (the hint rules'), registered before the first
// preferences load.
void RegisterStoredModels();

}  // namespace kavrik::client
