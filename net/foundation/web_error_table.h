// WebErrorTable: the HTTP layer's error texts read as WebError values, and which of them are
// low-level failures worth repeating at once.
//
// A text may start with a platform error code ("-1009, The Internet connection appears to be
// offline."); PlatformCode reads it (-1 when there is none). FromErrorText maps an absent or empty
// text to None, a code by its range, and other texts by their wording. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/foundation/web_types.h"

namespace kavrik::net {

class WebErrorTable {
 public:
  static int PlatformCode(std::string_view text);
  static WebError FromErrorText(const std::optional<std::string>& text);
  static bool IsRetryableLowLevel(const std::optional<std::string>& text);
};

}  // namespace kavrik::net
