// RegisterSettings: registers the settings screen's services and the feedback form, so the
// controller factory's CreateSettingsController builds the SettingsController over the run's login
// facade, account, preferences, legal addresses, experiment manager and Facebook login (each read
// from the provider when used) and its CreateFeedbackController builds the FeedbackController. The
// settings view's privacy-choice button reads the experiment manager's privacy status.
//
// Called once by the composition root after the sign-in's registration, while `provider` lives
// for the run. RegisterSettingsScreens does the same over given services (tests).
// MetaControllerFactory::ResetForTests and DefaultControllerFactory::ResetForTests forget it.
// Main thread only.
#pragma once

#include <memory>

#include "meta/settings/settings_controller.h"

namespace kavrik::app {
class KavrikPackageProvider;
}

namespace kavrik::meta {

void RegisterSettings(const std::shared_ptr<app::KavrikPackageProvider>& provider);
void RegisterSettingsScreens(SettingsServices services);

}  // namespace kavrik::meta
