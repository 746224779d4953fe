// WeakSelf / SharedSelf: an object's own handle typed as the class it is, for the classes that
// inherit std::enable_shared_from_this through a base (a controller, a command, a store, a
// transport). A callback that must not keep the object alive captures `core::WeakSelf(*this)` and
// locks it to the derived type; no call site downcasts the base's handle by hand.
//
//   auto weak = core::WeakSelf(*this);            // std::weak_ptr<LobbyController>
//   timer.Start([weak] { if (const auto self = weak.lock()) self->OnTimeout(); });
//
// WeakSelf is empty, and SharedSelf throws std::bad_weak_ptr, for an object no shared_ptr owns
// (exactly what weak_from_this and shared_from_this do). `self` is the object itself: the static
// type the caller names is the type given back, so call it with `*this` or with an object whose
// dynamic type is that static type. Any thread; the object must be alive during the call.
#pragma once

#include <memory>

namespace kavrik::core {

template <typename Self>
std::shared_ptr<Self> SharedSelf(Self& self) {
  return std::static_pointer_cast<Self>(self.shared_from_this());
}

template <typename Self>
std::weak_ptr<Self> WeakSelf(Self& self) {
  return std::static_pointer_cast<Self>(self.weak_from_this().lock());
}

}  // namespace kavrik::core
