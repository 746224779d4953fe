// The process environment, read and written through one lock. getenv hands out a pointer into
// the environment that a concurrent setenv may free, so a variable is copied out under the lock.
#pragma once

#include <optional>
#include <string>

namespace kavrik::core {

// The variable's value; none when it is unset. An empty value is returned as set and empty.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// Sets the variable, or unsets it for none.
void SetEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

}  // namespace kavrik::core
