// The composition root's network unit: the client's network package registration and the network
// side of start-up.
//
// KavrikDependencyNet depends on the engine HTTP client's registration and adds the app's
// overrides: the web client's settings get a 30 s default time-out (a decorator on NetSettings),
// and the network status is the platform's reachability status (it replaces the active check, so
// start-up never probes a remote host before the player asks for anything).
//
// SetClientParameters fills the four client parameters of every backend URL from the build
// information (build number, version) and the device (GetClientId, Platform); a missing device
// leaves those two empty with an Error line.
//
// NetworkStartUp installs the serializers, sets the client parameters, builds the REST and socket services
// over the provider's web client and dispatcher (the socket's frame decoder reports undecodable frames to the
// crash reporter), hands them to the web and game service singletons and starts the container's network
// status. It also installs the socket's login-funnel and analytics seams, given by the units that
// own those services. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/controllers/controller_services.h"
#include "app/reporting/crash_reporter.h"
#include "app/startup/game_initializer.h"
#include "app/startup/package_provider.h"
#include "core/container/vdk.h"
#include "net/foundation/net_registrations.h"
#include "net/rest/rest_service.h"
#include "net/socket/neighbour_services.h"

namespace kavrik::client {

class KavrikDependencyNet final : public core::Vdk::Dependency<net::VdkDependencyCoreNetEngine> {
 public:
  static constexpr std::chrono::seconds kDefaultTimeout{30};
  void Init(core::Vdk::Builder& builder) override;
};

// The REST client's and the controllers' failures go to the crash reporter as non-fatal reports.
class CrashReporterNotices final : public net::rest::IRestErrorReporter,
                                   public app::controllers::ICrashNotifier {
 public:
  explicit CrashReporterNotices(std::shared_ptr<app::reporting::ICrashReporter> reporter)
      : reporter_(std::move(reporter)) {}
  void Notify(const std::string& name, const std::string& message) override;
  void LogParseException(const std::string& message) override;

 private:
  std::shared_ptr<app::reporting::ICrashReporter> reporter_;
};

void SetClientParameters(core::DeviceInfoBase* device);

class NetworkStartUp final : public app::IStartUpNetwork {
 public:
  // The socket's seams, installed when the network starts: an unset funnel keeps the socket's
  // silent default, an unset analytics service is one that says once that it is missing.
  struct Seams {
    net::socket::NeighbourServices::SocketErrorSink socketError;
    std::shared_ptr<net::socket::AnalyticsServiceBase> analytics;
  };

  explicit NetworkStartUp(std::function<Seams()> seams = nullptr) : seams_(std::move(seams)) {}

  void SetProvider(const std::shared_ptr<app::KavrikPackageProvider>& provider) { provider_ = provider; }

  void SetSerializers() override;
  void Start(const app::PackageProvider& provider) override;
  void OnApplicationPause(bool paused) override;
  float BgTimeoutDuration() const override;
  void Disconnect() override;
  core::Event<>* OnSlowConnection() override;
  bool IsEnvironmentSaved() const override;
  void SetEnvironment(app::ProviderEnvironment environment) override;

 private:
  std::function<Seams()> seams_;
  std::weak_ptr<app::KavrikPackageProvider> provider_;
};

}  // namespace kavrik::client
