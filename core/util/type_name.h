// Type names: the stand-in for the platform's "full type name" of a class.
//
// TypeName<T>() is the compiler's spelling of T's qualified name ("kavrik::core::Config"), worked
// out at compile time and valid for the whole run; loggers use it as their source name, so rule
// patterns match against it. DemangledName() turns a run-time type (typeid) into the same
// spelling, which is how an exception reports its full type name.
//
// Thread-safe: both are pure functions.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace kavrik::core {

namespace detail {
template <typename T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
  return __PRETTY_FUNCTION__;
#else
#error "TypeName needs __PRETTY_FUNCTION__"
#endif
}

constexpr std::string_view ExtractTypeName(std::string_view pretty) {
  constexpr std::string_view marker = "T = ";
  const std::size_t start = pretty.find(marker) + marker.size();
  std::size_t end = pretty.find(';', start);                   // GCC: "[with T = X; std::string_view = ...]"
  if (end == std::string_view::npos) end = pretty.rfind(']');  // clang: "[T = X]"
  return pretty.substr(start, end - start);
}
}  // namespace detail

template <typename T>
constexpr std::string_view TypeName() {
  return detail::ExtractTypeName(detail::RawTypeName<T>());
}

// The readable name of a run-time type; the raw mangled name if demangling fails.
std::string DemangledName(const std::type_info& type);

}  // namespace kavrik::core
