// What a player sees of the gift panel's tiles at the screen size in use: which tiles lie whole in
// the grid's viewport, that nothing of the grid is drawn or touched outside it, and that a tile in
// view lies whole inside the panel, clear of SEND and SEND TO ALL; a drag of the grid by touch; and
// the catalogue of a tab as long as the server makes it. For the tests of the panel alone and on
// the assembled client. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/model/gift.h"
#include "net/protocol/social_messages.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"
#include "tests/support/screen_checks.h"
#include "views/gifts/gift_ui_view.h"

namespace kavrik::views::testing::gift_checks {

// The catalogue with `count` gifts on the first tab, the food and drinks, each $10 dearer than the
// one before.
inline net::protocol::FetchAllGiftsResponse FirstTabOf(int count) {
  net::protocol::FetchAllGiftsResponse response;
  response.GiftPrints = std::make_shared<std::vector<net::protocol::Record<net::protocol::GiftPrint>>>();
  for (int i = 0; i < count; ++i) {
    auto print = std::make_shared<net::protocol::GiftPrint>();
    print->GiftId = i + 1;
    print->Cost = std::int64_t{10} * (i + 1);
    print->Type = std::string(game::model::kGiftTypeNames.Name(static_cast<game::model::GiftType>(i + 1)));
    print->Category = std::string("Food & Drink");
    response.GiftPrints->push_back(print);
  }
  return response;
}

// The grid's viewport, and the panel it lies on.
inline platform::SceneObject& Viewport(const GiftUiView& panel) {
  return panel.giftItemHolder->GetTransform().Parent()->GetSceneObject();
}
inline platform::SceneObject& Background(const GiftUiView& panel) {
  return Viewport(panel).GetTransform().Parent()->GetSceneObject();
}

// How far the grid is scrolled, in canvas units: 0 with its first row at the top.
inline float Scrolled(const GiftUiView& panel) { return panel.giftItemHolder->AnchoredPosition().y; }

// A row's height on the screen, from the first row's tiles to the second's (pixels).
inline float RowHeight(const GiftUiView& panel) {
  const std::vector<GiftItemUiView*> tiles = panel.ItemViews();
  if (tiles.size() < 7) return 0.0f;
  return screen_checks::ScreenRectOf(tiles[0]->GetSceneObject()).YMax() -
         screen_checks::ScreenRectOf(tiles[6]->GetSceneObject()).YMax();
}

// What is wrong with the tiles as the panel shows them now, one line each: a part of the grid drawn
// outside the viewport, a tile in view that leaves the panel or lies on a buy button, a touch just
// outside the viewport's edges that meets a tile. The place on the tab of each tile wholly in view
// goes into `whole`.
inline std::vector<std::string> TileProblems(GiftUiView& panel, std::set<std::size_t>& whole) {
  platform::SceneObject& viewport = Viewport(panel);
  platform::SceneObject& grid = panel.giftItemHolder->GetSceneObject();
  std::vector<std::string> problems = screen_checks::DrawnOutside(grid, viewport, false);
  const platform::Rect view = screen_checks::ScreenRectOf(viewport);
  const platform::Rect box = screen_checks::ScreenRectOf(Background(panel));
  const std::vector<GiftItemUiView*> tiles = panel.ItemViews();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const platform::Rect tile = screen_checks::ScreenRectOf(tiles[i]->GetSceneObject());
    if (!screen_checks::Inside(view, tile)) continue;
    whole.insert(i);
    if (!screen_checks::Inside(box, tile))
      problems.push_back(fmt::format("tile {0} at {1} leaves the panel {2}", i, screen_checks::Describe(tile),
                                     screen_checks::Describe(box)));
    for (const app::ScaleButton* buy : {panel.buyGiftButton, panel.buyAllGiftButton}) {
      platform::SceneObject& button = buy->GetSceneObject();
      if (screen_checks::Overlap(tile, screen_checks::ScreenRectOf(button)))
        problems.push_back(fmt::format("tile {0} lies on {1}", i, button.Name()));
    }
  }
  // Over the rows the viewport hides, a touch meets no tile.
  for (const float y : {view.YMin() - 2.0f, view.YMax() + 2.0f}) {
    for (int column = 0; column < 6; ++column) {
      const platform::Vector2 at{view.XMin() + view.width * (static_cast<float>(column) + 0.5f) / 6.0f, y};
      for (const auto& hit : platform::EventSystem::RaycastAll(at)) {
        const platform::SceneObject* object = hit.gameObject.Get();
        if (object != nullptr && screen_checks::IsBelow(*object, grid))
          problems.push_back(screen_checks::PathOf(*object) + " takes a touch outside the viewport at " +
                             screen_checks::Describe(at));
      }
    }
  }
  return problems;
}

// Drags the grid by `dy` pixels (up when positive) with a finger that starts in its viewport.
inline std::string DragTiles(GiftUiView& panel, float dy) {
  return screen_checks::Swipe(Viewport(panel), 0.0f, dy);
}

}  // namespace kavrik::views::testing::gift_checks
