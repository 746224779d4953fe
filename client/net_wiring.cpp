#include "client/net_wiring.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/reporting/build_info.h"
#include "core/logging/log.h"
#include "net/foundation/net_package.h"
#include "net/foundation/net_settings.h"
#include "net/foundation/reachability_net_status.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/json_serializer.h"
#include "net/rest/environment.h"
#include "net/rest/web_service.h"
#include "net/rest/web_url_builder.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "net/socket/transport_settings.h"
#include "platform/web/network_reachability.h"

namespace kavrik::client {

using Initializer = core::Vdk::Initializer;

namespace {

// The analytics service is not in this build: the game phase goes nowhere, said once.
class MissingAnalytics final : public net::socket::AnalyticsServiceBase {
 public:
  bool SetGamePhase(net::socket::GamePhase) override {
    if (logged_) return false;
    logged_ = true;
    core::Log<MissingAnalytics>::Info(
        "[GameService]:: the analytics service is not in this build; game phases are not reported");
    return false;
  }

 private:
  bool logged_ = false;
};

}  // namespace

void SetClientParameters(core::DeviceInfoBase* device) {
  net::rest::ClientParameters parameters;
  parameters.buildNumber = app::reporting::BuildInfo::BuildNumber();
  parameters.appVersion = app::reporting::BuildInfo::Version();
  if (device != nullptr) {
    parameters.clientId = device->GetClientId();
    parameters.platform = device->Platform();
  } else {
    core::Log<NetworkStartUp>::Error(
        "[NetworkStartUp]::SetClientParameters: the provider has no device, the client id and platform stay "
        "empty");
  }
  net::rest::ClientParameters::Current() = std::move(parameters);
}

void KavrikDependencyNet::Init(core::Vdk::Builder& builder) {
  builder.AddDecorator<net::NetSettings>([](Initializer&, const std::shared_ptr<net::NetSettings>& settings) {
    net::NetSettings::Builder rebuilt(*settings);
    rebuilt.SetDefaultTimeoutTimeSpan(kDefaultTimeout);
    return rebuilt.Build();
  });
  builder.SetFactory<net::NetStatusBase>([](Initializer& in) {
    return std::make_shared<net::ReachabilityNetStatus>(
        [] { return platform::NetworkReachability::Current(); }, in.Get<net::NetSettings>(),
        in.Get<core::threading::ThreadDispatcherBase>());
  });
}

void CrashReporterNotices::Notify(const std::string& name, const std::string& message) {
  reporter_->Notify(name, message);
}

void CrashReporterNotices::LogParseException(const std::string& message) {
  reporter_->LogException(net::rest::HttpResponseParseException(message));
}

void NetworkStartUp::SetSerializers() {
  net::protocol::ByteSerializer::SetInstance(std::make_shared<net::protocol::MessagePackSerializer>());
  net::protocol::JsonSerializer::SetInstance(std::make_shared<net::protocol::JsonUtilitySerializer>());
}

void NetworkStartUp::Start(const app::PackageProvider& provider) {
  // Without the network package nothing of the client can run: the step fails, and start-up logs
  // it once and shows its error popup.
  const auto kit = provider_.lock();
  auto net = kit ? kit->Find<net::NetPackageBase>() : nullptr;
  if (!net)
    throw std::runtime_error(kit ? "the provider has no network package" : "no provider was handed over");
  // Before the REST client exists, so that no backend URL goes out without them.
  SetClientParameters(provider.Device().get());
  auto reporter = provider.CrashReporter();
  auto rest = std::make_shared<net::rest::RestService>(net->WebClient(),
                                                       std::make_shared<CrashReporterNotices>(reporter));
  if (const std::string& url = provider.Settings().RestBaseUrl; !url.empty())
    rest->SetBaseUrl(url.ends_with('/') ? url.substr(0, url.size() - 1) : url);
  // An undecodable frame reaches the crash reporter as its MessageFormatException.
  std::weak_ptr<app::reporting::ICrashReporter> weakReporter = reporter;
  auto reportFrame = [weakReporter](const std::exception_ptr& error) {
    const auto live = weakReporter.lock();
    if (!live || !error) return;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& exception) {
      live->LogException(exception);
    }
  };
  auto socket = std::make_shared<net::socket::SocketService>(
      provider.ThreadDispatcher(),
      std::make_shared<const net::socket::TransportSettings>(net::socket::TransportSettings::StartUp()),
      nullptr, std::move(reportFrame));
  if (seams_) {
    Seams seams = seams_();
    if (seams.socketError) net::socket::NeighbourServices::SocketError() = std::move(seams.socketError);
    net::socket::NeighbourServices::Analytics() =
        seams.analytics ? std::move(seams.analytics) : std::make_shared<MissingAnalytics>();
  }
  net::socket::GameService::Instance().SetSocketService(socket, provider.ThreadDispatcher());
  net::rest::WebService::Instance().SetWebService(rest);
  // The container's status: the reachability one that the network package registers.
  if (const auto status = net->NetStatus()) {
    status->StartPeriodicCheck();
  } else {
    core::Log<NetworkStartUp>::Error(
        "[NetworkStartUp]::Start: the network package has no net status, the reachability check stays off");
  }
}

void NetworkStartUp::OnApplicationPause(bool paused) {
  net::socket::GameService::Instance().OnApplicationPause(paused);
}

float NetworkStartUp::BgTimeoutDuration() const {
  return net::socket::GameService::Instance().BgTimeoutDuration();
}

void NetworkStartUp::Disconnect() { net::socket::GameService::Instance().Disconnect(); }

core::Event<>* NetworkStartUp::OnSlowConnection() {
  return &net::socket::GameService::Instance().OnSlowConnection();
}

bool NetworkStartUp::IsEnvironmentSaved() const { return net::rest::AppEnvironment::Instance().IsSaved(); }

void NetworkStartUp::SetEnvironment(app::ProviderEnvironment environment) {
  net::rest::AppEnvironment::Instance().SetEnvironment(static_cast<net::rest::Environment>(environment));
}

}  // namespace kavrik::client
