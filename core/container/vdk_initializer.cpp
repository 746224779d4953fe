#include "core/container/vdk_initializer.h"

#include <algorithm>
#include <exception>

#include "core/container/vdk.h"
#include "core/logging/log.h"

namespace kavrik::core {

namespace {

void RaiseIgnoringErrors(const Event<std::string_view>& event, std::string_view fullName) {
  event.SafeRaise([](const std::exception_ptr&) {}, fullName);
}

}  // namespace

VdkInitializer::VdkInitializer(std::shared_ptr<BuilderState> stateBuilder)
    : stateBuilder_(std::move(stateBuilder)), stateVdk_(std::make_shared<VdkState>()) {
  stateVdk_->InstancesDisposalActions = stateBuilder_->InstancesDisposalActions;
  stateVdk_->Leases = stateBuilder_->Leases;
}

Event<std::string_view>& VdkInitializer::OnTypeConstructionStarted() {
  static Event<std::string_view> event;
  return event;
}

Event<std::string_view>& VdkInitializer::OnTypeConstructionFinished() {
  static Event<std::string_view> event;
  return event;
}

std::string VdkInitializer::NotRegisteredMessage(const ServiceType& type) {
  return "Attempting to get " + std::string(type.Name()) +
         " which has not been registered with set or set factory";
}

VdkObject VdkInitializer::Get(const ServiceType& type) {
  detail::RequireType(type);
  if (const auto found = stateVdk_->Instances.find(type); found != stateVdk_->Instances.end()) {
    return found->second;
  }
  const ObjectFactory* factory = stateBuilder_->FactoryMethods.Find(type);
  if (factory == nullptr) throw Exception(NotRegisteredMessage(type));
  Log<core::Vdk>::Trace("Executing factory for {0}", type.Name());
  if (IsUnderConstruction(type)) throw Exception(CycleMessage(type));
  RaiseIgnoringErrors(OnTypeConstructionStarted(), type.FullName());
  cycleStack_.push_back(type);
  VdkObject instance;
  try {
    instance = Construct(type, ObjectFactory(*factory));
  } catch (...) {
    cycleStack_.pop_back();
    throw;
  }
  cycleStack_.pop_back();
  Log<core::Vdk>::Trace("Constructed {0} of {1}", type.Name(), instance.TypeName());
  RaiseIgnoringErrors(OnTypeConstructionFinished(), type.FullName());
  return instance;
}

VdkObject VdkInitializer::Find(const ServiceType& type) {
  if (type.IsNone()) return {};
  if (const auto found = stateVdk_->Instances.find(type); found != stateVdk_->Instances.end()) {
    return found->second;
  }
  if (stateBuilder_->FactoryMethods.Find(type) == nullptr) return {};
  try {
    return Get(type);
  } catch (...) {
    Log<core::Vdk>::Warn(std::current_exception(), "Finding {0} failed; answering none: {1}", type.Name(),
                         DescribeException(std::current_exception()).message);
    return {};
  }
}

VdkObject VdkInitializer::Construct(const ServiceType& type, const ObjectFactory& factory) {
  VdkObject instance = factory(*this);
  if (const auto list = stateBuilder_->DecoratorLists.find(type);
      list != stateBuilder_->DecoratorLists.end()) {
    // A copy: a decorator may reach the builder and change the list while it runs.
    const std::vector<ObjectDecorator> decorators = list->second;
    for (const ObjectDecorator& decorator : decorators) {
      Log<core::Vdk>::Trace("Decorating {0}", type.Name());
      instance = decorator(*this, std::move(instance));
    }
  }
  stateVdk_->Instances[type] = instance;
  stateVdk_->InstancesCreatedOrder.emplace_back(type, instance);
  return instance;
}

bool VdkInitializer::IsUnderConstruction(const ServiceType& type) const {
  return std::find(cycleStack_.begin(), cycleStack_.end(), type) != cycleStack_.end();
}

std::string VdkInitializer::CycleMessage(const ServiceType& type) const {
  std::string message = "Cycle detected when executing factory for " + std::string(type.Name()) + "\n";
  for (auto it = cycleStack_.rbegin(); it != cycleStack_.rend(); ++it) {
    message += it->Name();
    message += " -> ";
  }
  message += type.Name();
  return message;
}

void VdkInitializer::OnDispose(const ServiceType& type, DisposalAction action) {
  detail::RequireType(type);
  detail::RequireArgument(action, "action");
  stateVdk_->InstancesDisposalActions[type].push_back(std::move(action));
}

std::unique_ptr<core::Vdk> VdkInitializer::Vdk() {
  const std::vector<ServiceType> types = stateBuilder_->FactoryMethods.Keys();
  for (const ServiceType& type : types) Get(type);
  return std::make_unique<core::Vdk>(shared_from_this());
}

}  // namespace kavrik::core
