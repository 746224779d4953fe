// UrlUtils: opens addresses with the system, through platform::UrlOpener.
//
// Addresses reach here from the server, from rich-text links and from buttons, so only https and
// the app stores' own schemes ("market", "itms-apps", "amzn") are opened; anything else is refused
// with an error line that shows the address without its query (it may carry a token). An empty
// address logs the operation's own error and opens nothing. Main thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::app {

class UrlUtils {
 public:
  static void OpenUrl(std::string_view url);
  static void OpenDataRequestUrl(std::string_view url);
  static void RedirectUrl(std::string_view url);

  // Whether the address's scheme is one the client opens.
  static bool IsAllowed(std::string_view url);
  // The address without its query and fragment, for logs.
  static std::string WithoutQuery(std::string_view url);
};

}  // namespace kavrik::app
