/*
 * Looks up the built instances and tears them down, working on the state shared with the
 * initializer. Get and Find read the same map and differ only in how they answer a miss. Dispose
 * drives DisposeInstance, which runs the registered actions before the instance's own Dispose.
 * Failures at either step are logged and swallowed, so the destructor can rely on the same path.
 */
#include "core/container/vdk.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/logging/log.h"

namespace kavrik::core {

namespace {

// Call only inside a catch block, where std::current_exception has something to describe.
std::string CaughtMessage() { return DescribeException(std::current_exception()).message; }

}  // namespace

Vdk::Vdk(std::shared_ptr<VdkInitializer> initializer)
    : initializer_(std::move(initializer)), state_(initializer_->StateVdk()) {}

Vdk::~Vdk() { Dispose(); }

VdkObject Vdk::Get(const ServiceType& type) const {
  detail::RequireType(type);
  const auto found = state_->Instances.find(type);
  if (found == state_->Instances.end()) throw Exception(VdkInitializer::NotRegisteredMessage(type));
  return found->second;
}

VdkObject Vdk::Find(const ServiceType& type) const {
  if (type.IsNone()) return {};
  const auto found = state_->Instances.find(type);
  return found == state_->Instances.end() ? VdkObject{} : found->second;
}

void Vdk::Dispose() {
  auto& created = state_->InstancesCreatedOrder;
  // Each entry leaves the list before its actions run, so a nested Dispose continues with the
  // remaining entries and does not repeat this one. The lookup map is cleared only after the loop,
  // so actions can still look services up.
  while (!created.empty()) {
    const auto [type, instance] = std::move(created.back());
    created.pop_back();
    DisposeInstance(type, instance);
  }
  state_->Instances.clear();
  state_->InstancesDisposalActions.clear();
  state_->Leases.clear();
}

void Vdk::DisposeInstance(const ServiceType& type, const VdkObject& instance) {
  RunDisposalActions(type, instance);
  // A lease skips only the instance's own Dispose; the disposal actions above have already run.
  if (!instance.CanDispose() || state_->Leases.count(type) > 0) return;
  Log<Vdk>::Trace("Disposing {0} of {1}", type.Name(), instance.TypeName());
  try {
    instance.Dispose();
  } catch (...) {
    Log<Vdk>::Error(std::current_exception(), "Exception thrown during disposal {0} of {1}: {2}", type.Name(),
                    instance.TypeName(), CaughtMessage());
  }
}

void Vdk::RunDisposalActions(const ServiceType& type, const VdkObject& instance) {
  const auto found = state_->InstancesDisposalActions.find(type);
  if (found == state_->InstancesDisposalActions.end()) return;
  // Taken out of the map first: an action that adds actions or disposes again cannot disturb the walk.
  const std::vector<DisposalAction> actions = std::move(found->second);
  found->second.clear();
  for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
    try {
      (*action)(instance);
    } catch (...) {
      Log<Vdk>::Error(std::current_exception(),
                      "Exception thrown during registered disposal action {0} of {1}: {2}", type.Name(),
                      instance.TypeName(), CaughtMessage());
    }
  }
}

}  // namespace kavrik::core
