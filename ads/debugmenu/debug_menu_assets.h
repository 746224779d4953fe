// The ads debug menu's view assets, registered by name with the engine's resources: the menu
// ("VADEDebugMenu"), the demo scene that holds it with the facade and the demo script
// ("VADEDemoScene"), and the menu's configuration of example slots ("VADEDebugMenuConfig").
// Only the demo executable and the tests register them; the client never does.
#pragma once

#include <string_view>

namespace kavrik::ads::debugmenu {

inline constexpr std::string_view kMenuPrefab = "VADEDebugMenu";
inline constexpr std::string_view kDemoScenePrefab = "VADEDemoScene";
inline constexpr std::string_view kMenuConfigText = "VADEDebugMenuConfig";
// The demo's app id, as stored in the scene for the facade.
inline constexpr std::string_view kDemoAppId = "vade-demo";

void RegisterDebugMenuAssets();

}  // namespace kavrik::ads::debugmenu
