/*
 * Fills the two jackpot texts on each view load and lets active_ alone decide whether a press
 * opens or closes the panel. Both closing paths here reset that flag, since a stale true would
 * turn the next press into another close.
 */
#include "game/controllers/jackpot_info_controller.h"

#include <fmt/format.h>

#include "game/model/constants.h"

namespace kavrik::game::controllers {

using model::Constants;

std::string JackpotInfoController::ResetTimeText(int jackpotResetTime) {
  // "{}" writes the shortest text that reads back as the same float: 24 for 24.0, 0.5 for 0.5.
  return fmt::format("{}", static_cast<float>(jackpotResetTime) / 60.0f);
}

// On a press that closes the panel, onOpenedCb is dropped without being run.
void JackpotInfoController::Open(Action onOpenedCb) {
  if (!active_) {
    active_ = true;
    Controller::Open(std::move(onOpenedCb));
  } else {
    Close();
    active_ = false;
  }
}

void JackpotInfoController::OnClosePressed() {
  Close();
  active_ = false;
}

void JackpotInfoController::LoadView() {
  RequestView<tables::IJackpotInfoUiView>(
      app::views::UiViewOperation::CreateJackpotInfoUiView,
      [this](tables::IJackpotInfoUiView& view) { jackpotInfoUiView_ = &view; });
}

void JackpotInfoController::OnViewLoaded() {
  if (jackpotInfoUiView_ == nullptr) return;
  jackpotInfoUiView_->SetResetJackpotText(ResetTimeText(Constants::JackpotResetTime()));
  jackpotInfoUiView_->SetWinJackpotText(std::to_string(Constants::NumberOfCheckedUsersToGiveJackpot()));
}

}  // namespace kavrik::game::controllers
