// The user-acquisition settings read from the experiment service: MMPToggleConfigAdapter answers
// which measurement partners are on (experiment "all_games_mmp_config"); SKAdConversionValueAdapter
// reads the conversion-value configuration ("all_games_ios_cv_initialize") and the current value
// ("all_games_ios_cv_poll"), which nothing on this platform asks for. Both pass no user, no client
// address and no game-wide experiments, and never let an exception out.
//
// The Parse functions read one answer; they are the adapters' whole decoding of outside input.
//
// VdkDependencyMetricsUserAcquisitionVexp replaces the package's empty adapters with these, over
// the container's experiment service.
//
// Main thread; stateless after construction.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/container/vdk.h"
#include "core/device/device_info_base.h"
#include "kit/metrics/acquisition/ua_registration.h"
#include "kit/metrics/acquisition/ua_types.h"
#include "kit/vexp/vexp_package.h"
#include "kit/vexp/vexp_service.h"

namespace kavrik::kit::acquisition {

class MMPToggleConfigAdapter final : public IMMPToggleConfigAdapterBase {
 public:
  static constexpr std::string_view requestMMPConfig = "all_games_mmp_config";

  MMPToggleConfigAdapter(std::shared_ptr<vexp::VexpServiceBase> vexpService,
                         vexp::VexpEnvironment vexpEnvironment);
  platform::Task<MMPToggleConfigResult> GetMMPToggleConfigAsync() override;

  static MMPToggleConfigResult ParseMMPToggleConfigResultFromVexpResults(
      const vexp::AssignmentsResult* answer);

 private:
  std::shared_ptr<vexp::VexpServiceBase> vexpService_;
  vexp::VexpEnvironment vexpEnvironment_ = vexp::VexpEnvironment::Production;
};

class SKAdConversionValueAdapter final : public SKAdConversionValueAdapterBase {
 public:
  static constexpr std::size_t MAX_ERROR_MSG_LENGTH = 60;
  static constexpr std::string_view requestConfiguration = "all_games_ios_cv_initialize";
  static constexpr std::string_view requestConversionValue = "all_games_ios_cv_poll";
  static constexpr std::string_view MAX_CV_UPDATE_TIME_SEC = "max_cv_update_time_sec";
  static constexpr std::string_view USE_VARLO_CV = "use_varlo_cv";
  static constexpr std::string_view CV_POLL_INTERVAL_SEC = "cv_poll_interval_sec";
  static constexpr std::string_view RESERVED_ERROR_VALUE = "reserved_error_value";
  static constexpr std::string_view CONVERSION_VALUE = "conversion_value";
  static constexpr std::string_view CONDITION_EVAL_ERR_FROM_SS =
      "CONDITION_EVALUATION_ERROR_FROM_SEGMENTS_SERVICE";
  static constexpr std::string_view INTERNAL_ERROR = "INTERNAL_ERROR";
  static constexpr std::string_view ERROR_CODE = "code";

  SKAdConversionValueAdapter(std::shared_ptr<vexp::VexpServiceBase> vexpService,
                             std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  // The process-wide device information.
  explicit SKAdConversionValueAdapter(std::shared_ptr<vexp::VexpServiceBase> vexpService);

  platform::Task<std::optional<ConversionConfiguration>> GetConfigurationAsync() override;
  platform::Task<std::optional<ConversionResult>> GetConversionValueAsync() override;

  static ConversionResult VexpResultToConversionValue(const vexp::AssignmentsResult* answer);
  static std::optional<ConversionConfiguration> VexpResultToConfiguration(
      const vexp::AssignmentsResult* answer);
  // "iOS <major.minor[.build[.revision]]>"; anything else gives none.
  static std::optional<core::Version> GetIOSVersion(const std::optional<std::string>& operatingSystem);
  // An error's text cut to MAX_ERROR_MSG_LENGTH characters.
  static std::string CutErrorText(const std::string& text);

 private:
  std::optional<std::map<std::string, std::string>> VersionAttribute();

  std::shared_ptr<vexp::VexpServiceBase> vexpService_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  vexp::VexpEnvironment environment_ = vexp::VexpEnvironment::Production;
};

class VdkDependencyMetricsUserAcquisitionVexp final
    : public core::Vdk::Dependency<VdkDependencyMetricsUserAcquisition, vexp::VdkDependencyServicesVexp> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::acquisition
