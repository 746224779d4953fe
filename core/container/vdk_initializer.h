// VdkInitializer: resolves the services of one build. Every factory and decorator receives it.
//
// Get(type) returns the type's single instance, constructing it on first request: it runs the
// type's factory, then each of its decorators in order of addition, stores the result (also an
// absent one) and records it as constructed. A factory that asks for other types builds them
// first, so they complete — and are later disposed — before it. Errors:
//   ArgumentNullException("type")   for a none type;
//   Exception "Attempting to get <T> which has not been registered with set or set factory";
//   Exception "Cycle detected when executing factory for <T>\n<last pushed> -> ... -> <first> -> <T>"
//     when T is requested again while its own factory or decorators run.
// A failing factory or decorator stores nothing; its error propagates.
//
// Find(type) is the lookup for a service a build may lack: nullptr for an unregistered or none
// type, and nullptr (logged at Warn with the error) where Get would throw, so it never throws.
//
// OnTypeConstructionStarted/Finished are process-wide and receive the type's full name; handlers
// that throw are ignored. OnDispose adds to the built container's own disposal map.
//
// Made by VdkBuilder::Build and owned by the built Vdk (shared, so a factory may keep a weak
// handle for later lookups). Main thread only; nothing is locked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/container/vdk_functions.h"
#include "core/container/vdk_state.h"
#include "core/util/event.h"

namespace kavrik::core {

class Vdk;

class VdkInitializer : public std::enable_shared_from_this<VdkInitializer> {
 public:
  explicit VdkInitializer(std::shared_ptr<BuilderState> stateBuilder);

  template <typename T>
  std::shared_ptr<T> Get() {
    return Get(ServiceType::Of<T>()).template As<T>();
  }
  VdkObject Get(const ServiceType& type);

  template <typename T>
  std::shared_ptr<T> Find() {
    return Find(ServiceType::Of<T>()).template As<T>();
  }
  VdkObject Find(const ServiceType& type);

  template <typename T>
  void OnDispose(VdkDisposalAction<T> action) {
    OnDispose(ServiceType::Of<T>(), detail::ToDisposalAction<T>(std::move(action)));
  }
  void OnDispose(const ServiceType& type, DisposalAction action);

  // Constructs every type that has a factory, in the order their factories were first set, and
  // returns the container over the instances.
  std::unique_ptr<core::Vdk> Vdk();

  // What the built container serves and disposes.
  const std::shared_ptr<VdkState>& StateVdk() const { return stateVdk_; }

  static Event<std::string_view>& OnTypeConstructionStarted();
  static Event<std::string_view>& OnTypeConstructionFinished();

  static std::string NotRegisteredMessage(const ServiceType& type);

 private:
  VdkObject Construct(const ServiceType& type, const ObjectFactory& factory);
  std::string CycleMessage(const ServiceType& type) const;
  bool IsUnderConstruction(const ServiceType& type) const;

  std::shared_ptr<BuilderState> stateBuilder_;
  std::shared_ptr<VdkState> stateVdk_;
  std::vector<ServiceType> cycleStack_;
};

}  // namespace kavrik::core
