/*
 * Runs the life of one view as a small state machine kept in boolean flags. Open and Close only
 * start a step; the step ends when the view arrives in OnViewCreated or reports the end of its
 * animation. The forceTo flags record a close asked for during loading, so that OnViewCreated can
 * carry it out. Subclasses supply the view through LoadView and drop their references in
 * OnViewUnloaded.
 */
#include "app/controllers/controller.h"

#include <typeinfo>

#include "core/util/type_name.h"

namespace kavrik::app::controllers {

// Releases directly, since a virtual call from here would no longer reach the subclass.
Controller::~Controller() {
  // A view may outlive neither its controller's interest nor the controller itself.
  if (views::IUiView* view = UiView()) view->Release();
}

void Controller::ReportCreated() {
  if (listener_ != nullptr) listener_->OnControllerCreated(*this);
}

std::string Controller::ClassName() const {
  std::string name = core::DemangledName(typeid(*this));
  // Template arguments go first, because a "::" inside them would mislead the search below:
  // "a::Popup<b::View>" becomes "a::Popup", then "Popup".
  name = name.substr(0, name.find('<'));
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

views::IUiView* Controller::UiView() const {
  if (view_ == nullptr) return nullptr;
  // An engine object can be destroyed by the engine while view_ still holds its address, so its
  // lifetime is checked before the pointer is given out.
  if (viewIsEngineObject_ && !viewLifetime_.IsAlive()) return nullptr;
  return view_;
}

// The callback is emptied before it runs, so it may call Open or Close and store a new one without
// losing it.
void Controller::RunOnce(Action& callback) {
  Action taken = std::move(callback);
  callback = nullptr;
  if (taken) taken();
}

void Controller::Open(Action onOpenedCb) {
  LogInfo("{0} Open", ClassName());
  forceToCloseImmediately_ = false;
  if (!listenerNotified_) {
    if (listener_ != nullptr) listener_->OnControllerOpened(*this);
    listenerNotified_ = true;
  }
  onOpenedCb_ = std::move(onOpenedCb);
  if (viewLoaded_) {
    ShowView();
    return;
  }
  // Set before LoadView, because OnViewCreated releases a view that arrives while nothing is
  // loading.
  viewLoading_ = true;
  viewLoaded_ = false;
  LoadView();
}

void Controller::KeepView(views::IUiView& view) {
  view_ = &view;
  auto* object = dynamic_cast<platform::Object*>(&view);
  viewIsEngineObject_ = object != nullptr;
  viewLifetime_ = platform::ObjectRef<platform::Object>(object);
}

void Controller::OnViewCreated(views::IUiView& view) {
  if (!viewLoading_ && !forceToUnloadImmediately_) {
    // Nobody waits for it: an Open while a view was already on its way asked for a second
    // instance, and the first one has been taken (or closed) since. One view is enough.
    view.Release();
    return;
  }
  KeepView(view);
  // The view is kept just long enough for UnloadView to release it.
  if (forceToUnloadImmediately_) {
    forceToUnloadImmediately_ = false;
    forceToCloseImmediately_ = false;
    UnloadView();
    return;
  }
  viewLoaded_ = true;
  viewLoading_ = false;
  if (forceToCloseImmediately_) {
    forceToCloseImmediately_ = false;
    // The pending Close finishes here: both callbacks run, the opening one first.
    OnOpenAnimationEnded();
    OnCloseAnimationEnded();
    return;
  }
  OnViewLoaded();
  ShowView();
}

void Controller::OnOpenAnimationEnded() {
  OnOpened();
  RunOnce(onOpenedCb_);
}

void Controller::Close(Action onClosedCb) {
  LogInfo("{0} Close", ClassName());
  onClosedCb_ = std::move(onClosedCb);
  isClosing_ = true;
  if (viewLoaded_ && UiView() != nullptr) {
    HideView();
  } else if (viewLoaded_) {
    OnCloseAnimationEnded();  // the view was destroyed elsewhere: nothing is left to hide
  } else if (viewLoading_) {
    forceToCloseImmediately_ = true;
  } else {
    OnClosed();
    RunOnce(onClosedCb_);
  }
}

void Controller::OnCloseAnimationEnded() {
  UnloadView();
  OnClosed();
  RunOnce(onClosedCb_);
}

void Controller::UnloadView() {
  viewLoaded_ = false;
  views::IUiView* view = UiView();
  // All view state is cleared before Release, so UiView already gives nullptr during that call.
  view_ = nullptr;
  viewLifetime_ = {};
  viewIsEngineObject_ = false;
  if (view != nullptr) view->Release();
  OnViewUnloaded();
}

void Controller::OnClosed() {
  isClosing_ = false;
  LogInfo("{0} OnClosed", ClassName());
  // Lets the next Open report to the listener again.
  listenerNotified_ = false;
  if (listener_ != nullptr) listener_->OnControllerClosed(*this);
}

void Controller::OnOpened() { LogInfo("{0} OnOpened", ClassName()); }

void Controller::ForceToClose() {
  LogInfo("{0} ForceToClose", ClassName());
  // Dropped before OnClosed, so neither callback can run later.
  onOpenedCb_ = nullptr;
  onClosedCb_ = nullptr;
  if (viewLoaded_) {
    UnloadView();
  } else if (viewLoading_) {
    viewLoading_ = false;
    forceToUnloadImmediately_ = true;
  }
  OnClosed();
}

void Controller::Clear() {
  if (IsActive()) Close();
  if (listener_ != nullptr) listener_->OnControllerCleared(*this);
}

void Controller::ShowView() {
  if (views::IUiView* view = UiView()) view->Show();
}

void Controller::HideView() {
  if (views::IUiView* view = UiView()) view->Hide();
}

void Controller::Highlight() {
  if (views::IUiView* view = UiView()) view->Highlight();
}

void Controller::BringToBack() {
  if (views::IUiView* view = UiView()) view->BringToBack();
}

void Controller::OnOpenedAsSub(Controller& subController) {
  if (listener_ != nullptr) listener_->OnControllerOpenedAsSub(subController, *this);
}

}  // namespace kavrik::app::controllers
