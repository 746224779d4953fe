// The graph package: the social graph service, its notifier and its settings for the whole run.
//
// GraphSettings (built through its Builder) says whether the service is wrapped in the telemetry
// decorator (TelemetryEnabled with an AnalyticsPackage), which user data the telemetry carries,
// and which notifier the package hands out. GraphPackage builds the service directly over the
// common package; GraphContainerPackage holds what the container built. A missing argument is a
// logged failed check and leaves the package empty (its getters answer nullptr).
//
// VdkDependencyServicesGraph registers the settings (empty: telemetry off, no notifier), the
// no-op notifier, the GraphService and the container package, each built once on first request.
// VdkDependencyMetricsAnalyticsServicesGraph decorates the service with telemetry when the
// container's settings enable it (the container must then provide AnalyticsTelemetryBase).
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/container/vdk.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/graph/analytics_telemetry.h"
#include "kit/graph/graph_notifier.h"
#include "kit/graph/graph_service_base.h"

namespace kavrik::kit::graph {

struct PackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Vdk.Services.Graph";
  static constexpr std::string_view PackageVersion = "3.0.5";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

class GraphSettings {
 public:
  class Builder;

  GraphSettings() = default;

  const std::shared_ptr<AnalyticsPackageBase>& AnalyticsPackage() const { return analyticsPackage_; }
  void SetAnalyticsPackage(std::shared_ptr<AnalyticsPackageBase> value) {
    analyticsPackage_ = std::move(value);
  }
  bool TelemetryEnabled() const { return telemetryEnabled_; }
  void SetTelemetryEnabled(bool value) { telemetryEnabled_ = value; }
  const std::optional<std::string>& TelemetryUserData() const { return telemetryUserData_; }
  void SetTelemetryUserData(std::optional<std::string> value) { telemetryUserData_ = std::move(value); }
  const std::shared_ptr<GraphNotifierBase>& Notifier() const { return notifier_; }
  void SetNotifier(std::shared_ptr<GraphNotifierBase> value) { notifier_ = std::move(value); }

 private:
  std::shared_ptr<AnalyticsPackageBase> analyticsPackage_;
  bool telemetryEnabled_ = false;
  std::optional<std::string> telemetryUserData_;
  std::shared_ptr<GraphNotifierBase> notifier_;
};

class GraphSettings::Builder {
 public:
  Builder() = default;
  explicit Builder(const GraphSettings& settings) : values_(settings) {}

  const std::shared_ptr<AnalyticsPackageBase>& AnalyticsPackage() const { return values_.AnalyticsPackage(); }
  Builder& SetAnalyticsPackage(std::shared_ptr<AnalyticsPackageBase> value) {
    values_.SetAnalyticsPackage(std::move(value));
    return *this;
  }
  bool TelemetryEnabled() const { return values_.TelemetryEnabled(); }
  Builder& SetTelemetryEnabled(bool value) {
    values_.SetTelemetryEnabled(value);
    return *this;
  }
  const std::optional<std::string>& TelemetryUserData() const { return values_.TelemetryUserData(); }
  Builder& SetTelemetryUserData(std::optional<std::string> value) {
    values_.SetTelemetryUserData(std::move(value));
    return *this;
  }
  const std::shared_ptr<GraphNotifierBase>& Notifier() const { return values_.Notifier(); }
  Builder& SetNotifier(std::shared_ptr<GraphNotifierBase> value) {
    values_.SetNotifier(std::move(value));
    return *this;
  }

  std::shared_ptr<GraphSettings> Build() const { return std::make_shared<GraphSettings>(values_); }

 private:
  GraphSettings values_;
};

class GraphPackageBase {
 public:
  GraphPackageBase() = default;
  GraphPackageBase(const GraphPackageBase&) = delete;
  GraphPackageBase& operator=(const GraphPackageBase&) = delete;
  virtual ~GraphPackageBase() = default;

  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<GraphSettings> Settings() const = 0;
  virtual std::shared_ptr<GraphServiceBase> Service() const = 0;
  virtual std::shared_ptr<GraphNotifierBase> Notifier() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class GraphPackage final : public GraphPackageBase {
 public:
  // Uses the settings' notifier.
  GraphPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
               const std::shared_ptr<GraphSettings>& settings);
  GraphPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
               const std::shared_ptr<GraphSettings>& settings,
               const std::shared_ptr<GraphNotifierBase>& notifier);
  ~GraphPackage() override { Dispose(true); }

  using GraphPackageBase::Dispose;

  std::shared_ptr<GraphSettings> Settings() const override { return settings_; }
  std::shared_ptr<GraphServiceBase> Service() const override { return service_; }
  std::shared_ptr<GraphNotifierBase> Notifier() const override { return notifier_; }

 protected:
  // The first call disposes the notifier; later calls do nothing.
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<GraphServiceBase> service_;
  std::shared_ptr<GraphNotifierBase> notifier_;
  std::shared_ptr<GraphSettings> settings_;
  bool disposed_ = false;
};

class GraphContainerPackage final : public GraphPackageBase {
 public:
  // All three are kept only when all are given.
  GraphContainerPackage(const std::shared_ptr<GraphServiceBase>& service,
                        const std::shared_ptr<GraphSettings>& settings,
                        const std::shared_ptr<GraphNotifierBase>& notifier);

  std::shared_ptr<GraphSettings> Settings() const override { return settings_; }
  std::shared_ptr<GraphServiceBase> Service() const override { return service_; }
  std::shared_ptr<GraphNotifierBase> Notifier() const override { return notifier_; }

 private:
  std::shared_ptr<GraphSettings> settings_;
  std::shared_ptr<GraphServiceBase> service_;
  std::shared_ptr<GraphNotifierBase> notifier_;
};

class VdkDependencyServicesGraph final : public core::Vdk::Dependency<VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

class VdkDependencyMetricsAnalyticsServicesGraph final
    : public core::Vdk::Dependency<VdkDependencyServicesGraph> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::graph
