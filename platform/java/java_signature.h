// How the headless Java libraries check a call against the methods a class declares, as the Java
// machine would: a method is found by name and argument kinds, else the call throws
// java.lang.NoSuchMethodError. Kinds: o object (or null), s String (or null), i int, l long,
// b boolean.
#pragma once

#include <span>
#include <string_view>

#include "platform/java/java_bridge.h"

namespace kavrik::platform {

struct JavaMethod {
  std::string_view name;
  std::string_view params;
};

bool MatchesJavaKind(char kind, const JavaValue& value);
// Throws std::runtime_error("java.lang.NoSuchMethodError: <owner>.<method>") when no declared
// method fits.
void CheckJavaSignature(std::span<const JavaMethod> declared, std::string_view owner, std::string_view method,
                        const JavaArgs& args);

}  // namespace kavrik::platform
