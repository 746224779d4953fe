// The typed forms of what the container stores untyped: factories, decorators and disposal
// actions of a service type T, and their conversion to the untyped forms of vdk_state.h.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/container/vdk_object.h"
#include "core/container/vdk_state.h"
#include "core/util/exception.h"

namespace kavrik::core {

template <typename T>
using VdkFactory = std::function<std::shared_ptr<T>(VdkInitializer&)>;
template <typename T>
using VdkDecorator = std::function<std::shared_ptr<T>(VdkInitializer&, std::shared_ptr<T>)>;
template <typename T>
using VdkDisposalAction = std::function<void(const std::shared_ptr<T>&)>;

namespace detail {

// Each conversion keeps an empty function empty, so the untyped argument check still sees it.
template <typename T>
ObjectFactory ToObjectFactory(VdkFactory<T> factory) {
  if (!factory) return nullptr;
  return [factory = std::move(factory)](VdkInitializer& initializer) {
    return VdkObject::From<T>(factory(initializer));
  };
}

template <typename T>
ObjectDecorator ToObjectDecorator(VdkDecorator<T> decorator) {
  if (!decorator) return nullptr;
  return [decorator = std::move(decorator)](VdkInitializer& initializer, VdkObject instance) {
    return VdkObject::From<T>(decorator(initializer, instance.As<T>()));
  };
}

template <typename T>
DisposalAction ToDisposalAction(VdkDisposalAction<T> action) {
  if (!action) return nullptr;
  return [action = std::move(action)](const VdkObject& instance) { action(instance.As<T>()); };
}

// Throws ArgumentNullException(name) for a none type or an empty function.
inline void RequireType(const ServiceType& type) {
  if (type.IsNone()) throw ArgumentNullException("type");
}
template <typename F>
void RequireArgument(const F& function, const char* name) {
  if (!function) throw ArgumentNullException(name);
}

}  // namespace detail

}  // namespace kavrik::core
