// The headless engine's name and version, as the analytics and the ads engine report them.
#pragma once

#include <string_view>

namespace kavrik::platform {

inline constexpr std::string_view kEnginePackageName = "Kavrik.HeadlessEngine";
inline constexpr std::string_view kEngineVersion = "1.0.0";

}  // namespace kavrik::platform
