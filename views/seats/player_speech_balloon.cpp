/*
 * Picks the words for a seat's choice, puts them into the balloon and places it. The Show methods
 * settle the wording and leave writing and revealing to ShowText, which Hide undoes. SetIndex
 * touches neither text nor visibility, so it can run before or after a text is shown, and the
 * place lasts through Hide.
 */
#include "views/seats/player_speech_balloon.h"

#include <optional>
#include <string>
#include <utility>

#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "core/text/format.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace kavrik::views {

using app::localization::Localization;

void PlayerSpeechBalloon::SetIndex(int position) {
  // The sign is tested before the cast, since a negative position would turn into a huge index.
  if (position < 0 || static_cast<std::size_t>(position) >= parts_.points.size() ||
      parts_.points[static_cast<std::size_t>(position)] == nullptr || parts_.content == nullptr) {
    app::reporting::Logger::Error("[PlayerSpeechBalloon]::SetIndex: no balloon point for position {0}.",
                                  position);
    return;
  }
  const platform::Transform& point = parts_.points[static_cast<std::size_t>(position)]->GetTransform();
  // Copies the local position unchanged, so point and balloon match only while their parents share
  // the same frame.
  parts_.content->GetTransform().SetLocalPosition(point.LocalPosition());
}

void PlayerSpeechBalloon::ShowChecked() { ShowText(Localization::Localized("player_checked")); }

void PlayerSpeechBalloon::ShowFolded() { ShowText(Localization::Localized("player_folded")); }

void PlayerSpeechBalloon::ShowNumberOfDiscardedCards(int numberOfDiscardedCards) {
  // One and zero have whole sentences of their own; other counts fill {0}, so 3 is passed as "3".
  if (numberOfDiscardedCards == 1) {
    ShowText(Localization::Localized("player_one_card_discarded"));
  } else if (numberOfDiscardedCards == 0) {
    ShowText(Localization::Localized("player_zero_discarded"));
  } else {
    // The term is a translator's text; a malformed one is shown as it stands.
    const std::string format = Localization::Localized("player_x_discarded");
    const std::string count = std::to_string(numberOfDiscardedCards);
    const core::FormatArg args[] = {core::FormatArg(count)};
    std::optional<std::string> text = core::TryFormat(format, args);
    if (!text) {
      app::reporting::Logger::Error(
          "[PlayerSpeechBalloon]::ShowNumberOfDiscardedCards: \"{0}\" is not a valid format, so it shows as "
          "it is.",
          format);
    }
    ShowText(text ? *text : format);
  }
}

void PlayerSpeechBalloon::Hide() {
  if (parts_.choiceText != nullptr) parts_.choiceText->SetText("");
  if (parts_.content != nullptr) parts_.content->SetActive(false);
}

void PlayerSpeechBalloon::ShowText(std::string text) {
  // The words go in before the balloon is activated, so it does not appear with the previous text.
  if (parts_.choiceText != nullptr) parts_.choiceText->SetText(std::move(text));
  if (parts_.content != nullptr) parts_.content->SetActive(true);
}

}  // namespace kavrik::views
