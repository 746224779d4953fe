// The gift and chat panels' assets: "GiftPanel" (four category tabs with their highlights, the
// tiles of a tab, however many, in a grid that a masked viewport shows and a drag scrolls, buy
// and buy-for-everyone clear of it), its tile "GiftItem" (icon, price, picked mark) and "Chat"
// (the twelve phrase buttons, each with its caption, and the twelve emoji buttons, numbered in the
// chat bubble's emoji order). Each panel's root covers the screen and leaves it to the table; the
// panel lies in the middle of the root's safe-area frame. RegisterGiftAndChatPanels registers the prefabs
// with the asset loader and lists the panels with the UI view loader under their view names. Solid-colour
// sprites of the headless engine. Main thread only.
#pragma once

#include <memory>
#include <vector>

namespace kavrik::platform {
class AssetLoader;
class Sprite;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::views {

// `giftSprites` by server gift id (0 the block icon, 39 the unblock icon). `uiViewLoader` may be
// none: the prefabs are then only registered.
void RegisterGiftAndChatPanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader,
                               std::vector<std::shared_ptr<const platform::Sprite>> giftSprites);

}  // namespace kavrik::views
