// CallStack: the call stack captured at one point, rendered to text only when asked.
//
// Capture() records return addresses only (cheap, no allocation); ToString() symbolises them,
// one frame per line as "   at <symbol>". Where the platform cannot give a stack the text is
// empty. A captured trace is an immutable value and may be read from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kavrik::core {

class CallStack {
 public:
  static constexpr std::size_t kMaxFrames = 48;

  CallStack() = default;

  // Captures the caller's stack, leaving out `skipFrames` frames above the caller.
  static CallStack Capture(std::size_t skipFrames = 0);

  bool IsEmpty() const { return count_ == 0; }
  std::string ToString() const;

 private:
  std::array<void*, kMaxFrames> frames_{};
  std::size_t count_ = 0;
};

}  // namespace kavrik::core
