#include "login/controllers/transition_controllers.h"

#include <utility>

namespace kavrik::login {

void TransitionController::RequestTransitionView(app::views::UiViewOperation operation) {
  RequestView<app::views::ITransitionView>(operation,
                                           [this](app::views::ITransitionView& view) { _transitionView = &view; });
}

void TransitionController::LoadView() {
  RequestTransitionView(app::views::UiViewOperation::CreateTileTransitionUiView);
}

void TransitionController::Open(app::controllers::Action onOpened) {
  if (IsClosing() && _transitionView != nullptr && UiView() != nullptr) {
    // Set first: the view reports its close end from inside ForceCloseAnimation, and that close must
    // keep the view for this opening.
    _forcedToClose = true;
    _transitionView->ForceCloseAnimation();
  }
  _gameBlockerView.Show();
  Controller::Open(std::move(onOpened));
}

void TransitionController::UnloadView() {
  if (!_forcedToClose) Controller::UnloadView();
}

void TransitionController::OnClosed() {
  _gameBlockerView.Hide();
  Controller::OnClosed();
}

void TransitionController::OnBlockerViewCreated(app::views::IUiView& view) {
  _gameBlockerView = HeldView(&view);
  view.Hide();
}

}  // namespace kavrik::login
