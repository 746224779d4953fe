// The sprite assets the tutorial's pages and the coaching tips draw their inline icons from, as the
// texts name them in <sprite="..." name="..."> tags:
// - "spritesheet_card_icons": the four suits in their colours, "diamond" and "heart" red, "clubs"
//   and "spades" black;
// - "spritesheet_tutorial_icons": the round results the texts tell of, "winner" (a gold crown),
//   "kavrik" (the seat's orange Kavrik mark, a white K on it), "tie" (the seat's lilac tie mark, an
//   equals sign on it) and "trick_zero" (the trick counter showing 0).
//
// RegisterTutorialTextSprites registers both with the packaged resources, where a label's renderer
// finds them; registering again replaces them with equal ones. Main thread only.
#pragma once

#include <memory>

namespace kavrik::platform {
class SpriteAtlas;
}

namespace kavrik::tutorial::views {

inline constexpr const char* kCardIconSprites = "spritesheet_card_icons";
inline constexpr const char* kTutorialIconSprites = "spritesheet_tutorial_icons";

std::shared_ptr<const platform::SpriteAtlas> MakeCardIconSprites();
std::shared_ptr<const platform::SpriteAtlas> MakeTutorialIconSprites();
void RegisterTutorialTextSprites();

}  // namespace kavrik::tutorial::views
