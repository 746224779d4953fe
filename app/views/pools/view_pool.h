// ViewPool<C, PV>: the pool of one kind of pooled view PV (a PoolingView), whose single instance C
// (the concrete pool, deriving from ViewPool<C, PV>) names the asset and the number of copies made
// up front. See view_pool_core.h for the pool's rules. The asset must carry exactly PV at its root:
// copies are queued by their concrete class and handed out from PV's queue.
//
// Instance() makes C on first use; ResetForTests drops it (its scene objects stay until the engine
// is reset). Main thread only.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "app/reporting/logger.h"
#include "app/views/pools/view_pool_core.h"
#include "app/views/view_loader.h"
#include "app/views/view_names.h"
#include "core/util/type_name.h"
#include "platform/tasks/task.h"

namespace kavrik::app::views {

// The unqualified class name of T ("CardView" for kavrik::views::CardView).
template <typename T>
std::string ClassName() {
  const std::string_view full = core::TypeName<T>();
  const std::size_t colon = full.rfind("::");
  return std::string(colon == std::string_view::npos ? full : full.substr(colon + 2));
}

template <typename C, typename PV>
class ViewPool : public ViewPoolCore {
  static_assert(std::is_base_of_v<PoolingView, PV>, "a view pool holds PoolingViews");

 public:
  static C& Instance() {
    if (instance_ == nullptr) instance_ = std::make_unique<C>();
    return *instance_;
  }
  static void ResetForTests() { instance_.reset(); }

  // Loads the prototype and makes the up-front copies; faults when the asset does not load.
  platform::Task<void> InitializePool() {
    reporting::Logger::Debug("[ViewPool]::InitializePool");
    if (HasContents()) Release();
    ViewLoader* loader = ViewLoader::Instance();
    if (loader == nullptr) throw std::runtime_error("[ViewPool]::InitializePool: no view loader");
    PV* prototype = co_await loader->template GetMonoView<PV>(GetObjectName());
    FillPool(*prototype, ClassName<PV>(), PoolCount());
  }

  PV* GetView(bool hide) { return static_cast<PV*>(TakeView(std::type_index(typeid(PV)), hide)); }
  void AddToPool(PV& view) { ViewPoolCore::AddToPool(view); }
  using ViewPoolCore::Release;

  virtual ObjectName GetObjectName() const = 0;
  virtual int PoolCount() const = 0;

 protected:
  ViewPool() : ViewPoolCore(ClassName<C>()) {}

 private:
  inline static std::unique_ptr<C> instance_;
};

}  // namespace kavrik::app::views
