#include "core/json/json.h"

#include <istream>
#include <iterator>

namespace kavrik::core {

JsonValue Json::Deserialize(std::string_view text) { return json_detail::ParseTree(text, {}); }

JsonValue Json::Deserialize(const char* text) {
  if (text == nullptr) return {};
  return Deserialize(std::string_view(text));
}

JsonValue Json::Deserialize(std::istream* stream) {
  if (stream == nullptr) return {};
  const std::string text{std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
  return Deserialize(std::string_view(text));
}

}  // namespace kavrik::core
