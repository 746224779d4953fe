#include "kit/common/services_settings.h"

#include <chrono>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

namespace kavrik::kit {

namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

const std::map<kit::VarloServicesEnvironment, std::string>& ServicesSettings::VarloServicesUrls() {
  // Configuration of this build: the maker's service endpoints per environment.
  static const std::map<kit::VarloServicesEnvironment, std::string> urls{
      {kit::VarloServicesEnvironment::Production, "https://services.varlo.com/"},
      {kit::VarloServicesEnvironment::Staging, "https://services-staging.varlo.com/"},
      {kit::VarloServicesEnvironment::Internal, "https://services-internal.varlo.com/"}};
  return urls;
}

std::string ServicesSettings::UrlOf(kit::VarloServicesEnvironment environment) {
  const auto& urls = VarloServicesUrls();
  const auto it = urls.find(environment);
  return it == urls.end() ? std::string() : it->second;
}

ServicesSettings::ServicesSettings(const std::optional<std::string>& varloAppId,
                                   const std::optional<std::string>& serviceUrl, float serviceTimeout,
                                   std::optional<std::uint32_t> minimumCompressionLength,
                                   kit::VarloServicesEnvironment environment) {
  core::MultiPreconditions checks;
  checks.NotNullStruct(varloAppId, "varloAppId");
  checks.NotNullStruct(serviceUrl, "serviceUrl");
  checks.True(serviceTimeout >= 0.0f, "serviceTimeout >= 0f");
  if (!checks.IsSuccessful()) return;
  varloAppId_ = varloAppId;
  varloServiceUrl_ = *serviceUrl;
  serviceTimeoutTimeSpan_ = std::chrono::duration_cast<core::TimeSpan>(Seconds(serviceTimeout));
  minimumCompressionLength_ = minimumCompressionLength;
  environment_ = environment;
  if (varloServiceUrl_ != UrlOf(environment)) {
    core::Log<ServicesSettings>::Warn("ServiceSettings(): VarloServiceUrl={0} does not match {1}.",
                                      varloServiceUrl_, ToString(environment));
  }
}

float ServicesSettings::ServiceTimeout() const {
  return static_cast<float>(std::chrono::duration_cast<Seconds>(serviceTimeoutTimeSpan_).count());
}

ServicesSettings::Builder::Builder(const ServicesSettings& settings)
    : varloAppId_(settings.varloAppId_),
      varloServiceUrl_(settings.varloServiceUrl_),
      serviceTimeoutTimeSpan_(settings.serviceTimeoutTimeSpan_),
      threadDispatcher_(settings.threadDispatcher_),
      minimumCompressionLength_(settings.minimumCompressionLength_),
      environment_(settings.environment_) {}

// NOLINTBEGIN(bugprone-macro-parentheses): a definition, not an expression
#define KAVRIK_BUILDER_SETTER(Name, Type, field)                                \
  ServicesSettings::Builder& ServicesSettings::Builder::Set##Name(Type value) { \
    (field) = std::move(value);                                                 \
    return *this;                                                               \
  }
// NOLINTEND(bugprone-macro-parentheses)
KAVRIK_BUILDER_SETTER(VarloAppId, std::optional<std::string>, varloAppId_)
KAVRIK_BUILDER_SETTER(VarloServiceUrl, std::string, varloServiceUrl_)
KAVRIK_BUILDER_SETTER(ServiceTimeoutTimeSpan, core::TimeSpan, serviceTimeoutTimeSpan_)
KAVRIK_BUILDER_SETTER(ThreadDispatcher, Dispatcher, threadDispatcher_)
KAVRIK_BUILDER_SETTER(MinimumCompressionLength, std::optional<std::uint32_t>, minimumCompressionLength_)
KAVRIK_BUILDER_SETTER(VarloServicesEnvironment, kit::VarloServicesEnvironment, environment_)
KAVRIK_BUILDER_SETTER(AllowCustomServiceUrl, bool, allowCustomServiceUrl_)
KAVRIK_BUILDER_SETTER(AllowNullHttpResponses, bool, allowNullHttpResponses_)
#undef KAVRIK_BUILDER_SETTER

std::shared_ptr<ServicesSettings> ServicesSettings::Builder::Build() const {
  // Both checks only report: settings are built regardless, a negative time meaning no limit.
  core::Preconditions::NotNullStruct(varloAppId_, "ServicesSettings.VarloAppId");
  core::Preconditions::False(serviceTimeoutTimeSpan_ < core::TimeSpan::zero(),
                             "ServiceTimeoutTimeSpan is negative.");
  auto settings = std::make_shared<ServicesSettings>();
  settings->varloServiceUrl_ = varloServiceUrl_;
  const std::string tableUrl = UrlOf(environment_);
  if (varloServiceUrl_.empty()) {
    settings->varloServiceUrl_ = tableUrl;
  } else if (!allowCustomServiceUrl_ && varloServiceUrl_ != tableUrl) {
    core::Log<ServicesSettings>::Warn("ServiceSettings.Build(): VarloServiceUrl={0} does not match {1}.",
                                      varloServiceUrl_, ToString(environment_));
  }
  settings->varloAppId_ = varloAppId_;
  settings->serviceTimeoutTimeSpan_ = serviceTimeoutTimeSpan_;
  settings->threadDispatcher_ = threadDispatcher_;
  settings->minimumCompressionLength_ = minimumCompressionLength_;
  settings->environment_ = environment_;
  settings->allowNullHttpResponses_ = allowNullHttpResponses_;
  return settings;
}

}  // namespace kavrik::kit
