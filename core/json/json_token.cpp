#include "core/json/json_token.h"

namespace kavrik::core {

std::string ToString(JsonToken token) {
  if (token == JsonToken::Undefined) return "Undefined";
  std::string text;
  for (const JsonToken flag : EnumUtils::GetFlags(token, false, false)) {
    if (!text.empty()) text += ", ";
    text += kJsonTokenNames.Name(flag);
  }
  return text;
}

}  // namespace kavrik::core
