#include "kit/common/secret_masking.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/json/json.h"
#include "net/foundation/log_masking.h"

namespace kavrik::kit {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

void MaskTree(core::JsonValue& value) {
  if (auto* list = value.GetIf<core::JsonValue::List>()) {
    for (auto& element : *list) MaskTree(element);
    return;
  }
  auto* object = value.GetIf<core::JsonObject>();
  if (object == nullptr) return;
  for (auto& [name, member] : *object) {
    if (SecretMasking::IsSecretName(name)) {
      member = core::JsonValue(std::string(net::LogMasking::kMask));
    } else {
      MaskTree(member);
    }
  }
}

}  // namespace

bool SecretMasking::IsSecretName(std::string_view name) {
  static constexpr std::array<std::string_view, 3> kFragments{"password", "token", "secret"};
  const std::string lower = Lower(name);
  if (lower == "pin") return true;  // the privacy portal's one-time login code
  for (const auto fragment : kFragments) {
    if (lower.find(fragment) != std::string::npos) return true;
  }
  return net::LogMasking::IsSecretName(name);
}

std::string SecretMasking::MaskJsonBody(std::string_view json) {
  core::JsonValue tree = core::Json::Deserialize(json);
  if (tree.IsNull()) return net::LogMasking::MaskText(json);
  MaskTree(tree);
  return core::Json::Serialize(tree);
}

std::string SecretMasking::MaskHeader(std::string_view name, std::string_view value) {
  if (Lower(name) == "authorization") return std::string(net::LogMasking::kMask);
  return std::string(value);
}

}  // namespace kavrik::kit
