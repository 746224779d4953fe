// The container's bookkeeping: what a VdkBuilder collects (BuilderState) and what a built Vdk
// holds (VdkState). Plain records, owned by the builder, shared with the initializer, and never
// locked: building and use happen on one thread.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/container/dependency.h"
#include "core/container/service_type.h"
#include "core/container/vdk_object.h"

namespace kavrik::core {

class VdkInitializer;

using ObjectFactory = std::function<VdkObject(VdkInitializer&)>;
using ObjectDecorator = std::function<VdkObject(VdkInitializer&, VdkObject)>;
// Runs at disposal, with the instance of the type it was added for (absent instances included).
using DisposalAction = std::function<void(const VdkObject&)>;
using DisposalActionMap = std::unordered_map<ServiceType, std::vector<DisposalAction>, ServiceTypeHash>;

// A map that iterates in order of first insertion; replacing a value keeps its position.
template <typename V>
class ServiceTypeOrderedMap {
 public:
  void Set(const ServiceType& key, V value) {
    auto [it, inserted] = values_.insert_or_assign(key, std::move(value));
    if (inserted) order_.push_back(key);
  }
  const V* Find(const ServiceType& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  const std::vector<ServiceType>& Keys() const { return order_; }
  std::size_t size() const { return order_.size(); }

 private:
  std::unordered_map<ServiceType, V, ServiceTypeHash> values_;
  std::vector<ServiceType> order_;
};

// One registered registration class and the union marks it carries.
struct RegisteredDependency {
  DependencyType type;
  std::vector<DependencyUnionExpectedAttribute> unions;
};

struct BuilderState {
  // In order of registration (a class is recorded before its own dependencies are walked).
  std::vector<RegisteredDependency> DependenciesRegistered;
  ServiceTypeOrderedMap<ObjectFactory> FactoryMethods;
  std::unordered_map<ServiceType, std::vector<ObjectDecorator>, ServiceTypeHash> DecoratorLists;
  DisposalActionMap InstancesDisposalActions;
  // Types whose instances the container does not dispose. Nothing adds to it.
  std::unordered_set<ServiceType, ServiceTypeHash> Leases;
};

struct VdkState {
  std::unordered_map<ServiceType, VdkObject, ServiceTypeHash> Instances;
  // Pushed when a construction completes; disposal walks it from the back.
  std::vector<std::pair<ServiceType, VdkObject>> InstancesCreatedOrder;
  DisposalActionMap InstancesDisposalActions;
  std::unordered_set<ServiceType, ServiceTypeHash> Leases;
};

}  // namespace kavrik::core
