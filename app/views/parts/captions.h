// What a button says it does: a caption read from the game's translation table, a symbol players
// know drawn as text (a close button's ×, an information button's i), or, for a toggle, a caption
// beside it. A caption covers its button and is centred on it, so it stays on the button at every
// size and follows the button's press scale; it takes no rays, so a tap on it reaches its button.
//
// For prefab builders; main thread only.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace kavrik::platform {
class SceneObject;
class TextLabel;
}  // namespace kavrik::platform

namespace kavrik::app::views::parts {

// The multiplication sign (U+00D7) in UTF-8, which the game's font draws: a close button's symbol.
inline constexpr const char* kCloseSymbol = "\xC3\x97";
// An information button's symbol.
inline constexpr const char* kInfoSymbol = "i";

// The text of `term` in the game's translation table. The term itself while no table is installed
// (a prefab built before start-up installs it), so a caption is never blank for want of one.
std::string CaptionText(const std::string& term);

// `button`'s caption, a child named `name`, reading `term` translated.
platform::TextLabel* TranslatedCaption(platform::SceneObject& button, const char* name,
                                       const std::string& term, float fontSize = 20.0f);
// `button`'s symbol, a child named `name`, drawn as text as it is (not translated).
platform::TextLabel* SymbolCaption(platform::SceneObject& button, const char* name, const std::string& symbol,
                                   float fontSize = 26.0f);
// A toggle's caption: a label named `name` in the toggle's parent, `width` wide and as tall as the
// toggle, its left edge `gap` units right of the toggle's, reading `term` translated, left aligned.
platform::TextLabel* CaptionBeside(platform::SceneObject& toggle, const char* name, const std::string& term,
                                   float width, float fontSize = 18.0f, float gap = 8.0f);

}  // namespace kavrik::app::views::parts
