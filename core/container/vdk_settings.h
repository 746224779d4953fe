// VdkSettings: the application facts every container is built with (its application id and
// version). Immutable; every builder registers its settings as the VdkSettings service.
#pragma once

#include <string>
#include <utility>

namespace kavrik::core {

class VdkSettings {
 public:
  VdkSettings(std::string appId, std::string appVersion)
      : appId_(std::move(appId)), appVersion_(std::move(appVersion)) {}

  const std::string& AppId() const { return appId_; }
  const std::string& AppVersion() const { return appVersion_; }

 private:
  std::string appId_;
  std::string appVersion_;
};

}  // namespace kavrik::core
