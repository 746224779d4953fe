// The feedback form on screen: an address field, a message field, Send and close. Given its
// controller, the form reports a well-formed example address as the address field's first value,
// so a player who never touches that field can still send. The warning under the address shows
// exactly while the controller finds the address invalid; Send is usable only when the controller
// enables it.
//
// Owned by its scene object; main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/feedback/feedback_controller.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

class FeedbackUiView final : public app::views::MonoUiView, public IFeedbackUiView {
 public:
  static constexpr const char* kExampleEmail = "player@example.com";

  app::ScaleButton* sendButton = nullptr;
  platform::TextLabel* emailWarningText = nullptr;  // may be absent

  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  void SetButtonEnabled(bool enabled) override;
  void SetWarningTextEnabled(bool emailValid) override;

  // The form's fields and buttons.
  void OnEmailFieldChanged(const std::string& email);
  void OnFeedbackFieldChanged(const std::string& feedback);
  void OnSendButtonPressed();
  void OnCloseButtonPressed();

 private:
  std::weak_ptr<app::controllers::IFeedbackController> feedbackController_;
};

}  // namespace kavrik::meta
