// The app-wide flows of ControllersHandler: disconnect and reconnect, logout, login with a new
// account. Each step whose service is not installed is skipped.
#include <string>

#include "app/controllers/controllers_handler.h"
#include "core/logging/log.h"

namespace kavrik::app::controllers {

namespace {

constexpr const char* kConnectionLostIcon = "<sprite=\"kavrik_sprite_assets\" name=\"wifi_icon\">";
constexpr const char* kConnectionLostTerm = "top_popup_connection_lost";

}  // namespace

// Adds one counted request, to be matched by HideLoading; ResetLoading drops whatever is left.
void ControllersHandler::ShowLoading() {
  if (auto& overlay = Services().loadingOverlay) overlay->Show(kLoadingTimeoutSeconds);
}

void ControllersHandler::HideLoading() {
  if (auto& overlay = Services().loadingOverlay) overlay->Hide();
}

void ControllersHandler::ResetLoading() {
  if (auto& overlay = Services().loadingOverlay) overlay->Reset();
}

// Without a transition screen the flow goes on at once.
void ControllersHandler::OpenTransition(Action onOpened) {
  if (transitionController_ == nullptr) {
    onOpened();
    return;
  }
  transitionController_->Open(std::move(onOpened));
}

void ControllersHandler::CloseTransition() {
  if (transitionController_ != nullptr) transitionController_->Close();
}

void ControllersHandler::ShowConnectionLost() {
  auto& topMessages = Services().topMessages;
  if (topMessages == nullptr) return;
  auto& localizer = Services().localizer;
  // Without a localizer the banner shows the icon alone.
  const std::string text = localizer != nullptr ? localizer->Localized(kConnectionLostTerm) : std::string();
  topMessages->TriggerMessage(kConnectionLostIcon + text, false);
}

// Announces the loss and shows loading first, then does the reconnect once the transition has
// opened, so the screens are replaced behind it. The callback captures this, so the handler has to
// outlive the opening.
void ControllersHandler::OnDisconnected() {
  core::Log<ControllersHandler>::Info("*** DISCONNECT ***");
  if (auto& crash = Services().crashNotifier) crash->Notify("Socket Disconnect", "Disconnected");
  ShowConnectionLost();
  ShowLoading();
  OpenTransition([this] {
    HideLoading();
    OnReconnect();
    CloseTransition();
  });
  if (auto& tracker = Services().eventTracker) tracker->TriggerDisconnectEvent(DirectoryPage::Foreground);
}

void ControllersHandler::OnReconnect() {
  CloseAllControllers();
  // Drops requests that closed screens left behind: with two of theirs plus the one from
  // OnDisconnected, HideLoading leaves two and this brings the count to zero.
  ResetLoading();
  if (auto& connection = Services().gameConnection) connection->Clear();
  // The login controller is still usable after the stack was emptied, because loginController_
  // holds its own reference.
  if (loginController_ != nullptr) loginController_->OnReconnect();
  core::Log<ControllersHandler>::Info("*** RECONNECT ***");
  if (auto& tracker = Services().eventTracker) tracker->TriggerReconnectEvent(DirectoryPage::Foreground);
}

// Logs out before clearing the connection. As this is the app's own Logout, the connection raises
// no disconnected event and the reconnect flow does not start.
void ControllersHandler::Logout() {
  if (auto& connection = Services().gameConnection) {
    connection->Logout();
    connection->Clear();
  }
  if (auto& userData = Services().userDataCache) userData->ClearCache();
  ResetLoading();
}

// From the login view the session is just dropped: no transition is opened and the stack stays as
// it is. From elsewhere the stack is closed behind the transition.
void ControllersHandler::OnLogout(bool fromLoginView) {
  if (fromLoginView) {
    Logout();
    return;
  }
  ShowLoading();
  OpenTransition([this] {
    HideLoading();
    Logout();
    CloseAllControllers();
    // The transition closes when the login controller runs this callback, not as soon as OnLogout
    // returns.
    if (loginController_ != nullptr) loginController_->OnLogout([this] { CloseTransition(); });
  });
}

void ControllersHandler::OnLoginWithNewAccount(bool fromLoginView) {
  if (fromLoginView) {
    Logout();
    // No callback is passed, since this path opened no transition that would need closing.
    if (loginController_ != nullptr) loginController_->OnLoginWithNewAccount();
    return;
  }
  // Unlike OnLogout, this path adds no loading request, so the callback has none to hide; Logout
  // still resets the overlay.
  OpenTransition([this] {
    Logout();
    CloseAllControllers();
    if (loginController_ != nullptr) loginController_->OnLoginWithNewAccount([this] { CloseTransition(); });
  });
}

}  // namespace kavrik::app::controllers
