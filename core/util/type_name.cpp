/*
 * Turns a run-time type into its readable name through the C++ ABI's demangler.
 */
#include "core/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kavrik::core {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  if (status != 0 || !demangled) return type.name();
  return demangled.get();
}

}  // namespace kavrik::core
