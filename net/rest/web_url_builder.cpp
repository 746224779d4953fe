/*
 * Collects a base address and a name=value list, and joins them only in Build. The constructor
 * copies the client parameters, so ClientParameters must be filled before a builder is made: later
 * changes don't reach it.
 */
#include "net/rest/web_url_builder.h"

#include <algorithm>

#include "platform/web/web_form.h"

namespace kavrik::net::rest {

ClientParameters& ClientParameters::Current() {
  static ClientParameters parameters;
  return parameters;
}

WebUrlBuilder::WebUrlBuilder(const std::string& baseUrl, const std::string& endPoint)
    : url_(baseUrl + "/" + endPoint) {
  const auto& client = ClientParameters::Current();
  // Being first in the list, these win over a later AddParameter with the same name.
  parameters_ = {
      {"client_build_number", client.buildNumber},
      {"client_app_version", client.appVersion},
      {"client_id", client.clientId ? std::to_string(*client.clientId) : std::string()},
      {"client_platform", client.platform ? std::string(core::ToString(*client.platform)) : std::string()}};
}

WebUrlBuilder& WebUrlBuilder::AddParameter(const std::string& key, const std::string& value) {
  const bool present =
      std::any_of(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == key; });
  if (!present) parameters_.emplace_back(key, value);
  return *this;
}

WebUrlBuilder& WebUrlBuilder::AddParameters(const ParameterList& parameters) {
  for (const auto& [key, value] : parameters) AddParameter(key, value);
  return *this;
}

std::string WebUrlBuilder::Build() const {
  // A copy, so Build can run again. Base "b" with an empty endpoint is held as "b/" and loses the
  // slash here, giving "b?".
  std::string url = url_;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += '?';
  for (const auto& [name, value] : parameters_) {
    url += name;
    url += '=';
    url += platform::WebForm::EncodeValue(value);
    url += '&';
  }
  while (!url.empty() && url.back() == '&') url.pop_back();
  return url;
}

}  // namespace kavrik::net::rest
