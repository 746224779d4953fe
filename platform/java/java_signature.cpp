/*
 * Checks call arguments against a table of declared methods, one kind letter per argument.
 */
#include "platform/java/java_signature.h"

#include <stdexcept>
#include <string>

namespace kavrik::platform {

bool MatchesJavaKind(char kind, const JavaValue& value) {
  // Null fits only 'o' and 's'. Integers are not widened: a 32-bit value does not match 'l'.
  const bool isNull = std::holds_alternative<std::nullptr_t>(value);
  switch (kind) {
    case 'o': return isNull || std::holds_alternative<std::shared_ptr<JavaObject>>(value);
    case 's': return isNull || std::holds_alternative<std::string>(value);
    case 'i': return std::holds_alternative<std::int32_t>(value);
    case 'l': return std::holds_alternative<std::int64_t>(value);
    case 'b': return std::holds_alternative<bool>(value);
    default: return false;
  }
}

void CheckJavaSignature(std::span<const JavaMethod> declared, std::string_view owner, std::string_view method,
                        const JavaArgs& args) {
  for (const auto& entry : declared) {
    // Equal lengths keep params[i] in range below. A mismatch moves on to the next entry, so
    // overloads work: with "i" and "s" declared, a string argument fails the first and passes the
    // second.
    if (entry.name != method || entry.params.size() != args.size()) continue;
    bool all = true;
    for (std::size_t i = 0; i < args.size(); ++i) all = all && MatchesJavaKind(entry.params[i], args[i]);
    if (all) return;
  }
  throw std::runtime_error("java.lang.NoSuchMethodError: " + std::string(owner) + "." + std::string(method));
}

}  // namespace kavrik::platform
