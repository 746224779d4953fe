/*
 * Implements the loading covers on top of a shared cancellable timer. Instance() creates each
 * overlay and stores it in a function-local slot, Show opens the controller and arms the timer,
 * and Hide or the time-out closes it again. The timer and view-factory callbacks hold the overlay
 * weakly, so a late one finds nothing to act on once the slot is emptied. The state to watch is
 * whether the view is still loading, because Show, Hide and the time-out each return early then.
 */
#include "login/controllers/loading_controllers.h"

#include <chrono>
#include <string>
#include <utility>

#include "app/views/ui_view_factory.h"
#include "core/logging/log.h"
#include "core/threading/task_util.h"
#include "core/util/weak_self.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::login {

namespace {

using app::controllers::ControllerServices;

// Returned by reference so that Instance() can fill the slot and the release functions can empty
// it.
std::shared_ptr<LoadingController>& LoadingInstance() {
  static std::shared_ptr<LoadingController> instance;
  return instance;
}

std::shared_ptr<InLineLoadingController>& InLineInstance() {
  static std::shared_ptr<InLineLoadingController> instance;
  return instance;
}

void NotifyTimeout(const char* owner) {
  if (auto& crash = ControllerServices::Instance().crashNotifier) crash->Notify("Loading Timeout", owner);
}

}  // namespace

// Not every IUiView is an engine object. For one that is not, the cast gives null and there is no
// lifetime to watch, so engineObject_ records which case applies and Get() then trusts the plain
// pointer.
HeldView::HeldView(app::views::IUiView* view) : view_(view) {
  auto* object = dynamic_cast<platform::Object*>(view);
  engineObject_ = object != nullptr;
  lifetime_ = platform::ObjectRef<platform::Object>(object);
}

app::views::IUiView* HeldView::Get() const {
  if (view_ == nullptr || (engineObject_ && !lifetime_.IsAlive())) return nullptr;
  return view_;
}

void HeldView::Show() const {
  if (auto* view = Get()) view->Show();
}

void HeldView::Hide() const {
  if (auto* view = Get()) view->Hide();
}

OverlayTimeout::~OverlayTimeout() { Cancel(); }

// May be called at any time and repeatedly: without a pending wait there is no source and nothing
// happens.
void OverlayTimeout::Cancel() {
  if (!source_) return;
  source_->Cancel();
  source_->Dispose();
  source_.reset();
}

void OverlayTimeout::Restart(int seconds, std::function<void()> onExpired,
                             std::function<void(const std::string&)> onError) {
  // The earlier wait must end first, otherwise its expiry would close an overlay that has just
  // been shown again.
  Cancel();
  source_.emplace();
  const platform::CancellationToken token = source_->Token();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(std::chrono::seconds(seconds), token)
      .ContinueWith([token, onExpired = std::move(onExpired),
                     onError = std::move(onError)](const platform::Task<void>& wait) {
        // The token is checked besides the task's own state: a wait that ran out just before
        // Cancel is not itself cancelled, yet its expiry must not be acted on any more.
        if (token.IsCancellationRequested() || wait.IsCanceled()) return;
        if (wait.IsFaulted()) {
          onError(platform::DescribeException(wait.Exception()->InnerException()));
          return;
        }
        onExpired();
      });
}

std::shared_ptr<LoadingController> LoadingController::Instance() {
  auto& instance = LoadingInstance();
  if (instance == nullptr) {
    instance = Controller::Make<LoadingController>(nullptr);
    // Done here and not in the constructor, because the request takes a shared pointer to the
    // controller, which exists only after Make has returned.
    instance->RequestBlockerView();
  }
  return instance;
}

void LoadingController::ResetForTests() { LoadingInstance().reset(); }

void ReleaseLoadingOverlays() {
  auto& services = app::controllers::ControllerServices::Instance();
  // A slot is emptied only when it holds this very instance; an overlay of another kind put there
  // stays.
  if (services.loadingOverlay != nullptr && services.loadingOverlay == LoadingInstance())
    services.loadingOverlay.reset();
  if (services.inLineLoading != nullptr && services.inLineLoading == InLineInstance())
    services.inLineLoading.reset();
  LoadingInstance().reset();
  InLineInstance().reset();
}

void LoadingController::RequestBlockerView() {
  app::views::UiViewFactory* factory = app::views::UiViewFactory::Instance();
  if (factory == nullptr) {
    core::Log<LoadingController>::Error(
        "[LoadingController]:: there is no UiViewFactory for the blocker view");
    return;
  }
  factory->CreateGameBlockerView(
      [weak = std::weak_ptr<LoadingController>(core::SharedSelf(*this))](app::views::IUiView* view) {
        const auto self = weak.lock();
        if (self == nullptr) {
          // The controller went away while the view was being made, so no one would hold the view:
          // it is given back here.
          view->Release();
          return;
        }
        self->gameBlockerView_ = HeldView(view);
        // Shown again only while the overlay is up.
        if (!self->IsActive()) view->Hide();
      });
}

void LoadingController::LoadView() {
  RequestView<app::views::ILoadingView>(app::views::UiViewOperation::CreateLoadingUiView,
                                        [this](app::views::ILoadingView& view) { loadingView_ = &view; });
}

