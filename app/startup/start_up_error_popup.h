// ShowStartUpErrorPopup: the basic error popup shown when start-up fails, so that the player sees
// that the client cannot go on instead of a silent screen. Message: the localized
// "login_unknown_error"; title: the error icon followed by the localized "login_error_popup_title";
// button: the localized "login_error_green_button_text". Closing it or pressing its button closes
// it.
//
// Main thread only. The popup is made by `factory` (so it reaches the factory's listener, if
// any); the caller keeps the returned controller alive while it is shown.
#pragma once

#include <memory>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"

namespace kavrik::app {

inline constexpr const char* kStartUpErrorMessageTerm = "login_unknown_error";
inline constexpr const char* kStartUpErrorTitleTerm = "login_error_popup_title";
inline constexpr const char* kStartUpErrorButtonTerm = "login_error_green_button_text";
inline constexpr const char* kStartUpErrorIcon = "<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">";

std::shared_ptr<controllers::BasicPopupController> ShowStartUpErrorPopup(
    controllers::ControllerFactory& factory);

}  // namespace kavrik::app
