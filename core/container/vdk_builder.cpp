/*
 * Collects registrations into a BuilderState, which Build hands to a VdkInitializer. Register
 * walks the registration classes recursively, and their Init calls come back into SetFactory,
 * AddDecorator and OnDispose. The typed templates end in these untyped methods, so the argument
 * checks sit here. Union marks are gathered during registration but tested only in Build, when the
 * full set of classes is known.
 */
#include "core/container/vdk_builder.h"

#include <string>

#include "core/container/application_exception.h"
#include "core/container/vdk.h"
#include "core/container/vdk_initializer.h"
#include "core/logging/log.h"
#include "core/text/string_util.h"

namespace kavrik::core {

// The settings become an ordinary service, so factories can ask for VdkSettings like any other
// type.
VdkBuilder::VdkBuilder(std::shared_ptr<VdkSettings> settings) : state_(std::make_shared<BuilderState>()) {
  Set<VdkSettings>(std::move(settings));
}

bool VdkBuilder::IsRegistered(const DependencyType& type) const {
  for (const RegisteredDependency& registered : state_->DependenciesRegistered) {
    if (registered.type == type) return true;
  }
  return false;
}

void VdkBuilder::Register(const DependencyType& type) {
  detail::RequireType(type.Type());
  if (IsRegistered(type)) return;
  // Recorded before anything else, so a cycle among registration classes ends here.
  state_->DependenciesRegistered.push_back({type, {}});
  // Kept as an index because the nested Register calls append to the same vector, which may
  // reallocate and invalidate a reference.
  const std::size_t index = state_->DependenciesRegistered.size() - 1;
  std::unique_ptr<VdkDependency<>> dependency = type.Create();
  state_->DependenciesRegistered[index].unions = dependency->DependencyUnionsExpected();
  // Dependencies run their Init before this class does, so factories set here replace theirs.
  for (const DependencyType& needed : dependency->Dependencies()) Register(needed);
  Log<Vdk>::Trace("Registering {0}", type.Name());
  dependency->Init(*this);
}

void VdkBuilder::RegisterAll(const ITypeLocator& locator) {
  for (const LocatedType& located : locator.GetTypes()) {
    // A class listed twice, or already pulled in as a dependency, is harmless, since Register
    // returns early for it.
    if (located.dependency) Register(*located.dependency);
  }
}

void VdkBuilder::SetFactory(const ServiceType& type, ObjectFactory factory) {
  detail::RequireType(type);
  detail::RequireArgument(factory, "factory");
  Log<Vdk>::Trace("Setting factory to {0}", type.Name());
  state_->FactoryMethods.Set(type, std::move(factory));
}

void VdkBuilder::Set(const ServiceType& type, VdkObject instance) {
  // The instance travels as a factory that returns it, so it replaces an earlier factory and can
  // itself be replaced. The check in SetFactory sees the lambda, not the instance, so a null
  // instance is not rejected here.
  SetFactory(type, [instance = std::move(instance)](VdkInitializer&) { return instance; });
}

void VdkBuilder::AddDecorator(const ServiceType& type, ObjectDecorator decorator) {
  detail::RequireType(type);
  detail::RequireArgument(decorator, "decorator");
  Log<Vdk>::Trace("Adding decorator to {0}", type.Name());
  state_->DecoratorLists[type].push_back(std::move(decorator));
}

bool VdkBuilder::RemoveDecorators(const ServiceType& type) {
  detail::RequireType(type);
  Log<Vdk>::Trace("Removing decorators from {0}", type.Name());
  // False means the type had no decorators; the factory stays in place either way.
  return state_->DecoratorLists.erase(type) > 0;
}

void VdkBuilder::OnDispose(const ServiceType& type, DisposalAction action) {
  detail::RequireType(type);
  detail::RequireArgument(action, "action");
  Log<Vdk>::Trace("OnDispose {0}", type.Name());
  state_->InstancesDisposalActions[type].push_back(std::move(action));
}

std::unique_ptr<Vdk> VdkBuilder::Build(bool validateDependencyUnions) {
  if (validateDependencyUnions) ValidateDependencyUnions();
  // The state is shared with the initializer, not copied.
  return std::make_shared<VdkInitializer>(state_)->Vdk();
}

// Compares without namespaces or case, so a mark naming "a::Foo" also matches a registered
// "b::foo". The package part of a mark serves only the message.
bool VdkBuilder::IsRegisteredByShortName(std::string_view className) const {
  for (const RegisteredDependency& registered : state_->DependenciesRegistered) {
    if (StringUtil::EqualsIgnoreCase(registered.type.Name(), className)) return true;
  }
  return false;
}

void VdkBuilder::ValidateDependencyUnions() const {
  for (const RegisteredDependency& owner : state_->DependenciesRegistered) {
    for (const DependencyUnionExpectedAttribute& mark : owner.unions) ValidateDependencyUnion(owner, mark);
  }
}

void VdkBuilder::ValidateDependencyUnion(const RegisteredDependency& owner,
                                         const DependencyUnionExpectedAttribute& mark) const {
  // A mark is broken only when the first class is registered and the second is not. With A
  // registered and B missing, "if A then B" goes on to the message; with A missing, it returns
  // whatever B is.
  if (!IsRegisteredByShortName(mark.IfPresentDependencyClassName()) ||
      IsRegisteredByShortName(mark.ThenRequiredDependencyClassName())) {
    return;
  }
  std::string message =
      "The class " + std::string(owner.type.Name()) + (mark.IsRequired() ? " requires " : " suggests ") +
      mark.ThenRequiredDependencyClassName() + " if " + mark.IfPresentDependencyClassName() +
      " is registered. Please either register the package " + mark.ThenRequiredPackageName() +
      " containing " + mark.ThenRequiredDependencyClassName() + " or remove the package " +
      mark.IfPresentPackageName() + " containing " + mark.IfPresentDependencyClassName();
  // The first broken required mark ends the validation, so later marks are not reported.
  if (mark.IsRequired()) throw ApplicationException(message);
  Log<DependencyUnionExpectedAttribute>::Warn("{0}", message + " to remove this warning.");
}

}  // namespace kavrik::core
