// The sprite asset the game's messages draw their inline icons from: "kavrik_sprite_assets", with
// "error_icon" (a red disc with a white exclamation mark) and "wifi_icon" (a signal fan), as the
// messages name them in <sprite="kavrik_sprite_assets" name="..."> tags.
//
// RegisterTextSprites registers it with the packaged resources, where a label's renderer finds it;
// registering again replaces it with an equal one. Main thread only.
#pragma once

#include <memory>

namespace kavrik::platform {
class SpriteAtlas;
}

namespace kavrik::app::views::parts {

inline constexpr const char* kKavrikSpriteAssets = "kavrik_sprite_assets";

// The asset's icons, drawn on one texture.
std::shared_ptr<const platform::SpriteAtlas> MakeKavrikSpriteAssets();
void RegisterTextSprites();

}  // namespace kavrik::app::views::parts
