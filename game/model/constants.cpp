/*
 * Derives the first-install setting from stored preferences; a missing flag yields true.
 */
#include "game/model/constants.h"

#include <string>

namespace kavrik::game::model {

void Constants::RefreshIsFirstInstall(app::prefs::Prefs& prefs) {
  SetIsFirstInstall(!prefs.GetBool(std::string(PrefsKeyTutorialShowed), false));
}

}  // namespace kavrik::game::model
