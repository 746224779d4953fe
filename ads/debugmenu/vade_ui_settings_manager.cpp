/*
 * Keeps the settings controls, the key-value store and the ads engine's options in step. Awake
 * fills the lists, shows the stored values without raising change events and binds the handlers
 * last, so opening the screen writes nothing. After that, a changed control writes its value to
 * the store, and some handlers also update the facade or Commons at once. The other engine
 * switches wait in the store until SetSettingsFromPrefs, which is static and needs no screen,
 * hands them over.
 */
#include "ads/debugmenu/vade_ui_settings_manager.h"

#include <algorithm>
#include <vector>

#include "ads/debugmenu/commons.h"
#include "ads/debugmenu/vade_ui_full_screen_managers.h"
#include "ads/vade_manager.h"
#include "platform/engine/key_value_store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace kavrik::ads::debugmenu {
namespace {

platform::KeyValueStore& Prefs() { return platform::KeyValueStore::Instance(); }

// Switches are kept as integers: 0 is off and any other number is on. The default counts only
// while the key has no stored value.
bool Stored(std::string_view key, bool defaultValue) {
  return Prefs().GetInt(key, defaultValue ? 1 : 0) != 0;
}

void StoreSwitch(std::string_view key, bool on) {
  Prefs().SetInt(key, on ? 1 : 0);
  // Saved on every change, so the choice does not depend on a later save.
  Prefs().Save();
}

// Returns the position of an exact, case-sensitive match, or -1 when the list is missing or has no
// such option.
int IndexOf(const platform::Dropdown* list, std::string_view name) {
  if (list == nullptr) return -1;
  const auto& options = list->Options();
  const auto found = std::find(options.begin(), options.end(), name);
  return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

std::string Selected(const platform::Dropdown& list) {
  const auto& options = list.Options();
  // The cast turns a negative value into a very large one, so the single comparison below catches
  // both ends: -1 and an index past the last option both give an empty string.
  const auto index = static_cast<std::size_t>(list.Value());
  return index < options.size() ? options[index] : std::string();
}

}  // namespace

void VADEUISettingsManager::Awake() {
  // The options have to be in place before the values are set, because VAPEnvironment() and
  // mediator() find their index by searching these lists; an empty list would give -1.
  PopulateEnvironmentDropDown();
  PopulateMediatorDropDown();
  // With nothing stored, the name is "production", which is the second option, so the list shows
  // index 1.
  if (auto* list = vapEnvironmentDropdown.Get()) list->SetValueWithoutNotify(VAPEnvironment());
  if (auto* list = mediatorDropdown.Get()) list->SetValueWithoutNotify(mediator());
  // Pairs each toggle with its key and the state shown before the tester has chosen. Some defaults
  // are repeated in the Commons lines below, in SetSettingsFromPrefs and in SurfaceNameEnabled, so
  // change them together.
  const std::pair<platform::Toggle*, std::pair<std::string_view, bool>> toggles[] = {
      {developmentModeToggle.Get(), {DevelopmentModeEnabledKey, true}},
      {continueLoadingI12Toggle.Get(), {ContinueLoadingI12Key, true}},
      {surfaceNameEnabledToggle.Get(), {SurfaceNameEnabledKey, true}},
      {automatedInAppPurchaseTrackingEnabledToggle.Get(), {AutomatedInAppPurchaseTrackingEnabledKey, false}},
      {automationDialogEnabledToggle.Get(), {AutomationDialogEnabledKey, true}},
      {useSafeAreaOnlyForBannersToggle.Get(), {UseSafeAreaOnlyForBannersKey, true}},
      {networksTestModeEnabledToggle.Get(), {NetworksTestModeEnabledKey, true}},
      {eagerReloadExpiredAdEnabledToggle.Get(), {EagerReloadExpiredAdEnabledKey, true}},
  };
  for (const auto& [toggle, stored] : toggles) {
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(Stored(stored.first, stored.second));
  }
  // These two switches are read from Commons, not from the store, so the stored values are copied
  // there; their toggle handlers later update both places.
  Commons::ShowAutomationDialog = Stored(AutomationDialogEnabledKey, true);
  Commons::UseSafeAreaForBanners = Stored(UseSafeAreaOnlyForBannersKey, true);
  BindControls();
}

// The scene's bindings of every control to its handler.
void VADEUISettingsManager::BindControls() {
  // A second pass would subscribe every handler again, and one change would then be stored and
  // announced twice.
  if (bound_) return;
  bound_ = true;
  const auto bindList = [this](platform::Dropdown* list,
                               void (VADEUISettingsManager::*handler)(platform::Dropdown&)) {
    // A control that is not set is skipped, so the screen also works with some of them absent. The
    // handler gets the list itself and reads the selection from it, which is why the event's index
    // is ignored.
    if (list != nullptr)
      list->OnValueChanged().Subscribe([this, list, handler](int) { (this->*handler)(*list); });
  };
  bindList(vapEnvironmentDropdown.Get(), &VADEUISettingsManager::OnSettingsEnvironmentSelected);
  bindList(mediatorDropdown.Get(), &VADEUISettingsManager::OnMediatorSelected);
  bindList(bannerLocationDropdown.Get(), &VADEUISettingsManager::OnSettingsBannerLocationSelected);
  const auto bindToggle = [this](platform::Toggle* toggle, void (VADEUISettingsManager::*handler)(bool)) {
    if (toggle != nullptr)
      toggle->OnValueChanged().Subscribe([this, handler](bool on) { (this->*handler)(on); });
  };
  bindToggle(developmentModeToggle.Get(), &VADEUISettingsManager::OnDevelopmentModeToggle);
  bindToggle(continueLoadingI12Toggle.Get(), &VADEUISettingsManager::OnContinueLoadingI12Toggle);
  bindToggle(surfaceNameEnabledToggle.Get(), &VADEUISettingsManager::OnSurfaceNameEnabledToggle);
  bindToggle(automatedInAppPurchaseTrackingEnabledToggle.Get(),
             &VADEUISettingsManager::OnAutomatedInAppPurchaseTrackingEnabledToggle);
  bindToggle(automationDialogEnabledToggle.Get(), &VADEUISettingsManager::OnAutomationDialogEnabledToggle);
  bindToggle(useSafeAreaOnlyForBannersToggle.Get(),
             &VADEUISettingsManager::OnSettingsUseSafeAreaOnlyForBannerToggle);
  bindToggle(networksTestModeEnabledToggle.Get(), &VADEUISettingsManager::OnNetworksTestModeEnabledToggle);
  bindToggle(eagerReloadExpiredAdEnabledToggle.Get(),
             &VADEUISettingsManager::OnEagerReloadExpiredAdEnabledToggle);
}

// Hands over only what has been stored, so the facade keeps its own setting for anything the
// tester never changed. Since HasKey is checked first, the defaults passed to Stored do not decide
// anything here.
void VADEUISettingsManager::SetSettingsFromPrefs() {
  auto* facade = VADEManager::Instance();
  if (facade == nullptr) return;
  auto& prefs = Prefs();
  if (const auto environment = prefs.FindString(EnvironmentDropDownValueKey)) {
    facade->SetEnvironment(EnvironmentFromString(*environment));
  }
  if (const auto mediatorName = prefs.FindString(MediatorKey))
    facade->SetDefaultMediator(MediatorFromString(*mediatorName));
  if (prefs.HasKey(ContinueLoadingI12Key))
    facade->SetContinueLoadingI12Enabled(Stored(ContinueLoadingI12Key, true));
  if (prefs.HasKey(AutomatedInAppPurchaseTrackingEnabledKey)) {
    facade->SetAutomatedInAppPurchaseTrackingEnabled(Stored(AutomatedInAppPurchaseTrackingEnabledKey, false));
  }
  if (prefs.HasKey(NetworksTestModeEnabledKey)) {
    facade->SetNetworksTestModeEnabled(Stored(NetworksTestModeEnabledKey, true));
  }
  if (prefs.HasKey(EagerReloadExpiredAdEnabledKey)) {
    facade->SetEagerReloadExpiredAdEnabled(Stored(EagerReloadExpiredAdEnabledKey, true));
  }
}

// Reads the store on each call, so a change of the toggle counts from the next call on.
bool VADEUISettingsManager::SurfaceNameEnabled() { return Stored(SurfaceNameEnabledKey, true); }

// Returns a position in the dropdown, not the enum's value; it depends on the order in which
// PopulateEnvironmentDropDown adds the options.
int VADEUISettingsManager::VAPEnvironment() const {
  return EnvironmentDropDownValueFromString(Prefs().GetString(EnvironmentDropDownValueKey, "production"));
}

int VADEUISettingsManager::mediator() const {
  return MediatorDropDownValueFromString(Prefs().GetString(MediatorKey, "gam"));
}

// Stored names are always value names (the screen stores nothing else); anything else falls back
// to the first value.
ads::VAPEnvironment VADEUISettingsManager::EnvironmentFromString(std::string_view name) {
  return name == ToString(ads::VAPEnvironment::production) ? ads::VAPEnvironment::production
                                                           : ads::VAPEnvironment::staging;
}

ads::Mediator VADEUISettingsManager::MediatorFromString(std::string_view name) {
  return name == ToString(ads::Mediator::helium) ? ads::Mediator::helium : ads::Mediator::gam;
}

int VADEUISettingsManager::EnvironmentDropDownValueFromString(std::string_view name) const {
  return IndexOf(vapEnvironmentDropdown.Get(), name);
}

int VADEUISettingsManager::MediatorDropDownValueFromString(std::string_view name) const {
  return IndexOf(mediatorDropdown.Get(), name);
}

// Clearing first keeps repeated calls from adding duplicates. The option texts must be the
// ToString names, since the selected text is what gets stored and later compared in
// EnvironmentFromString.
void VADEUISettingsManager::PopulateEnvironmentDropDown() {
  if (auto* list = vapEnvironmentDropdown.Get()) {
    list->ClearOptions();
    list->AddOptions({std::string(ToString(ads::VAPEnvironment::staging)),
                      std::string(ToString(ads::VAPEnvironment::production))});
  }
}

void VADEUISettingsManager::PopulateMediatorDropDown() {
  if (auto* list = mediatorDropdown.Get()) {
    // The order makes gam index 0 and helium index 1, so the default "gam" selects the first
    // entry.
    list->ClearOptions();
    list->AddOptions(
        {std::string(ToString(ads::Mediator::gam)), std::string(ToString(ads::Mediator::helium))});
  }
}

void VADEUISettingsManager::OnSettingsEnvironmentSelected(platform::Dropdown& list) {
  const std::string name = Selected(list);
  Prefs().SetString(EnvironmentDropDownValueKey, name);
  if (auto* facade = VADEManager::Instance()) facade->SetEnvironment(EnvironmentFromString(name));
  Commons::Toast("Environment changed to " + name);
}

void VADEUISettingsManager::OnMediatorSelected(platform::Dropdown& list) {
  // Compares the new index with the stored choice, so it must run before the store is written;
  // afterwards the two would be equal and no change would get through.
  if (list.Value() == mediator()) return;
  const std::string name = Selected(list);
  Prefs().SetString(MediatorKey, name);
  Prefs().Save();
  if (auto* facade = VADEManager::Instance()) facade->SetDefaultMediator(MediatorFromString(name));
  Commons::Toast("Mediator changed to " + name + ". Restart the app to use the new mediator.");
}

void VADEUISettingsManager::OnSettingsBannerLocationSelected(platform::Dropdown& list) {
  // The clamp keeps the cast within 0 to 2: an index of 5 becomes 2. The position is static, so it
  // applies to the banner panel as a whole, and Awake does not restore it.
  VADEUIBannerManager::bannerPosition =
      static_cast<BannerRectangle::BannerPosition>(std::clamp(list.Value(), 0, 2));
}

// These handlers write to the store and nothing else. The continue-loading and purchase-tracking
// switches reach the facade at the next SetSettingsFromPrefs.
void VADEUISettingsManager::OnDevelopmentModeToggle(bool on) { StoreSwitch(DevelopmentModeEnabledKey, on); }
void VADEUISettingsManager::OnContinueLoadingI12Toggle(bool on) { StoreSwitch(ContinueLoadingI12Key, on); }
void VADEUISettingsManager::OnSurfaceNameEnabledToggle(bool on) { StoreSwitch(SurfaceNameEnabledKey, on); }
void VADEUISettingsManager::OnAutomatedInAppPurchaseTrackingEnabledToggle(bool on) {
  StoreSwitch(AutomatedInAppPurchaseTrackingEnabledKey, on);
}
void VADEUISettingsManager::OnAutomationDialogEnabledToggle(bool on) {
  StoreSwitch(AutomationDialogEnabledKey, on);
  // Updates the copy in memory as well, so the change holds without reopening the screen.
  Commons::ShowAutomationDialog = on;
}
void VADEUISettingsManager::OnSettingsUseSafeAreaOnlyForBannerToggle(bool on) {
  StoreSwitch(UseSafeAreaOnlyForBannersKey, on);
  Commons::UseSafeAreaForBanners = on;
}
// Stored only, as is the eager-reload switch below; SetSettingsFromPrefs passes both on when it
// next runs.
void VADEUISettingsManager::OnNetworksTestModeEnabledToggle(bool on) {
  StoreSwitch(NetworksTestModeEnabledKey, on);
}
void VADEUISettingsManager::OnEagerReloadExpiredAdEnabledToggle(bool on) {
  StoreSwitch(EagerReloadExpiredAdEnabledKey, on);
}

}  // namespace kavrik::ads::debugmenu
