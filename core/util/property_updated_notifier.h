// PropertyUpdatedNotifier<P>: the base of observable settings objects. PropertyUpdated is raised,
// with the notifier as sender and the changed property's identifier (a P) in the arguments, by
// NotifyPropertyUpdated, and by TryNotifyPropertyUpdated when it stores a value that differs
// (by ==) from the current one.
//
// Copying a notifier copies no subscribers: a copy of a settings object starts unobserved.
//
// Threads: subscribing and unsubscribing are lock-free and safe from any thread; the event is raised
// synchronously on the thread that changes the property, and a handler's exception propagates to it.
#pragma once

#include <utility>

#include "core/util/event.h"

namespace kavrik::core {

template <typename P>
class PropertyUpdatedEventArgs {
 public:
  explicit PropertyUpdatedEventArgs(P property) : property_(std::move(property)) {}
  const P& Property() const { return property_; }

 private:
  P property_;
};

template <typename P>
class PropertyUpdatedNotifier {
 public:
  using UpdatedEvent = Event<const PropertyUpdatedNotifier&, const PropertyUpdatedEventArgs<P>&>;

  UpdatedEvent& PropertyUpdated() const { return propertyUpdated_; }

 protected:
  PropertyUpdatedNotifier() = default;
  PropertyUpdatedNotifier(const PropertyUpdatedNotifier& /*other*/) {}
  PropertyUpdatedNotifier& operator=(const PropertyUpdatedNotifier& /*other*/) { return *this; }
  ~PropertyUpdatedNotifier() = default;

  void NotifyPropertyUpdated(const P& property) const {
    propertyUpdated_.Raise(*this, PropertyUpdatedEventArgs<P>(property));
  }

  // False, and nothing happens, when `newValue` equals `current`; else stores it and notifies.
  template <typename T, typename U>
  bool TryNotifyPropertyUpdated(T& current, U&& newValue, const P& property) {
    if (current == newValue) return false;
    current = std::forward<U>(newValue);
    NotifyPropertyUpdated(property);
    return true;
  }

 private:
  mutable UpdatedEvent propertyUpdated_;
};

}  // namespace kavrik::core
