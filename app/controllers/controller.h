// Controller: drives one UI view through open, show, hide and close, and reports its creation,
// opening, closing and clearing to one listener (the controllers handler).
//
// The view is asked for on the first Open (LoadView, through RequestView) and given back when the
// controller closes. States: unloaded -> loading (Open) -> loaded (the view arrives; it is shown)
// -> closing (Close; Hide plays) -> unloaded (the view reports the end of its hide). ForceToClose
// unloads at once and drops both pending callbacks; a view that arrives after a ForceToClose is
// released and never shown; a Close asked while the view loads completes, with both callbacks, as
// soon as it arrives, without showing it. The listener sees one OnControllerOpened per opening and
// one OnControllerClosed per closing. A controller may be opened again after it closed.
//
// Ownership: controllers are always owned by shared_ptr and made with Make<T>(args...), which
// reports the new controller to its listener; the listener may keep it. The listener must outlive
// its controllers. The view is held only as long as it is alive. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/controllers/i_controller.h"
#include "app/views/i_ui_view.h"
#include "app/views/ui_view_factory.h"
#include "core/logging/log.h"
#include "platform/engine/object.h"

namespace kavrik::app::controllers {

class Controller : public virtual IController, public std::enable_shared_from_this<Controller> {
 public:
  template <typename T, typename... Args>
  static std::shared_ptr<T> Make(Args&&... args) {
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    controller->ReportCreated();
    return controller;
  }

  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  // Gives back a view still held.
  ~Controller() override;

  void Open(Action onOpenedCb = {}) override;
  void Close(Action onClosedCb = {}) override;
  void OnOpenAnimationEnded() override;
  void OnCloseAnimationEnded() override;
  void OnSubControllerClosed(Controller& /*subController*/) override {}
  void ForceToClose() override;
  virtual void OnPaused(bool /*paused*/) {}
  virtual void OnBack() {}
  void Clear() override;

  bool IsActive() const override { return viewLoaded_ || viewLoading_; }
  bool IsAutoClear() const override { return false; }
  bool ViewLoaded() const { return viewLoaded_; }
  bool ViewLoading() const { return viewLoading_; }
  bool IsClosing() const { return isClosing_; }
  // The current view; nullptr while unloaded (or once the view was destroyed elsewhere).
  views::IUiView* UiView() const;
  // The concrete class's name, without namespaces.
  std::string ClassName() const;

 protected:
  explicit Controller(IControllerListener* listener) : listener_(listener) {}

  IControllerListener* Listener() const { return listener_; }

  // Asks the view factory for the view; on arrival the view gets this controller, `fill` sets it
  // up and OnViewCreated takes it. A view arriving after this controller is gone is released.
  template <typename T>
  void RequestView(views::UiViewOperation operation, std::function<void(T&)> fill = {});

  virtual void LoadView() = 0;
  // The view is ready, before it is shown.
  virtual void OnViewLoaded() = 0;
  virtual void UnloadView();
  // Drop every own reference to the view.
  virtual void OnViewUnloaded() = 0;
  virtual void OnClosed();
  virtual void OnOpened();

  void OnViewCreated(views::IUiView& view);
  void ShowView();
  void HideView();
  void Highlight();
  void BringToBack();
  // Tells the listener that `subController` was opened as a sub-controller of this one.
  void OnOpenedAsSub(Controller& subController);

  template <typename... A>
  void LogInfo(std::string_view message, const A&... args) const {
    core::Log<Controller>::Info(message, args...);
  }

 private:
  void ReportCreated();
  void KeepView(views::IUiView& view);
  static void RunOnce(Action& callback);

  IControllerListener* listener_ = nullptr;
  views::IUiView* view_ = nullptr;
  platform::ObjectRef<platform::Object> viewLifetime_;  // empty for a view that is no engine object
  bool viewIsEngineObject_ = false;
  bool viewLoaded_ = false;
  bool viewLoading_ = false;
  Action onOpenedCb_;
  Action onClosedCb_;
  bool listenerNotified_ = false;
  bool forceToCloseImmediately_ = false;
  bool forceToUnloadImmediately_ = false;
  bool isClosing_ = false;
};

template <typename T>
void Controller::RequestView(views::UiViewOperation operation, std::function<void(T&)> fill) {
  views::UiViewFactory* factory = views::UiViewFactory::Instance();
  if (factory == nullptr) {
    core::Log<Controller>::Error("{0} LoadView: there is no UiViewFactory", ClassName());
    return;
  }
  std::weak_ptr<Controller> self = weak_from_this();
  factory->Create<T>(operation, [self, fill = std::move(fill)](T* view) {
    std::shared_ptr<Controller> controller = self.lock();
    if (controller == nullptr) {
      view->Release();
      return;
    }
    view->SetController(controller);
    if (fill) fill(*view);
    controller->OnViewCreated(*view);
  });
}

}  // namespace kavrik::app::controllers
