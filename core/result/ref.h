// Ref<T>: a settable box. Value() returns the stored value whatever IsSet() says; SetValue
// stores and marks it set. Not synchronised.
#pragma once

#include <utility>

namespace kavrik::core {

template <typename T>
class Ref {
 public:
  const T& Value() const { return value_; }
  void SetValue(T value) {
    value_ = std::move(value);
    isSet_ = true;
  }
  bool IsSet() const { return isSet_; }
  void SetIsSet(bool isSet) { isSet_ = isSet; }

 private:
  T value_{};
  bool isSet_ = false;
};

}  // namespace kavrik::core
