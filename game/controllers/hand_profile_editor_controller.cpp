/*
 * Links the editor's view to its controller: the view is requested on load, gets a weak link back,
 * and its close button ends in Close.
 */
#include "game/controllers/hand_profile_editor_controller.h"

namespace kavrik::game::controllers {

void HandProfileEditorController::LoadView() {
  RequestView<IHandProfileEditorUiView>(
      app::views::UiViewOperation::CreateHandProfileEditorUiView,
      [this](IHandProfileEditorUiView& view) { OnHandProfileEditorViewCreated(view); });
}

void HandProfileEditorController::OnHandProfileEditorViewCreated(IHandProfileEditorUiView& view) {
  handProfileEditorUiView_ = &view;
  // The link is weak so that the view does not keep its controller alive.
  view.SetController(std::weak_ptr<IHandProfileEditorController>(
      std::dynamic_pointer_cast<IHandProfileEditorController>(shared_from_this())));
}

void HandProfileEditorController::OnCloseButtonPressed() { Close(); }

void HandProfileEditorController::Clear() {
  // The view is cleared before the base class clears, while it can still be reached.
  if (handProfileEditorUiView_ != nullptr && UiView() != nullptr) handProfileEditorUiView_->Clear();
  Controller::Clear();
}

}  // namespace kavrik::game::controllers
