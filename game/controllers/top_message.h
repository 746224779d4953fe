// The top-of-screen message of a localization key, through the run's message banner (none
// installed: nothing is shown). Main thread only.
#pragma once

#include <string>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"

namespace kavrik::game::controllers {

inline void ShowLocalizedTopMessage(const std::string& key) {
  const auto& topMessages = app::controllers::ControllerServices::Instance().topMessages;
  if (topMessages != nullptr)
    topMessages->TriggerMessage(app::localization::Localization::Localized(key), false);
}

}  // namespace kavrik::game::controllers
