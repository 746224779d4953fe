// FlagScope: raises a flag for the length of a scope and lowers it however the scope is left
// (return or exception), so that a re-entrancy or "inside this call" mark can never stay set.
// Main thread only, like the commands that use it.
#pragma once

namespace kavrik::game::commands {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace kavrik::game::commands
