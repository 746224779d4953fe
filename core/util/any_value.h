// AnyValue: an immutable value of any type, or nothing — the stand-in for the platform's untyped
// "object" where a value is only carried, printed and compared (the untyped error code of a
// result, the argument of an untyped comparison).
//
// Copies share the held value. ToString() is the value's invariant text (core/text/to_text.h),
// empty when nothing is held. Two AnyValues are equal when both are empty, or both hold the same
// type and the values compare equal (values of a type without == are equal only to themselves).
//
// Immutable after construction, so safe to share between threads.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/text/to_text.h"

namespace kavrik::core {

class AnyValue {
 public:
  AnyValue() = default;

  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, AnyValue>) static AnyValue From(T&& value) {
    AnyValue any;
    any.holder_ = std::make_shared<const Holder<std::decay_t<T>>>(std::forward<T>(value));
    return any;
  }

  bool HasValue() const { return holder_ != nullptr; }
  const std::type_info& Type() const { return holder_ ? holder_->Type() : typeid(void); }

  template <typename T>
  const T* As() const {
    if (!holder_ || holder_->Type() != typeid(T)) return nullptr;
    return &static_cast<const Holder<T>&>(*holder_).value;
  }

  std::string ToString() const { return holder_ ? holder_->Text() : std::string(); }

  friend bool operator==(const AnyValue& a, const AnyValue& b) {
    if (a.holder_ == b.holder_) return true;
    if (!a.holder_ || !b.holder_) return false;
    return a.holder_->Equals(*b.holder_);
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual const std::type_info& Type() const = 0;
    virtual std::string Text() const = 0;
    virtual bool Equals(const HolderBase& other) const = 0;
  };

  template <typename T>
  struct Holder final : HolderBase {
    // Made once from the value and never copied: it is shared, immutable, behind the pointer.
    template <typename U>
    explicit Holder(U&& v) : value(std::forward<U>(v)) {}  // NOLINT(bugprone-forwarding-reference-overload)
    const std::type_info& Type() const override { return typeid(T); }
    std::string Text() const override { return ToTextOrTypeName(value); }
    bool Equals(const HolderBase& other) const override {
      if (other.Type() != typeid(T)) return false;
      if constexpr (std::equality_comparable<T>) {
        return value == static_cast<const Holder<T>&>(other).value;
      } else {
        return this == &other;
      }
    }
    T value;
  };

  std::shared_ptr<const HolderBase> holder_;
};

template <typename T>
requires std::is_same_v<T, AnyValue>
bool IsNullValue(const T& value) { return !value.HasValue(); }

}  // namespace kavrik::core
