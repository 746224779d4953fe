/*
 * Records raw return addresses first and turns them into text only on request, so the cost of
 * symbol lookup and demangling falls on ToString, not on Capture.
 */
#include "core/util/call_stack.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace kavrik::core {

namespace {

// backtrace_symbols gives "module(mangled+0x1f) [0xaddr]"; the mangled part reads better demangled.
std::string DescribeFrame(std::string_view raw) {
  const std::size_t open = raw.find('(');
  const std::size_t plus = raw.find('+', open == std::string_view::npos ? 0 : open);
  // With no symbol between '(' and '+' the raw text is kept; "app(_Z3foov+0x1f)" becomes "foo() in
  // app", without the offset.
  if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
    return std::string(raw);
  }
  const std::string mangled(raw.substr(open + 1, plus - open - 1));
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  // Plain C names fail to demangle and also stay raw.
  if (status != 0 || !demangled) return std::string(raw);
  return std::string(demangled.get()) + " in " + std::string(raw.substr(0, open));
}

}  // namespace

CallStack CallStack::Capture(std::size_t skipFrames) {
  CallStack trace;
  const int depth = ::backtrace(trace.frames_.data(), static_cast<int>(kMaxFrames));
  const std::size_t skip = skipFrames + 1;  // this function itself
  if (depth <= 0 || static_cast<std::size_t>(depth) <= skip) return trace;
  trace.count_ = static_cast<std::size_t>(depth) - skip;
  // Shifts in place, front to back, so no slot is overwritten before it is read: depth 10 with
  // skipFrames 2 moves slots 3..9 to 0..6.
  for (std::size_t i = 0; i < trace.count_; ++i) trace.frames_[i] = trace.frames_[i + skip];
  return trace;
}

std::string CallStack::ToString() const {
  if (count_ == 0) return {};
  // One malloc block holds the pointers and their strings, so it is freed once.
  std::unique_ptr<char*, decltype(&std::free)> symbols(
      ::backtrace_symbols(frames_.data(), static_cast<int>(count_)), &std::free);
  if (!symbols) return {};
  std::string text;
  for (std::size_t i = 0; i < count_; ++i) {
    if (i > 0) text += '\n';
    text += "   at ";
    text += DescribeFrame(symbols.get()[i]);
  }
  return text;
}

}  // namespace kavrik::core
