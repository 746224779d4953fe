// The table and jackpot prefabs' builders (registered as "Table" and "Jackpot" by RegisterViews).
#pragma once

#include <memory>

#include "game/model/hand_profile.h"

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::views {

void BuildTableView(platform::SceneObject& root, std::shared_ptr<const game::model::HandProfile> handProfile);
void BuildJackpotView(platform::SceneObject& root);

}  // namespace kavrik::views
