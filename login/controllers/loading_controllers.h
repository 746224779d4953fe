// The covers shown while work is in flight.
//
// LoadingController: the process-wide full-screen loading overlay with its input blocker. Callers
// share it through a show counter: each Show counts one more and restarts the dismiss time-out,
// each Hide counts one down (never below 0) and the overlay closes when the count reaches 0. A
// caller that never hides is cut off by the time-out: OnLoadingTimeout is raised, the count drops
// to 0, the overlay closes and the crash reporter hears "Loading Timeout" / "ChipLoading". While
// the overlay's view is still loading, Show and Hide only count; when the view has arrived and the
// count is 0 by then, the overlay closes again at once.
//
// InLineLoadingController: the process-wide loading indicator inside a given parent area. No
// counter: a second Show restarts its time-out, which runs the caller's action through
// OnLoadingTimeout and sends "Loading Timeout" / "InLineLoading".
//
// BlockerViewController: only holds an input-blocking view handed to it; handing it the view opens
// the controller with that view.
//
// Both single instances are made on first use of Instance() with no listener (the controllers
// handler never lists them) and ask the view factory for their views; the time-outs run on the
// main-thread timer. ResetForTests drops them. Main thread only.
//
// ReleaseLoadingOverlays drops both instances and the controller services' slots that hold them.
// The start-up calls it as it releases its services: an overlay's pending time-out is cancelled
// then, while the dispatcher and the log still exist, not at static destruction.
#pragma once

#include <memory>
#include <optional>

#include "app/controllers/controller.h"
#include "app/controllers/controller_services.h"
#include "app/views/i_ui_view.h"
#include "core/util/event.h"
#include "platform/engine/object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::login {

// A view that scene code may destroy behind its holder's back: Get() is nullptr once it is gone.
class HeldView {
 public:
  HeldView() = default;
  explicit HeldView(app::views::IUiView* view);
  app::views::IUiView* Get() const;
  void Show() const;
  void Hide() const;

 private:
  app::views::IUiView* view_ = nullptr;
  platform::ObjectRef<platform::Object> lifetime_;
  bool engineObject_ = false;
};

// The time-out shared by both overlays: Restart replaces the cancellation source and waits
// `seconds` on the main-thread timer; `onExpired` runs unless Cancel (or another Restart) came
// first. `onError` runs instead when the wait failed for another reason.
class OverlayTimeout {
 public:
  OverlayTimeout() = default;
  OverlayTimeout(const OverlayTimeout&) = delete;
  OverlayTimeout& operator=(const OverlayTimeout&) = delete;
  ~OverlayTimeout();

  void Restart(int seconds, std::function<void()> onExpired, std::function<void(const std::string&)> onError);
  void Cancel();

 private:
  std::optional<platform::CancellationTokenSource> source_;
};

class LoadingController final : public app::controllers::Controller,
                                public app::controllers::ILoadingOverlay {
 public:
  static std::shared_ptr<LoadingController> Instance();
  static void ResetForTests();

  explicit LoadingController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  void Show(int dismissTimeoutSeconds) override;
  void Hide() override;
  void Reset() override;
  core::Event<>& OnLoadingTimeout() { return onLoadingTimeout_; }
  int ShowStack() const { return showStack_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { loadingView_ = nullptr; }
  void OnOpened() override;

 private:
  void RequestBlockerView();
  void CloseOverlay();
  void OnTimeout();

  app::views::ILoadingView* loadingView_ = nullptr;
  int showStack_ = 0;
  HeldView gameBlockerView_;
  OverlayTimeout timeout_;
  core::Event<> onLoadingTimeout_;
};

class InLineLoadingController final : public app::controllers::Controller,
                                      public app::controllers::IInLineLoading {
 public:
  static constexpr float kAnimationDuration = 30.0f;

  static std::shared_ptr<InLineLoadingController> Instance();
  static void ResetForTests();

  explicit InLineLoadingController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  void SetParent(platform::RectTransform& parent) override;
  void Show(int timeoutSeconds, std::function<void()> onTimeOutAction) override;
  void Hide() override;
  core::Event<>& OnLoadingTimeout() { return onLoadingTimeout_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;

 private:
  void OnTimeout(std::function<void()> onTimeOutAction);

  app::views::IInLineLoadingView* inLineLoadingView_ = nullptr;
  OverlayTimeout timeout_;
  platform::ObjectRef<platform::RectTransform> parent_;
  core::Event<> onLoadingTimeout_;
};

class BlockerViewController final : public app::controllers::Controller {
 public:
  explicit BlockerViewController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  // Keeps `view` (it reports to this controller) and tells the base that the view exists.
  void SetBlockerView(app::views::IUiView& view);

 protected:
  void LoadView() override {}
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { blockerView_ = nullptr; }

 private:
  app::views::IUiView* blockerView_ = nullptr;
};

void ReleaseLoadingOverlays();

}  // namespace kavrik::login
