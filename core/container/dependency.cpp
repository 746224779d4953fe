/*
 * Splits the full class names of a union mark into a package and a class, which VdkBuilder later
 * uses to test the mark and word its message.
 */
#include "core/container/dependency.h"

#include <utility>

namespace kavrik::core {

namespace {

// (package, class) of a full class name; a name without separator is all class.
std::pair<std::string, std::string> SplitFullClassName(std::string_view fullName) {
  // The later separator wins: "a::b.C" has "::" at 1 and the dot at 4, so it splits into "a::b"
  // and "C". For "kit::vexp::Foo" rfind gives 9, the first colon, hence the 2 skipped characters.
  const std::size_t colons = fullName.rfind("::");
  const std::size_t dot = fullName.rfind('.');
  if (colons != std::string_view::npos && (dot == std::string_view::npos || colons > dot)) {
    return {std::string(fullName.substr(0, colons)), std::string(fullName.substr(colons + 2))};
  }
  if (dot != std::string_view::npos) {
    return {std::string(fullName.substr(0, dot)), std::string(fullName.substr(dot + 1))};
  }
  return {std::string(), std::string(fullName)};
}

}  // namespace

DependencyUnionExpectedAttribute::DependencyUnionExpectedAttribute(std::string_view ifPresentFullClassName,
                                                                   std::string_view thenRequiredFullClassName,
                                                                   bool isRequired)
    : isRequired_(isRequired) {
  std::tie(ifPresentPackageName_, ifPresentDependencyClassName_) = SplitFullClassName(ifPresentFullClassName);
  std::tie(thenRequiredPackageName_, thenRequiredDependencyClassName_) =
      SplitFullClassName(thenRequiredFullClassName);
}

}  // namespace kavrik::core
