// VdkBuilder: collects a container's registrations and builds it.
//
// Register<R>() registers a registration class once: it is recorded first (so registration
// classes that depend on each other end there), then the classes it depends on are registered
// depth first, then its Init declares its services. A later SetFactory for a type replaces an
// earlier one, so a package overrides the defaults of the packages it depends on, and calls made
// after Register override the packages. Decorators of a type accumulate in order of addition;
// OnDispose actions run at disposal, the last added first.
//
// Build(validateDependencyUnions) optionally checks the union marks of the registered classes
// (a missing suggested class logs a warning, a missing required one throws ApplicationException
// before anything is constructed), then constructs every type with a factory (VdkInitializer) and
// returns the container.
//
// Untyped forms throw ArgumentNullException naming "type", "factory", "decorator" or "action" for
// a none type or an empty function. Main thread only; nothing is locked.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "core/container/dependency.h"
#include "core/container/type_locator.h"
#include "core/container/vdk_functions.h"
#include "core/container/vdk_settings.h"
#include "core/container/vdk_state.h"

namespace kavrik::core {

class Vdk;

class VdkBuilder {
 public:
  using ITypeLocator = core::ITypeLocator;

  explicit VdkBuilder(std::shared_ptr<VdkSettings> settings);

  template <typename R>
  void Register() {
    Register(DependencyType::Of<R>());
  }
  void Register(const DependencyType& type);
  void RegisterAll(const ITypeLocator& locator = DefaultTypeLocator());

  template <typename T>
  void SetFactory(VdkFactory<T> factory) {
    SetFactory(ServiceType::Of<T>(), detail::ToObjectFactory<T>(std::move(factory)));
  }
  void SetFactory(const ServiceType& type, ObjectFactory factory);

  template <typename T>
  void Set(std::shared_ptr<T> instance) {
    Set(ServiceType::Of<T>(), VdkObject::From<T>(std::move(instance)));
  }
  void Set(const ServiceType& type, VdkObject instance);

  template <typename T>
  void AddDecorator(VdkDecorator<T> decorator) {
    AddDecorator(ServiceType::Of<T>(), detail::ToObjectDecorator<T>(std::move(decorator)));
  }
  void AddDecorator(const ServiceType& type, ObjectDecorator decorator);

  template <typename T>
  bool RemoveDecorators() {
    return RemoveDecorators(ServiceType::Of<T>());
  }
  bool RemoveDecorators(const ServiceType& type);

  template <typename T>
  void OnDispose(VdkDisposalAction<T> action) {
    OnDispose(ServiceType::Of<T>(), detail::ToDisposalAction<T>(std::move(action)));
  }
  void OnDispose(const ServiceType& type, DisposalAction action);

  // The number of registration classes registered so far.
  std::size_t StateDependencies() const { return state_->DependenciesRegistered.size(); }

  std::unique_ptr<Vdk> Build(bool validateDependencyUnions);

 private:
  bool IsRegistered(const DependencyType& type) const;
  bool IsRegisteredByShortName(std::string_view className) const;
  void ValidateDependencyUnions() const;
  void ValidateDependencyUnion(const RegisteredDependency& owner,
                               const DependencyUnionExpectedAttribute& mark) const;

  std::shared_ptr<BuilderState> state_;
};

}  // namespace kavrik::core
