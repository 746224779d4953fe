// ViewLoader: turns an ObjectName into a new, initialised scene view (a MonoView) at the scene's
// root. Every request makes a new instance. Failures (no entry for the name, failed
// instantiation, no T at the root) are logged at Error and fault the task.
//
// A Singleton made from the resource "ViewLoader", whose builder fills ObjectRefPairs. Main
// thread only.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/util/singleton.h"
#include "app/views/mono_view.h"
#include "app/views/view_instantiation.h"
#include "app/views/view_names.h"
#include "platform/assets/asset_reference.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::app::views {

struct ObjectRefPair {
  ObjectName name = ObjectName::Table;
  platform::AssetReference reference;
};

class ViewLoader : public util::Singleton<ViewLoader> {
 public:
  static constexpr std::string_view kTemplateName = "ViewLoader";

  std::vector<ObjectRefPair>& ObjectRefPairs() { return objectRefPairs_; }

  template <typename T>
  platform::Task<T*> GetMonoView(ObjectName panelName) {
    static_assert(std::is_base_of_v<MonoView, T>, "GetMonoView loads MonoViews");
    platform::TaskCompletionSource<T*> source;
    std::string where = Where(panelName);
    ViewFailure onFailed = [source](std::exception_ptr error) mutable {
      source.TrySetException(std::move(error));
    };
    InstantiateView(
        Find(panelName), where, nullptr,
        [source, where, onFailed](platform::SceneObject& object) mutable {
          T* view =
              TakeView<T>(object, where, onFailed, [](T& v) { static_cast<MonoView&>(v).Initialize(); });
          if (view != nullptr) source.TrySetResult(view);
        },
        onFailed);
    return source.Task();
  }

 private:
  static std::string Where(ObjectName name);
  const platform::AssetReference* Find(ObjectName name) const;

  std::vector<ObjectRefPair> objectRefPairs_;
};

}  // namespace kavrik::app::views
