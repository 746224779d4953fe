// The hand profile editor, a tuning screen of the game screen: its view interface
// (IHandProfileEditorUiView, the view "HandProfileEditor" of views/), its controller interface and
// HandProfileEditorController, which opens the view through the UI view factory (on the "UI"
// canvas, order 99) and closes when the view's close button is pressed. Closing clears the view,
// which gives its sample cards back; the profile edits live only in the view's copy.
// Main thread only.
#pragma once

#include <memory>

#include "app/controllers/controller.h"
#include "app/views/i_ui_view.h"

namespace kavrik::game::controllers {

class IHandProfileEditorController : public virtual app::controllers::IController {
 public:
  virtual void OnCloseButtonPressed() = 0;
};

class IHandProfileEditorUiView : public virtual app::views::IUiView {
 public:
  using IUiView::SetController;
  virtual void SetController(std::weak_ptr<IHandProfileEditorController> controller) = 0;
  virtual void Clear() = 0;
};

class HandProfileEditorController final : public app::controllers::Controller,
                                          public IHandProfileEditorController {
 public:
  explicit HandProfileEditorController(app::controllers::IControllerListener* listener)
      : Controller(listener) {}

  void OnCloseButtonPressed() override;
  void Clear() override;
  IHandProfileEditorUiView* View() const { return handProfileEditorUiView_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { handProfileEditorUiView_ = nullptr; }

 private:
  void OnHandProfileEditorViewCreated(IHandProfileEditorUiView& view);

  IHandProfileEditorUiView* handProfileEditorUiView_ = nullptr;
};

}  // namespace kavrik::game::controllers
