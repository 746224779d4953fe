// The composition's lookup of a service in a container it does not own (the kit's initializer or
// the package provider): nothing once the holder is gone or when this build registers no such
// service.
#pragma once

#include <memory>

#include "core/util/exception.h"

namespace kavrik::client {

template <typename T, typename Holder>
std::shared_ptr<T> Lookup(const std::weak_ptr<Holder>& holder) {
  const auto live = holder.lock();
  if (!live) return nullptr;
  try {
    return live->template Get<T>();
  } catch (const core::Exception&) {
    return nullptr;
  }
}

}  // namespace kavrik::client
