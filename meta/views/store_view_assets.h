// The store's view assets: "InAppPurchaser" (StoreUiView: wallet chips and tickets with their
// landing points, the free, chips and premium-coin tabs, each with its button, icon holder, page,
// scrolling viewport and content parent, the close button, the decorative StoreChipsDemo, six
// chip-pack pictures and one picture per free reward type) and its tile template (StoreItemUiView
// with every text, mark, effect and the bonus star and bar). Registered by RegisterMetaViews.
//
// In the reference layout: the wallet and the close button along the top of the safe area, the
// tabs under them, and each tab's tiles side by side in the middle of its page (the safe area's
// width holds the six packs of the chip pictures). A longer row scrolls: a drag on the page moves
// it between its ends, starting at its first tile, and only the tiles wholly in the page's
// viewport are drawn and take taps; the buy buttons answer a click, which a drag never makes.
#pragma once

#include <cstddef>

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::meta {

inline constexpr std::size_t kStoreChipPictures = 6;

void BuildStoreView(platform::SceneObject& root);
void BuildStoreItemView(platform::SceneObject& root);

}  // namespace kavrik::meta
