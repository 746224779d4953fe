// VdkObject: one service instance as the container holds it, whatever its type — the stand-in
// for the platform's untyped object reference.
//
// It keeps a std::shared_ptr<T> for the service type T it was made for (From<T>), the short name
// of the instance's run-time type ("<null>" for an absent instance) and, when T has a public
// Dispose(), how to dispose it. As<T>() gives the pointer back for the same T; asking for another
// type throws InvalidCastException, asking an absent instance gives nullptr. An empty VdkObject
// (default-constructed) is an absent instance of any type.
//
// Copies share the instance. Not synchronised; the container uses it on one thread.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/container/service_type.h"
#include "core/util/exception.h"
#include "core/util/type_name.h"

namespace kavrik::core {

class VdkObject {
 public:
  static constexpr std::string_view kNullTypeName = "<null>";

  VdkObject() = default;

  template <typename T>
  static VdkObject From(std::shared_ptr<T> instance) {
    VdkObject object;
    if (instance) {
      object.typeName_ = RuntimeTypeName(*instance);
      if constexpr (requires(T & t) { t.Dispose(); }) {
        object.dispose_ = [instance] { instance->Dispose(); };
      }
    }
    object.value_ = std::move(instance);
    return object;
  }

  bool HasValue() const { return !typeName_.empty(); }
  // The short name of the instance's run-time type, or "<null>".
  std::string TypeName() const { return HasValue() ? typeName_ : std::string(kNullTypeName); }

  template <typename T>
  std::shared_ptr<T> As() const {
    if (!value_.has_value()) return nullptr;
    if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&value_)) return *typed;
    throw InvalidCastException("Unable to cast object of type '" + TypeName() + "' to type '" +
                               std::string(core::TypeName<T>()) + "'.");
  }

  bool CanDispose() const { return static_cast<bool>(dispose_); }
  void Dispose() const {
    if (dispose_) dispose_();
  }

 private:
  template <typename T>
  static std::string RuntimeTypeName(const T& instance) {
    return std::string(ShortTypeName(DemangledName(typeid(instance))));
  }

  std::any value_;
  std::string typeName_;
  std::function<void()> dispose_;
};

}  // namespace kavrik::core
