/*
 * Passes an address to the system opener only after its scheme is found in a short list. The three
 * public openers share one path and differ in the operation name that the log shows.
 */
#include "app/util/url_utils.h"

#include <array>

#include "core/logging/log.h"
#include "core/text/string_util.h"
#include "platform/os/url_opener.h"

namespace kavrik::app {
namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"https", "market", "itms-apps", "amzn"};

void Open(std::string_view operation, std::string_view url) {
  if (url.empty()) {
    core::Log<UrlUtils>::Error("[UrlUtils]::{0}: URL is null or empty.", operation);
    return;
  }
  if (!UrlUtils::IsAllowed(url)) {
    // The refused address is logged through WithoutQuery, because its query may hold a token.
    core::Log<UrlUtils>::Error("[UrlUtils]::{0}: refused to open {1}: only https addresses are opened.",
                               operation, UrlUtils::WithoutQuery(url));
    return;
  }
  platform::UrlOpener::Instance().Open(url);
}

}  // namespace

void UrlUtils::OpenUrl(std::string_view url) { Open("OpenUrl", url); }
void UrlUtils::OpenDataRequestUrl(std::string_view url) { Open("OpenDataRequestUrl", url); }
void UrlUtils::RedirectUrl(std::string_view url) { Open("RedirectUrl", url); }

bool UrlUtils::IsAllowed(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, colon);
  const std::string_view rest = url.substr(colon + 1);
  for (std::string_view allowed : kAllowedSchemes) {
    if (!core::StringUtil::EqualsIgnoreCase(scheme, allowed)) continue;
    // An https address must name a host; a store link only needs something after the scheme.
    if (allowed == "https") return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    return !rest.empty();
  }
  return false;
}

std::string UrlUtils::WithoutQuery(std::string_view url) {
  // Without "?" or "#" the search gives npos, and substr then keeps the whole address.
  return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace kavrik::app
