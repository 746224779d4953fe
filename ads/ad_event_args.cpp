/*
 * Both constructors pass the surface name through EmptyStringToNull, so "" is stored as none,
 * while a stage is kept exactly as given.
 */
#include "ads/ad_event_args.h"

#include "ads/utils.h"

namespace kavrik::ads {

InterstitialAdEventArgs::InterstitialAdEventArgs(const std::optional<std::string>& surfaceName)
    : surfaceName_(Utils::EmptyStringToNull(surfaceName)) {}

InterstitialAdEventArgs::InterstitialAdEventArgs(const std::optional<std::string>& surfaceName,
                                                 std::optional<std::string> stage)
    : AdEventArgs(std::move(stage)), surfaceName_(Utils::EmptyStringToNull(surfaceName)) {}

}  // namespace kavrik::ads
