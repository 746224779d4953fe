// WebUrlBuilder: builds a backend URL: base URL, "/", endpoint, then "?" and every parameter as
// name=value joined by "&", starting with the four client parameters (client_build_number,
// client_app_version, client_id, client_platform). A name already present keeps its first value.
// Values are form-encoded ("+" for a space, upper-case "%XX"); names are written as they are.
//
// The client parameters come from ClientParameters, which start-up sets once from the build
// information and the device (build number, version, client id, platform); a value start-up has
// not set is written empty, and the start-up's seam walk names it. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/device/device_enums.h"

namespace kavrik::net::rest {

struct ClientParameters {
  std::string buildNumber;
  std::string appVersion;
  std::optional<std::int64_t> clientId;
  std::optional<core::Platform> platform;

  static ClientParameters& Current();
};

class WebUrlBuilder {
 public:
  using ParameterList = std::vector<std::pair<std::string, std::string>>;

  WebUrlBuilder(const std::string& baseUrl, const std::string& endPoint);

  WebUrlBuilder& AddParameter(const std::string& key, const std::string& value);
  WebUrlBuilder& AddParameters(const ParameterList& parameters);
  std::string Build() const;

 private:
  std::string url_;
  ParameterList parameters_;
};

}  // namespace kavrik::net::rest
