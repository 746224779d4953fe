// The composition root's login unit: the login packages of the kit, the settings the game supplies
// to them, the legal service's start and the login-funnel tracker.
//
// LoginPackages: the account kit (flow, stores, tracking), the Facebook channel and the Sign in with
// Apple registrations (the last two only log on this platform). KavrikDependencyLoginServices: the
// game's LoginChannelFacebookSettings, built once from the provider's build settings (the Facebook
// app id, no extra permissions, no wrapper of its own), and the game's account flow settings:
// building them creates the one login facade (VisAuthenticationService, also served as
// IVisAuthenticationService), which is the settings' callbacks and reads the kit's package, stores,
// flow and services through the container each time it needs them. The login hash rule is made
// once from the settings' "LoginHashSalt"; the facade's player summary and the web login share it.
//
// AuthenticationFlowSettings: the facade as callbacks, the device's locale code, the recovery
// handler that answers RecoverOrCreateAttached, single sign-on as VisConstants says, and the
// custom attributes "request.client.appversion" (build version), "request.client.client_id",
// "request.client.platform" and "request.client.disableCaptcha" = "True".
//
// MakeLoginServices: the sign-in chain's view of the game (login/game/login_services.h).
//
// LoginFunnel: the run's ISumoLogicTracker, made on first use (the web service it posts through
// exists only after start-up's network step): the real tracker when the build settings name a
// collector, else the silent one. It receives the start report and the socket's errors.
//
// Main thread.
#pragma once

#include <memory>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "app/startup/package_provider.h"
#include "core/container/vdk.h"
#include "core/device/device_info_base.h"
#include "core/text/date_time.h"
#include "login/accounts/authentication_flow.h"
#include "login/accounts/flow_settings.h"
#include "login/controllers/login_screen_services.h"
#include "login/game/login_services.h"
#include "login/game/sumo_logic_tracker.h"
#include "login/game/vis_authentication.h"
#include "net/socket/neighbour_services.h"

namespace kavrik::client {

std::vector<app::KitPackage> LoginPackages();

std::shared_ptr<login::AuthenticationFlowSettings> AuthenticationFlowSettings(
    std::shared_ptr<login::AuthenticationFlowCallbacksBase> callbacks, core::DeviceInfoBase& device);

class KavrikDependencyLoginServices final : public core::Vdk::Dependency<> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

// The signed-in account's sign-in methods for support and telemetry: "" without an account,
// "Anonymous" for an anonymous one, else its identity token's authentication contexts joined by ",";
// a signed-in account without any gives "Unknown", logs why at Error and sends the same message
// with the crash note "Auth Method Empty Error".
std::string GetAuthMethods(const std::optional<login::AccountDetails>& account,
                           app::reporting::ICrashReporter* crashReporter);

// Lets Util::SetPlayerName see whether the flow's current account holds an SSO token whose
// authentication contexts include Facebook. Holds the flow weakly.
void InstallPlayerNameRule(const std::shared_ptr<login::AuthenticationFlowBase>& flow);

// Obtains the legal service, so that it hears the game server's legal answers from the start, and
// gives the shell's legal popup its way to the service.
void InitLegalService();

class LoginFunnel;

// What the sign-in chain reads of the running game, looked up in the provider's container on each
// use (nothing once the provider is gone): the account flow's current account and its sign-in
// methods, the push id, the user data service, the game's device information, the crash reporter,
// the run's funnel, the experiment manager, and the container's login hash rule.
std::shared_ptr<const login::LoginServices> MakeLoginServices(
    const std::shared_ptr<app::KavrikPackageProvider>& provider, std::shared_ptr<LoginFunnel> funnel);

// The login screen's own services: the login facade, the kit's preferences and the privacy
// portal's addresses, each looked up in the container on use; the game server's maintenance and
// update notices (GameServiceNotices); the server environment's store and the system browser.
login::LoginScreenServices MakeLoginScreenServices(
    const std::shared_ptr<app::KavrikPackageProvider>& provider);

// Registers the login screen and the transitions with the controller factory, over the sign-in
// chain's services and the screen's own.
void RegisterLoginScreens(const std::shared_ptr<app::KavrikPackageProvider>& provider,
                          std::shared_ptr<const login::LoginServices> services,
                          login::LoginScreenServices screen);

// The sign-in's view assets beside the game's (the login screen, its popups, the loading overlay).
void RegisterLoginViews();

class LoginFunnel : public std::enable_shared_from_this<LoginFunnel> {
 public:
  explicit LoginFunnel(std::weak_ptr<app::KavrikPackageProvider> provider) : provider_(std::move(provider)) {}

  // Nothing when the provider is gone.
  std::shared_ptr<login::ISumoLogicTracker> Tracker();
  void ReportAppStarted(core::DateTime startTime, bool isFirstInstall);
  // The socket's login-funnel seam over this tracker; it holds the funnel weakly. Shared use only.
  net::socket::NeighbourServices::SocketErrorSink SocketErrorSink();

 private:
  std::weak_ptr<app::KavrikPackageProvider> provider_;
  std::shared_ptr<login::ISumoLogicTracker> tracker_;
};

}  // namespace kavrik::client
