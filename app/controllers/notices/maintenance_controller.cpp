/*
 * Listens for the server's restart announcement, remembers it and tells the player in one of two
 * ways. An announcement passes from the registered callback into a stored flag and time, and from
 * there to a top message or a popup, which both read the time back from the member. A later press
 * on play reads the same flag and time, so it shows nothing until an announcement has come. The
 * text helpers at the top serve the popup's title.
 */
#include "app/controllers/notices/maintenance_controller.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/popup_services.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/reporting/logger.h"
#include "core/text/format.h"

namespace kavrik::app::controllers {

namespace {

// Upper case as the invariant culture gives it for the letters of the game's languages: ASCII,
// Latin-1 and Latin Extended-A (dotless i becomes I). Other text, and broken UTF-8, stays as it is.
unsigned UpperOf(unsigned code) {
  if (code >= 'a' && code <= 'z') return code - 0x20;
  // 0xF7 is the division sign, which sits among the small letters and has no capital; é (0xE9)
  // becomes É (0xC9).
  if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 0x20;
  if (code == 0xFF) return 0x178;
  // Must come before the pair rule below: 0x131 is odd and inside its first range, so it would
  // otherwise become 0x130, the dotted capital.
  if (code == 0x131) return 'I';
  // Capital and small letter are neighbours here, but which one is odd changes from range to
  // range: 0x101 goes to 0x100, while 0x13A goes to 0x139. 0x138, 0x149, 0x178 and 0x17F lie in no
  // range and stay.
  const bool oddIsLower = (code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177);
  const bool evenIsLower = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
  if ((oddIsLower && (code & 1u) == 1u) || (evenIsLower && (code & 1u) == 0u)) return code - 1;
  return code;
}

// Writes one or two bytes, so it holds only for codes below 0x800; the calls here stay at or below
// 0x17F. 0x178 comes out as C5 B8.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
    return;
  }
  out.push_back(static_cast<char>(0xC0u | (code >> 6)));
  out.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
}

std::string ToUpperInvariant(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      AppendUtf8(out, UpperOf(lead));
      continue;
    }
    // Leads C3 to C5 cover 0xC0 to 0x17F, which holds every non-ASCII letter UpperOf can change.
    // The length is tested before the next byte is read, so a lead that ends the text is copied
    // alone, as are the bytes of longer characters.
    const bool twoByteLatin = lead >= 0xC3 && lead <= 0xC5 && i + 1 < text.size() &&
                              (static_cast<unsigned char>(text[i + 1]) & 0xC0u) == 0x80u;
    if (!twoByteLatin) {
      out.push_back(static_cast<char>(lead));
      continue;
    }
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9, written back as C3 89. The ++i consumes the second byte,
    // so the loop does not meet it again.
    const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
    AppendUtf8(out, UpperOf(code));
  }
  return out;
}

}  // namespace

MaintenanceController::MaintenanceController(IControllerListener* listener,
                                             std::shared_ptr<IServerNotices> serverNotices)
    : Controller(listener), serverNotices_(std::move(serverNotices)) {
  if (serverNotices_ == nullptr) return;
  // The callback holds a bare this, so the registration must end before the object does; the
  // destructor sees to that.
  listenerId_ = serverNotices_->RegisterServerRestart(
      [this](const ServerRestartNotice& response) { OnServerRestartNotificationTaken(response); },
      IServerNotices::kAppend);
}

MaintenanceController::~MaintenanceController() { StopListening(); }

void MaintenanceController::OnViewUnloaded() { StopListening(); }

void MaintenanceController::StopListening() {
  if (serverNotices_ != nullptr && listenerId_) serverNotices_->Unregister(*listenerId_);
  // With the id cleared, a second call, from the destructor after OnViewUnloaded, unregisters
  // nothing.
  listenerId_.reset();
}

void MaintenanceController::OnServerRestartNotificationTaken(const ServerRestartNotice& response) {
  if (!response.Success()) {
    reporting::Logger::Error("[MaintenanceController]::ServerRestartResponse is null or empty" +
                             std::to_string(response.ErrorCode));
    return;
  }
  onMaintenanceStarted_ = true;
  // Stored before either notice is shown, because both format their text from this member.
  serverRestartTime_ = response.ServerRestartTime;
  const auto& gameState = PopupServices::Instance().gameState;
  // A missing game state counts as not being in a game and leads to the popup.
  if (gameState != nullptr && gameState->UserInGame()) {
    ShowTopMessage();
  } else {
    ShowMaintenancePopup();
  }
  reporting::Logger::Info("[MaintenanceController]::ServerRestartResponse: ServerTime= " +
                          serverRestartTime_);
}

void MaintenanceController::ShowTopMessage() {
  reporting::Logger::Info("[MaintenanceController]::Open Top Pop Up message time: " + serverRestartTime_);
  const std::string text =
      std::string(kErrorIcon) + core::Format(Localized(kTopPopupTerm), serverRestartTime_);
  TopPopupController::Instance()->TriggerMessage(text, true);
}

void MaintenanceController::ShowMaintenancePopup() {
  reporting::Logger::Info("[MaintenanceController]::Open Pop Up message time: " + serverRestartTime_);
  OpenPopup(std::nullopt);
}

void MaintenanceController::OnPlayNowPressed() {
  if (!onMaintenanceStarted_) return;
  OpenPopup("OK");
}

void MaintenanceController::OpenPopup(std::optional<std::string> buttonText) {
  ControllerFactory* factory = ControllerFactory::Required("MaintenanceController", "OpenPopup");
  if (factory == nullptr) return;
  auto popup = factory->CreateBasicPopupController();
  popup->SetMessage(core::Format(Localized(kPopupInfoTerm), serverRestartTime_));
  popup->SetTitle(ToUpperInvariant(Localized(kPopupTitleTerm)));
  // One optional decides both the button and whether the popup can be dismissed; it is read before
  // the text is moved out.
  const bool dismissable = buttonText.has_value();
  popup->SetButtonText(std::move(buttonText));
  if (dismissable) {
    // The popup stores these actions itself, so a shared pointer in them would be a cycle that
    // keeps it alive.
    std::weak_ptr<BasicPopupController> weak = popup;
    const auto close = [weak] {
      if (auto self = weak.lock()) self->Close();
    };
    popup->SetOnClosed(close);
    popup->SetOnActionSelected(close);
  } else {
    popup->SetCloseDisabled();
  }
  popup->Open();
}

std::string MaintenanceController::Localized(const std::string& term) {
  const auto& localizer = ControllerServices::Instance().localizer;
  // Without a localizer the term itself is shown, so the title would read
  // "MAINTENANCE_POPUP_TITLE".
  return localizer != nullptr ? localizer->Localized(term) : term;
}

}  // namespace kavrik::app::controllers
