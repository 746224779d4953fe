#include "login/controllers/transition_controllers.h"

#include <utility>

namespace kavrik::login {

void TransitionController::RequestTransitionView(app::views::UiViewOperation operation) {
  RequestView<app::views::ITransitionView>(
      operation, [this](app::views::ITransitionView& view) { transitionView_ = &view; });
}

void TransitionController::LoadView() {
  RequestTransitionView(app::views::UiViewOperation::CreateTileTransitionUiView);
}

void TransitionController::Open(app::controllers::Action onOpened) {
  if (IsClosing() && transitionView_ != nullptr && UiView() != nullptr) {
    // Set first: the view reports its close end from inside ForceCloseAnimation, and that close must
    // keep the view for this opening.
    forcedToClose_ = true;
    transitionView_->ForceCloseAnimation();
  }
  gameBlockerView_.Show();
  Controller::Open(std::move(onOpened));
}

void TransitionController::UnloadView() {
  if (!forcedToClose_) Controller::UnloadView();
}

void TransitionController::OnClosed() {
  gameBlockerView_.Hide();
  Controller::OnClosed();
}

void TransitionController::OnBlockerViewCreated(app::views::IUiView& view) {
  gameBlockerView_ = HeldView(&view);
  view.Hide();
}

}  // namespace kavrik::login
