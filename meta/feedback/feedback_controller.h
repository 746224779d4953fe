// The feedback form: the player writes a message with a contact address and sends it to support,
// with the client's logs and, when given, a screenshot.
//
// FeedbackController keeps the form's values (they survive closing; a later Open replaces only
// the three opening arguments) and decides when Send is usable: the address passes the mail
// validator (5 characters or more and its pattern) and the message has more than 3 characters,
// counted in UTF-16 units as every player text limit is ("ééé" is 3, one emoji 2).
// The warning shows exactly while the address is not valid. Send makes a FeedbackCommand, closes
// the form at once and, when the command completes (success or failure), tracks the feedback
// event. The command's own popups tell the player the outcome.
//
// Opened from the settings screen (not anonymous, `LobbySettings`), the login screen (anonymous,
// `LoginScreen`) and the in-game options (`InGameOption`, with its screenshot).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "game/model/feedback/feedback_command.h"

namespace kavrik::meta {

class IFeedbackUiView : public virtual app::views::IUiView {
 public:
  virtual void SetButtonEnabled(bool enabled) = 0;
  // Hides the address warning when `emailValid`, shows it otherwise.
  virtual void SetWarningTextEnabled(bool emailValid) = 0;
};

class FeedbackController final : public app::controllers::Controller,
                                 public app::controllers::IFeedbackController {
 public:
  explicit FeedbackController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  void Open(bool isAnonymous, app::controllers::DirectoryPage directoryPage,
            std::vector<std::uint8_t> screenshot, app::controllers::Action onOpened) override;
  using app::controllers::Controller::Open;
  void OnEmailFieldChanged(const std::string& email) override;
  void OnFeedbackFieldChanged(const std::string& feedback) override;
  void OnSendButtonPressed() override;
  void OnCloseButtonPressed() { Close(); }

  void CheckButtonState();
  bool IsFieldValid() const;
  bool EmailValid() const;

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override { feedbackUiView_ = nullptr; }

 private:
  IFeedbackUiView* feedbackUiView_ = nullptr;
  std::string emailValue_;
  std::string feedbackField_;
  bool isAnonymous_ = false;
  std::vector<std::uint8_t> screenshot_;
  app::controllers::DirectoryPage directoryPage_ = app::controllers::DirectoryPage::LobbySettings;
  // The running send, held until its outcome popup is done with.
  std::shared_ptr<game::model::FeedbackCommand> feedbackCommand_;
};

}  // namespace kavrik::meta
