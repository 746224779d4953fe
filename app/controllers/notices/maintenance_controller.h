// MaintenanceController: turns the server's restart announcement into a notice: a top message with
// a close button while the player sits at a table, elsewhere a blocking popup with no button and
// no close (nothing here closes it). Once maintenance has been announced it stays announced, and
// OnPlayNowPressed explains a refused play or join with a popup that its "OK" and close dismiss.
// Each further announcement replaces the time and shows its notice again; an unsuccessful one is
// logged and changes nothing.
//
// Never opened: it has no view. It listens from construction to destruction (or OnViewUnloaded).
// Popups are made with this controller's listener (the controllers handler), which keeps them.
// Reads UserInGame from PopupServices and the texts from ControllerServices' localizer. Main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/notices/server_notices.h"

namespace kavrik::app::controllers {

class IMaintenanceController {
 public:
  virtual ~IMaintenanceController() = default;
  virtual bool MaintenanceEnabled() const = 0;
  virtual void OnPlayNowPressed() = 0;
};

class MaintenanceController : public Controller, public IMaintenanceController {
 public:
  static constexpr const char* kTopPopupTerm = "maintenance_toppopup";
  static constexpr const char* kPopupInfoTerm = "maintenance_popup_info";
  static constexpr const char* kPopupTitleTerm = "maintenance_popup_title";
  static constexpr const char* kErrorIcon = "<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">";

  MaintenanceController(IControllerListener* listener, std::shared_ptr<IServerNotices> serverNotices);
  ~MaintenanceController() override;

  bool MaintenanceEnabled() const override { return onMaintenanceStarted_; }
  void OnPlayNowPressed() override;

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;

 private:
  void OnServerRestartNotificationTaken(const ServerRestartNotice& response);
  void ShowTopMessage();
  void ShowMaintenancePopup();
  // The basic popup with the maintenance text; with `buttonText` it can be dismissed.
  void OpenPopup(std::optional<std::string> buttonText);
  static std::string Localized(const std::string& term);
  void StopListening();

  std::shared_ptr<IServerNotices> serverNotices_;
  std::optional<IServerNotices::ListenerId> listenerId_;
  bool onMaintenanceStarted_ = false;
  std::string serverRestartTime_;
};

}  // namespace kavrik::app::controllers
