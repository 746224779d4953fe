// TransitionController and its two kinds: the animated covers between two screens. Open covers the
// screen (the open callback runs once it is covered), Close uncovers it. A transition opened again
// while it is still closing cuts its close animation short and keeps its view for the new opening;
// the optional game-blocker view is shown while the cover is up and hidden once it has closed.
//
// TileTransitionController (and the base) ask the view factory for the tile transition view,
// ImageTransitionController for the image transition view. Built without a listener, so the
// controllers handler never lists them. Main thread only.
#pragma once

#include "app/controllers/controller.h"
#include "app/controllers/i_screen_controllers.h"
#include "app/views/i_ui_view.h"
#include "login/controllers/loading_controllers.h"

namespace kavrik::login {

class TransitionController : public app::controllers::Controller,
                             public app::controllers::ITransitionController {
 public:
  explicit TransitionController(app::controllers::IControllerListener* listener = nullptr)
      : Controller(listener) {}

  void Open(app::controllers::Action onOpened = {}) override;
  // Keeps `view` as the blocker shown while the cover is up, and hides it for now.
  void OnBlockerViewCreated(app::views::IUiView& view);

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void UnloadView() override;
  void OnViewUnloaded() override { transitionView_ = nullptr; }
  void OnClosed() override;
  void RequestTransitionView(app::views::UiViewOperation operation);

 private:
  app::views::ITransitionView* transitionView_ = nullptr;
  bool forcedToClose_ = false;
  HeldView gameBlockerView_;
};

class TileTransitionController final : public TransitionController {
 public:
  using TransitionController::TransitionController;
};

class ImageTransitionController final : public TransitionController {
 public:
  using TransitionController::TransitionController;

 protected:
  void LoadView() override {
    RequestTransitionView(app::views::UiViewOperation::CreateImageTransitionUiView);
  }
};

}  // namespace kavrik::login
