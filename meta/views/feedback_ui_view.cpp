/*
 * Passes the form's input on to the controller and applies the controller's answers to the Send
 * button and the address warning; input that arrives while no controller is alive is dropped.
 */
#include "meta/views/feedback_ui_view.h"

#include "platform/engine/scene_object.h"

namespace kavrik::meta {

void FeedbackUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  MonoUiView::SetController(controller);
  feedbackController_ = std::dynamic_pointer_cast<app::controllers::IFeedbackController>(controller.lock());
  // The cached controller has to be set first: this call goes through it and would otherwise be
  // lost.
  OnEmailFieldChanged(kExampleEmail);
}

void FeedbackUiView::SetButtonEnabled(bool enabled) {
  if (sendButton == nullptr) return;
  sendButton->SetButtonEnabled(enabled);
  sendButton->SetInteractable(enabled);
}

void FeedbackUiView::SetWarningTextEnabled(bool emailValid) {
  // The flag says the address is valid, so it is inverted here: true hides the warning, false
  // shows it.
  if (emailWarningText != nullptr) emailWarningText->GetSceneObject().SetActive(!emailValid);
}

void FeedbackUiView::OnEmailFieldChanged(const std::string& email) {
  if (const auto controller = feedbackController_.lock()) controller->OnEmailFieldChanged(email);
}

void FeedbackUiView::OnFeedbackFieldChanged(const std::string& feedback) {
  if (const auto controller = feedbackController_.lock()) controller->OnFeedbackFieldChanged(feedback);
}

void FeedbackUiView::OnSendButtonPressed() {
  if (const auto controller = feedbackController_.lock()) controller->OnSendButtonPressed();
}

void FeedbackUiView::OnCloseButtonPressed() {
  if (const auto controller = ViewController()) controller->Close();
}

}  // namespace kavrik::meta
