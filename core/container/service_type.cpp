/*
 * Cuts at the first '<' before searching, so "a::Box<b::Item>" gives "Box<b::Item>" and not
 * "Item>".
 */
#include "core/container/service_type.h"

namespace kavrik::core {

std::string_view ShortTypeName(std::string_view fullName) {
  const std::size_t templateStart = fullName.find('<');
  const std::string_view head = fullName.substr(0, templateStart);
  const std::size_t separator = head.rfind("::");
  return separator == std::string_view::npos ? fullName : fullName.substr(separator + 2);
}

}  // namespace kavrik::core
