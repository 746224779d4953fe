// The table and jackpot prefabs' builders (registered as "Table" and "Jackpot" by RegisterViews).
#pragma once

#include <functional>
#include <memory>

#include "game/model/hand_profile.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::views {

class TableView;

// Where the jackpot's frame lies over the table, in world units from the screen's centre (100
// canvas units each), and its size in canvas units: the game screen's bar keeps its jackpot
// rectangle, where the five-trick flights end, on it.
inline constexpr platform::Vector3 kJackpotPlace{0.0f, 2.78f, 0.0f};
inline constexpr platform::Vector2 kJackpotFrameSize{220.0f, 80.0f};

// `makeView` adds the table's component (empty: a TableView).
void BuildTableView(platform::SceneObject& root, std::shared_ptr<const game::model::HandProfile> handProfile,
                    const std::function<TableView*(platform::SceneObject&)>& makeView = {});
void BuildJackpotView(platform::SceneObject& root);

}  // namespace kavrik::views
