// Vdk: the dependency container of the service kit — the single instances of the registered
// services, made once at build time, handed out by type and torn down in reverse order of
// construction.
//
//   VdkBuilder builder(std::make_shared<VdkSettings>("app", "1.0"));
//   builder.Register<VdkDependencyCoreUtil>();
//   builder.SetFactory<IClock>([](Vdk::Initializer& i) { return std::make_shared<Clock>(...); });
//   std::unique_ptr<Vdk> vdk = builder.Build(true);
//   auto clock = vdk->Get<IClock>();
//
// Get never constructs: a type without an instance throws Exception "Attempting to get <T> which
// has not been registered with set or set factory"; a none type throws ArgumentNullException
// ("type"). An absent instance is returned as nullptr. Find is the lookup for a service a build
// may lack: it answers nullptr for an unregistered or none type and never throws.
//
// Dispose walks the instances from the last constructed to the first: for each, its disposal
// actions run (last added first; each failure is logged at Error and the rest still run), then
// the instance's own Dispose() when its service type has one and it is not leased (a failure is
// logged, the teardown goes on). Everything is then forgotten, so a second Dispose does nothing.
// The destructor disposes. Logs go to the logger of Vdk.
//
// The nested names are the container's vocabulary: Vdk::Builder, Vdk::Initializer,
// Vdk::Factory<T>, Vdk::Decorator<T>, Vdk::BuilderState, Vdk::Dependency<...>,
// Vdk::DependencyUnionExpectedAttribute, Vdk::Builder::ITypeLocator.
//
// Owned by one holder (the package provider); main thread only; Get only reads.
#pragma once

#include <memory>

#include "core/container/dependency.h"
#include "core/container/vdk_builder.h"
#include "core/container/vdk_functions.h"
#include "core/container/vdk_initializer.h"
#include "core/container/vdk_state.h"

namespace kavrik::core {

class Vdk {
 public:
  using Builder = VdkBuilder;
  using Initializer = VdkInitializer;
  using BuilderState = core::BuilderState;
  using DependencyUnionExpectedAttribute = core::DependencyUnionExpectedAttribute;
  template <typename T>
  using Factory = VdkFactory<T>;
  template <typename T>
  using Decorator = VdkDecorator<T>;
  template <typename... T>
  using Dependency = VdkDependency<T...>;

  explicit Vdk(std::shared_ptr<VdkInitializer> initializer);
  ~Vdk();
  Vdk(const Vdk&) = delete;
  Vdk& operator=(const Vdk&) = delete;

  template <typename T>
  std::shared_ptr<T> Get() const {
    return Get(ServiceType::Of<T>()).template As<T>();
  }
  VdkObject Get(const ServiceType& type) const;

  template <typename T>
  std::shared_ptr<T> Find() const {
    return Find(ServiceType::Of<T>()).template As<T>();
  }
  VdkObject Find(const ServiceType& type) const;

  void Dispose();

 private:
  void DisposeInstance(const ServiceType& type, const VdkObject& instance);
  void RunDisposalActions(const ServiceType& type, const VdkObject& instance);

  // Kept so that factories holding a weak handle to it can still look instances up.
  std::shared_ptr<VdkInitializer> initializer_;
  std::shared_ptr<VdkState> state_;
};

// The same lookup through a holder that may be gone (the built container's initializer, the
// package provider): nullptr once the holder is gone, else the holder's Find.
template <typename T, typename Holder>
std::shared_ptr<T> Find(const std::weak_ptr<Holder>& holder) {
  const auto live = holder.lock();
  return live ? live->template Find<T>() : nullptr;
}

}  // namespace kavrik::core
