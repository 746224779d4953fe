// PlayerSpeechBalloon: the balloon that words a seat's choice (checked, folded, how many cards it
// discarded) beside that seat. SetIndex moves the balloon to the seat's point; the texts are the
// localized terms "player_checked", "player_folded", "player_one_card_discarded",
// "player_zero_discarded" and "player_x_discarded" (with {0} the count). A position without a point
// logs an Error and leaves the balloon where it is. Owned by its scene object; main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

class PlayerSpeechBalloon final : public platform::Component {
 public:
  struct Parts {
    std::vector<platform::RectTransform*> points;  // one per table position
    platform::SceneObject* content = nullptr;      // the balloon
    platform::RectTransform* imageRectTransform = nullptr;
    platform::RectTransform* contentRectTransform = nullptr;
    platform::TextLabel* choiceText = nullptr;
  };

  void SetParts(Parts parts) { parts_ = std::move(parts); }

  void SetIndex(int position);
  void ShowChecked();
  void ShowFolded();
  void ShowNumberOfDiscardedCards(int numberOfDiscardedCards);
  void Hide();

 private:
  void ShowText(std::string text);

  Parts parts_;
};

}  // namespace kavrik::views
