/*
 * Registers for the two kinds of update notice and shows each successful one through the same
 * popup routine. The kinds differ only in the second button's text: the forced notice passes none.
 * The registrations last until the view is unloaded or the object is destroyed, whichever comes
 * first.
 */
#include "app/controllers/notices/mobile_update_controller.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "app/reporting/logger.h"
#include "app/util/url_utils.h"

namespace kavrik::app::controllers {

namespace {
// Captions are passed to the popup as they stand, without a localizer.
constexpr const char* kContinue = "CONTINUE";
constexpr const char* kLater = "LATER";
}  // namespace

MobileUpdateController::MobileUpdateController(IControllerListener* listener,
                                               std::shared_ptr<IServerNotices> serverNotices)
    : Controller(listener), serverNotices_(std::move(serverNotices)) {
  if (serverNotices_ == nullptr) return;
  // Both callbacks hold a bare this, so each id is kept for StopListening to end the registration
  // before the object goes.
  listenerIds_.push_back(serverNotices_->RegisterMobileUpdate(
      MobileUpdateKind::Force, [this](const MobileUpdateNotice& response) { OnForceMobileUpdate(response); },
      IServerNotices::kAppend));
  listenerIds_.push_back(serverNotices_->RegisterMobileUpdate(
      MobileUpdateKind::Optional,
      [this](const MobileUpdateNotice& response) { OnOptionalMobileUpdate(response); },
      IServerNotices::kAppend));
}

MobileUpdateController::~MobileUpdateController() { StopListening(); }

void MobileUpdateController::OnViewUnloaded() { StopListening(); }

void MobileUpdateController::StopListening() {
  if (serverNotices_ != nullptr) {
    for (const auto id : listenerIds_) serverNotices_->Unregister(id);
  }
  // Emptying the list makes a repeated call harmless: the destructor runs this again after
  // OnViewUnloaded.
  listenerIds_.clear();
}

void MobileUpdateController::OnOptionalMobileUpdate(const MobileUpdateNotice& response) {
  if (!response.Success()) {
    reporting::Logger::Error("[LoginController]::OptionalMobileUpdate is not success.");
    return;
  }
  // The link is copied into the action because the button is pressed later, when the notice behind
  // the reference may be gone. The empty second action means "LATER" has no work to do for this
  // controller.
  ShowUpdatePopup(response.text, kContinue, kLater, [link = response.buttonLink] { UrlUtils::OpenUrl(link); },
                  {});
}

void MobileUpdateController::OnForceMobileUpdate(const MobileUpdateNotice& response) {
  if (!response.Success()) {
    reporting::Logger::Error("[LoginController]::forceMobileUpdateResponse is not success.");
    return;
  }
  // std::nullopt, unlike an empty string, stands for no second button at all.
  ShowUpdatePopup(response.text, kContinue, std::nullopt,
                  [link = response.buttonLink] { UrlUtils::OpenUrl(link); }, {});
}

void MobileUpdateController::ShowUpdatePopup(const std::string& message,
                                             std::optional<std::string> firstButtonText,
                                             std::optional<std::string> secondButtonText, Action firstAction,
                                             Action secondAction) {
  ControllerFactory* factory = ControllerFactory::Required("MobileUpdateController", "ShowUpdatePopup");
  if (factory == nullptr) return;
  auto popup = factory->CreateWelcomePopUpController();
  // Texts and actions are all set before Open, so the view can be filled from them; the popup is
  // reported as a sub-controller only after Open has been called.
  popup->SetMessage(message);
  popup->SetFirstButtonText(std::move(firstButtonText));
  popup->SetSecondButtonText(std::move(secondButtonText));
  popup->SetOnActionSelected(std::move(firstAction), std::move(secondAction));
  popup->Open();
  OnOpenedAsSub(*popup);
}

}  // namespace kavrik::app::controllers
