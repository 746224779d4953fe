/*
 * Takes a snapshot of which service slots and start-up values are filled, then reports the empty
 * ones. StartUpSeams passes one SeamList through a helper for each services structure, and the
 * helpers append entries in a fixed order that the warnings later follow. The result doesn't
 * follow later changes, so it has to be taken after the wiring whose slots it is meant to check.
 */
#include "client/seams.h"

#include <functional>
#include <memory>

#include "app/controllers/controller_services.h"
#include "app/controllers/popups/popup_services.h"
#include "core/logging/log.h"
#include "game/model/game_services.h"
#include "net/rest/web_url_builder.h"

namespace kavrik::client {

namespace {

// Collects the entries under three rules for "filled": an object slot needs a non-null pointer, a
// function slot a callable target, and a value slot whatever test its caller has made.
class SeamList {
 public:
  template <typename T>
  void Object(std::string name, const std::shared_ptr<T>& object) {
    Seam seam{std::move(name), object != nullptr, std::nullopt};
    if (object != nullptr) {
      // For a polymorphic T, typeid on the object itself gives the class actually installed, not
      // the interface the slot is declared with. The null test above has to come first, as there
      // is no object to ask otherwise.
      const T& held = *object;
      seam.type = std::type_index(typeid(held));
    }
    seams_.push_back(std::move(seam));
  }
  template <typename F>
  void Function(std::string name, const std::function<F>& function) {
    seams_.push_back({std::move(name), static_cast<bool>(function), std::nullopt});
  }
  // A process-wide value start-up must set; filled once it holds one.
  void Value(std::string name, bool set) { seams_.push_back({std::move(name), set, std::nullopt}); }
  // Moves the entries out, so it is meant as the last call on a list.
  std::vector<Seam> Take() { return std::move(seams_); }

 private:
  std::vector<Seam> seams_;
};

void AddControllerSeams(SeamList& list) {
  const auto& s = app::controllers::ControllerServices::Instance();
  list.Object("ControllerServices.gameConnection", s.gameConnection);
  list.Object("ControllerServices.loadingOverlay", s.loadingOverlay);
  list.Object("ControllerServices.topMessages", s.topMessages);
  list.Object("ControllerServices.crashNotifier", s.crashNotifier);
  list.Object("ControllerServices.localizer", s.localizer);
  list.Object("ControllerServices.eventTracker", s.eventTracker);
  list.Object("ControllerServices.userDataCache", s.userDataCache);
  list.Object("ControllerServices.inLineLoading", s.inLineLoading);
}

void AddPopupSeams(SeamList& list) {
  const auto& s = app::controllers::PopupServices::Instance();
  list.Object("PopupServices.eventTracker", s.eventTracker);
  list.Object("PopupServices.gameState", s.gameState);
  list.Object("PopupServices.shareSheet", s.shareSheet);
  list.Object("PopupServices.inviteLinks", s.inviteLinks);
  list.Object("PopupServices.invitationInfo", s.invitationInfo);
  list.Object("PopupServices.legalService", s.legalService);
  list.Object("PopupServices.accountEmail", s.accountEmail);
}

void AddGameSeams(SeamList& list) {
  const auto& s = game::model::GameServices::Instance();
  list.Object("GameServices.userData", s.userData);
  list.Object("GameServices.gameData", s.gameData);
  list.Object("GameServices.eventTracker", s.eventTracker);
  list.Object("GameServices.attribution", s.attribution);
  list.Object("GameServices.adManager", s.adManager);
  list.Object("GameServices.pushNotifications", s.pushNotifications);
  list.Function("GameServices.makeOnPausedNotificationIdentifier", s.makeOnPausedNotificationIdentifier);
  list.Function("GameServices.makeOnDayOneNotificationIdentifier", s.makeOnDayOneNotificationIdentifier);
}

// The two kinds of field are tested differently: the build number and version count as unset when
// empty, while the client id and platform count as set as soon as the optional holds anything.
void AddClientParameterSeams(SeamList& list) {
  const auto& p = net::rest::ClientParameters::Current();
  list.Value("ClientParameters.buildNumber", !p.buildNumber.empty());
  list.Value("ClientParameters.appVersion", !p.appVersion.empty());
  list.Value("ClientParameters.clientId", p.clientId.has_value());
  list.Value("ClientParameters.platform", p.platform.has_value());
}

void AddLoginScreenSeams(SeamList& list, const login::LoginScreenServices& s) {
  list.Function("LoginScreenServices.Authentication", s.Authentication);
  list.Function("LoginScreenServices.Preferences", s.Preferences);
  list.Function("LoginScreenServices.LegalUrls", s.LegalUrls);
  list.Object("LoginScreenServices.ServerNotices", s.ServerNotices);
  list.Function("LoginScreenServices.SaveServerEnvironment", s.SaveServerEnvironment);
  list.Function("LoginScreenServices.OpenUrl", s.OpenUrl);
}

}  // namespace

std::vector<Seam> StartUpSeams(const login::LoginScreenServices* screen) {
  SeamList list;
  AddControllerSeams(list);
  AddPopupSeams(list);
  AddGameSeams(list);
  AddClientParameterSeams(list);
  // Without a login screen its slots are left out altogether instead of being listed as empty, so
  // they cause no warnings.
  if (screen != nullptr) AddLoginScreenSeams(list, *screen);
  return list.Take();
}

// Filled entries are passed over silently: three seams of which one is empty give one Warn line
// and a return value of 1.
std::size_t WarnUnsetSeams(const std::vector<Seam>& seams) {
  std::size_t unset = 0;
  for (const Seam& seam : seams) {
    if (seam.filled) continue;
    ++unset;
    core::Log<Seam>::Warn("[Startup]:: seam left unset: {0}", seam.name);
  }
  return unset;
}

}  // namespace kavrik::client
