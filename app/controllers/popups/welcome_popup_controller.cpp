/*
 * Fills the welcome popup and level-up banner views from values their controllers already hold,
 * inside the RequestView callback, and plays the level-up sound once the banner's view has loaded.
 * Each callback also keeps a plain pointer to the view, which OnViewUnloaded clears.
 */
#include "app/controllers/popups/welcome_popup_controller.h"

#include "app/audio/audio_manager.h"
#include "app/audio/i_audio_service.h"
#include "app/audio/sound_type.h"
#include "app/controllers/popups/popup_services.h"

namespace kavrik::app::controllers {

void WelcomePopUpController::LoadView() {
  RequestView<IWelcomePopUpUiView>(views::UiViewOperation::CreateWelcomePopupUiView,
                                   [this](IWelcomePopUpUiView& view) {
                                     welcomePopUpUiView_ = &view;
                                     // The second button depends only on whether a second text was
                                     // set, not on whether it has an action.
                                     view.AddFirstButtonClick(onCompleted_, secondButtonText_.has_value());
                                     view.AddSecondButtonClick(onSecondActionSelected_);
                                     view.SetMessage(popupMessage_, firstButtonText_, secondButtonText_);
                                   });
}

void LevelTopPopUpController::LoadView() {
  RequestView<ILevelTopPopUpUiView>(views::UiViewOperation::CreateLevelTopPopUiView,
                                    [this](ILevelTopPopUpUiView& view) {
                                      levelTopPopUpUiView_ = &view;
                                      // Message before level: the view times its close from
                                      // receiving the level.
                                      view.SetMessage(popUpMessage_);
                                      view.SetLevel(level_);
                                    });
}

void LevelTopPopUpController::OnViewLoaded() {
  // Through the manager, which honours the player's sound switch and reaches the installed service.
  audio::AudioManager::Instance().PlaySfx(audio::SoundType::LevelUp, false);
}

}  // namespace kavrik::app::controllers