void LoadingController::Show(int dismissTimeoutSeconds) {
  ++showStack_;
  // While the view loads, the time-out of the Show that opened the overlay keeps running. Show(30)
  // followed by Show(10) in that phase gives a count of 2 and still 30 seconds.
  if (ViewLoading()) return;
  Open();
  gameBlockerView_.Show();
  const auto weak = core::WeakSelf(*this);
  timeout_.Restart(
      dismissTimeoutSeconds,
      [weak, dismissTimeoutSeconds] {
        core::Log<LoadingController>::Info("[LoadingController] Timeout after {0} seconds",
                                           dismissTimeoutSeconds);
        if (auto self = weak.lock()) self->OnTimeout();
      },
      [weak](const std::string& message) {
        core::Log<LoadingController>::Error("[LoadingController]::StartTimeout: Error=> {0}", message);
        if (auto self = weak.lock()) self->OnTimeout();
      });
}

void LoadingController::OnOpened() {
  Controller::OnOpened();
  // Every show was hidden again while the view was on its way.
  if (showStack_ == 0) CloseOverlay();
}

void LoadingController::Hide() {
  // Show, Show, Hide leaves 1 and the overlay stays; one more Hide gives 0 and closes it. A
  // surplus Hide stays at 0, so it cannot swallow the next Show.
  showStack_ = std::max(showStack_ - 1, 0);
  if (showStack_ == 0 && !ViewLoading() && IsActive()) {
    timeout_.Cancel();
    CloseOverlay();
  }
}

void LoadingController::Reset() {
  showStack_ = 0;
  if (!ViewLoading() && IsActive()) {
    timeout_.Cancel();
    CloseOverlay();
  }
}

void LoadingController::CloseOverlay() {
  Close();
  gameBlockerView_.Hide();
}

void LoadingController::OnTimeout() {
  // Raised before the count is cleared and the overlay closed.
  onLoadingTimeout_.Raise();
  if (ViewLoading()) return;
  showStack_ = 0;
  if (IsActive()) CloseOverlay();
  NotifyTimeout("ChipLoading");
}

std::shared_ptr<InLineLoadingController> InLineLoadingController::Instance() {
  auto& instance = InLineInstance();
  if (instance == nullptr) instance = Controller::Make<InLineLoadingController>(nullptr);
  return instance;
}

void InLineLoadingController::ResetForTests() { InLineInstance().reset(); }

// The parent is only remembered here and applied when the view arrives, so it has to be set before
// the Show that loads the view.
void InLineLoadingController::SetParent(platform::RectTransform& parent) { parent_ = parent; }

void InLineLoadingController::LoadView() {
  RequestView<app::views::IInLineLoadingView>(app::views::UiViewOperation::CreateInLineLoadingUiView,
                                              [this](app::views::IInLineLoadingView& view) {
                                                inLineLoadingView_ = &view;
                                                view.SetDuration(kAnimationDuration);
                                                if (auto* parent = parent_.Get()) view.SetParent(*parent);
                                              });
}

void InLineLoadingController::OnViewUnloaded() {
  onLoadingTimeout_.Clear();
  inLineLoadingView_ = nullptr;
}

void InLineLoadingController::Show(int timeoutSeconds, std::function<void()> onTimeOutAction) {
  // A Show during loading is dropped together with its action; the running time-out keeps the
  // earlier one.
  if (ViewLoading()) return;
  Open();
  const auto weak = core::WeakSelf(*this);
  // Shared by both outcomes of the wait, so a failed timer ends the indicator just as an elapsed
  // one does.
  auto expire = [weak, onTimeOutAction] {
    if (auto self = weak.lock()) self->OnTimeout(onTimeOutAction);
  };
  timeout_.Restart(
      timeoutSeconds,
      [expire, timeoutSeconds] {
        core::Log<InLineLoadingController>::Info("[InLineLoading] Timeout after {0} seconds", timeoutSeconds);
        expire();
      },
      [expire](const std::string& message) {
        core::Log<InLineLoadingController>::Error("[InLineLoading]::StartTimeout: Error=> {0}", message);
        expire();
      });
}

void InLineLoadingController::Hide() {
  // Forgotten even when nothing is showing, so a later Show does not land in an old parent;
  // callers set it again.
  parent_ = {};
  if (ViewLoading() || !IsActive()) return;
  onLoadingTimeout_.Clear();
  timeout_.Cancel();
  Close();
}

void InLineLoadingController::OnTimeout(std::function<void()> onTimeOutAction) {
  // The action is subscribed only at expiry, so an indicator hidden in time does not run it.
  if (onTimeOutAction) onLoadingTimeout_.Subscribe(std::move(onTimeOutAction));
  onLoadingTimeout_.Raise();
  if (ViewLoading()) return;
  if (IsActive()) Close();
  NotifyTimeout("InLineLoading");
}

void BlockerViewController::SetBlockerView(app::views::IUiView& view) {
  // The base takes a view only while it waits for one.
  if (!ViewLoading() && !ViewLoaded()) Open();
  blockerView_ = &view;
  view.SetController(weak_from_this());
  // LoadView requests nothing in this class, so after Open the base waits until this call delivers
  // the view.
  OnViewCreated(view);
}

}  // namespace kavrik::login
