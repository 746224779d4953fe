// The table and jackpot prefabs' builders (registered as "Table" and "Jackpot" by RegisterViews).
#pragma once

#include <functional>
#include <memory>

#include "game/model/hand_profile.h"

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::views {

class TableView;

// `makeView` adds the table's component (empty: a TableView).
void BuildTableView(platform::SceneObject& root, std::shared_ptr<const game::model::HandProfile> handProfile,
                    const std::function<TableView*(platform::SceneObject&)>& makeView = {});
void BuildJackpotView(platform::SceneObject& root);

}  // namespace kavrik::views
