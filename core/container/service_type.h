// ServiceType: the identity of a type as the container keys it — the C++ stand-in for the
// platform's run-time type object — with the names that messages print.
//
// A ServiceType is made from a static type (Of<T>()) and compares and hashes by that type. The
// default-constructed one is "none": the argument checks of the container reject it. FullName is
// the qualified name ("kavrik::core::ThreadDispatcherBase"); Name is the short name without
// namespaces ("ThreadDispatcherBase"); template arguments keep their qualified names.
//
// A value type with static names (valid for the whole run); any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "core/util/type_name.h"

namespace kavrik::core {

// The name without its namespaces: what follows the last "::" outside template arguments.
std::string_view ShortTypeName(std::string_view fullName);

class ServiceType {
 public:
  ServiceType() = default;

  template <typename T>
  static ServiceType Of() {
    return ServiceType(typeid(T), TypeName<T>());
  }

  bool IsNone() const { return type_ == nullptr; }
  std::string_view FullName() const { return fullName_; }
  std::string_view Name() const { return ShortTypeName(fullName_); }
  std::type_index Index() const {
    return type_ != nullptr ? std::type_index(*type_) : std::type_index(typeid(void));
  }

  friend bool operator==(const ServiceType& a, const ServiceType& b) { return a.Index() == b.Index(); }

 private:
  ServiceType(const std::type_info& type, std::string_view fullName) : type_(&type), fullName_(fullName) {}

  const std::type_info* type_ = nullptr;
  std::string_view fullName_;
};

struct ServiceTypeHash {
  std::size_t operator()(const ServiceType& type) const { return std::hash<std::type_index>()(type.Index()); }
};

}  // namespace kavrik::core
