// The sprite asset the game's messages draw their inline icons from: "kavrik_sprite_assets", with
// "error_icon" (a red disc with a white exclamation mark) and "wifi_icon" (a signal fan), as the
// messages name them in <sprite="kavrik_sprite_assets" name="..."> tags.
//
// RegisterTextSprites registers it with the packaged resources, where a label's renderer finds it;
// registering again replaces it with an equal one. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace kavrik::platform {
class SpriteAtlas;
}

namespace kavrik::app::views::parts {

inline constexpr const char* kKavrikSpriteAssets = "kavrik_sprite_assets";

// The asset's icons, drawn on one texture.
std::shared_ptr<const platform::SpriteAtlas> MakeKavrikSpriteAssets();
void RegisterTextSprites();

// One icon of a sprite asset for inline text: its entry's name and its picture, the colour at each
// point (x, y) of a kTextIconSize-texel square counted from its lower-left corner (clear where the
// icon paints nothing). A label draws it in a glyph's place.
inline constexpr int kTextIconSize = 32;
struct TextIcon {
  std::string name;
  std::function<platform::Color(float x, float y)> paint;
};
// The icons side by side on one texture named `assetName`, each an entry of its own name.
std::shared_ptr<const platform::SpriteAtlas> MakeTextIconAtlas(const std::string& assetName,
                                                               const std::vector<TextIcon>& icons);

}  // namespace kavrik::app::views::parts
