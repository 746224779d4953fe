// WebForm: the HTML form encoding (application/x-www-form-urlencoded) of the engine's web layer.
//
// EncodeValue writes the UTF-8 bytes of a text in form style: letters, digits and - _ . ! * ( )
// stay, a space becomes "+", every other byte "%" and two upper-case hexadecimal digits.
// Encode joins name=value pairs with "&", names and values both encoded, in the given order.
//
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrik::platform {

class WebForm {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

  static std::string EncodeValue(std::string_view text);
  static std::string Encode(const Fields& fields);
};

}  // namespace kavrik::platform
