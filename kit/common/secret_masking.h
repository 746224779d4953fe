// SecretMasking: keeps the kit's credentials out of log lines. Request bodies of the identity
// service carry passwords and tokens, which the networking layer's masks do not all know.
//
// MaskJsonBody replaces, at any depth, the value of every member whose name contains "password",
// "token" or "secret" (ignoring case), is "pin", or is one of the networking layer's secret names
// with the mask; text that is not JSON is masked by the networking layer's free-text rules. MaskHeader
// masks the value of "Authorization". Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::kit {

class SecretMasking {
 public:
  static bool IsSecretName(std::string_view name);
  static std::string MaskJsonBody(std::string_view json);
  static std::string MaskHeader(std::string_view name, std::string_view value);
};

}  // namespace kavrik::kit
