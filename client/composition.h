// The composition root's start-up: the one place that knows every subsystem and hands each its
// neighbours. StartUpOptions gives GameInitializer what the shell cannot build itself:
//
// - the provider, built for the environment the application environment holds, from the kit
//   packages of kit_wiring and login_wiring, the client's network package and the game's login
//   services, its session handling over the kit's service client; at its start the remote log
//   appender joins the logging configuration;
// - the network start-up, with the socket's login-funnel seam;
// - the game's analytics services (user data, game data, event tracker) in the provider and in
//   the table models', controllers' and pop-ups' services, the analytics manager, the command
//   executor and the first-install flag;
// - the legal service's start and the login funnel's start report;
// - the sign-in chain's services (MakeLoginServices), handed to the login screen's controllers,
//   and the screen's own (MakeLoginScreenServices), the game server's notices among them;
// - the shared popups' services (InstallPopupServices);
// - at the end of start-up, one Warn line for each seam left unset (client/seams.h).
//
// Composition holds what those share for the run: the provider (weakly; start-up owns it), the
// login funnel and the analytics manager. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "app/startup/game_initializer.h"
#include "app/startup/package_provider.h"
#include "client/login_wiring.h"
#include "client/seams.h"
#include "core/container/dependency.h"

namespace kavrik::client {

struct CompositionOptions {
  std::shared_ptr<app::reporting::ICrashReporter> crashReporter;
  // Receives every game log line once the log facade is up.
  std::function<void(core::logging::LogLevel, const std::string&)> logSink;
  // Registered after the client's own, so they may replace them (a test's loopback addresses).
  std::vector<core::DependencyType> extraPackages;
  // Unset: the scene's audio template.
  bool withoutAudio = false;
  // Set: the login screen is not registered, so start-up opens no sign-in (tests of other parts
  // of the start-up).
  bool withoutLoginScreen = false;
  // Absent: the packaged settings file (a test names its loopback servers here).
  std::optional<app::ProviderSettings> settings;
};

class Composition : public std::enable_shared_from_this<Composition> {
 public:
  explicit Composition(CompositionOptions options) : options_(std::move(options)) {}

  // The options hold the composition shared: make it with std::make_shared.
  app::GameInitializerOptions StartUpOptions();

  std::shared_ptr<app::KavrikPackageProvider> Provider() const { return provider_.lock(); }
  const std::shared_ptr<LoginFunnel>& Funnel() const { return funnel_; }
  // The sign-in chain's services; set once the provider is built.
  const std::shared_ptr<const login::LoginServices>& LoginServices() const { return loginServices_; }
  // What the login screen was registered with; absent without a login screen.
  const std::optional<login::LoginScreenServices>& LoginScreen() const { return loginScreen_; }
  // The seams start-up fills, as they stand now (client/seams.h).
  std::vector<Seam> Seams() const;

  // Empties the process-wide slots and builder lists this composition filled, and lets go of what
  // it holds for the run; start-up's Dispose runs it while the provider and the game service still
  // stand, so nothing they serve is reached from a static destructor at exit.
  void ReleaseRegistrations();

 private:
  std::shared_ptr<app::KavrikPackageProvider> MakeProvider();

  CompositionOptions options_;
  std::weak_ptr<app::KavrikPackageProvider> provider_;
  std::shared_ptr<LoginFunnel> funnel_;
  std::shared_ptr<const login::LoginServices> loginServices_;
  // What the login screen was registered with; absent without a login screen.
  std::optional<login::LoginScreenServices> loginScreen_;
  std::shared_ptr<void> analyticsManager_;
};

}  // namespace kavrik::client
