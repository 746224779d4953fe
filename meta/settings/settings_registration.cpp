/*
 * Builds the set of lookup functions the settings screen works through and hands it to the places
 * that use it. RegisterSettings wraps the package provider in callables that search it at each
 * call, then passes them to RegisterSettingsScreens, which shares one constant copy between the
 * controller factory and the settings view. It also registers the maker of the feedback form.
 */
#include "meta/settings/settings_registration.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/startup/package_provider.h"
#include "login/accounts/authentication_flow.h"
#include "meta/controllers/meta_controller_factory.h"
#include "meta/feedback/feedback_controller.h"
#include "meta/views/settings_ui_view.h"

namespace kavrik::meta {

void RegisterSettings(const std::shared_ptr<app::KavrikPackageProvider>& provider) {
  // The callables outlive this call, so they hold the provider weakly and do not extend its life.
  const std::weak_ptr<app::KavrikPackageProvider> weak = provider;
  SettingsServices services;
  services.Authentication = [weak] { return core::Find<login::IVisAuthenticationService>(weak); };
  services.Account = [weak]() -> std::optional<login::AccountDetails> {
    const auto flow = core::Find<login::AuthenticationFlowBase>(weak);
    // No sign-in flow gives the same answer as no signed-in account.
    return flow != nullptr ? flow->Account() : std::nullopt;
  };
  services.Preferences = [weak] { return core::Find<core::PreferencesBase>(weak); };
  services.LegalUrls = [weak] { return core::Find<login::ILegalUrlService>(weak); };
  services.SetCCPATrigger = [weak] {
    if (const auto experiments = core::Find<app::experiments::IVexpExperimentManager>(weak))
      experiments->SetCCPATrigger();
  };
  services.PrivacyStatus = [weak]() -> std::optional<app::experiments::ExperimentDetails::PlayerCCPAStatus> {
    const auto experiments = core::Find<app::experiments::IVexpExperimentManager>(weak);
    // An absent experiment manager reads as an unknown status, not as a refusal or a consent.
    if (experiments == nullptr) return std::nullopt;
    return experiments->CcpaExperiment().PlayerCCPAStatus();
  };
  services.Facebook = [weak] { return core::Find<login::FacebookWrapperBase>(weak); };
  RegisterSettingsScreens(std::move(services));
}

void RegisterSettingsScreens(SettingsServices services) {
  auto shared = std::make_shared<const SettingsServices>(std::move(services));
  MetaControllerFactory::UseSettingsServices(shared);
  app::controllers::DefaultControllerFactory::RegisterFeedbackController(
      [](app::controllers::IControllerListener* listener)
          -> std::shared_ptr<app::controllers::IFeedbackController> {
        return app::controllers::Controller::Make<FeedbackController>(listener);
      });
  // Read from `shared`, because `services` was moved from above.
  SettingsUiView::SetPrivacyStatusSource(shared->PrivacyStatus);
}

}  // namespace kavrik::meta
