/*
 * Runs an asset load and sorts its outcome into success, cancellation or failure for both loaders.
 * InstantiateView passes a live object to its callback, where the loaders call TakeView, which
 * falls back to RejectInstance when the component is absent.
 */
#include "app/views/view_instantiation.h"

#include "core/logging/log.h"
#include "platform/assets/asset_loader.h"
#include "platform/tasks/task_exceptions.h"

namespace kavrik::app::views {

namespace {

// Serves only as the type that names the log source.
class ViewLoading {};

// The callback forms pass an empty function, and calling an empty std::function would throw.
void Fail(const ViewFailure& onFailed, std::exception_ptr error) {
  if (onFailed) onFailed(std::move(error));
}

}  // namespace

// A null reference is reported before this returns; other outcomes arrive through the
// continuation, which owns its copies of the name and callbacks.
void InstantiateView(const platform::AssetReference* reference, std::string where,
                     platform::Transform* parent, std::function<void(platform::SceneObject&)> onInstantiated,
                     ViewFailure onFailed) {
  if (reference == nullptr) {
    core::Log<ViewLoading>::Error("{0}: no asset is listed for the view", where);
    Fail(onFailed, std::make_exception_ptr(core::KeyNotFoundException(where + ": no asset is listed")));
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)platform::AssetLoader::Instance()
      .InstantiateAsync(*reference, parent)
      .ContinueWith([where = std::move(where), onInstantiated = std::move(onInstantiated),
                     onFailed = std::move(onFailed)](
                        const platform::Task<platform::ObjectRef<platform::SceneObject>>& task) {
        if (task.IsCanceled()) {
          core::Log<ViewLoading>::Info("{0}: the view's load was cancelled", where);
          Fail(onFailed, std::make_exception_ptr(platform::TaskCanceledException()));
          return;
        }
        if (task.IsFaulted()) {
          std::exception_ptr error = task.Exception()->InnerException();
          core::Log<ViewLoading>::Error(error, "{0}: the view could not be instantiated", where);
          Fail(onFailed, error);
          return;
        }
        // The task holds an ObjectRef, which can be empty by now if the object was destroyed after
        // loading.
        platform::SceneObject* object = task.Result().Get();
        if (object != nullptr) {
          onInstantiated(*object);
          return;
        }
        Fail(onFailed, std::make_exception_ptr(core::InvalidOperationException(
                           where + ": the new view was destroyed before it could be delivered")));
      });
}

void RejectInstance(platform::SceneObject& object, const std::string& where, std::string_view typeName,
                    const ViewFailure& onFailed) {
  core::Log<ViewLoading>::Error("{0}: the asset carries no {1}", where, typeName);
  Fail(onFailed, std::make_exception_ptr(core::InvalidCastException(
                     fmt::format("{0}: the asset carries no {1}", where, typeName))));
  // Released last, so the object still exists while onFailed runs.
  platform::AssetLoader::Instance().ReleaseInstance(object);
}

}  // namespace kavrik::app::views
