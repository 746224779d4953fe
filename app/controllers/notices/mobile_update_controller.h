// MobileUpdateController: turns the server's optional and forced update notices into a welcome
// popup whose first button ("CONTINUE") opens the store page the server names and leaves the popup
// on screen; the optional notice adds a second button ("LATER") that hides it, the forced one has
// none, so it cannot be passed. Every notice opens a new popup; unsuccessful ones are logged and
// ignored. The client holds no store address.
//
// Never opened: it has no view. It listens from construction to destruction (or OnViewUnloaded);
// each popup is made with this controller's listener and reported as its sub-controller. Main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/notices/server_notices.h"

namespace kavrik::app::controllers {

class IMobileUpdateController {
 public:
  virtual ~IMobileUpdateController() = default;
};

class MobileUpdateController : public Controller, public IMobileUpdateController {
 public:
  MobileUpdateController(IControllerListener* listener, std::shared_ptr<IServerNotices> serverNotices);
  ~MobileUpdateController() override;

  void ShowUpdatePopup(const std::string& message, std::optional<std::string> firstButtonText,
                       std::optional<std::string> secondButtonText, Action firstAction, Action secondAction);

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;

 private:
  void OnOptionalMobileUpdate(const MobileUpdateNotice& response);
  void OnForceMobileUpdate(const MobileUpdateNotice& response);
  void StopListening();

  std::shared_ptr<IServerNotices> serverNotices_;
  std::vector<IServerNotices::ListenerId> listenerIds_;
};

}  // namespace kavrik::app::controllers
