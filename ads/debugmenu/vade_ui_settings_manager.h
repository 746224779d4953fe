// VADEUISettingsManager: the debug menu's settings screen. It shows and stores, in the engine's
// key-value store, the tester's choices for the ads engine: server environment, default mediator,
// the engine's option switches, the ad panels' surface-name switch, the automation-dialog and
// safe-area switches of Commons, and (in memory only) the banner location.
//
// Stored values apply to the facade in two ways: SetSettingsFromPrefs hands the stored engine
// settings to it before the engine starts, and the environment and mediator handlers hand a new
// choice to it at once. Values are written only when the tester changes a control.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "ads/native/ads_runner.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace kavrik::ads::debugmenu {

class VADEUISettingsManager final : public platform::Component {
 public:
  static constexpr std::string_view DevelopmentModeEnabledKey = "VADE.DevelopmentModeEnabled";
  static constexpr std::string_view ContinueLoadingI12Key = "VADE.ContinueLoadingI12";
  static constexpr std::string_view MediatorKey = "VADE.Mediator";
  static constexpr std::string_view SurfaceNameEnabledKey = "VADE.SurfaceNameEnabled";
  static constexpr std::string_view EnvironmentDropDownValueKey = "VADE.EnvironmentDropDownValue";
  static constexpr std::string_view AutomatedInAppPurchaseTrackingEnabledKey =
      "VADE.AutomatedInAppPurchaseTrackingEnabled";
  static constexpr std::string_view AutomationDialogEnabledKey = "VADE.AutomationDialogEnabled";
  static constexpr std::string_view UseSafeAreaOnlyForBannersKey = "VADE.UseSafeAreaOnlyForBannersEnabled";
  static constexpr std::string_view NetworksTestModeEnabledKey = "VADE.NetworksTestModeEnabled";
  static constexpr std::string_view EagerReloadExpiredAdEnabledKey = "VADE.EagerReloadExpiredAdEnabled";

  static void SetSettingsFromPrefs();
  static bool SurfaceNameEnabled();

  int VAPEnvironment() const;
  int mediator() const;
  static ads::VAPEnvironment EnvironmentFromString(std::string_view name);
  static ads::Mediator MediatorFromString(std::string_view name);
  int EnvironmentDropDownValueFromString(std::string_view name) const;
  int MediatorDropDownValueFromString(std::string_view name) const;
  void PopulateEnvironmentDropDown();
  void PopulateMediatorDropDown();

  void OnSettingsEnvironmentSelected(platform::Dropdown& list);
  void OnMediatorSelected(platform::Dropdown& list);
  void OnSettingsBannerLocationSelected(platform::Dropdown& list);
  void OnDevelopmentModeToggle(bool on);
  void OnContinueLoadingI12Toggle(bool on);
  void OnSurfaceNameEnabledToggle(bool on);
  void OnAutomatedInAppPurchaseTrackingEnabledToggle(bool on);
  void OnAutomationDialogEnabledToggle(bool on);
  void OnSettingsUseSafeAreaOnlyForBannerToggle(bool on);
  void OnNetworksTestModeEnabledToggle(bool on);
  void OnEagerReloadExpiredAdEnabledToggle(bool on);

  platform::ObjectRef<platform::Toggle> developmentModeToggle, continueLoadingI12Toggle,
      surfaceNameEnabledToggle, automatedInAppPurchaseTrackingEnabledToggle, automationDialogEnabledToggle,
      useSafeAreaOnlyForBannersToggle, networksTestModeEnabledToggle, eagerReloadExpiredAdEnabledToggle;
  platform::ObjectRef<platform::Dropdown> vapEnvironmentDropdown, mediatorDropdown, bannerLocationDropdown;

 protected:
  void Awake() override;

 private:
  void BindControls();
  bool bound_ = false;
};

}  // namespace kavrik::ads::debugmenu
