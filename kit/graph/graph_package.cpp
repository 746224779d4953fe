#include "kit/graph/graph_package.h"

#include <utility>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "kit/graph/graph_service.h"
#include "kit/graph/graph_service_telemetry_decorator.h"

namespace kavrik::kit::graph {

GraphPackage::GraphPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                           const std::shared_ptr<GraphSettings>& settings)
    : GraphPackage(servicesCommon, settings, settings ? settings->Notifier() : nullptr) {}

GraphPackage::GraphPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                           const std::shared_ptr<GraphSettings>& settings,
                           const std::shared_ptr<GraphNotifierBase>& notifier) {
  core::MultiPreconditions checks;
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(settings, "settings");
  checks.NotNull(notifier, "notifier");
  if (!checks.IsSuccessful()) return;
  settings_ = settings;
  std::shared_ptr<GraphServiceBase> service =
      std::make_shared<GraphService>(servicesCommon->Client(), servicesCommon->Settings());
  if (settings->TelemetryEnabled() && settings->AnalyticsPackage()) {
    service = std::make_shared<GraphServiceTelemetryDecorator>(
        std::move(service), settings->AnalyticsPackage()->AnalyticsTelemetry(),
        settings->TelemetryUserData());
  }
  notifier_ = notifier;
  service_ = std::move(service);
}

void GraphPackage::Dispose(bool disposing) {
  if (!disposing || disposed_) return;
  disposed_ = true;
  if (notifier_) notifier_->Dispose();
}

GraphContainerPackage::GraphContainerPackage(const std::shared_ptr<GraphServiceBase>& service,
                                             const std::shared_ptr<GraphSettings>& settings,
                                             const std::shared_ptr<GraphNotifierBase>& notifier) {
  core::MultiPreconditions checks;
  checks.NotNull(service, "service");
  checks.NotNull(settings, "settings");
  checks.NotNull(notifier, "notifier");
  if (!checks.IsSuccessful()) return;
  settings_ = settings;
  service_ = service;
  notifier_ = notifier;
}

void VdkDependencyServicesGraph::Init(core::Vdk::Builder& builder) {
  using Initializer = core::Vdk::Initializer;
  builder.SetFactory<GraphSettings>([](Initializer&) { return GraphSettings::Builder().Build(); });
  builder.SetFactory<GraphNotifierBase>(
      [](Initializer& in) { return std::make_shared<GraphNotifierNoOp>(in.Get<ServiceClientBase>()); });
  builder.SetFactory<GraphPackageBase>([](Initializer& in) {
    return std::make_shared<GraphContainerPackage>(in.Get<GraphServiceBase>(), in.Get<GraphSettings>(),
                                                   in.Get<GraphNotifierBase>());
  });
  builder.SetFactory<GraphServiceBase>([](Initializer& in) {
    return std::make_shared<GraphService>(in.Get<ServiceClientBase>(), in.Get<ServicesSettings>());
  });
}

void VdkDependencyMetricsAnalyticsServicesGraph::Init(core::Vdk::Builder& builder) {
  using Initializer = core::Vdk::Initializer;
  builder.AddDecorator<GraphServiceBase>(
      [](Initializer& in, std::shared_ptr<GraphServiceBase> service) -> std::shared_ptr<GraphServiceBase> {
        const auto settings = in.Get<GraphSettings>();
        if (!settings || !settings->TelemetryEnabled()) return service;
        return std::make_shared<GraphServiceTelemetryDecorator>(
            std::move(service), in.Get<AnalyticsTelemetryBase>(), settings->TelemetryUserData());
      });
}

}  // namespace kavrik::kit::graph
