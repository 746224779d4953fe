// The one road from a view name to a live, initialised view, shared by both view loaders:
// instantiate the named asset under a parent, take the requested component from the new object
// and initialise it. Every failure (no asset for the name, a failed load, an asset without the
// component) is logged at Error with the loader's name and reaches the requester only as
// `onFailed` (the callback forms of the loaders pass none: their callers wait only for success).
// A load that the engine cancelled, because the application quit or the engine was reset, is the
// end of the run rather than a fault of the view: it reaches `onFailed` too, logged only at Info.
// An instance without the component is released at once. Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/util/exception.h"
#include "core/util/type_name.h"
#include "platform/assets/asset_reference.h"
#include "platform/engine/scene_object.h"

namespace kavrik::app::views {

using ViewFailure = std::function<void(std::exception_ptr)>;

// Instantiates `reference` (nullptr: the name has no entry) under `parent` and hands the new
// object to `onInstantiated`. `where` names the loader and view for log lines.
void InstantiateView(const platform::AssetReference* reference, std::string where,
                     platform::Transform* parent, std::function<void(platform::SceneObject&)> onInstantiated,
                     ViewFailure onFailed);

// Logs, calls onFailed (when set) and releases the instance.
void RejectInstance(platform::SceneObject& object, const std::string& where, std::string_view typeName,
                    const ViewFailure& onFailed);

// The T at the root of `object`, initialised by `initialize`; nullptr (rejected) when it has none.
template <typename T, typename Init>
T* TakeView(platform::SceneObject& object, const std::string& where, const ViewFailure& onFailed,
            Init&& initialize) {
  T* view = object.GetComponent<T>();
  if (view == nullptr) {
    RejectInstance(object, where, core::TypeName<T>(), onFailed);
    return nullptr;
  }
  initialize(*view);
  return view;
}

}  // namespace kavrik::app::views
